"""The gallery wall and its buttons, and the photo scene: its wallpaper, the
frame picture the hero stands in, the overlay laid over the hero in the
saved photo, and the continue and photo buttons.

The wall and the wallpaper are stretched to the window (3:4 to 9:18), so
they are drawn at 9:16 with nothing that looks wrong when squeezed or
pulled: stripes, bunting, soft rays, small stars."""

import math

from toolkit import icons
from toolkit.style import (BLUE, GOLD, GREEN, INK, LINE, ORANGE, PINK, PURPLE, RED, SKY, WHITE,
                           YELLOW, candy, circle, linear_gradient, path, poly, rect, round_button,
                           shade, star, text)

WALL_W, WALL_H = 768, 1366


def _bunting(y, width, sag=40, flags=12):
    out = path(f"M-10,{y} Q{width / 2},{y + 2 * sag} {width + 10},{y}", "none", INK, 5)
    colours = (RED, YELLOW, BLUE, GREEN, PINK, ORANGE)
    for i in range(flags):
        t = (i + 0.5) / flags
        x = t * width
        yy = y + 4 * sag * t * (1 - t)
        out += poly([(x - 20, yy), (x + 20, yy), (x, yy + 40)], colours[i % len(colours)], INK, 4)
    return out


def gallery_wall():
    w, h = WALL_W, WALL_H
    body = rect(0, 0, w, h, 0, "#ffe9c7", None)
    for i in range(0, w, 64):
        body += rect(i, 0, 32, h, 0, "#ffdfb0", None)
    # a soft spotlight glow on the wall where the heroes hang
    defs = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    for cx, cy in ((200, 330), (570, 330), (200, 820), (570, 820)):
        body += f'<ellipse cx="{cx}" cy="{cy}" rx="250" ry="300" fill="url(#glow)"/>'
    body += _bunting(40, w, 36)
    body += rect(-10, 1150, w + 20, 14, 0, "#c98a52", INK, 5)          # picture rail
    body += rect(-10, 1164, w + 20, h - 1164 + 10, 0, "#d89a5e", INK, 5)  # wooden floor
    for x in range(-40, w, 96):
        body += path(f"M{x},1164 L{x + 60},{h}", "none", shade("#d89a5e"), 5)
    body += rect(-10, 1150, w + 20, 10, 0, "#f6c98f", None)
    for x, y, c in ((60, 620, YELLOW), (710, 600, PINK), (384, 590, SKY), (90, 1080, PINK),
                    (690, 1090, YELLOW), (380, 1100, GREEN)):
        body += star(x, y, 16, c, INK, 4)
    return w, h, body, defs


def _candy_icon(colour, icon, size=180):
    return size, size, candy(10, 10, size - 20, size - 20, colour, r=48) + icon(size / 2, size / 2 - 8, size * 0.56), ""


def button_new():
    return _candy_icon(GREEN, icons.plus)


def delete_off():
    """Delete mode is off: a closed bin; pressing it opens the bin."""
    return _candy_icon(SKY, lambda x, y, s: icons.trash(x, y, s, False))


def delete_on():
    """Delete mode is on: the bin's lid is open, the button glows red."""
    return _candy_icon(RED, lambda x, y, s: icons.trash(x, y + 6, s, True))


def _round_arrow(direction):
    s = 150
    return s, s, round_button(75, 70, 62, ORANGE) + icons.arrow(75, 70, 84, direction), ""


def arrow_next():
    return _round_arrow(1)


def arrow_previous():
    return _round_arrow(-1)


def button_back():
    return _candy_icon(PURPLE, icons.house)


# --- photo scene ---------------------------------------------------------------

FRAME_W, FRAME_H = 810, 1080


