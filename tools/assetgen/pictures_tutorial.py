"""The tutorial page's pictures: fifteen pictures of the dress-up lab
("demo_0.jpg" to "demo_14.jpg") composed from the lab's own generated
pictures (room, bars, category icons, pop-up buttons) and the father's
costume pieces laid out by the character node's rules (tools/hero_layers.py),
the five pieces the hand drags, the hero that flies in, the page's own
buttons, badge, shadow and backdrop, and the hand's sheet and animations.
Sources: art/tutorial/ (the story and the drawings), art/toolkit/ (the hand).

Runs after the characters and the lab pictures (generators run in name
order), because it reads what they wrote."""

import pathlib

import contact_sheet
import hero_layers as L
from assetgen import _picturekit as kit

GROUP = "images"
HAND_SHEET = "tutorial_hand_click"
HAND_ANIMATIONS = "click_animation.plist"
ROOM = "Stanza_Padre_Background.jpg"
BAR = "Stanza_Padre_DressBar.png"
COLUMN = {"head": "Stanza_btnDX_UomoTesta01.png", "body": "Stanza_btnDX_UomoCorpo01.png",
          "colour": "Stanza_btnDX_colore00.png"}
COLUMN_SIZE = 66


class MissingLabPicture(RuntimeError):
    pass


def _need(assets, name):
    path = L.find_asset(assets, name)
    if path is None:
        raise MissingLabPicture(f"{name}: the tutorial is drawn from the lab's pictures; "
                                "build the characters and pictures_lab first")
    return path


def _father(assets):
    text = _need(assets, "imageData.xml").read_text(encoding="utf-8")
    for characters in L.parse_catalogue(text).values():
        return characters[4]
    raise MissingLabPicture("imageData.xml: no configuration")


def _piece(ch, category, piece):
    return ch["categories"][category]["objects"][piece]


class Layout:
    """Where the hero of the lab pictures stands (node origin, pixels y down)
    and its scale: the best fit of the script's drop points to the centres
    of the pieces dropped there, small pieces weighing most (a drop must
    land on the eyes, anywhere on the hair will do)."""

    def __init__(self, story, ch, assets):
        hero = L.Hero(ch, assets)
        hero.wear(story.BASE_PIECES + [(p, c) for c, p, _, _ in story.DRAGS.values()])
        fronts = {c["cat"]: c for c in hero.children if not c["back"]}
        pairs = []
        for category, _, _, drop in story.DRAGS.values():
            child = fronts[category]
            weight = 1.0 / L.png_size(child["file"])[1] ** 2
            pairs.append((child["pos"], drop, weight))
        total = sum(w for _, _, w in pairs)
        mean_n = sum(w * node[1] for node, _, w in pairs) / total
        mean_t = sum(w * drop[1] for _, drop, w in pairs) / total
        covariance = sum(w * (node[1] - mean_n) * (drop[1] - mean_t) for node, drop, w in pairs)
        variance = sum(w * (node[1] - mean_n) ** 2 for node, _, w in pairs)
        self.scale = -covariance / variance
        self.origin_y = mean_t + self.scale * mean_n
        self.origin_x = sum(w * (drop[0] - self.scale * node[0]) for node, drop, w in pairs) / total


def _hero(story, ch, assets, colour, worn):
    hero = L.Hero(ch, assets, 100, 700, colour)
    pieces = list(story.BASE_PIECES)
    pieces += [(story.DRAGS[name][1], story.DRAGS[name][0]) for name in worn]
    hero.wear(pieces)
    return hero


def _bounds(hero):
    """The box around a hero's drawn pictures, in node points (left, bottom, right, top)."""
    boxes = [hero.rect(c) for c in hero.drawn()]
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))


def _fit(screen, name, x, y_down, box):
    """A picture centred at (x, y_down), as large as fits a box x box square."""
    w, h = screen.size(name)
    scale = box / max(w, h)
    screen.place(name, x, screen.h - y_down, scale)


def _tabs(story, ch, state):
    """Discs and icons of the tab row (discs as SVG, icons as picture names)."""
    discs, icons = "", []
    shift = story.SCROLLED if state["slid"] else 0
    names = {cat["fileicon"].rsplit("_", 1)[-1]: cat["fileicon"] + ".png"
             for cat in ch["categories"].values()}
    for x, name in story.TABS:
        x += shift
        if name not in names or not -story.TAB_SIZE < x < story.PAGE_W + story.TAB_SIZE:
            continue
        selected = name == state["tab"]
        size = story.TAB_SIZE + (10 if selected else 0)
        discs += story.tab_face(x, story.TAB_Y, story.TAB_SIZE - 4, selected)
        icons.append((names[name], x, story.TAB_Y, size * 0.8))
    return discs, icons


def _strip(story, ch, state):
    """Pictures of the open tab's pieces along the strip."""
    tab = state["tab"]
    if tab is None:
        return []
    category = story.DRAGS[tab][0]
    chosen = story.DRAGS[tab][1]
    others = [o for o in sorted(ch["categories"][category]["objects"]) if o != chosen]
    places = story.strip_places(tab)
    pick_x = story.DRAGS[tab][2][0]
    out = []
    for x in places:
        piece = chosen if abs(x - pick_x) < 1 else others[len(out) % len(others)]
        out.append((_piece(ch, category, piece)["file1"], x, story.STRIP_Y, story.STRIP_H - 6))
    return out


