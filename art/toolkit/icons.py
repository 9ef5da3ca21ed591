"""Pictograms drawn on buttons and signs, each centred on (cx, cy) inside a
square of side s. Words are avoided: the players are 4 to 8 and play in
many languages, so every sign speaks through a picture."""

import math

from toolkit.style import (BLUE, GOLD, GOLD_DARK, GREEN, GREY, INK, LINE, ORANGE, PINK,
                           PURPLE, RED, SKY, TEAL, WHITE, YELLOW, circle, ellipse, f, line,
                           path, poly, rect, rounded_star, shade)


def check(cx, cy, s, fill=WHITE, sw=LINE):
    d = (f"M{f(cx - 0.36 * s)},{f(cy + 0.02 * s)} L{f(cx - 0.1 * s)},{f(cy + 0.28 * s)} "
         f"L{f(cx + 0.38 * s)},{f(cy - 0.26 * s)}")
    return (path(d, "none", INK, 0.22 * s + 2 * sw)
            + path(d, "none", fill, 0.22 * s))


def cross(cx, cy, s, fill=WHITE, sw=LINE):
    a = 0.3 * s
    out = ""
    for width, colour in ((0.2 * s + 2 * sw, INK), (0.2 * s, fill)):
        out += line(cx - a, cy - a, cx + a, cy + a, colour, width)
        out += line(cx - a, cy + a, cx + a, cy - a, colour, width)
    return out


def plus(cx, cy, s, fill=WHITE, sw=LINE):
    a = 0.32 * s
    out = ""
    for width, colour in ((0.22 * s + 2 * sw, INK), (0.22 * s, fill)):
        out += line(cx - a, cy, cx + a, cy, colour, width)
        out += line(cx, cy - a, cx, cy + a, colour, width)
    return out


def arrow(cx, cy, s, direction=1, fill=WHITE, sw=LINE):
    """A fat arrow pointing right (direction 1) or left (-1)."""
    k = direction
    pts = [(-0.4, -0.14), (0.02, -0.14), (0.02, -0.36), (0.42, 0.0), (0.02, 0.36),
           (0.02, 0.14), (-0.4, 0.14)]
    return poly([(cx + k * x * s, cy + y * s) for x, y in pts], fill, INK, sw)


def back_arrow(cx, cy, s, fill=WHITE, sw=LINE):
    """A U-turn arrow: 'go back'."""
    d = (f"M{f(cx + 0.3 * s)},{f(cy + 0.3 * s)} L{f(cx + 0.3 * s)},{f(cy - 0.02 * s)} "
         f"Q{f(cx + 0.3 * s)},{f(cy - 0.22 * s)} {f(cx + 0.1 * s)},{f(cy - 0.22 * s)} "
         f"L{f(cx - 0.14 * s)},{f(cy - 0.22 * s)}")
    head = [(cx - 0.42 * s, cy - 0.22 * s), (cx - 0.1 * s, cy - 0.46 * s),
            (cx - 0.1 * s, cy + 0.02 * s)]
    return (path(d, "none", INK, 0.18 * s + 2 * sw) + path(d, "none", fill, 0.18 * s)
            + poly(head, fill, INK, sw))


def camera(cx, cy, s, sw=LINE):
    w, h = 0.84 * s, 0.56 * s
    x, y = cx - w / 2, cy - h / 2 + 0.06 * s
    return (rect(cx - 0.2 * s, y - 0.12 * s, 0.4 * s, 0.18 * s, 0.05 * s, GREY, INK, sw)
            + rect(x, y, w, h, 0.12 * s, "#4a4f6a", INK, sw)
            + circle(cx, y + h / 2, 0.2 * s, WHITE, INK, sw)
            + circle(cx, y + h / 2, 0.11 * s, BLUE, INK, sw * 0.6)
            + circle(cx - 0.03 * s, y + h / 2 - 0.04 * s, 0.035 * s, WHITE, None)
            + circle(x + w - 0.12 * s, y + 0.12 * s, 0.045 * s, YELLOW, INK, sw * 0.5))


