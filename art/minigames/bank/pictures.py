"""The bank heist's pictures: the bank hall (stretched to the window), its
two top decorations, the safe the loot comes out of, the thief's four
hands, the back button and the lives board, the conveyor belt with its gear,
gear pad and arrows, the two wagons (front, back, the thief's laughing
back) with their wheel, and the three pieces of loot.

Each function returns (width, height, svg body, svg defs).

Sizes the game's layout relies on:
- the hall is HALL_W x HALL_H; the safe, the decorations and the hands are
  drawn in its pixels (the game scales them like the hall);
- the safe's right edge is where the hands come out; the closed hands hold
  their piece of loot at the spot where the game then shows the real piece
  (the middle of the screen) once the hand has moved out by its own width;
- a wagon front is WAGON_W x WAGON_H with sides slanted like its body; its
  wheels (WHEEL pixels across) turn on its lower edge; the back picture is
  as wide and stands on the front's upper rim;
- the lives board holds three life slots at 27 % from its top and the score
  at 77 %."""

import math

from minigames.hanging_board import hanging_board
from toolkit import icons
from toolkit.style import (BLUE, GOLD, GOLD_DARK, GREEN, GREEN_DARK, GREY, INK, LINE, NAVY, ORANGE,
                           RED, RED_DARK, SKIN, WHITE, YELLOW, candy, circle, ellipse, f, gloss,
                           line, path, poly, rect, shade, star)

HALL_W, HALL_H = 720, 1280
SAFE_W, SAFE_H = 236, 350
HAND_W, HAND_H = 190, 100
# The game: hands at 0.99 of the safe's width, closed hands scaled 0.9 (bag) and
# 0.99 (bomb, dynamite) of the hall, the loot shown at the middle of the hall.
BAG_HAND_SCALE, BOMB_HAND_SCALE = 0.9, 0.99
WAGON_W, WAGON_H = 240, 150
BACK_H = 96
WHEEL = 48
BELT_W, BELT_H = 400, 50
GEAR = 120
PAD = 200
LOOT = 100
BOARD_W, BOARD_H = 400, 360
STONE = "#e9dcc3"
STONE_DARK = "#cdbb98"
STEEL = "#8e9ab0"
STEEL_DARK = "#6c7790"
STRIPES = "#2e2a33"
SACK = "#c89a5b"


def _held_x(scale):
    """Where in a closed hand picture the held piece sits: the hand moves out
    until its right edge is 0.99 x SAFE_W + its width, and the game shows the
    piece at the middle of the hall."""
    right = 0.99 * SAFE_W + scale * HAND_W
    return HAND_W - (right - HALL_W / 2) / scale


def hall():
    w, h = HALL_W, HALL_H
    body = rect(0, 0, w, h, 0, "#f6e7c8", None)
    for x in range(0, w, 120):  # tall panels of the hall's walls
        body += rect(x + 14, 150, 92, h - 330, 18, "#efd9ae", STONE_DARK, 4)
    for x in range(60, w, 120):  # marble columns
        body += rect(x - 14, 120, 28, h - 250, 6, STONE, STONE_DARK, 4)
    body += rect(0, h - 150, w, 150, 0, "#b88a5e", None)  # wooden floor
    for x in range(-40, w, 90):
        body += line(x, h - 150, x + 40, h, "#a47a52", 4)
    # the rails the wagons roll on, at the bottom edge
    body += rect(0, h - 30, w, 12, 0, GREY, INK, 4)
    for x in range(10, w, 60):
        body += rect(x, h - 20, 34, 20, 3, "#7a5a3c", INK, 3)
    return w, h, body, ""


def top_frieze():
    """The hall's top: a cornice with gold coins, under the strip."""
    w, h = HALL_W, 120
    body = rect(-6, -6, w + 12, h - 20, 0, STONE, INK, LINE)
    body += rect(-6, h - 34, w + 12, 28, 0, STONE_DARK, INK, LINE)
    for x in range(45, w, 90):
        body += circle(x, 48, 22, GOLD, INK, 5) + circle(x, 48, 11, YELLOW, None)
    return w, h, body, ""


