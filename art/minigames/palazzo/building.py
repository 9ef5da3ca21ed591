"""The burning building: the evening street behind it, the block of flats
with its nine windows, the flames that blink around it, and the position
file of the windows.

The three pictures are 768 x 1024 and are stretched over the whole window
(3:4 to 9:18), one on top of the other: street (bottom), flames, building
(top). The building's windows are holes, so what is behind them shows
through: the warm lit rooms of the street picture, the flames, and the
frightened people the game puts there.

WINDOWS is the one source of the holes and of the position file. Points are
pixels of the street picture, origin bottom-left, y up: the middle of each
window. The game lets the trampoline run between 5 % and 30 % of the height
(y 51 to 307), so the street and the building's door fill that band, and
the game's strip covers the top 11 % (above y 911), where the roof's
flames are.

Each function returns (width, height, svg body, svg defs)."""

from minigames import positions
from toolkit.style import (GREY, INK, LINE, NAVY, ORANGE, RED, WHITE, YELLOW, circle, ellipse,
                           f, path, poly, rect, shade)

W, H = 768, 1024
WINDOW_W, WINDOW_H = 112, 132
# Left, right, top (svg, y down) and bottom of the building's front.
FRONT = (118, 650, 150, 724)
COLUMNS = (224, 384, 544)
ROWS = (790, 650, 510)
WINDOWS = [(x, y) for y in ROWS for x in COLUMNS]

BRICK = "#e98a5a"
BRICK_DARK = "#c96c44"
ROOM = "#ffcf6b"
ROOM_DEEP = "#ff9f43"
DUSK_TOP = "#3b2d6b"
DUSK_LOW = "#d46a6a"
PAVEMENT = "#b4b0c8"
ASPHALT = "#6e6a87"


def _svg_y(y):
    return H - y


def _window_box(x, y):
    """The window's rectangle (svg coordinates): left, top, width, height."""
    return x - WINDOW_W / 2, _svg_y(y) - WINDOW_H / 2, WINDOW_W, WINDOW_H


def backdrop():
    """Dusk sky with a moon and stars, low houses far away, the pavement
    and the street, and the building's lit rooms (seen through its windows)."""
    defs = ('<linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{DUSK_TOP}"/><stop offset="1" stop-color="{DUSK_LOW}"/>'
            '</linearGradient>'
            '<radialGradient id="room" cx="0.5" cy="0.6" r="0.7">'
            f'<stop offset="0" stop-color="{ROOM}"/><stop offset="1" stop-color="{ROOM_DEEP}"/>'
            '</radialGradient>')
    body = rect(0, 0, W, H, 0, "url(#dusk)", None)
    body += circle(640, 80, 34, "#fff3c4", None) + circle(654, 70, 30, DUSK_TOP, None, extra='opacity="0.55"')
    for x, y, r in ((80, 60, 4), (200, 110, 3), (330, 50, 4), (470, 90, 3), (560, 40, 3),
                    (720, 150, 4), (40, 180, 3)):
        body += circle(x, y, r, WHITE, None, extra='opacity="0.8"')
    # far houses on both sides, behind the building
    for x, top, w in ((-10, 560, 150), (120, 610, 120), (600, 590, 130), (690, 540, 110)):
        body += rect(x, top, w, 724 - top + 10, 10, shade(NAVY, 0.25), INK, 4)
        for wx in range(int(x) + 22, int(x + w) - 30, 44):
            body += rect(wx, top + 30, 22, 28, 4, "#ffe7a0", INK, 3)
    # the lit rooms behind the whole front
    l, r, t, b = FRONT
    body += rect(l + 10, t + 10, r - l - 20, b - t - 10, 0, "url(#room)", None)
    for x, y in WINDOWS:  # a lamp hanging in every room
        wx, wy, ww, wh = _window_box(x, y)
        body += path(f"M{f(x)},{f(wy)} L{f(x)},{f(wy + 26)}", "none", INK, 3)
        body += ellipse(x, wy + 32, 14, 8, YELLOW, INK, 3)
    # pavement and street
    body += rect(0, 724, W, 60, 0, PAVEMENT, INK, 4)
    body += rect(0, 784, W, H - 784, 0, ASPHALT, None)
    for x in range(20, W, 150):
        body += rect(x, 900, 80, 14, 7, WHITE, None, extra='opacity="0.7"')
    return W, H, body, defs


