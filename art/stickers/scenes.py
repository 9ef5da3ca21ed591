"""The sticker album's scenes and furniture: three wide scene pictures (a
park, a seaside, space), each with a front layer of bushes, rocks or moon
stones that slides faster than the scene, the strip's bar, the mode button
in its two states, the strip's arrows and category icons, and the win panel.

Scene pictures are MAP_W x MAP_H; the catalogue's sticker places are given
in these pixels with the origin at the bottom left (art/catalogue/stickers.xml).
Every function returns (width, height, svg body, defs)."""

import random

from toolkit import portraits
from toolkit.style import (BLUE, CREAM, GOLD, GRASS, GRASS_DARK, GREEN, GREY, INK, LINE, NAVY,
                           ORANGE, PINK, PURPLE, RED, SAND, SEA, SKY, TEAL, WHITE, YELLOW, candy,
                           circle, ellipse, f, path, poly, rect, round_button, shade, star_points)

from stickers import motifs

MAP_W, MAP_H = 2400, 1280
FRONT_W = 2600


def _y(map_y):
    """SVG y of a height measured from the picture's bottom."""
    return MAP_H - map_y


def _land(left, *curves):
    """Closed path of land from the left edge to the right one and down to the bottom:
    left is its height at x = 0, each curve (control x, control height, x, height)."""
    d = f"M0,{_y(left)}"
    for qx, qh, x, h in curves:
        d += f" Q{qx},{_y(qh)} {x},{_y(h)}"
    return d + f" L{MAP_W},{MAP_H} L0,{MAP_H} Z"


def _outlined_stroke(d, colour, width, core):
    """A coloured stroke along path d over a wider ink one, so that it carries an outline."""
    return path(d, "none", INK, width) + path(d, "none", colour, core)


def _scatter(rng, count, xs, ys):
    """count random places (x, y) with x in the range xs and y in the range ys."""
    for _ in range(count):
        yield rng.uniform(*xs), rng.uniform(*ys)


def _front_layer(seed, start, sizes, gaps, piece):
    """A front layer: piece(rng, x, s) drawn from x = start to the layer's end, each piece
    at a random scale s in sizes and followed by a random gap in gaps."""
    rng = random.Random(seed)
    body = ""
    x = start
    while x < FRONT_W:
        s = rng.uniform(*sizes)
        body += piece(rng, x, s)
        x += rng.uniform(*gaps)
    return FRONT_W, MAP_H, body, ""


def _cloud(cx, cy, s):
    return (ellipse(cx, cy, 90 * s, 44 * s, WHITE, INK, LINE)
            + ellipse(cx - 60 * s, cy + 10 * s, 56 * s, 34 * s, WHITE, INK, LINE)
            + ellipse(cx + 64 * s, cy + 12 * s, 60 * s, 32 * s, WHITE, INK, LINE)
            + ellipse(cx, cy + 22 * s, 120 * s, 22 * s, WHITE, None))


def _tree(x, ground, s, leaf=GREEN):
    trunk = rect(x - 22 * s, ground - 200 * s, 44 * s, 200 * s, 12 * s, "#9a6a3f", INK, LINE)
    crown = (circle(x - 70 * s, ground - 230 * s, 80 * s, leaf, INK, LINE)
             + circle(x + 70 * s, ground - 240 * s, 84 * s, leaf, INK, LINE)
             + circle(x, ground - 310 * s, 110 * s, leaf, INK, LINE)
             + ellipse(x - 30 * s, ground - 360 * s, 40 * s, 20 * s, WHITE, None,
                       'opacity="0.3"'))
    return trunk + crown


def _house(x, ground, colour, roof):
    return (rect(x - 110, ground - 170, 220, 170, 10, colour, INK, LINE)
            + poly([(x - 140, ground - 166), (x, ground - 290), (x + 140, ground - 166)], roof,
                   INK, LINE)
            + rect(x - 30, ground - 100, 60, 100, 24, "#9a6a3f", INK, LINE)
            + rect(x - 90, ground - 140, 44, 44, 8, SKY, INK, LINE)
            + rect(x + 46, ground - 140, 44, 44, 8, SKY, INK, LINE))


