"""The dress-up lab's and the identikit lab's pictures (sources: art/lab/).
The head and body pop-up buttons show the member's own head and body shapes,
drawn with the same painters as the hero's pieces."""

from assetgen import _picturekit as kit
from assetgen import _wardrobe as W
from assetgen._svg import ORIGIN_X, ORIGIN_Y

GROUP = "images"
FACE = ("head", "eyes", "noses", "mouths", "hair")
OUTFIT = ("body", "bottoms", "boots", "tops", "head", "eyes", "noses", "mouths", "hair")


def _worn(pieces, names, body_shape, head_shape):
    """SVG of a member's default pieces of the named categories, by layer."""
    layers = []
    for p in pieces:
        cat = p.category
        if cat["name"] not in names:
            continue
        if cat["fit"] == "shape":
            wanted = body_shape if cat["id"] == 100 else head_shape
            if p.n != wanted:
                continue
        elif not p.desc.get("default"):
            continue
        for part, level in (("front", cat["level"]), ("back", cat.get("back"))):
            art = p.svg_art(part, body_shape, head_shape)
            if art is not None:
                layers.append((level, art.body(f"b{p.object_id}{part[0]}")))
    return "".join(body for _, body in sorted(layers, key=lambda t: t[0]))


def _view(inner, cx, cy, size, box=(20, 16, 120, 120)):
    """Nested SVG showing a square of node space centred on (cx, cy)."""
    x, y, w, h = box
    vx, vy = ORIGIN_X + cx - size / 2, ORIGIN_Y - cy - size / 2
    return (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" '
            f'viewBox="{vx:.1f} {vy:.1f} {size:.1f} {size:.1f}">{inner}</svg>')


def _member_buttons(pictures, family, wardrobe):
    out = {}
    frame = {1: pictures.BLUE, 2: pictures.PINK, 3: pictures.PURPLE, 4: pictures.TEAL}
    for member_id in (1, 2, 3, 4):
        member = family["members"][str(member_id)]
        pieces = W.member_pieces(member_id, family, wardrobe)
        name = member["button"]
        heads = sorted(int(h) for h in member["head_shapes"])
        for i, head in enumerate(heads, 1):
            g = W.Geo(member, 100, head)
            inner = _view(_worn(pieces, FACE, 100, head), 0, g.hcy + 0.08 * g.hry, 3.0 * member["head"]["rx"])
            out[f"Stanza_btnDX_{name}Testa{i:02d}.png"] = pictures.pop_frame(frame[member_id], inner)
        for i, body in enumerate(W.BODY_SHAPES, 1):
            g = W.Geo(member, body, 700)
            top, bottom = g.head_top + 40, g.foot_y - 10
            inner = _view(_worn(pieces, OUTFIT, body, 700), 0, (top + bottom) / 2, (top - bottom) * 1.02,
                          box=(20, 10, 120, 124))
            out[f"Stanza_btnDX_{name}Corpo{i:02d}.png"] = pictures.pop_frame(frame[member_id], inner)
    return out


def _pictures(pictures, family, wardrobe):
    out = {}
    for kind in pictures.ROOMS:
        out[f"Stanza_{kind}_Background.jpg"] = pictures.room(kind)
        out[f"Stanza_{kind}_DressBar.png"] = pictures.dress_bar(kind)
    out["btn_backward.png"] = pictures.back_button()
    colours = [(255, 255, 255), (171, 128, 92), (207, 202, 162), (235, 188, 134), (75, 255, 246)]
    for i, rgb in enumerate(colours):
        out[f"Stanza_btnDX_colore{i:02d}.png"] = pictures.colour_button(rgb)
    out.update(_member_buttons(pictures, family, wardrobe))
    out["Laboratorio_Background.jpg"] = pictures.lab_background()
    out["Laboratorio_struttura.png"] = pictures.structure()
    out["Laboratorio_Screen.png"] = pictures.card()
    out["Laboratorio_btn_restart.png"] = pictures.restart_button(False)
    out["Laboratorio_btn_restart2.png"] = pictures.restart_button(True)
    out["Laboratorio_btn_restart_front.png"] = pictures.restart_front()
    out["Laboratorio_btn_restartNEW.png"] = pictures.new_challenge()
    out["Laboratorio_ProgressBar.png"] = pictures.progress_bar()
    out["Laboratorio_ProgressBar_Full.png"] = pictures.progress_fill()
    out["Laboratorio_tromba.png"] = pictures.trumpet()
    for language in pictures.PERFECT:
        out[f"perfect_{language}.png"] = pictures.perfect(language)
    return out


def build(ctx):
    kit.use_art_modules(ctx)
    from lab import pictures

    family, wardrobe = W.load(ctx.art)
    for name, (w, h, body, defs) in sorted(_pictures(pictures, family, wardrobe).items()):
        ctx.submit(kit.write_picture, ctx, GROUP, name, kit.svg_doc(w, h, body, defs=defs), w, h)
    ctx.wait()
