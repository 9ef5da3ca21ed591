"""The space game's sky: the deep-space backdrop, the twinkling star layer,
the alien mother ship across the top with its window lights, the two warning
glows that flash before the big laser, and the laser beam itself.

Each function returns (width, height, svg body, svg defs).

Sizes that the game's layout relies on:
- the backdrop and the star layer are 768 x 1024 and are stretched to the
  window (3:4 to 9:18): nothing on them may look wrong when squeezed;
- the game places the pictures on the backdrop in its pixels (y up): the
  mother ship and its lights hang from the top edge (y 1024), the warning
  glows from y 900, so MOTHER_H and the cannon's place below are shared;
- the game's information strip covers the top 11 % (113 px) of the
  backdrop, so the mother ship's hull and cannon sit below that line;
- the laser is scaled to the window's height and hangs from the top centre:
  it is a tall narrow picture whose beam fills its whole height."""

import math
import random

from toolkit.style import (INK, LINE, ORANGE, PINK, PURPLE, RED, SKY, TEAL, WHITE, YELLOW, circle,
                           ellipse, f, gloss, path, poly, radial_gradient, rect, shade, star)

BKG_W, BKG_H = 768, 1024
MOTHER_H = 270
WARNING_TOP = 1024 - 900  # the warning glows hang from y 900 of the backdrop
WARNING_H = 200
CANNON_X, CANNON_Y = BKG_W / 2, 228  # the cannon's mouth, from the top
LASER_W, LASER_H = 150, 1024

HULL = "#5d4a9e"
HULL_LIGHT = "#7d68c4"
HULL_DARK = "#3f3275"
NIGHT_TOP = "#120c2e"
NIGHT_BOTTOM = "#2b1d5c"


def backdrop():
    """Deep space: a night gradient, two soft nebulae, a ringed planet, a
    little moon and a few faint far stars (the bright ones are on their own
    layer, which twinkles)."""
    w, h = BKG_W, BKG_H
    defs = ('<linearGradient id="night" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{NIGHT_TOP}"/>'
            f'<stop offset="1" stop-color="{NIGHT_BOTTOM}"/></linearGradient>'
            + radial_gradient("nebula1", [(0, PINK, 0.35), (1, PINK, 0)])
            + radial_gradient("nebula2", [(0, TEAL, 0.3), (1, TEAL, 0)]))
    body = rect(0, 0, w, h, 0, "url(#night)", None)
    body += ellipse(180, 520, 260, 180, "url(#nebula1)", None)
    body += ellipse(600, 760, 240, 200, "url(#nebula2)", None)
    # a ringed planet low on the right, a small moon on the left
    body += ellipse(620, 900, 150, 34, "none", shade(ORANGE, 0.3), 10,
                    'transform="rotate(-14 620 900)"')
    body += circle(620, 900, 92, ORANGE, INK, LINE)
    body += path("M540,870 Q620,840 700,868", "none", shade(ORANGE, -0.25), 12)
    body += path("M548,930 Q620,955 695,925", "none", shade(ORANGE, 0.25), 10)
    body += ellipse(590, 860, 26, 14, WHITE, None, 'opacity="0.35"')
    body += path("M470,900 A150,34 0 0 0 770,900", "none", shade(ORANGE, 0.3), 10,
                 'transform="rotate(-14 620 900)"')
    body += circle(110, 420, 46, "#c9c2e8", INK, LINE)
    for x, y, r in ((92, 404, 10), (128, 436, 7), (100, 446, 5)):
        body += circle(x, y, r, shade("#c9c2e8"), None)
    rng = random.Random(72)
    for _ in range(90):
        body += circle(rng.uniform(0, w), rng.uniform(MOTHER_H, h), rng.uniform(0.8, 1.8),
                       WHITE, None, f'opacity="{f(rng.uniform(0.25, 0.6))}"')
    return w, h, body, defs


def stars():
    """The bright stars, drawn white at full strength: the game shows the
    layer at about a third of its opacity and makes it flicker."""
    w, h = BKG_W, BKG_H
    rng = random.Random(7)
    body = ""
    for _ in range(70):
        x, y = rng.uniform(0, w), rng.uniform(MOTHER_H - 40, h)
        body += circle(x, y, rng.uniform(1.5, 3.2), WHITE, None)
    for _ in range(16):
        x, y = rng.uniform(20, w - 20), rng.uniform(MOTHER_H, h - 20)
        s = rng.uniform(8, 14)
        body += path(f"M{f(x)},{f(y - s)} Q{f(x)},{f(y)} {f(x + s)},{f(y)} Q{f(x)},{f(y)} "
                     f"{f(x)},{f(y + s)} Q{f(x)},{f(y)} {f(x - s)},{f(y)} Q{f(x)},{f(y)} "
                     f"{f(x)},{f(y - s)} Z", WHITE, None)
    return w, h, body, ""