def trash(cx, cy, s, open_lid=False, sw=LINE):
    body = poly([(cx - 0.28 * s, cy - 0.12 * s), (cx + 0.28 * s, cy - 0.12 * s),
                 (cx + 0.22 * s, cy + 0.42 * s), (cx - 0.22 * s, cy + 0.42 * s)],
                GREY, INK, sw)
    ribs = "".join(line(cx + k * 0.1 * s, cy - 0.02 * s, cx + k * 0.08 * s, cy + 0.32 * s,
                        shade(GREY, -0.35), sw * 0.7) for k in (-1, 0, 1))
    lid = (rect(cx - 0.34 * s, cy - 0.26 * s, 0.68 * s, 0.12 * s, 0.05 * s, GREY, INK, sw)
           + rect(cx - 0.1 * s, cy - 0.34 * s, 0.2 * s, 0.1 * s, 0.04 * s, GREY, INK, sw))
    if open_lid:
        lid = (f'<g transform="rotate(-32 {f(cx + 0.34 * s)} {f(cy - 0.14 * s)}) '
               f'translate({f(0.02 * s)} {f(-0.06 * s)})">{lid}</g>')
    return body + ribs + lid


def house(cx, cy, s, sw=LINE):
    return (poly([(cx - 0.42 * s, cy - 0.02 * s), (cx, cy - 0.4 * s),
                  (cx + 0.42 * s, cy - 0.02 * s)], RED, INK, sw)
            + rect(cx - 0.3 * s, cy - 0.06 * s, 0.6 * s, 0.44 * s, 0.04 * s, YELLOW, INK, sw)
            + rect(cx - 0.09 * s, cy + 0.12 * s, 0.18 * s, 0.26 * s, 0.05 * s, BLUE, INK, sw))


def rocket(cx, cy, s, sw=LINE):
    body = path(f"M{f(cx)},{f(cy - 0.46 * s)} C{f(cx + 0.2 * s)},{f(cy - 0.3 * s)} "
                f"{f(cx + 0.2 * s)},{f(cy + 0.1 * s)} {f(cx + 0.14 * s)},{f(cy + 0.26 * s)} "
                f"L{f(cx - 0.14 * s)},{f(cy + 0.26 * s)} C{f(cx - 0.2 * s)},{f(cy + 0.1 * s)} "
                f"{f(cx - 0.2 * s)},{f(cy - 0.3 * s)} {f(cx)},{f(cy - 0.46 * s)} Z",
                WHITE, INK, sw)
    fins = (poly([(cx - 0.15 * s, cy + 0.02 * s), (cx - 0.32 * s, cy + 0.3 * s),
                  (cx - 0.14 * s, cy + 0.26 * s)], RED, INK, sw)
            + poly([(cx + 0.15 * s, cy + 0.02 * s), (cx + 0.32 * s, cy + 0.3 * s),
                    (cx + 0.14 * s, cy + 0.26 * s)], RED, INK, sw))
    flame = poly([(cx - 0.09 * s, cy + 0.28 * s), (cx, cy + 0.48 * s),
                  (cx + 0.09 * s, cy + 0.28 * s)], ORANGE, INK, sw * 0.7)
    window = circle(cx, cy - 0.12 * s, 0.08 * s, SKY, INK, sw * 0.8)
    return flame + fins + body + window


def coin(cx, cy, s, sw=LINE):
    return (circle(cx + 0.03 * s, cy + 0.03 * s, 0.4 * s, GOLD_DARK, INK, sw)
            + circle(cx, cy, 0.4 * s, GOLD, INK, sw)
            + circle(cx, cy, 0.28 * s, "none", shade(GOLD, -0.2), sw * 0.7)
            + rounded_star(cx, cy, 0.18 * s, YELLOW, INK, sw * 0.6))