def _page_svg(story, ch, assets, state, layout):
    """One picture of the lab: room, hero, bars, tabs, strip and buttons; or,
    for the final one, the room with the finished hero among stars."""
    W, H = story.PAGE_W, story.PAGE_H
    sheet = contact_sheet.Sheet()
    screen = contact_sheet.Screen(sheet, assets, W, H)
    rw, rh = screen.size(ROOM)
    screen.place(ROOM, W / 2, H / 2, W / rw, H / rh)
    hero = _hero(story, ch, assets, state["colour"], state["worn"])
    if state["final"]:
        screen.parts.append(story.celebration(W, H))
        left, bottom, right, top = _bounds(hero)
        cx, cy = story.FINAL_CENTRE
        s = story.FINAL_SCALE
        screen.hero(hero, cx - s * (left + right) / 2, (H - cy) - s * (bottom + top) / 2, s)
    else:
        screen.hero(hero, layout.origin_x, H - layout.origin_y, layout.scale)
        bw, bh = screen.size(BAR)
        screen.place(BAR, 0, H, W / bw, story.STRIP_TOP / bh, (0, 1))
        screen.place(BAR, 0, H - story.STRIP_TOP, W / bw, story.STRIP_H / bh, (0, 1))
        discs, icons = _tabs(story, ch, state)
        screen.parts.append(discs)
        for name, x, y, box in icons + _strip(story, ch, state):
            _fit(screen, name, x, y, box)
        for key, y in story.COLUMN_YS.items():
            _fit(screen, COLUMN[key], story.COLUMN_X, y, COLUMN_SIZE)
            if state["highlight"] == key:
                screen.parts.append(story.glow(story.COLUMN_X, y, COLUMN_SIZE / 2))
    sheet.cell(0, 0, W, H, screen.svg(), "#FFFFFF")
    return sheet.svg(W, H)


def _alone_svg(hero, scale):
    left, bottom, right, top = _bounds(hero)
    w, h = round((right - left) * scale), round((top - bottom) * scale)
    sheet = contact_sheet.Sheet()
    sheet.cells.append(sheet.hero(hero, -left * scale, -bottom * scale, scale, h))
    return _transparent(sheet.svg(w, h), w, h), w, h


def _transparent(svg, w, h):
    """A sheet's document without its grey page colour."""
    return svg.replace(f'<rect width="{w}" height="{h}" fill="#DDE3EA"/>', "", 1)


def _dragged_piece(ch, assets, story, category, piece, scale):
    """A costume piece as big as on the lab pictures, padded to the width the
    page shows it at so that small pieces keep their size."""
    path = _need(assets, _piece(ch, category, piece)["file1"])
    pw, ph = L.png_size(path)
    w = max(round(pw * scale), story.DRAG_MIN_WIDTH)
    h = round(ph * scale)
    sheet = contact_sheet.Sheet()
    ident = sheet.image_id(path)
    x = (w - pw * scale) / 2
    sheet.cells.append(f'<use href="#{ident}" transform="translate({x:.2f},0) scale({scale:.5f})"/>')
    return _transparent(sheet.svg(w, h), w, h), w, h


def _hand(ctx, toolkit_pictures):
    """The hand's frames without the picture suffix, and its three animations."""
    drawn = {name[:-4]: frame for name, frame in toolkit_pictures.hand_frames().items()}
    frames = [kit.Frame(name, w, h, (f"<defs>{defs}</defs>" if defs else "") + body)
              for name, (w, h, body, defs) in sorted(drawn.items())]
    kit.write_sheet(ctx, HAND_SHEET, frames, 512)
    document = {
        "animations": {
            anim: {"frames": [n[:-4] for n in names], "delay": float(delay), "loops": 1}
            for anim, (names, delay) in sorted(toolkit_pictures.HAND_ANIMATIONS.items())
        },
        "properties": {"spritesheets": [HAND_SHEET + ".plist"]},
    }
    ctx.write(f"sheets/{HAND_ANIMATIONS}", kit.plist(document))


def build(ctx):
    kit.use_art_modules(ctx)
    from toolkit import pictures as toolkit_pictures
    from tutorial import pictures as story

    assets = pathlib.Path(ctx.out)
    for name in (ROOM, BAR, *COLUMN.values()):
        _need(assets, name)
    ch = _father(assets)
    layout = Layout(story, ch, assets)

    for n, state in enumerate(story.page_states()):
        svg = _page_svg(story, ch, assets, state, layout)
        ctx.submit(kit.write_picture, ctx, GROUP, f"demo_{n}.jpg", svg, story.PAGE_W, story.PAGE_H)

    for tab, (category, piece, _, _) in story.DRAGS.items():
        svg, w, h = _dragged_piece(ch, assets, story, category, piece, layout.scale)
        ctx.submit(kit.write_picture, ctx, GROUP, story.DEMO_PIECES[tab], svg, w, h)

    finished = _hero(story, ch, assets, story.BODY_COLOURS[-1], list(story.DRAGS))
    svg, w, h = _alone_svg(finished, story.FINAL_SCALE / story.FLY_SCALE)
    ctx.submit(kit.write_picture, ctx, GROUP, "demo_superhero.png", svg, w, h)

    for name, (w, h, body, defs) in {
        "demo_bck.jpg": story.backdrop(),
        "demo_shadow.png": story.shadow(),
        "demo_tutorial.png": story.start_button(),
        "demo_skip.png": story.skip_button(),
        "demo_ok.png": story.ok_badge(),
    }.items():
        ctx.submit(kit.write_picture, ctx, GROUP, name, kit.svg_doc(w, h, body, defs=defs), w, h)
    _hand(ctx, toolkit_pictures)
    ctx.wait()