def _hull_path():
    w = BKG_W
    return (f"M-20,-10 L{w + 20},-10 L{w + 20},150 Q{w - 60},200 {w / 2 + 150},205 "
            f"Q{w / 2 + 80},250 {w / 2},252 Q{w / 2 - 80},250 {w / 2 - 150},205 "
            f"Q60,200 -20,150 Z")


WINDOWS = [(90, 150), (170, 168), (250, 180), (518, 180), (598, 168), (678, 150)]


def mother_ship():
    """The alien mother ship spanning the top of the sky, with a row of
    round windows and the big laser's cannon in the middle of its belly."""
    w = BKG_W
    body = path(_hull_path(), HULL, INK, LINE)
    body += path(f"M-20,120 Q{w / 2},170 {w + 20},120", "none", HULL_LIGHT, 10)
    body += path(f"M{w / 2 - 150},205 Q{w / 2},236 {w / 2 + 150},205", "none", HULL_DARK, 8)
    for x, y in WINDOWS:
        body += circle(x, y, 18, "#2a2150", INK, 5)
    # antennae and bolts along the rim
    for x in range(40, w, 64):
        body += circle(x, 128 + 24 * math.sin(x / w * math.pi), 5, shade(HULL_LIGHT, 0.3), None)
    # the cannon: a barrel with two rings and a dark mouth
    cx, cy = CANNON_X, CANNON_Y
    body += rect(cx - 40, cy - 50, 80, 58, 16, HULL_DARK, INK, LINE)
    body += rect(cx - 48, cy - 22, 96, 16, 8, shade(HULL_LIGHT, 0.2), INK, 4)
    body += ellipse(cx, cy + 8, 34, 12, "#1a1233", INK, 5)
    body += gloss(cx - 30, cy - 44, 26, 30, 10)
    return w, MOTHER_H, body, ""


def window_lights():
    """Soft yellow light in the mother ship's windows; the game makes it
    breathe slowly."""
    defs = radial_gradient("lamp", [(0, YELLOW, 1), (0.45, YELLOW, 0.8), (1, YELLOW, 0)])
    body = ""
    for x, y in WINDOWS:
        body += circle(x, y, 30, "url(#lamp)", None)
        body += circle(x - 5, y - 5, 5, WHITE, None, 'opacity="0.8"')
    return BKG_W, MOTHER_H, body, defs


def _warning(lamps, colour):
    defs = radial_gradient("warn", [(0, WHITE, 1), (0.3, colour, 0.9), (1, colour, 0)])
    body = ""
    for x, y, r in lamps:
        body += circle(x, y, r, "url(#warn)", None)
    return BKG_W, WARNING_H, body, defs


def warning_glow(n):
    """The big laser's warning, alternating: glow 1 lights the two lamps on
    either side of the cannon, glow 2 the cannon's mouth itself."""
    y = CANNON_Y - WARNING_TOP
    if n == 1:
        return _warning([(CANNON_X - 120, y - 30, 58), (CANNON_X + 120, y - 30, 58)], RED)
    return _warning([(CANNON_X, y + 8, 90)], ORANGE)


def _beam(core):
    w, h = LASER_W, LASER_H
    x = w / 2
    if core:
        # the hot heart of the beam: pale pink round a white thread, with sparks along it
        body = path(f"M{x - 11},0 Q{x - 17},{h * 0.25} {x - 9},{h * 0.5} Q{x - 16},{h * 0.75} "
                    f"{x - 11},{h} L{x + 11},{h} Q{x + 16},{h * 0.75} {x + 9},{h * 0.5} "
                    f"Q{x + 17},{h * 0.25} {x + 11},0 Z", "#ffd9f0", None)
        body += rect(x - 4, 0, 8, h, 4, WHITE, None)
        for i in range(12):
            cy = 40 + i * 85
            side = -1 if i % 2 else 1
            body += star(x + side * 22, cy, 9, WHITE, None)
        return w, h, body, ""
    defs = ('<linearGradient id="beam" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{PINK}" stop-opacity="0"/>'
            f'<stop offset="0.3" stop-color="{PINK}" stop-opacity="0.75"/>'
            f'<stop offset="0.5" stop-color="{PURPLE}" stop-opacity="0.95"/>'
            f'<stop offset="0.7" stop-color="{PINK}" stop-opacity="0.75"/>'
            f'<stop offset="1" stop-color="{PINK}" stop-opacity="0"/></linearGradient>')
    body = rect(0, 0, w, h, 0, "url(#beam)", None)
    body += rect(x - 40, 0, 80, h, 40, shade(PINK, 0.4), None, 'opacity="0.7"')
    return w, h, body, defs


def laser_outer():
    return _beam(False)


def laser_core():
    return _beam(True)