def flame(cx, cy, s, sw=LINE):
    outer = (f"M{f(cx)},{f(cy - 0.46 * s)} C{f(cx + 0.1 * s)},{f(cy - 0.24 * s)} "
             f"{f(cx + 0.38 * s)},{f(cy - 0.1 * s)} {f(cx + 0.3 * s)},{f(cy + 0.18 * s)} "
             f"C{f(cx + 0.24 * s)},{f(cy + 0.42 * s)} {f(cx - 0.24 * s)},{f(cy + 0.42 * s)} "
             f"{f(cx - 0.3 * s)},{f(cy + 0.18 * s)} C{f(cx - 0.36 * s)},{f(cy - 0.04 * s)} "
             f"{f(cx - 0.14 * s)},{f(cy - 0.16 * s)} {f(cx)},{f(cy - 0.46 * s)} Z")
    inner = (f"M{f(cx)},{f(cy - 0.08 * s)} C{f(cx + 0.12 * s)},{f(cy + 0.04 * s)} "
             f"{f(cx + 0.18 * s)},{f(cy + 0.16 * s)} {f(cx + 0.12 * s)},{f(cy + 0.26 * s)} "
             f"C{f(cx + 0.06 * s)},{f(cy + 0.34 * s)} {f(cx - 0.12 * s)},{f(cy + 0.34 * s)} "
             f"{f(cx - 0.14 * s)},{f(cy + 0.22 * s)} C{f(cx - 0.16 * s)},{f(cy + 0.1 * s)} "
             f"{f(cx - 0.06 * s)},{f(cy + 0.04 * s)} {f(cx)},{f(cy - 0.08 * s)} Z")
    return path(outer, ORANGE, INK, sw) + path(inner, YELLOW, None)


def hammer(cx, cy, s, sw=LINE):
    handle = rect(cx - 0.06 * s, cy - 0.1 * s, 0.12 * s, 0.56 * s, 0.05 * s, ORANGE, INK, sw)
    head = rect(cx - 0.34 * s, cy - 0.36 * s, 0.68 * s, 0.3 * s, 0.1 * s, GREY, INK, sw)
    band = rect(cx - 0.08 * s, cy - 0.36 * s, 0.16 * s, 0.3 * s, 0.03 * s, RED, INK, sw * 0.7)
    return (f'<g transform="rotate(-20 {f(cx)} {f(cy)})">' + handle + head + band + "</g>")


def mask(cx, cy, s, colour=RED, sw=LINE):
    d = (f"M{f(cx - 0.44 * s)},{f(cy - 0.14 * s)} Q{f(cx)},{f(cy - 0.3 * s)} "
         f"{f(cx + 0.44 * s)},{f(cy - 0.14 * s)} Q{f(cx + 0.46 * s)},{f(cy + 0.2 * s)} "
         f"{f(cx + 0.2 * s)},{f(cy + 0.2 * s)} Q{f(cx + 0.05 * s)},{f(cy + 0.2 * s)} "
         f"{f(cx)},{f(cy + 0.06 * s)} Q{f(cx - 0.05 * s)},{f(cy + 0.2 * s)} "
         f"{f(cx - 0.2 * s)},{f(cy + 0.2 * s)} Q{f(cx - 0.46 * s)},{f(cy + 0.2 * s)} "
         f"{f(cx - 0.44 * s)},{f(cy - 0.14 * s)} Z")
    eyes = (ellipse(cx - 0.2 * s, cy + 0.0 * s, 0.11 * s, 0.08 * s, WHITE, INK, sw * 0.6)
            + ellipse(cx + 0.2 * s, cy + 0.0 * s, 0.11 * s, 0.08 * s, WHITE, INK, sw * 0.6))
    return path(d, colour, INK, sw) + eyes


def picture_frame(cx, cy, s, sw=LINE):
    return (rect(cx - 0.4 * s, cy - 0.4 * s, 0.8 * s, 0.8 * s, 0.08 * s, GOLD, INK, sw)
            + rect(cx - 0.28 * s, cy - 0.28 * s, 0.56 * s, 0.56 * s, 0.04 * s, SKY, INK, sw * 0.8)
            + circle(cx, cy - 0.06 * s, 0.09 * s, PINK, INK, sw * 0.6)
            + path(f"M{f(cx - 0.17 * s)},{f(cy + 0.24 * s)} Q{f(cx)},{f(cy + 0.0 * s)} "
                   f"{f(cx + 0.17 * s)},{f(cy + 0.24 * s)} Z", PINK, INK, sw * 0.6))