def top_garland():
    """A garland of little flags hanging under the cornice, in front of everything."""
    w, h = HALL_W, 70
    body = path(f"M 0 8 Q {w / 4} 40 {w / 2} 8 Q {3 * w / 4} 40 {w} 8", "none", INK, 4)
    colours = (RED, YELLOW, BLUE, GREEN)
    for i, x in enumerate(range(20, w, 60)):
        t = (x % (w / 2)) / (w / 2)
        y = 8 + 32 * 4 * t * (1 - t) * 0.75
        body += poly([(x - 16, y), (x + 16, y), (x, y + 30)], colours[i % 4], INK, 4)
    return w, h, body, ""


def safe():
    """The open safe in the top-left corner, above the top belt and left of
    it; its right edge is the door's opening the hands reach out of."""
    w, h = SAFE_W, SAFE_H
    body = rect(-20, -20, w + 4, h + 8, 30, STEEL, INK, LINE)
    body += rect(10, 30, w - 50, h - 60, 22, STEEL_DARK, INK, LINE)
    body += rect(26, 46, w - 82, h - 92, 16, "#3b3550", INK, 4)  # the dark inside
    for k in (1, 2):
        body += rect(26, 46 + k * (h - 92) / 3, w - 82, 8, 0, "#57506e", None)
    body += circle(w - 40, h / 2, 16, GREY, INK, 5)
    for y in (70, h - 70):
        body += rect(w - 26, y - 26, 22, 52, 8, GREY, INK, 5)  # hinges
    body += gloss(30, 8, w - 110, 16, 8)
    # a stack of coins and a note on the shelves
    shelf = 46 + (h - 92) / 3
    body += ellipse(80, shelf - 12, 30, 9, GOLD, INK, 4) + ellipse(80, shelf - 22, 30, 9, YELLOW,
                                                                   INK, 4)
    body += rect(100, 2 * shelf - 74, 70, 26, 6, GREEN, INK, 4)
    return w, h, body, ""


def _sleeve(x_end, cy):
    """The thief's striped sleeve from the left edge to x_end."""
    body = rect(-10, cy - 26, x_end + 10, 52, 14, WHITE, INK, LINE)
    for x in range(6, int(x_end) - 6, 22):
        body += rect(x, cy - 23, 11, 46, 0, STRIPES, None)
    return body


def _glove(cx, cy, closed):
    if closed:
        return ellipse(cx, cy, 26, 24, NAVY, INK, LINE) + path(
            f"M {f(cx - 12)} {f(cy - 14)} q 10 6 20 0 M {f(cx - 12)} {f(cy)} q 10 6 20 0",
            "none", WHITE, 3)
    body = ellipse(cx, cy, 24, 22, NAVY, INK, LINE)
    for k in range(4):
        a = math.radians(-50 + 33 * k)
        body += rect(cx + 14 * math.cos(a), cy + 20 * math.sin(a) - 7, 30, 14, 7, NAVY, INK, 4,
                     f'transform="rotate({f(math.degrees(a))} {f(cx + 14 * math.cos(a))} '
                     f'{f(cy + 20 * math.sin(a))})"')
    return body


def hand(kind):
    """A closed hand holding its piece ("sacco", "bomba", "dinamite") or the open hand."""
    w, h = HAND_W, HAND_H
    cy = h / 2
    if kind == "aperta":
        return w, h, _sleeve(100, cy) + _glove(125, cy, False), ""
    scale = BAG_HAND_SCALE if kind == "sacco" else BOMB_HAND_SCALE
    x = _held_x(scale)
    piece = {"sacco": _sack, "bomba": _bomb, "dinamite": _dynamite}[kind]
    size = 62 / scale
    body = _sleeve(x - 34, cy) + _glove(x - 30, cy, True)
    body += f'<g transform="translate({f(x - size / 2)} {f(cy - size / 2)}) scale({f(size / LOOT)})">'
    body += piece() + "</g>"
    return w, h, body, ""


