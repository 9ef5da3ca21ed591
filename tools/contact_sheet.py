#!/usr/bin/env python3
"""Contact sheets of the family: composes each hero's layers the way the
character node does (tools/hero_layers.py) and writes PNG sheets to look at.

For each member: outfits.png (every body x head shape with a random outfit
of each difficulty level, and the default outfit in each body colour, each
as the hero picture of the gallery), renders.png (the lab in the four
portrait shapes, the gallery picture, the head picture, the photo frame, the
identikit card and the scroller picture, with their frames drawn), labs.png
(the dress-up lab and the identikit lab on the four screen shapes, built
from the lab pictures with the pages' placements).

Usage: contact_sheet.py --assets DIR --out DIR [--seed N] [--member ID]
"""

import argparse
import base64
import pathlib
import random
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import hero_layers as L  # noqa: E402

RENDER_SCALE = {1: 0.45, 2: 0.40, 3: 0.55, 4: 0.55}
HEAD_RENDER = {1: (103, -70, 0.45), 2: (103, -80, 0.44), 3: (103, -150, 0.63), 4: (101, -165, 0.67)}
LAB_K = {1: {100: 0.56, 101: 0.615, 102: 0.64}, 2: {100: 0.6, 101: 0.6, 102: 0.645},
         3: {100: 0.68, 101: 0.7, 102: 0.7}, 4: {100: 0.73, 101: 0.73, 102: 0.73}}
PHOTO_F = {1: {100: 0.25, 101: 0.28, 102: 0.30}, 2: {100: 0.28, 101: 0.28, 102: 0.30},
           3: {100: 0.33, 101: 0.33, 102: 0.33}, 4: {100: 0.35, 101: 0.35, 102: 0.35}}
PHOTO_S = {1: 0.85, 2: 0.85, 3: 0.9, 4: 0.9}
CARD_F = {1: 0.37, 2: 0.38, 3: 0.42, 4: 0.43}
RATIOS = [(4 / 3, 0.7, 0.79), (1.6, 0.79, 0.795), (16 / 9, 0.9, 0.795), (2.0, 0.9, 0.74)]
NAMES = {1: "boy", 2: "girl", 3: "mother", 4: "father"}


class Sheet:
    """An SVG page made of cells; every picture is embedded once."""

    def __init__(self):
        self.defs = {}
        self.cells = []
        self.filters = {}

    def image_id(self, path):
        key = str(path)
        if key not in self.defs:
            w, h = L.png_size(path)
            data = base64.b64encode(path.read_bytes()).decode()
            self.defs[key] = (f"i{len(self.defs)}", w, h, data)
        return self.defs[key][0]

    def tint(self, colour):
        if colour not in self.filters:
            r, g, b = (c / 255 for c in colour)
            self.filters[colour] = (f"t{len(self.filters)}",
                                    f"{r:.4f} 0 0 0 0 0 {g:.4f} 0 0 0 0 0 {b:.4f} 0 0 0 0 0 1 0")
        return self.filters[colour][0]

    def hero(self, hero, x, y, scale, height, skip=()):
        """SVG of a hero whose node stands at (x, y) (y up) in a cell of that height."""
        out = []
        for c in hero.drawn():
            if (c["obj"], c["cat"]) in skip or (None, c["cat"]) in skip:
                continue
            w, h = L.png_size(c["file"])
            px, py = c["pos"]
            left = x + scale * (px - w / 2)
            top = height - (y + scale * (py + h / 2))
            use = f'<use href="#{self.image_id(c["file"])}" transform="translate({left:.2f},{top:.2f}) scale({scale})"/>'
            if c["tint"] and c["tint"] != (255, 255, 255):
                use = f'<g filter="url(#{self.tint(c["tint"])})">{use}</g>'
            out.append(use)
        return "".join(out)

    def cell(self, x, y, w, h, inner, background="#FFFFFF", label=""):
        self.cells.append(
            f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="0 0 {w} {h}" overflow="hidden">'
            f'<rect width="{w}" height="{h}" fill="{background}"/>{inner}</svg>'
            + (f'<text x="{x + 4}" y="{y + h + 14}" font-family="DejaVu Sans" font-size="12">{label}</text>'
               if label else ""))

    def svg(self, width, height):
        defs = "".join(f'<image id="{i}" width="{w}" height="{h}" href="data:image/png;base64,{d}"/>'
                       for i, w, h, d in self.defs.values())
        filters = "".join(f'<filter id="{i}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                          f'values="{m}"/></filter>' for i, m in self.filters.values())
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
                f'<rect width="{width}" height="{height}" fill="#DDE3EA"/><defs>{defs}{filters}</defs>'
                + "".join(self.cells) + "</svg>")