def magnifier(cx, cy, s, sw=LINE):
    return (line(cx + 0.12 * s, cy + 0.12 * s, cx + 0.4 * s, cy + 0.4 * s, INK, 0.16 * s + 2 * sw)
            + line(cx + 0.12 * s, cy + 0.12 * s, cx + 0.4 * s, cy + 0.4 * s, ORANGE, 0.16 * s)
            + circle(cx - 0.08 * s, cy - 0.08 * s, 0.3 * s, SKY, INK, sw * 1.3)
            + ellipse(cx - 0.16 * s, cy - 0.16 * s, 0.1 * s, 0.06 * s, WHITE, None,
                      extra='opacity="0.8"'))


def robot(cx, cy, s, sw=LINE):
    return (line(cx, cy - 0.3 * s, cx, cy - 0.42 * s, INK, sw)
            + circle(cx, cy - 0.44 * s, 0.05 * s, RED, INK, sw * 0.6)
            + rect(cx - 0.26 * s, cy - 0.3 * s, 0.52 * s, 0.36 * s, 0.1 * s, TEAL, INK, sw)
            + circle(cx - 0.11 * s, cy - 0.13 * s, 0.06 * s, WHITE, INK, sw * 0.6)
            + circle(cx + 0.11 * s, cy - 0.13 * s, 0.06 * s, WHITE, INK, sw * 0.6)
            + rect(cx - 0.2 * s, cy + 0.08 * s, 0.4 * s, 0.32 * s, 0.08 * s, BLUE, INK, sw)
            + circle(cx, cy + 0.22 * s, 0.06 * s, YELLOW, INK, sw * 0.5))


def volcano(cx, cy, s, sw=LINE):
    return (poly([(cx - 0.46 * s, cy + 0.36 * s), (cx - 0.14 * s, cy - 0.16 * s),
                  (cx + 0.14 * s, cy - 0.16 * s), (cx + 0.46 * s, cy + 0.36 * s)],
                 "#a0704a", INK, sw)
            + path(f"M{f(cx - 0.14 * s)},{f(cy - 0.16 * s)} Q{f(cx - 0.06 * s)},{f(cy + 0.06 * s)} "
                   f"{f(cx)},{f(cy - 0.04 * s)} Q{f(cx + 0.06 * s)},{f(cy + 0.1 * s)} "
                   f"{f(cx + 0.14 * s)},{f(cy - 0.16 * s)} Z", ORANGE, INK, sw * 0.7)
            + circle(cx - 0.12 * s, cy - 0.34 * s, 0.07 * s, ORANGE, INK, sw * 0.6)
            + circle(cx + 0.06 * s, cy - 0.42 * s, 0.09 * s, YELLOW, INK, sw * 0.6))


def ship(cx, cy, s, sw=LINE):
    return (line(cx, cy - 0.44 * s, cx, cy + 0.14 * s, INK, sw * 1.4)
            + poly([(cx + 0.03 * s, cy - 0.4 * s), (cx + 0.34 * s, cy + 0.06 * s),
                    (cx + 0.03 * s, cy + 0.06 * s)], WHITE, INK, sw)
            + poly([(cx - 0.03 * s, cy - 0.3 * s), (cx - 0.26 * s, cy + 0.06 * s),
                    (cx - 0.03 * s, cy + 0.06 * s)], CREAM_SAIL, INK, sw)
            + path(f"M{f(cx - 0.44 * s)},{f(cy + 0.14 * s)} L{f(cx + 0.44 * s)},{f(cy + 0.14 * s)} "
                   f"L{f(cx + 0.3 * s)},{f(cy + 0.38 * s)} L{f(cx - 0.3 * s)},{f(cy + 0.38 * s)} Z",
                   "#b5653a", INK, sw)
            + poly([(cx, cy - 0.44 * s), (cx + 0.16 * s, cy - 0.39 * s), (cx, cy - 0.34 * s)],
                   RED, INK, sw * 0.6))


CREAM_SAIL = "#ffe9b8"