def _sack():
    s = LOOT
    body = path(f"M 34 30 Q 8 60 18 84 Q 50 100 82 84 Q 92 60 66 30 Z", SACK, INK, LINE)
    body += path("M 30 18 L 50 30 L 70 18 L 66 32 L 34 32 Z", shade(SACK), INK, 5)
    body += rect(32, 28, 36, 8, 4, RED, INK, 4)
    body += f'<text x="50" y="78" font-family="Comfortaa" font-weight="bold" font-size="34" ' \
            f'text-anchor="middle" fill="{GREEN_DARK}" stroke="{INK}" stroke-width="2">$</text>'
    return body


def _bomb():
    body = circle(48, 58, 36, NAVY, INK, LINE) + ellipse(36, 46, 10, 7, WHITE, None,
                                                          'opacity="0.4"')
    body += rect(40, 14, 18, 12, 3, GREY, INK, 4)
    body += path("M 50 14 Q 56 4 66 8", "none", "#7a5a3c", 5)
    body += star(70, 8, 10, YELLOW, ORANGE, 3)
    return body


def _dynamite():
    body = ""
    for x in (22, 40, 58):
        body += rect(x, 28, 20, 62, 6, RED, INK, 5) + rect(x + 3, 32, 5, 50, 2, WHITE, None,
                                                          'opacity="0.35"')
    body += rect(18, 50, 64, 12, 3, "#7a5a3c", INK, 4)
    body += path("M 50 28 Q 50 12 62 8", "none", INK, 4) + star(64, 8, 9, YELLOW, ORANGE, 3)
    return body


def loot(kind):
    s = LOOT
    return s, s, {"sacco": _sack, "bomba": _bomb, "dinamite": _dynamite}[kind](), ""


def back_button():
    s = 160
    return s, s, candy(10, 10, s - 20, s - 20, GOLD, r=46) + icons.back_arrow(s / 2, s / 2 - 8,
                                                                              s * 0.5), ""


def board():
    """The lives board hanging from the top-right corner: three life slots
    at the top, a window for the score below."""
    w, h = BOARD_W, BOARD_H
    return w, h, hanging_board(w, h, GOLD, shade(GOLD_DARK, 0.1), 3, 0.7 / 3, 40, GOLD_DARK), ""


def belt():
    """The belt seen from the side: a rubber band round two rollers; the same
    both ways round (the game turns it half a turn)."""
    w, h = BELT_W, BELT_H
    body = rect(3, 3, w - 6, h - 6, (h - 6) / 2, "#4a4560", INK, LINE)
    body += rect(14, 12, w - 28, h - 24, (h - 24) / 2, "#6a6585", None)
    for x in range(40, w - 30, 40):
        body += circle(x, h / 2, 8, GREY, INK, 3)
    return w, h, body, ""


def gear():
    s = GEAR
    c = s / 2
    teeth = "".join(
        rect(c - 11, 2, 22, 24, 5, ORANGE, INK, 4, f'transform="rotate({k * 45} {c} {c})"')
        for k in range(8))
    return s, s, teeth + circle(c, c, 44, ORANGE, INK, LINE) + circle(c, c, 28, YELLOW, INK, 4), ""


def gear_pad():
    """The gear's touch pad (never shown): a generous round area for small fingers."""
    s = PAD
    return s, s, circle(s / 2, s / 2, s / 2 - 2, WHITE, None), ""


def gear_arrow(pointing_left):
    """The arrow on a gear's hub; the game shows it turned half a turn."""
    s = GEAR
    c = s / 2
    d = -1 if pointing_left else 1
    pts = [(c - 18 * d, c - 22), (c + 22 * d, c), (c - 18 * d, c + 22)]
    return s, s, poly(pts, GREEN, INK, 4), ""