def make_hero(ch, assets, body, head, colour, pieces=()):
    hero = L.Hero(ch, assets, body, head, colour)
    hero.load_defaults()
    hero.wear([(body, 100), (head, 106)])
    hero.wear(pieces)
    return hero


def head_shapes(ch):
    return sorted(ch["categories"][106]["objects"])


def outfits_sheet(ch, assets, rng):
    """Every body x head shape: outfits of levels 1-3 and the five colours."""
    member = ch["id"]
    sheet = Sheet()
    cw, chh = 150, 250
    scale = RENDER_SCALE[member]
    row = 0
    for body in (100, 101, 102):
        for head in head_shapes(ch):
            cells = []
            for level in (1, 2, 3):
                colour = L.BODY_COLOURS[rng.randrange(5)]
                pieces = L.random_outfit(ch, level, body, head, rng)
                cells.append((make_hero(ch, assets, body, head, colour, pieces), f"L{level} {body}/{head}"))
            for colour in L.BODY_COLOURS:
                cells.append((make_hero(ch, assets, body, head, colour), f"{colour[0]},{colour[1]},{colour[2]}"))
            for col, (hero, label) in enumerate(cells):
                inner = sheet.hero(hero, 150 * 0.5, 200 * 0.5, scale * 0.5, chh)
                sheet.cell(10 + col * (cw + 10), 10 + row * (chh + 24), cw, chh, inner, label=label)
            row += 1
    return sheet.svg(10 + 8 * (cw + 10), 10 + row * (chh + 24))


def renders_sheet(ch, assets, rng):
    """The lab in four screen shapes and every picture the game makes of a hero."""
    member = ch["id"]
    sheet = Sheet()
    tall_head = head_shapes(ch)[-1]
    showcase = {}
    for body in (100, 101, 102):
        pieces = L.random_outfit(ch, 3, body, tall_head, rng)
        hats = [o for o in ch["categories"].get(15, {"objects": {}})["objects"]]
        if hats:
            pieces.append((hats[-1], 15))
        capes = sorted(ch["categories"][16]["objects"])
        pieces.append((capes[1], 16))
        showcase[body] = make_hero(ch, assets, body, tall_head, L.BODY_COLOURS[rng.randrange(5)], pieces)
    x = 10
    screen_w = 180
    for ratio, kscale, scroller in RATIOS:
        h = round(screen_w * ratio)
        for body in (100, 101, 102):
            node_scale = screen_w / 560 * kscale
            hero = showcase[body]
            inner = (f'<rect y="0" width="{screen_w}" height="{h * (1 - scroller):.1f}" fill="#FFE2B8"/>'
                     f'<rect y="{h * 0.18:.1f}" width="{screen_w}" height="{h * 0.82:.1f}" fill="none" '
                     f'stroke="#E8393E" stroke-dasharray="4 3"/>'
                     + sheet.hero(hero, 0.5 * screen_w, 0.5 * h * LAB_K[member][body], node_scale, h))
            sheet.cell(x, 10, screen_w, h, inner, "#BFE7FF", f"{ratio:.2f} body {body}")
            x += screen_w + 10
    width = x
    y = 10 + round(screen_w * 2.0) + 30
    hero = showcase[100]
    scale = RENDER_SCALE[member]
    cells = [
        (300, 500, sheet.hero(hero, 150, 200, scale, 500), "createImage()"),
        (300, 500, sheet.hero(hero, 150, 225 if member == 4 else 200, scale, 500), "scroller picture"),
    ]
    hx, hy, hs = HEAD_RENDER[member]
    cells.append((200, 200, sheet.hero(hero, hx, hy, hs, 200, skip={(None, 16), (1806, 18)}), "head picture"))
    for body in (100, 101, 102):
        f = PHOTO_F[member][body]
        frame = '<rect x="8" y="8" width="794" height="1064" fill="none" stroke="#C8542B" stroke-width="16"/>'
        cells.append((405, 540, f'<g transform="scale(0.5)">{frame}'
                      + sheet.hero(showcase[body], 405, f * 1080, PHOTO_S[member], 1080) + "</g>",
                      f"photo frame body {body}"))
    card = '<rect x="4" y="4" width="292" height="397" rx="24" fill="none" stroke="#1FB5B0" stroke-width="8"/>'
    cells.append((300, 405, card + sheet.hero(showcase[102], 150, CARD_F[member] * 405, 300 / 700, 405),
                  "identikit card"))
    x = 10
    row_h = 0
    for w, h, inner, label in cells:
        if x + w > max(width, 1400):
            x, y, row_h = 10, y + row_h + 30, 0
        sheet.cell(x, y, w, h, inner, "#FFFFFF", label)
        x += w + 10
        row_h = max(row_h, h)
    return sheet.svg(max(width, 1400), y + row_h + 30)