def building():
    """The block of flats: brick front, roof ledge, nine window holes with
    frames and sills, a door and two lamps at street level."""
    l, r, t, b = FRONT
    holes = "".join(
        f"M{f(x - WINDOW_W / 2)},{f(_svg_y(y) - WINDOW_H / 2)} h{f(WINDOW_W)} v{f(WINDOW_H)} "
        f"h{f(-WINDOW_W)} Z " for x, y in WINDOWS)
    outline = f"M{f(l)},{f(t)} H{f(r)} V{f(b)} H{f(l)} Z "
    body = path(outline + holes, BRICK, INK, LINE, extra='fill-rule="evenodd"')
    # brick rows
    for row, y in enumerate(range(int(t) + 40, int(b) - 10, 36)):
        body += path(f"M{f(l + 8)},{f(y)} H{f(r - 8)}", "none", BRICK_DARK, 3,
                     extra='opacity="0.5"')
    body += rect(l - 24, t - 36, r - l + 48, 44, 10, shade(RED, -0.1), INK, LINE)
    body += rect(l + 40, t - 70, 60, 40, 6, GREY, INK, 5)  # chimney
    for x, y in WINDOWS:
        wx, wy, ww, wh = _window_box(x, y)
        body += rect(wx - 8, wy - 8, ww + 16, wh + 16, 8, "none", WHITE, 10)
        body += rect(wx - 8, wy - 8, ww + 16, wh + 16, 8, "none", INK, 3)
        body += rect(wx - 16, wy + wh + 4, ww + 32, 16, 6, WHITE, INK, 4)
        # shutters
        body += rect(wx - 34, wy, 20, wh, 4, "#5ab0a8", INK, 4)
        body += rect(wx + ww + 14, wy, 20, wh, 4, "#5ab0a8", INK, 4)
    # ground floor: door and lamps
    cx = (l + r) / 2
    body += rect(cx - 46, 724 - 118, 92, 118, 36, shade(NAVY, 0.1), INK, LINE)
    body += circle(cx + 26, 724 - 56, 7, YELLOW, INK, 3)
    for lx in (cx - 84, cx + 84):
        body += rect(lx - 14, 724 - 104, 28, 34, 8, "#ffe7a0", INK, 4)
    return W, H, body, ""


def _flame(cx, cy, s, tilt=0):
    """One flame (svg coordinates of its bottom middle, height s)."""
    top = cy - s
    outer = (f"M{f(cx - 0.34 * s)},{f(cy)} C{f(cx - 0.5 * s)},{f(cy - 0.4 * s)} "
             f"{f(cx - 0.1 * s + tilt)},{f(cy - 0.6 * s)} {f(cx + tilt)},{f(top)} "
             f"C{f(cx + 0.2 * s + tilt)},{f(cy - 0.6 * s)} {f(cx + 0.5 * s)},{f(cy - 0.4 * s)} "
             f"{f(cx + 0.34 * s)},{f(cy)} Z")
    inner = (f"M{f(cx - 0.18 * s)},{f(cy)} C{f(cx - 0.26 * s)},{f(cy - 0.3 * s)} "
             f"{f(cx + tilt * 0.5)},{f(cy - 0.45 * s)} {f(cx + tilt * 0.5)},{f(cy - 0.62 * s)} "
             f"C{f(cx + 0.16 * s)},{f(cy - 0.4 * s)} {f(cx + 0.26 * s)},{f(cy - 0.26 * s)} "
             f"{f(cx + 0.18 * s)},{f(cy)} Z")
    return path(outer, ORANGE, INK, 5) + path(inner, YELLOW, None)


def fire():
    """Flames over the roof, up the two sides of the building and licking
    out of the tops of the windows (the people's pictures cover them)."""
    l, r, t, b = FRONT
    body = ""
    for i, x in enumerate(range(int(l) + 10, int(r), 70)):
        body += _flame(x, t - 20, 110 + (i % 3) * 40, tilt=(i % 2) * 18 - 9)
    for y, s in ((300, 120), (430, 100), (560, 90)):
        body += _flame(l - 4, y, s, -14) + _flame(r + 4, y + 30, s, 14)
    for x, y in WINDOWS[::2]:  # every other room is burning
        wx, wy, ww, wh = _window_box(x, y)
        body += _flame(x - 18, wy + wh * 0.55, 60, -6) + _flame(x + 22, wy + wh * 0.6, 48, 6)
    return W, H, body, ""


def positions_xml():
    """The position file of the nine windows (street picture pixels, y up)."""
    return positions.positions_xml(WINDOWS)
