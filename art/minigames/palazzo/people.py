"""The people of the burning building and the rescue trampoline.

Four looks (1 to 4), each drawn twice: waving for help in a window
("Fiamme_char<n>.png", the size of a window of building.py, shown in front
of the room and behind the building's front) and jumping, arms up
("Fiamme_omino<n>.png", the picture of a body of the physics scene, drawn
at the body's origin, so the figure is centred in it).

The trampoline is a round rescue cushion seen from the front, 3:1. The game
stands the hero behind it, four trampolines tall and centred 1.2 trampoline
heights above its bottom edge, so the hero holds it at the waist.

Each function returns (width, height, svg body, svg defs)."""

from toolkit.style import (BLUE, GREEN, INK, LINE, PINK, PURPLE, RED, SKIN, WHITE, YELLOW, circle,
                           ellipse, f, path, rect, shade)

from minigames.palazzo.building import WINDOW_H, WINDOW_W

FLYER_W, FLYER_H = 160, 200
TRAMPOLINE_W, TRAMPOLINE_H = 360, 120

# shirt, hair, hair style
LOOKS = {
    1: (BLUE, "#7a4a2a", "short"),
    2: (PINK, "#f4c95d", "bunches"),
    3: (GREEN, "#2e2a33", "short"),
    4: (PURPLE, "#c8542b", "long"),
}


def _head(cx, cy, r, look):
    shirt, hair, style = LOOKS[look]
    body = ""
    if style == "long":
        body += ellipse(cx, cy + r * 0.3, r * 1.15, r * 1.05, hair, INK, 5)
    if style == "bunches":
        body += circle(cx - r * 1.05, cy - r * 0.1, r * 0.42, hair, INK, 5)
        body += circle(cx + r * 1.05, cy - r * 0.1, r * 0.42, hair, INK, 5)
    body += circle(cx, cy, r, SKIN, INK, 5)
    body += path(f"M{f(cx - r)},{f(cy - r * 0.1)} C{f(cx - r)},{f(cy - r * 1.3)} "
                 f"{f(cx + r)},{f(cy - r * 1.3)} {f(cx + r)},{f(cy - r * 0.1)} "
                 f"C{f(cx + r * 0.4)},{f(cy - r * 0.6)} {f(cx - r * 0.4)},{f(cy - r * 0.6)} "
                 f"{f(cx - r)},{f(cy - r * 0.1)} Z", hair, INK, 5)
    # worried eyes, round "oh!" mouth, cheeks
    for side in (-1, 1):
        body += ellipse(cx + side * r * 0.36, cy + r * 0.05, r * 0.15, r * 0.2, WHITE, INK, 3)
        body += circle(cx + side * r * 0.36, cy + r * 0.1, r * 0.08, INK, None)
        body += path(f"M{f(cx + side * r * 0.2)},{f(cy - r * 0.3)} L{f(cx + side * r * 0.52)},"
                     f"{f(cy - r * 0.22)}", "none", INK, 3)
        body += circle(cx + side * r * 0.62, cy + r * 0.42, r * 0.14, "#f7a9a0", None,
                       extra='opacity="0.55"')
    body += ellipse(cx, cy + r * 0.55, r * 0.16, r * 0.2, "#8c2f3a", INK, 3)
    return body


def _arm(x1, y1, x2, y2, shirt):
    return (path(f"M{f(x1)},{f(y1)} L{f(x2)},{f(y2)}", "none", INK, 22)
            + path(f"M{f(x1)},{f(y1)} L{f(x2)},{f(y2)}", "none", shirt, 13)
            + circle(x2, y2, 10, SKIN, INK, 4))


def window_person(look):
    """Head, shoulders and waving arms filling a window, cut by its sill."""
    shirt = LOOKS[look][0]
    w, h = WINDOW_W, WINDOW_H
    cx = w / 2
    body = _arm(cx - 26, 100, 12, 40 + look * 3, shirt) + _arm(cx + 26, 100, w - 12, 46 - look * 2, shirt)
    body += path(f"M{f(cx - 40)},{f(h + 6)} C{f(cx - 40)},{f(92)} {f(cx + 40)},{f(92)} "
                 f"{f(cx + 40)},{f(h + 6)} Z", shirt, INK, 5)
    body += _head(cx, 66, 30, look)
    return w, h, body, ""


def flyer(look):
    """The whole person in the air: arms up, legs apart."""
    shirt = LOOKS[look][0]
    w, h = FLYER_W, FLYER_H
    cx = w / 2
    trousers = shade(shirt, -0.35)
    body = ""
    for side in (-1, 1):
        body += path(f"M{f(cx + side * 12)},{f(140)} L{f(cx + side * 34)},{f(186)}", "none", INK, 24)
        body += path(f"M{f(cx + side * 12)},{f(140)} L{f(cx + side * 34)},{f(186)}", "none",
                     trousers, 15)
        body += ellipse(cx + side * 38, 188, 14, 8, INK, None)
    body += _arm(cx - 22, 100, 22, 40, shirt) + _arm(cx + 22, 100, w - 22, 40, shirt)
    body += rect(cx - 30, 88, 60, 62, 20, shirt, INK, 5)
    body += _head(cx, 58, 32, look)
    return w, h, body, ""


def trampoline():
    """The rescue cushion: a red and white striped round mat with a yellow
    rim, on short legs."""
    w, h = TRAMPOLINE_W, TRAMPOLINE_H
    cx = w / 2
    body = ""
    for x in (50, cx, w - 50):
        body += rect(x - 10, 70, 20, 44, 6, shade(RED, -0.3), INK, 5)
    body += ellipse(cx, 62, 168, 46, RED, INK, LINE)
    stripes = ""
    for i in range(-3, 4):
        stripes += path(f"M{f(cx + i * 44 - 14)},{f(26)} L{f(cx + i * 44 + 14)},{f(26)} "
                        f"L{f(cx + i * 52 + 18)},{f(98)} L{f(cx + i * 52 - 18)},{f(98)} Z",
                        WHITE, None)
    body += (f'<clipPath id="mat"><ellipse cx="{f(cx)}" cy="56" rx="150" ry="32"/></clipPath>'
             + ellipse(cx, 56, 150, 32, shade(RED, 0.15), INK, 4)
             + f'<g clip-path="url(#mat)">{stripes}</g>'
             + ellipse(cx, 56, 150, 32, "none", INK, 4))
    body += ellipse(cx, 56, 160, 38, "none", YELLOW, 10) + ellipse(cx, 56, 166, 44, "none", INK, 3)
    body += ellipse(cx - 60, 40, 40, 8, WHITE, None, extra='opacity="0.35"')
    return w, h, body, ""