ROOMS = {1: "Bambino", 2: "Bambina", 3: "Madre", 4: "Padre"}
BUTTONS = {1: "Bimbo", 2: "Bimba", 3: "Donna", 4: "Uomo"}
SCROLLERS = [(1.43, (0.79, 0.15), (0.92, 0.08)), (1.92, (0.795, 0.155), (0.925, 0.085)),
             (99, (0.74, 0.155), (0.88, 0.085))]
CARD_REST = [(1.43, 0.545), (1.69, 0.525), (99, 0.5)]


def by_ratio(table, r):
    return next(v for limit, *v in table if r < limit)


class Screen:
    """Places pictures the way the pages do: position in points from the
    bottom-left, anchor, x and y scale."""

    def __init__(self, sheet, assets, width, height):
        self.sheet, self.assets, self.w, self.h = sheet, assets, width, height
        self.parts = []

    def size(self, name):
        path = L.find_asset(self.assets, name)
        return L.png_size(path) if path and name.endswith(".png") else _jpeg_size(path)

    def place(self, name, x, y, sx, sy=None, anchor=(0.5, 0.5)):
        sy = sx if sy is None else sy
        path = L.find_asset(self.assets, name)
        if path is None:
            return
        w, h = self.size(name)
        left = x - anchor[0] * w * sx
        top = self.h - (y + (1 - anchor[1]) * h * sy)
        kind = "png" if name.endswith(".png") else "jpeg"
        data = base64.b64encode(path.read_bytes()).decode()
        self.parts.append(f'<image x="{left:.1f}" y="{top:.1f}" width="{w * sx:.1f}" height="{h * sy:.1f}" '
                          f'preserveAspectRatio="none" href="data:image/{kind};base64,{data}"/>')

    def hero(self, hero, x, y, scale):
        self.parts.append(self.sheet.hero(hero, x, y, scale, self.h))

    def svg(self):
        return "".join(self.parts)


def _jpeg_size(path):
    data = path.read_bytes()
    pos = 2
    while pos + 9 < len(data):
        marker, length = data[pos + 1], int.from_bytes(data[pos + 2:pos + 4], "big")
        if marker in (0xC0, 0xC1, 0xC2):
            return int.from_bytes(data[pos + 7:pos + 9], "big"), int.from_bytes(data[pos + 5:pos + 7], "big")
        pos += 2 + length
    raise ValueError(f"{path}: no size")


def dress_lab(screen, ch, hero, body, ratio_factor):
    """The dress-up lab: room, hero, dress bars, category icons, pop-up buttons, save."""
    W, H = screen.w, screen.h
    member = ch["id"]
    r = H / W
    room = ROOMS[member]
    rw, rh = screen.size(f"Stanza_{room}_Background.jpg")
    screen.place(f"Stanza_{room}_Background.jpg", W / 2, H / 2, W / rw, H / rh)
    screen.hero(hero, 0.5 * W, 0.5 * H * LAB_K[member][body], W / 560 * ratio_factor)
    (sy, sh), (ty, th) = by_ratio(SCROLLERS, r)
    bw, bh = screen.size(f"Stanza_{room}_DressBar.png")
    screen.place(f"Stanza_{room}_DressBar.png", 0, sy * H * 1.009, W / bw, sh * H / bh * 0.85, (0, 0))
    screen.place(f"Stanza_{room}_DressBar.png", 0, ty * H * 0.999, W / bw, th * H / bh, (0, 0))
    icons = [c for c in sorted(ch["categories"]) if ch["categories"][c]["type"] != 2][:6]
    for i, cid in enumerate(icons):
        name = ch["categories"][cid]["fileicon"] + ".png"
        iw, _ = screen.size(name)
        screen.place(name, 0.1 * W + i * 0.14 * W, (ty + th / 2) * H, th * H * 0.8 / iw)
    for i, oid in enumerate(sorted(ch["categories"][16]["objects"])[:3]):
        obj = ch["categories"][16]["objects"][oid]
        pw, ph = screen.size(obj["file2"])
        screen.place(obj["file2"], 0.15 * W + i * 0.3 * W, (sy + sh / 2) * H, sh * H * 0.68 / ph)
    for group, y in ((f"Stanza_btnDX_{BUTTONS[member]}Testa01.png", 0.56), (f"Stanza_btnDX_{BUTTONS[member]}Corpo01.png", 0.44),
                     ("Stanza_btnDX_colore00.png", 0.32)):
        gw, _ = screen.size(group)
        screen.place(group, 0.98 * W, y * H, W / gw * 0.15, anchor=(1, 0))
    sw, shh = screen.size("Salvataggio_btn_Save.png") if L.find_asset(screen.assets, "Salvataggio_btn_Save.png") else (160, 160)
    s = W / (sw * 6)
    screen.place("Salvataggio_btn_Save.png", W - 0.55 * sw * s, 0.55 * shh * s, s)