def heart(cx, cy, s, fill=RED, sw=LINE):
    d = (f"M{f(cx)},{f(cy + 0.36 * s)} C{f(cx - 0.5 * s)},{f(cy + 0.02 * s)} "
         f"{f(cx - 0.36 * s)},{f(cy - 0.4 * s)} {f(cx)},{f(cy - 0.16 * s)} "
         f"C{f(cx + 0.36 * s)},{f(cy - 0.4 * s)} {f(cx + 0.5 * s)},{f(cy + 0.02 * s)} "
         f"{f(cx)},{f(cy + 0.36 * s)} Z")
    return path(d, fill, INK, sw)


def grid_of_games(cx, cy, s, sw=LINE):
    colours = (RED, YELLOW, GREEN, BLUE)
    out = ""
    for i, colour in enumerate(colours):
        x = cx + (-0.22 if i % 2 == 0 else 0.02) * s
        y = cy + (-0.22 if i < 2 else 0.02) * s
        out += rect(x, y, 0.2 * s, 0.2 * s, 0.05 * s, colour, INK, sw * 0.8)
    return out


def parents(cx, cy, s, sw=LINE):
    """Two grown-up heads and a small one: 'for parents'."""
    return (circle(cx - 0.2 * s, cy - 0.1 * s, 0.16 * s, "#ffd0a8", INK, sw)
            + circle(cx + 0.2 * s, cy - 0.1 * s, 0.16 * s, "#e7a97c", INK, sw)
            + path(f"M{f(cx - 0.42 * s)},{f(cy + 0.4 * s)} Q{f(cx - 0.2 * s)},{f(cy - 0.02 * s)} "
                   f"{f(cx + 0.02 * s)},{f(cy + 0.4 * s)} Z", BLUE, INK, sw)
            + path(f"M{f(cx - 0.02 * s)},{f(cy + 0.4 * s)} Q{f(cx + 0.2 * s)},{f(cy - 0.02 * s)} "
                   f"{f(cx + 0.42 * s)},{f(cy + 0.4 * s)} Z", PURPLE, INK, sw)
            + heart(cx, cy + 0.18 * s, 0.3 * s, RED, sw * 0.7))


def sparkle(cx, cy, s, fill=WHITE):
    d = (f"M{f(cx)},{f(cy - s / 2)} Q{f(cx + s * 0.08)},{f(cy - s * 0.08)} {f(cx + s / 2)},{f(cy)} "
         f"Q{f(cx + s * 0.08)},{f(cy + s * 0.08)} {f(cx)},{f(cy + s / 2)} "
         f"Q{f(cx - s * 0.08)},{f(cy + s * 0.08)} {f(cx - s / 2)},{f(cy)} "
         f"Q{f(cx - s * 0.08)},{f(cy - s * 0.08)} {f(cx)},{f(cy - s / 2)} Z")
    return path(d, fill, None)


def cape(cx, cy, s, colour=RED, sw=LINE):
    d = (f"M{f(cx - 0.16 * s)},{f(cy - 0.36 * s)} L{f(cx + 0.16 * s)},{f(cy - 0.36 * s)} "
         f"Q{f(cx + 0.3 * s)},{f(cy + 0.1 * s)} {f(cx + 0.4 * s)},{f(cy + 0.4 * s)} "
         f"Q{f(cx + 0.2 * s)},{f(cy + 0.3 * s)} {f(cx)},{f(cy + 0.42 * s)} "
         f"Q{f(cx - 0.2 * s)},{f(cy + 0.3 * s)} {f(cx - 0.4 * s)},{f(cy + 0.4 * s)} "
         f"Q{f(cx - 0.3 * s)},{f(cy + 0.1 * s)} {f(cx - 0.16 * s)},{f(cy - 0.36 * s)} Z")
    return (path(d, colour, INK, sw)
            + rect(cx - 0.2 * s, cy - 0.42 * s, 0.4 * s, 0.1 * s, 0.05 * s, YELLOW, INK, sw * 0.8))


def dots_angle(n, radius):
    return [(radius * math.cos(2 * math.pi * i / n), radius * math.sin(2 * math.pi * i / n))
            for i in range(n)]

