"""The prison hammer game: the prison wall the holes are broken into, the
nine holes and the cracked bricks around them, the three cheeky robbers
(grinning and dizzy after a bonk), the bomb, the missile and their "poof",
the toy hammer, the back button, the hanging score board with its life
hearts, and the two bar pictures.

Coordinates in the game's position file are pixels of the wall picture,
origin bottom-left; HOLES below is the one source of both the file and the
cracks' places.

Each function returns (width, height, svg body, svg defs).

Sizes that the game's layout relies on:
- the wall is 720 x 1280 and is stretched to the window (3:4 to 9:18), so
  it carries nothing that looks wrong when squeezed;
- a hole picture is 300 x 260; its dark opening is centred at x 135 (the
  game puts a character 5 % of the hole's width left of the hole's centre)
  and leaves a clear margin, because the game makes every hole 0.38 (0.36)
  of the window wide and three sit side by side;
- a character is drawn at one pixel per hole pixel: 190 x 240, so that at
  rest (its centre 26 hole pixels below the hole's centre) its head fills the
  opening and its body is hidden below the opening's lower edge;
- every character's second picture has the size of its body picture (both
  are laid from the same bottom-left corner);
- the score board is 400 x 360: the hearts sit at 73 % of its height, the
  score at 23 %."""

from minigames import hazards, positions
from minigames.hanging_board import hanging_board
from toolkit import icons
from toolkit.style import (BLUE, GREEN, GREY, INK, LINE, NAVY, ORANGE, PURPLE, RED, WHITE, YELLOW,
                           candy, circle, ellipse, f, gloss, path, poly, rect, shade, star, star_points)

WALL_W, WALL_H = 720, 1280
HOLE_W, HOLE_H = 300, 260
OPENING = (135, 130, 100, 104)  # centre x, centre y (from the top), radius x, radius y
CHAR_W, CHAR_H = 190, 240
BOMB_FACE = hazards.BombFace(shine=(24, 26, 18, 11), brows=(34, 8, 20, 8), eye_x=20, mouth=(18, 36, 12))
CRACK = 270
HAMMER = 300
BOARD_W, BOARD_H = 400, 360

# The nine holes, in file order (wall pixels, y up): three rows of three,
# each row nudged a little so that the wall does not look like a grid.
HOLES = [
    (140, 805), (360, 815), (580, 805),
    (140, 530), (360, 525), (580, 530),
    (140, 250), (360, 245), (580, 250),
]

STONE = "#b9c3d6"
STONE_DARK = "#9aa6bd"
MORTAR = "#7f8aa3"
HOLE_DARK = "#1e1a2e"
HOLE_DEEP = "#2e2844"