def park_map():
    body = rect(0, 0, MAP_W, MAP_H, 0, SKY, None)
    body += circle(2150, 330, 90, YELLOW, INK, LINE)
    for cx, cy, s in ((300, 260, 1.0), (900, 190, 0.8), (1500, 300, 1.1), (2000, 200, 0.7)):
        body += _cloud(cx, cy, s)
    hills = _land(700, (300, 820, 650, 720), (1000, 620, 1350, 740), (1750, 860, 2100, 720),
                  (2300, 660, 2400, 700))
    body += path(hills, shade(GRASS, 0.25), INK, LINE)
    body += _house(1250, _y(560), CREAM, RED)
    body += _house(1980, _y(600), "#ffe2b8", BLUE)
    body += path(_land(580, (600, 540, 1200, 570), (1800, 600, 2400, 560)), GRASS, INK, LINE)
    body += _outlined_stroke(f"M780,1280 Q820,{_y(300)} 1180,{_y(420)} Q1500,{_y(520)} 1600,{_y(580)}",
                             SAND, 150, 138)
    body += ellipse(1700, _y(250), 260, 96, SEA, INK, LINE)
    body += ellipse(1640, _y(280), 120, 22, WHITE, None, 'opacity="0.35"')
    for x in range(60, MAP_W, 180):
        body += rect(x, _y(560) - 10, 16, 70, 6, CREAM, INK, 4)
    body += rect(0, _y(560) + 14, MAP_W, 14, 6, CREAM, INK, 4)
    body += _tree(250, _y(560), 1.0) + _tree(930, _y(470), 1.1, GRASS_DARK)
    body += _tree(2200, _y(480), 0.9)
    rng = random.Random(11)
    for x, y in _scatter(rng, 40, (40, MAP_W - 40), (_y(520), MAP_H - 30)):
        colour = rng.choice([PINK, YELLOW, WHITE, ORANGE])
        body += circle(x, y, 9, colour, INK, 3)
    return MAP_W, MAP_H, body, ""


def _bush(x, bottom, s, colour):
    return (circle(x - 60 * s, bottom - 50 * s, 70 * s, colour, INK, LINE)
            + circle(x + 60 * s, bottom - 50 * s, 66 * s, colour, INK, LINE)
            + circle(x, bottom - 90 * s, 86 * s, colour, INK, LINE)
            + rect(x - 120 * s, bottom - 40 * s, 240 * s, 60 * s, 0, colour, None))


def _flowering_bush(rng, x, s):
    body = _bush(x, MAP_H + 10, s, rng.choice([GREEN, GRASS_DARK, shade(GREEN, 0.2)]))
    for k in range(3):
        body += circle(x - 40 + k * 40, MAP_H - 90 * s + rng.uniform(-20, 20), 10,
                       rng.choice([PINK, YELLOW, RED, WHITE]), INK, 3)
    return body


def park_front():
    return _front_layer(21, 80, (0.8, 1.3), (420, 700), _flowering_bush)


def sea_map():
    body = rect(0, 0, MAP_W, MAP_H, 0, SKY, None)
    body += circle(400, 320, 100, YELLOW, INK, LINE)
    for cx, cy, s in ((900, 230, 0.9), (1600, 300, 1.0), (2200, 220, 0.8)):
        body += _cloud(cx, cy, s)
    body += rect(-10, _y(760), MAP_W + 20, 440, 0, SEA, INK, LINE)
    rng = random.Random(31)
    for row in range(5):
        y = _y(720) + row * 80
        for _ in range(9):
            x = rng.uniform(0, MAP_W)
            body += path(f"M{f(x)},{f(y)} q30,-18 60,0 q30,18 60,0", "none", WHITE, 6,
                         'opacity="0.6"')
    body += path(_land(340, (600, 380, 1200, 330), (1800, 290, 2400, 350)), SAND, INK, LINE)
    # the lighthouse on its rock
    body += ellipse(2250, _y(520), 160, 60, GREY, INK, LINE)
    body += poly([(2200, _y(540)), (2220, _y(900)), (2280, _y(900)), (2300, _y(540))], WHITE,
                 INK, LINE)
    for k in range(3):
        top = 600 + k * 100
        body += poly([(2206 - k * -5, _y(top + 50)), (2212 + k * 3, _y(top)),
                      (2288 - k * 3, _y(top)), (2294 + k * -5, _y(top + 50))], RED, INK, 4)
    body += rect(2205, _y(960), 90, 60, 10, YELLOW, INK, LINE)
    body += poly([(2190, _y(960)), (2250, _y(1010)), (2310, _y(960))], RED, INK, LINE)
    # beach things: an umbrella, a towel, shells
    body += path(f"M820,{_y(120)} L860,{_y(420)}", "none", INK, 10)
    body += path(f"M700,{_y(400)} Q860,{_y(560)} 1020,{_y(440)} Z", ORANGE, INK, LINE)
    body += rect(1350, _y(130), 240, 80, 14, PINK, INK, LINE)
    body += rect(1350, _y(110), 240, 18, 0, WHITE, None)
    for x, y in _scatter(rng, 18, (40, MAP_W - 40), (_y(300), MAP_H - 30)):
        body += ellipse(x, y, 14, 10, rng.choice([PINK, WHITE, CREAM]), INK, 3)
    return MAP_W, MAP_H, body, ""