def wallpaper():
    """Festive rays for the photo scene, radiating from above the frame."""
    w, h = WALL_W, WALL_H
    cx, cy = w / 2, h * 0.42
    body = rect(0, 0, w, h, 0, "#ffd56b", None)
    for i in range(24):
        a0 = 2 * math.pi * i / 24
        a1 = a0 + math.pi / 24
        r = 2000
        body += poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                      (cx + r * math.cos(a1), cy + r * math.sin(a1))], "#ffe79e", None)
    for x, y, s, c in ((70, 120, 22, WHITE), (700, 90, 18, WHITE), (60, 1220, 20, PINK),
                       (710, 1240, 24, WHITE), (40, 700, 14, WHITE), (730, 640, 16, PINK)):
        body += star(x, y, s, c, INK, 4)
    return w, h, body, ""


def frame_picture():
    """The picture the hero stands in: a sky over a little skyline inside a
    gold frame. The hero's feet land 18 to 40 pixels above the bottom."""
    w, h = FRAME_W, FRAME_H
    defs = linear_gradient("sky", [(0, "#6cc8f5"), (0.7, SKY), (1, "#e4f7ff")])
    body = rect(0, 0, w, h, 0, "url(#sky)", None)
    for cx, cy, r in ((160, 200, 70), (650, 160, 50), (560, 330, 40)):
        body += circle(cx, cy, r, WHITE, None, extra='opacity="0.8"')
        body += circle(cx + r * 0.9, cy + 10, r * 0.7, WHITE, None, extra='opacity="0.8"')
        body += circle(cx - r * 0.9, cy + 14, r * 0.6, WHITE, None, extra='opacity="0.8"')
    for x, bw, bh, c in ((0, 120, 330, "#c8b6f3"), (110, 90, 250, "#b7d8f7"),
                         (190, 130, 380, "#f7c6d6"), (560, 120, 300, "#c8b6f3"),
                         (670, 140, 400, "#b7d8f7"), (470, 100, 220, "#f7c6d6")):
        body += rect(x, h - 160 - bh, bw, bh + 20, 10, c, INK, 5)
        for r in range(bh // 60):
            body += rect(x + 18, h - 130 - bh + r * 60, bw - 36, 22, 5, WHITE, None,
                         'opacity="0.6"')
    body += rect(-10, h - 170, w + 20, 180, 0, "#8fdc6a", INK, 5)
    body += path(f"M-10,{h - 60} Q{w / 2},{h - 110} {w + 10},{h - 60} L{w + 10},{h + 10} "
                 f"L-10,{h + 10} Z", "#5fb546", None)
    body += rect(12, 12, w - 24, h - 24, 24, "none", GOLD, 24)
    body += rect(0, 0, w, h, 30, "none", INK, 8) + rect(24, 24, w - 48, h - 48, 14, "none", INK, 6)
    return w, h, body, defs


def frame_overlay():
    """Laid over the hero in the saved photo: the frame's corners with stars
    and the title ribbon along the top, clear of hats and feet."""
    w, h = FRAME_W, FRAME_H
    body = rect(12, 12, w - 24, h - 24, 24, "none", GOLD, 24)
    body += rect(0, 0, w, h, 30, "none", INK, 8) + rect(24, 24, w - 48, h - 48, 14, "none", INK, 6)
    for x, y in ((36, 36), (w - 36, 36), (36, h - 36), (w - 36, h - 36)):
        body += circle(x, y, 30, GOLD, INK, LINE) + star(x, y, 20, YELLOW, INK, 4)
    body += path(f"M{w / 2 - 250},40 L{w / 2 + 250},40 L{w / 2 + 280},72 L{w / 2 + 250},104 "
                 f"L{w / 2 - 250},104 L{w / 2 - 280},72 Z", RED, INK, LINE)
    body += text(w / 2, 88, "Cape Crew", 48, WHITE, INK, 10)
    for x, y, s in ((90, 200, 14), (w - 90, 240, 18), (110, h - 300, 12), (w - 110, h - 340, 14)):
        body += star(x, y, s, WHITE, INK, 3)
    return w, h, body, ""


def button_continue():
    return _candy_icon(GREEN, icons.check, 200)


def button_photo():
    return _candy_icon(BLUE, icons.camera, 200)