def _cart(colour):
    w, h = WAGON_W, WAGON_H
    slant = math.tan(0.12) * h
    body = poly([(2, 2), (w - 2, 2), (w - 2 - slant, h - 3), (2 + slant, h - 3)], colour, INK, LINE)
    body += rect(-2, 0, w + 4, 18, 8, shade(colour), INK, 5)
    body += gloss(24, 26, w - 48, 12, 6)
    return body


def wagon_front(thief):
    w, h = WAGON_W, WAGON_H
    if thief:
        body = _cart(NAVY)
        body += circle(w / 2, h * 0.58, 32, WHITE, INK, 5)
        body += ellipse(w / 2, h * 0.58, 22, 10, STRIPES, None)  # the thief's mask
        body += circle(w / 2 - 9, h * 0.58, 4, WHITE, None) + circle(w / 2 + 9, h * 0.58, 4, WHITE,
                                                                    None)
    else:
        body = _cart(RED)
        body += path(f"M {w / 2 - 34} {h * 0.36} L {w / 2 + 34} {h * 0.36} L {w / 2} {h * 0.86} Z",
                     YELLOW, INK, 5)  # the hero's shield
        body += star(w / 2, h * 0.52, 16, RED, INK, 3)
    return w, h, body, ""


def _head(cx, cy, laughing):
    body = circle(cx, cy, 30, SKIN, INK, 5)
    body += rect(cx - 30, cy - 12, 60, 14, 6, STRIPES, None)  # the thief's mask
    body += circle(cx - 11, cy - 5, 4, WHITE, None) + circle(cx + 11, cy - 5, 4, WHITE, None)
    body += rect(cx - 32, cy - 36, 64, 18, 8, STRIPES, INK, 4)  # beanie
    if laughing:
        body += path(f"M {cx - 14} {cy + 8} Q {cx} {cy + 30} {cx + 14} {cy + 8} Z", RED_DARK, INK, 4)
    else:
        body += path(f"M {cx - 10} {cy + 12} Q {cx} {cy + 18} {cx + 10} {cy + 12}", "none", INK, 4)
    return body


def _rim(colour):
    w = WAGON_W
    return rect(8, BACK_H - 20, w - 16, 22, 8, shade(colour, -0.3), INK, 5)


def wagon_back(kind):
    """What shows above a wagon's rim: the hero's flag, or the thief hiding
    in his wagon ("ladro_1") and laughing ("ladro_2")."""
    w, h = WAGON_W, BACK_H
    if kind == "eroe":
        body = line(w * 0.78, h - 14, w * 0.78, 8, INK, 5)
        body += poly([(w * 0.78, 8), (w * 0.78 + 40, 20), (w * 0.78, 34)], YELLOW, INK, 4)
        return w, h, body + _rim(RED), ""
    laughing = kind == "ladro_2"
    body = _head(w * 0.3, h - 36, laughing) + _rim(NAVY)
    body += circle(w * 0.3 - 36, h - 22, 12, NAVY, INK, 4) + circle(w * 0.3 + 36, h - 22, 12, NAVY,
                                                                  INK, 4)
    return w, h, body, ""


def wheel():
    s = WHEEL
    c = s / 2
    body = circle(c, c, c - 3, GREY, INK, 5) + circle(c, c, 7, STEEL_DARK, INK, 3)
    body += line(c, 6, c, s - 6, STEEL_DARK, 4) + line(6, c, s - 6, c, STEEL_DARK, 4)
    return s, s, body, ""


def coin():
    """The money effect's coin (white-gold: the effect tints it)."""
    s = 48
    return s, s, circle(s / 2, s / 2, s / 2 - 3, YELLOW, GOLD_DARK, 4) + circle(
        s / 2 - 6, s / 2 - 6, 6, WHITE, None, 'opacity="0.6"'), ""