def _weedy_rock(rng, x, s):
    body = ellipse(x, MAP_H - 30 * s, 130 * s, 80 * s, shade(GREY, -0.1), INK, LINE)
    body += ellipse(x - 40 * s, MAP_H - 70 * s, 40 * s, 16 * s, WHITE, None, 'opacity="0.35"')
    for k in range(3):
        bx = x + 110 * s + k * 26
        body += _outlined_stroke(f"M{f(bx)},{MAP_H} Q{f(bx - 30)},{f(MAP_H - 120 * s)} "
                                 f"{f(bx + 10)},{f(MAP_H - 190 * s)}", GREEN, 14, 7)
    return body


def sea_front():
    return _front_layer(41, 60, (0.8, 1.3), (480, 760), _weedy_rock)


def space_map():
    body = rect(0, 0, MAP_W, MAP_H, 0, NAVY, None)
    rng = random.Random(51)
    for x, y in _scatter(rng, 160, (0, MAP_W), (0, _y(300))):
        body += circle(x, y, rng.uniform(2, 5), WHITE, None, f'opacity="{rng.uniform(0.5, 1):.2f}"')
    for x, y in _scatter(rng, 14, (60, MAP_W - 60), (100, _y(400))):
        body += poly(star_points(x, y, 18, 7), YELLOW, INK, 3)
    body += circle(1900, 380, 150, PURPLE, INK, LINE)
    body += ellipse(1900, 380, 250, 50, "none", INK, 16, 'transform="rotate(-12 1900 380)"')
    body += ellipse(1900, 380, 250, 50, "none", GOLD, 8, 'transform="rotate(-12 1900 380)"')
    body += circle(400, 300, 60, TEAL, INK, LINE)
    body += _outlined_stroke("M1200,210 L980,330", YELLOW, 22, 12)
    body += circle(1210, 204, 22, WHITE, INK, LINE)
    body += path(_land(300, (500, 360, 1000, 310), (1600, 260, 2400, 320)), GREY, INK, LINE)
    for x, y in _scatter(rng, 16, (60, MAP_W - 60), (_y(250), MAP_H - 40)):
        r = rng.uniform(24, 60)
        body += ellipse(x, y, r, r * 0.4, shade(GREY), INK, 4)
    # a flag of the family's crew on the moon
    body += path(f"M640,{_y(300)} L640,{_y(520)}", "none", INK, 8)
    body += poly([(644, _y(520)), (760, _y(490)), (644, _y(455))], RED, INK, LINE)
    body += poly(star_points(686, _y(488), 16, 7), YELLOW, None)
    return MAP_W, MAP_H, body, ""


def _moon_stone(rng, x, s):
    body = path(f"M{f(x - 150 * s)},{MAP_H + 10} Q{f(x - 120 * s)},{f(MAP_H - 110 * s)} "
                f"{f(x)},{f(MAP_H - 130 * s)} Q{f(x + 130 * s)},{f(MAP_H - 100 * s)} "
                f"{f(x + 160 * s)},{MAP_H + 10} Z", shade(GREY, -0.25), INK, LINE)
    return body + ellipse(x - 20 * s, MAP_H - 60 * s, 30 * s, 12 * s, shade(GREY, -0.4), INK, 4)


def space_front():
    return _front_layer(61, 100, (0.8, 1.4), (500, 800), _moon_stone)


def strip_bar():
    """The shelf behind the strip (stretched to the window's width and the strip's height)."""
    w, h = 1080, 230
    body = rect(-20, -20, w + 40, h - 10, 40, shade(CREAM, -0.08), INK, LINE)
    body += rect(-20, -20, w + 40, h - 30, 40, CREAM, INK, LINE)
    body += rect(30, 30, w - 60, h - 100, 28, WHITE, shade(CREAM, -0.15), 4,
                 'stroke-dasharray="18 14"')
    return w, h, body, ""


def _arrow(cx, cy, s, left):
    d = -1 if left else 1
    return poly([(cx + d * 0.5 * s, cy), (cx - d * 0.15 * s, cy - 0.45 * s),
                 (cx - d * 0.15 * s, cy - 0.18 * s), (cx - d * 0.5 * s, cy - 0.18 * s),
                 (cx - d * 0.5 * s, cy + 0.18 * s), (cx - d * 0.15 * s, cy + 0.18 * s),
                 (cx - d * 0.15 * s, cy + 0.45 * s)], WHITE, INK, LINE)


