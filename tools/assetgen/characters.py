"""The family's pictures, their thumbnail sheets, the category icons and the
costume catalogue imageData.xml.

Every piece is drawn on its member's canvas (art/README.md), rasterised and
cropped to what it shows; the crop's place on the canvas becomes the piece's
position in the catalogue, so pictures and positions cannot disagree."""

import pathlib
import xml.sax.saxutils as sax

from . import _raster, _sheet
from . import _wardrobe as W
from ._svg import CANVAS_H, CANVAS_W, ORIGIN_X, ORIGIN_Y

MEMBERS = (1, 2, 3, 4)
THUMB_MAX = 150
ICON_SIZE = 128
MARGIN = 2
# asset groups the game searches (host/AssetRoots.cpp)
IMAGES, SHEETS, DATA = "images/", "sheets/", "data/"


def design_position(box):
    """Design-unit position of a crop's centre (two units per node point)."""
    x, y, w, h = box
    return (2 * x + w - 2 * ORIGIN_X, 2 * ORIGIN_Y - 2 * y - h)


def render_region(piece):
    """The part of the member canvas a piece can reach (x, y, w, h): pieces
    of the head never go below node y 60, so they are rasterised on the
    upper part of the canvas only (a faster build)."""
    if piece.category["fit"] in ("face", "head") or piece.category["id"] == 106:
        return (0, 0, CANVAS_W, ORIGIN_Y - 60)
    return (0, 0, CANVAS_W, CANVAS_H)


def render_piece(ctx, piece):
    """Pictures of one piece: {body shape: box}, [(file, bytes)], base box."""
    parts = ["front"] + (["back"] if piece.has_back else [])
    region = render_region(piece)
    full = {}
    for suffix, body, head in piece.variants():
        for part in parts:
            art = piece.svg_art(part, body, head)
            png = _raster.svg_to_png(ctx, art.svg(region))
            box = _raster.visible_box(ctx, png)
            if box:
                box = (box[0] + region[0], box[1] + region[1], box[2], box[3])
            full[(suffix, body, part)] = (png, box)
    groups = {}
    for (suffix, body, part), (_, box) in full.items():
        key = body if piece.category["fit"] == "body" else 100
        groups.setdefault(key, []).append(box)
    boxes = {}
    for key, found in groups.items():
        box = _raster.union(found)
        if box is None:
            raise RuntimeError(f"{piece.member['prefix']}{piece.stem}: the drawing is empty")
        boxes[key] = _raster.pad(box, MARGIN, CANVAS_W, CANVAS_H)
    cropped = {}
    for (suffix, body, part), (png, _) in full.items():
        key = body if piece.category["fit"] == "body" else 100
        stem = piece.member["prefix"] + piece.stem + ("_back" if part == "back" else "")
        x, y, w, h = boxes[key]
        local = (x - region[0], y - region[1], w, h)
        cropped.setdefault(suffix, []).append((f"{stem}{suffix}.png", part, _raster.crop(ctx, png, local)))
    base = {part: data for _, part, data in cropped[""]}
    files = []
    for suffix, pictures in cropped.items():
        # a variant that looks like the plain piece is left out, with all its
        # parts together: front and back share one position
        if suffix and all(data == base[part] for _, part, data in pictures):
            continue
        files += [(name, data) for name, _, data in pictures]
    return boxes, files


def _attr(name, value):
    if isinstance(value, bool):
        value = "true" if value else "false"
    return f'{name}="{sax.escape(str(value))}"'


def category_xml(member, cat, pieces, boxes, member_id):
    """The <category> element of one member's category."""
    first = boxes[pieces[0].stem]
    anchor = {b: design_position(first.get(b, first[100])) for b in W.BODY_SHAPES}
    attrs = [_attr("id", cat["id"]), _attr("type", cat["type"]), _attr("level", cat["level"]),
             _attr("x", anchor[100][0]), _attr("y", anchor[100][1])]
    for b, tag in ((101, "cg"), (102, "ca")):
        if anchor[b] != anchor[100]:
            attrs += [_attr(f"x_{tag}", anchor[b][0]), _attr(f"y_{tag}", anchor[b][1])]
    if cat["type"] != "body":
        attrs.append(_attr("fileicon", icon_name(member, cat)))
    attrs.append(_attr("difflevel", cat.get("difflevel", 1)))
    if not cat.get("onlyone", True):
        attrs.append(_attr("onlyone", False))
    if cat.get("idhide"):
        attrs.append(_attr("idhide", cat["idhide"]))
    lines = [f"      <category {' '.join(attrs)}>"]
    ordered = cat["fit"] != "shape" and cat["name"] != "noses"
    for index, p in enumerate(pieces, 1):
        own = boxes[p.stem]
        pos = {b: design_position(own.get(b, own[100])) for b in W.BODY_SHAPES}
        off = {b: (pos[b][0] - anchor[b][0], pos[b][1] - anchor[b][1]) for b in W.BODY_SHAPES}
        a = [_attr("id", p.object_id), _attr("file1", p.front_file)]
        if p.has_back:
            a += [_attr("file2", p.back_file), _attr("level2", cat["back"])]
        a += [_attr("offsetx", off[100][0]), _attr("offsety", off[100][1])]
        for b, tag in ((101, "cg"), (102, "ca")):
            if off[b] != off[100]:
                a += [_attr(f"offsetx_{tag}", off[b][0]), _attr(f"offsety_{tag}", off[b][1])]
        if p.owner > 0:
            a.append(_attr("idowner", p.owner))
        if ordered:
            a.append(_attr("order", index))
        if p.desc.get("default"):
            a.append(_attr("default", True))
        if "radius" in cat:
            a.append(_attr("radius", cat["radius"]))
        if "d" in p.desc:
            a.append(_attr("difflevel", p.desc["d"]))
        if p.desc.get("idhide"):
            a.append(_attr("idhide", p.desc["idhide"]))
        lines.append(f"        <object {' '.join(a)}/>")
    lines.append("      </category>")
    return lines