def identikit_lab(screen, ch, hero, target, body, ratio_factor):
    """The identikit lab: background, structure, card with its target, bar and buttons."""
    W, H = screen.w, screen.h
    member = ch["id"]
    r = H / W
    lw, lh = screen.size("Laboratorio_Background.jpg")
    x = 0 if r < 1.43 else (-0.09 * W if r < 1.69 else -0.2 * W)
    screen.place("Laboratorio_Background.jpg", x, 0, H / lh, anchor=(0, 0))
    screen.hero(hero, 0.5 * W * 1.28, 0.5 * H * LAB_K[member][body], W / 560 * ratio_factor)
    stw, sth = screen.size("Laboratorio_struttura.png")
    ssx, ssy = W / stw * 0.38, H / sth
    screen.place("Laboratorio_struttura.png", 0, 0, ssx, ssy, (0, 0))
    cw, chh = screen.size("Laboratorio_Screen.png")
    cs = W / cw * 0.35
    rest = by_ratio(CARD_REST, r)[0] * H
    screen.place("Laboratorio_Screen.png", 0, rest, cs, anchor=(0, 0.5))
    # the target in card coordinates: (cw/2, f * ch), scale cw/700
    screen.hero(target, cs * cw * 0.5, rest - cs * chh * 0.5 + cs * chh * CARD_F[member], cs * cw / 700)
    bw, bh = screen.size("Laboratorio_ProgressBar.png")
    bs = cw / bw * 0.9
    screen.place("Laboratorio_ProgressBar.png", 136 * ssx, 335 * ssy, bs * ssx, bs * ssy)
    fw, fh = screen.size("Laboratorio_ProgressBar_Full.png")
    screen.place("Laboratorio_ProgressBar_Full.png", 136 * ssx - bw * bs * ssx * 0.2, 335 * ssy,
                 bs * ssx * 0.6, bs * ssy)
    rw, rh = screen.size("Laboratorio_btn_restart.png")
    screen.place("Laboratorio_btn_restart.png", 138 * ssx, 264 * ssy, 0.8 * ssy)
    bbw, bbh = screen.size("btn_backward.png")
    s = W / (bbw * 6)
    screen.place("btn_backward.png", 0.55 * bbw * s, 0.55 * bbh * s, s)


def lab_sheet(ch, assets, rng):
    """Both labs as they look on the four portrait screen shapes."""
    member = ch["id"]
    sheet = Sheet()
    x, width = 10, 270
    body = 100
    pieces = L.random_outfit(ch, 2, body, 700, rng)
    hero = make_hero(ch, assets, body, 700, L.BODY_COLOURS[0], pieces)
    target = make_hero(ch, assets, body, 700, L.BODY_COLOURS[4], L.random_outfit(ch, 3, body, 700, rng))
    tallest = 0
    for ratio, factor, _ in RATIOS:
        height = round(width * ratio)
        for kind in ("dress", "identikit"):
            screen = Screen(sheet, assets, width, height)
            if kind == "dress":
                dress_lab(screen, ch, hero, body, factor)
            else:
                identikit_lab(screen, ch, make_hero(ch, assets, body, 700, L.BODY_COLOURS[0]), target, body, factor)
            sheet.cell(x, 10, width, height, screen.svg(), "#FFFFFF", f"{kind} {ratio:.2f}")
            x += width + 10
        tallest = max(tallest, height)
    return sheet.svg(x, tallest + 40)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--member", type=int, action="append")
    args = parser.parse_args()
    assets = pathlib.Path(args.assets)
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    packs = L.parse_catalogue(L.find_asset(assets, "imageData.xml").read_text())
    characters = packs[(1, 1)]
    for member in args.member or sorted(characters):
        rng = random.Random(args.seed * 100 + member)
        ch = characters[member]
        for name, svg in (("outfits", outfits_sheet(ch, assets, rng)), ("renders", renders_sheet(ch, assets, rng)),
                          ("labs", lab_sheet(ch, assets, rng))):
            target = out / f"{NAMES.get(member, member)}_{name}.png"
            subprocess.run(["rsvg-convert", "-o", str(target)], input=svg.encode(), check=True)
            print(target)


if __name__ == "__main__":
    main()