def _bricks(width, height, top, brick_w=90, brick_h=46):
    out = ""
    row = 0
    y = top
    while y < height:
        offset = 0 if row % 2 == 0 else -brick_w / 2
        x = offset
        while x < width:
            tone = STONE if (row * 7 + int(x // brick_w) * 3) % 5 else STONE_DARK
            out += rect(x + 3, y + 3, brick_w - 6, brick_h - 6, 8, tone, MORTAR, 3)
            x += brick_w
        y += brick_h
        row += 1
    return out


def wall():
    """The prison yard wall: a dusk sky band at the top (under the game's
    strip), stone bricks, two barred windows high up, a searchlight glow,
    and the yard's ground at the bottom."""
    w, h = WALL_W, WALL_H
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#5b4a9e"/><stop offset="1" stop-color="#9b86d8"/>'
            '</linearGradient>'
            '<radialGradient id="lamp" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fff6c8" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient>')
    body = rect(0, 0, w, 150, 0, "url(#sky)", None)
    for x, y, s in ((80, 40, 8), (250, 90, 6), (470, 30, 7), (660, 100, 6), (560, 70, 5)):
        body += star(x, y, s, "#fff3b0", None)
    # the top of the wall with its crenellations
    body += rect(-10, 150, w + 20, h - 150, 0, STONE, None)
    body += _bricks(w, h - 120, 196)
    for x in range(0, w, 120):
        body += rect(x + 6, 120, 72, 60, 6, STONE_DARK, INK, 5)
    body += rect(-10, 170, w + 20, 30, 0, STONE_DARK, INK, 5)
    # barred windows between the top holes' row and the battlements
    for cx in (250, 470):
        body += rect(cx - 42, 250, 84, 96, 40, HOLE_DEEP, INK, 6)
        for i in range(4):
            bx = cx - 30 + i * 20
            body += rect(bx - 3, 258, 6, 84, 3, GREY, INK, 3)
    body += ellipse(w / 2, 300, 300, 130, "url(#lamp)", None)
    # the yard: packed earth with a few tufts of grass
    ground = h - 120
    body += rect(-10, ground, w + 20, 130, 0, "#d7b98a", INK, 6)
    body += rect(-10, ground, w + 20, 16, 0, "#c4a476", None)
    for x in range(30, w, 110):
        body += path(f"M{x},{ground + 4} l8,-26 l6,22 l8,-30 l6,34", GREEN, INK, 4)
    return w, h, body, defs


def _opening_path(cx, cy, rx, ry, jag=0.0):
    """A rounded, slightly broken outline around a centre (SVG y down)."""
    import math
    points = []
    n = 22
    for i in range(n):
        a = 2 * math.pi * i / n
        wobble = 1 + jag * (0.5 if i % 3 == 0 else (-0.3 if i % 3 == 1 else 0.1))
        points.append((cx + rx * wobble * math.cos(a), cy + ry * wobble * math.sin(a)))
    d = f"M{f(points[0][0])},{f(points[0][1])} "
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        d += f"Q{f(x0)},{f(y0)} {f((x0 + x1) / 2)},{f((y0 + y1) / 2)} "
    return d + "Z"


def hole(n):
    """The dark opening a character pops out of; its shape is also the mask
    that hides the character below it."""
    cx, cy, rx, ry = OPENING
    body = path(_opening_path(cx, cy, rx, ry, 0.05 + 0.01 * (n % 3)), HOLE_DARK, INK, LINE)
    # a little depth: the far wall of the hole, lighter at the top
    body += path(_opening_path(cx, cy - ry * 0.35, rx * 0.72, ry * 0.45), HOLE_DEEP, None)
    return HOLE_W, HOLE_H, body, ""


def crack(n):
    """Broken bricks and cracks around a hole, drawn on the wall; its centre
    is the hole's opening (which the hole picture covers)."""
    import math
    s = CRACK
    cx, cy = s / 2 - 14, s / 2
    body = path(_opening_path(cx, cy, 100, 98, 0.12), shade(STONE_DARK, -0.25), INK, 5)
    body += path(_opening_path(cx, cy, 88, 86, 0.04), HOLE_DEEP, None)
    for i in range(7):
        a = 2 * math.pi * (i + 0.3 * (n % 4)) / 7
        x0, y0 = cx + 98 * math.cos(a), cy + 96 * math.sin(a)
        x1, y1 = cx + 116 * math.cos(a + 0.12), cy + 114 * math.sin(a + 0.12)
        x2, y2 = cx + 126 * math.cos(a - 0.05), cy + 124 * math.sin(a - 0.05)
        body += path(f"M{f(x0)},{f(y0)} L{f(x1)},{f(y1)} L{f(x2)},{f(y2)}", "none", INK, 4)
    for i in range(5):
        a = 2 * math.pi * (i + 0.5) / 5
        bx, by = cx + 104 * math.cos(a), cy + 102 * math.sin(a)
        body += rect(bx - 14, by - 9, 28, 18, 5, STONE, INK, 4,
                     f'transform="rotate({int(a * 57) % 40 - 20} {f(bx)} {f(by)})"')
    return s, s, body, ""


# --- characters -------------------------------------------------------------

ROBBERS = {
    1: {"suit": GREEN, "mask": NAVY, "cap": GREEN, "skin": "#fce6d6", "shape": "round"},
    2: {"suit": BLUE, "mask": RED, "cap": BLUE, "skin": "#e8b48c", "shape": "tall"},
    3: {"suit": PURPLE, "mask": NAVY, "cap": ORANGE, "skin": "#c98b62", "shape": "big"},
}


def _striped_body(colour, top):
    """A striped prison shirt from y top to the picture's bottom."""
    w, h = CHAR_W, CHAR_H
    out = path(f"M12,{h + 4} Q14,{top + 10} {w / 2},{top} Q{w - 14},{top + 10} {w - 12},{h + 4} Z",
               WHITE, INK, LINE)
    for y in range(int(top) + 16, h, 24):
        out += rect(14, y, w - 28, 11, 0, colour, None)
    return out


def _face(cx, cy, rx, ry, look, skin, mask):
    out = ellipse(cx, cy, rx, ry, skin, INK, LINE)
    out += ellipse(cx - rx * 0.68, cy + ry * 0.25, rx * 0.16, ry * 0.1, "#f7a9a0", None,
                   'opacity="0.55"')
    out += ellipse(cx + rx * 0.68, cy + ry * 0.25, rx * 0.16, ry * 0.1, "#f7a9a0", None,
                   'opacity="0.55"')
    # the robber's eye mask
    out += path(f"M{f(cx - rx * 0.98)},{f(cy - ry * 0.28)} Q{f(cx)},{f(cy - ry * 0.5)} "
                f"{f(cx + rx * 0.98)},{f(cy - ry * 0.28)} L{f(cx + rx * 0.9)},{f(cy + ry * 0.05)} "
                f"Q{f(cx)},{f(cy - ry * 0.08)} {f(cx - rx * 0.9)},{f(cy + ry * 0.05)} Z",
                mask, INK, 4)
    ex, ey = rx * 0.38, cy - ry * 0.16
    if look == "smile":
        for side in (-1, 1):
            out += ellipse(cx + side * ex, ey, rx * 0.17, ry * 0.2, WHITE, INK, 4)
            out += circle(cx + side * ex + 3, ey + 2, rx * 0.08, INK, None)
            out += circle(cx + side * ex + 5, ey - 3, rx * 0.03, WHITE, None)
        out += path(f"M{f(cx - rx * 0.42)},{f(cy + ry * 0.32)} Q{f(cx)},{f(cy + ry * 0.8)} "
                    f"{f(cx + rx * 0.42)},{f(cy + ry * 0.32)} Z", "#8a2f3a", INK, 4)
        out += rect(cx - rx * 0.16, cy + ry * 0.32, rx * 0.32, ry * 0.12, 3, WHITE, None)
    else:
        # bonked: swirly eyes, an "o" mouth
        for side in (-1, 1):
            x = cx + side * ex
            out += ellipse(x, ey, rx * 0.17, ry * 0.2, WHITE, INK, 4)
            out += path(f"M{f(x - 9)},{f(ey - 9)} L{f(x + 9)},{f(ey + 9)} "
                        f"M{f(x + 9)},{f(ey - 9)} L{f(x - 9)},{f(ey + 9)}", "none", INK, 5)
        out += ellipse(cx, cy + ry * 0.5, rx * 0.16, ry * 0.16, "#8a2f3a", INK, 4)
    return out


def _cap(cx, top, width, colour):
    out = path(f"M{f(cx - width / 2)},{f(top + 40)} Q{f(cx - width / 2)},{f(top)} {f(cx)},{f(top)} "
               f"Q{f(cx + width / 2)},{f(top)} {f(cx + width / 2)},{f(top + 40)} Z", colour, INK, LINE)
    for x in range(int(cx - width / 2) + 14, int(cx + width / 2) - 6, 22):
        out += rect(x, top + 10, 9, 28, 3, WHITE, None, extra='opacity="0.55"')
    out += rect(cx - width / 2 - 6, top + 34, width + 12, 14, 7, shade(colour), INK, 4)
    return out


def robber(n, look):
    """Robber n, grinning (look "smile") or dizzy after a bonk ("hit")."""
    spec = ROBBERS[n]
    w, h = CHAR_W, CHAR_H
    rx, ry = {"round": (70, 62), "tall": (62, 68), "big": (78, 64)}[spec["shape"]]
    cx, cy = w / 2, ry + 34
    body = _striped_body(spec["suit"], cy + ry * 0.7)
    body += _face(cx, cy, rx, ry, look, spec["skin"], spec["mask"])
    body += _cap(cx, cy - ry - 20, rx * 1.7, spec["cap"])
    if spec["shape"] == "big":
        body += path(f"M{f(cx - 34)},{f(cy + ry * 0.22)} Q{f(cx - 14)},{f(cy + ry * 0.08)} {f(cx)},{f(cy + ry * 0.24)} "
                     f"Q{f(cx + 14)},{f(cy + ry * 0.08)} {f(cx + 34)},{f(cy + ry * 0.22)} "
                     f"Q{f(cx)},{f(cy + ry * 0.42)} {f(cx - 34)},{f(cy + ry * 0.22)} Z", "#5a3826", INK, 3)
    if look == "hit":
        for i, (sx, sy) in enumerate(((cx - 60, 26), (cx + 2, 12), (cx + 60, 28))):
            body += star(sx, sy, 14, (YELLOW, WHITE, YELLOW)[i], INK, 3)
    return w, h, body, ""


def bomb():
    w, h = CHAR_W, CHAR_H
    cx, cy, r = w / 2, 120, 66
    body = path(f"M{cx + 30},{cy - 56} q22,-30 8,-52 q-8,-12 10,-26", "none", "#8a6a3a", 8)
    body += rect(cx + 14, cy - 74, 36, 28, 6, GREY, INK, 5, f'transform="rotate(35 {cx + 32} {cy - 60})"')
    body += star(cx + 50, 20, 16, YELLOW, ORANGE, 4)
    body += hazards.bomb_ball(cx, cy, r, BOMB_FACE, WHITE)
    return w, h, body, ""


def missile():
    w, h = CHAR_W, CHAR_H
    # nose up: it flies out of the hole; the open end is below the picture
    shape = hazards.MissileShape(half=32, tail=h + 6, shoulder=80, nose=6, fin=(30, 66, 150, 200, 190),
                                 band=(120, 18), window=(92, 16), marks=(14, 160, 10, 6))
    return w, h, hazards.missile(w / 2, shape), ""


def explosion():
    """The "poof" over a bomb or missile that was hit."""
    w, h = CHAR_W, CHAR_H
    cx, cy = w / 2, 110
    points = star_points(cx, cy, 80, 50, n=8, turn=0)
    body = poly(points, ORANGE, INK, LINE)
    body += poly([(cx + 0.62 * (x - cx), cy + 0.62 * (y - cy)) for x, y in points], YELLOW, None)
    for dx, dy, r in ((-40, 10, 22), (30, -20, 26), (10, 30, 20), (-10, -30, 18)):
        body += circle(cx + dx, cy + dy, r, WHITE, INK, 4)
    return w, h, body, ""


# --- hammer, button, board, bars ----------------------------------------------

def hammer():
    """A squeaky toy mallet: the handle starts at the bottom-left corner (the
    game turns it about that corner) and the head's striking end faces down
    and to the right, where the tap lands as it swings."""
    s = HAMMER
    body = (f'<g transform="rotate(38 40 260)">'
            + rect(28, 60, 26, 210, 12, ORANGE, INK, LINE)
            + rect(30, 70, 8, 180, 4, WHITE, None, 'opacity="0.35"')
            + "</g>")
    head = (f'<g transform="rotate(38 40 260) translate(-58 -10)">'
            + rect(0, 0, 200, 84, 34, RED, INK, LINE)
            + rect(-8, 4, 30, 76, 12, YELLOW, INK, 5)
            + rect(178, 4, 30, 76, 12, YELLOW, INK, 5)
            + gloss(30, 10, 140, 18, 9)
            + "</g>")
    return s, s, body + head, ""


def back_button():
    s = 160
    return s, s, candy(10, 10, s - 20, s - 20, ORANGE, r=46) + icons.back_arrow(s / 2, s / 2 - 8, s * 0.5), ""


def board():
    """The score board hanging from the top-right corner: five heart slots
    at the top, a window for the score below."""
    w, h = BOARD_W, BOARD_H
    body = hanging_board(w, h, NAVY, shade(NAVY, 0.15), 5, 0.14, 30, shade(NAVY, -0.3))
    for x in (30, w - 30):
        body += circle(x, 30, 9, GREY, INK, 4)
    return w, h, body, ""


def life():
    s = 100
    return s, s, icons.heart(s / 2, s / 2 + 4, s * 0.95, RED, LINE) + ellipse(
        s * 0.34, s * 0.36, 10, 6, WHITE, None, 'opacity="0.5"'), ""


def bar(full):
    w, h = 320, 54
    if full:
        body = rect(4, 4, w - 8, h - 8, 23, GREEN, INK, 5) + gloss(20, 10, w - 40, 10, 5)
    else:
        body = rect(4, 4, w - 8, h - 8, 23, shade(NAVY, -0.2), INK, 5)
    return w, h, body, ""


def bar_frame():
    w, h = 360, 84
    return w, h, rect(4, 4, w - 8, h - 8, 36, NAVY, INK, LINE) + gloss(30, 12, w - 60, 14, 7), ""


def positions_xml():
    """The position file of the nine holes (wall pixels, y up)."""
    return positions.positions_xml(HOLES)