def icon_name(member, cat):
    return f"icon_{member['prefix']}{cat['name']}"


def icon_picture(ctx, member, cat, thumb_path):
    ring = {"1": "#2F7FE0", "2": "#FF6FAE", "3": "#8A4FD8", "4": "#1FB5B0"}
    colour = ring.get(str(member.get("id", "1")), "#2F7FE0")
    s = ICON_SIZE
    badge = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">'
             f'<circle cx="{s / 2}" cy="{s / 2 + 3}" r="{s / 2 - 6}" fill="#2B2340" fill-opacity="0.25"/>'
             f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - 8}" fill="#FFF1C9" stroke="{colour}" '
             f'stroke-width="8"/></svg>')
    base = _raster.svg_to_png(ctx, badge)
    inner = int(s * 0.64)
    return ctx.cached(("icon", base, thumb_path.read_bytes()), lambda: ctx.run(
        ["convert", "png:-", "(", str(thumb_path), "-resize", f"{inner}x{inner}", ")",
         "-gravity", "center", "-composite"] + _raster.PNG_OUT, input=base))


def thumbnail_frames(member, pieces, boxes, out_dir):
    """Frames of a member's sheet: name -> (picture path, w, h)."""
    frames = {}
    seen = set()
    for p in pieces:
        if p.stem in seen:
            continue
        seen.add(p.stem)
        x, y, w, h = boxes[p.stem][100]
        scale = min(1.0, THUMB_MAX / max(w, h))
        tw, th = max(1, round(w * scale)), max(1, round(h * scale))
        stem = member["prefix"] + p.stem
        frames[stem] = (out_dir / IMAGES / p.front_file_prefixed, tw, th)
        if p.has_back:
            frames[stem + "_back"] = (out_dir / IMAGES / p.back_file_prefixed, tw, th)
    return frames


def remove_stale(ctx, family, written):
    """Deletes pictures of ours that this build no longer makes (a variant
    that became identical to its plain picture, a renamed piece), so that
    the character node never finds an outdated variant."""
    prefixes = tuple(m["prefix"] for m in family["members"].values()) + tuple(
        "icon_" + m["prefix"] for m in family["members"].values())
    folder = ctx.out / IMAGES
    for path in sorted(folder.glob("*.png")):
        if path.name.startswith(prefixes) and path.name not in written:
            path.unlink()


def build(ctx):
    family, wardrobe = W.load(ctx.art)
    written = set()
    catalogue = [f'<?xml version="1.0" encoding="utf-8"?>',
                 f'<configuration id="{wardrobe["configuration"]}">',
                 f'  <pack id="{wardrobe["pack"]}">']
    for member_id in MEMBERS:
        member = family["members"][str(member_id)]
        member["id"] = member_id
        pieces = W.member_pieces(member_id, family, wardrobe)
        for p in pieces:
            p.front_file_prefixed = member["prefix"] + p.front_file
            p.back_file_prefixed = member["prefix"] + p.back_file if p.has_back else ""
        unique = {}
        for p in pieces:
            unique.setdefault(p.stem, p)
        futures = {stem: ctx.submit(render_piece, ctx, p) for stem, p in unique.items()}
        boxes = {}
        for stem, future in futures.items():
            piece_boxes, files = future.result()
            boxes[stem] = piece_boxes
            for name, data in files:
                ctx.write(IMAGES + name, data)
                written.add(name)
        catalogue.append(f'    <character id="{member_id}" fileprefix="{member["prefix"]}">')
        for cat in wardrobe["categories"]:
            own = [p for p in pieces if p.category is cat]
            if own:
                catalogue += category_xml(member, cat, own, boxes, member_id)
        catalogue.append("    </character>")

        frames = thumbnail_frames(member, pieces, boxes, ctx.out)
        places, width, height = _sheet.pack([(n, w, h) for n, (_, w, h) in frames.items()])
        items = [(frames[n][0], places[n]) for n in sorted(places)]
        key = [(str(path.name), path.read_bytes(), rect) for path, rect in items]
        sheet_png = ctx.cached(("sheet", key, width, height),
                               lambda: _sheet.compose(ctx, items, (width, height)))
        ctx.write(SHEETS + member["sheet"] + ".png", sheet_png)
        ctx.write(SHEETS + member["sheet"] + ".plist",
                  _sheet.plist(places, member["sheet"] + ".png", (width, height)))

        for cat in wardrobe["categories"]:
            own = [p for p in pieces if p.category is cat]
            if not own or cat["type"] == "body":
                continue
            sample = next((p for p in own if p.n == cat.get("icon")), None) or \
                next((p for p in own if p.desc.get("default")), own[0])
            picture = sample.back_file_prefixed if cat["name"] in ("capes", "wings") else sample.front_file_prefixed
            written.add(icon_name(member, cat) + ".png")
            ctx.write(IMAGES + icon_name(member, cat) + ".png",
                      icon_picture(ctx, member, cat, ctx.out / IMAGES / picture))
    remove_stale(ctx, family, written)
    catalogue += ["  </pack>", "</configuration>"]
    # other configurations (the sticker albums) are kept as their own sources
    for extra in sorted(pathlib.Path(ctx.art, "catalogue").glob("*.xml")):
        catalogue.append(extra.read_text().strip())
    ctx.write(DATA + "imageData.xml", "\n".join(catalogue) + "\n")