def empty_arrow(left):
    """The strip's arrow when there is no further category that way: grey, quiet."""
    s = 160
    body = round_button(s / 2, s / 2 - 4, s / 2 - 10, GREY) + _arrow(s / 2, s / 2 - 4, 70, left)
    return s, s, body, ""


_ICON_MOTIF = {"stk_icon_park": "stk_dog_brown.png", "stk_icon_sea": "stk_fish_orange.png",
               "stk_icon_space": "stk_rocket_red.png"}
_ICON_COLOUR = {"stk_icon_park": GREEN, "stk_icon_sea": BLUE, "stk_icon_space": PURPLE,
                "stk_icon_heroes": ORANGE}


def category_icon(icon, left):
    """A strip arrow wearing the category's picture: the way to that category."""
    s = 160
    colour = _ICON_COLOUR.get(icon, TEAL)
    body = round_button(s / 2, s / 2 - 4, s / 2 - 10, colour)
    if icon in _ICON_MOTIF:
        inner = motifs.sticker(_ICON_MOTIF[icon])
        body += f'<g transform="translate(30 22) scale(0.39)">{inner}</g>'
    else:
        clip = f"clip_{icon}_{'sx' if left else 'dx'}"
        body += (f'<clipPath id="{clip}"><circle cx="{s / 2}" cy="{s / 2 - 4}" '
                 f'r="{s / 2 - 14}"/></clipPath><g clip-path="url(#{clip})">'
                 f'{portraits.bust("Bimbo", s / 2, s / 2 + 6, 110)}</g>'
                 + circle(s / 2, s / 2 - 4, s / 2 - 10, "none", INK, LINE))
    d = -1 if left else 1
    cx = s / 2 + d * 52
    body += circle(cx, s - 36, 24, WHITE, INK, 5) + _arrow(cx, s - 36, 30, left)
    return s, s, body, ""


def mode_button(free):
    """The mode button: free play (ON) shows a heap of stickers, the wall (OFF) a sticker
    over its dashed place."""
    s = 200
    body = candy(10, 10, s - 20, s - 20, ORANGE if free else GREEN, r=52)
    if free:
        body += f'<g transform="translate(30 40) scale(0.36) rotate(-12 128 128)">' \
                f'{motifs.sticker("stk_star_gold.png")}</g>'
        body += f'<g transform="translate(78 56) scale(0.36) rotate(10 128 128)">' \
                f'{motifs.sticker("stk_balloon_red.png")}</g>'
    else:
        body += poly(star_points(s / 2, s / 2, 62, 30), "none", INK, 6, 'stroke-dasharray="14 10"')
        body += f'<g transform="translate(72 34) scale(0.3)">' \
                f'{motifs.sticker("stk_star_gold.png")}</g>'
    return s, s, body, ""


def win_rays():
    s = 1024
    c = s / 2
    body = ""
    for k in range(16):
        colour = YELLOW if k % 2 == 0 else WHITE
        a = 360 / 16
        body += poly([(c, c), (c + 2 * s, c - 0.2 * s), (c + 2 * s, c + 0.2 * s)], colour, None,
                     extra=f'opacity="0.55" transform="rotate({f(k * a)} {f(c)} {f(c)})"')
    body = f'<clipPath id="rays"><circle cx="{c}" cy="{c}" r="{c}"/></clipPath>' \
           f'<g clip-path="url(#rays)">{body}</g>'
    return s, s, body, ""


def win_mum():
    """Mum, delighted, in a gold frame with hearts and stars."""
    s = 800
    body = circle(s / 2, s / 2, 340, GOLD, INK, 10) + circle(s / 2, s / 2, 300, CREAM, INK, 8)
    body += (f'<clipPath id="mum"><circle cx="{s / 2}" cy="{s / 2}" r="296"/></clipPath>'
             f'<g clip-path="url(#mum)">{portraits.bust("Madre", s / 2, s / 2 + 60, 520)}</g>'
             + circle(s / 2, s / 2, 300, "none", INK, 8))
    for (x, y, r) in ((120, 150, 40), (690, 170, 34), (660, 640, 44), (130, 620, 30)):
        body += poly(star_points(x, y, r, r * 0.45), YELLOW, INK, 6)
    for (x, y) in ((400, 80), (720, 420), (80, 400)):
        body += path(f"M{x},{y + 30} C{x - 50},{y - 10} {x - 20},{y - 50} {x},{y - 20} "
                     f"C{x + 20},{y - 50} {x + 50},{y - 10} {x},{y + 30} Z", RED, INK, 6)
    return s, s, body, ""
