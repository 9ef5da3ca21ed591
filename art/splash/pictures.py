"""The splash pictures, one per screen shape (each drawn at its own
proportions, never stretched): the hero family on a rooftop at sunrise
above the seaside city, the title in the sky. And the plain white page the
studio logo plays on."""

from toolkit.portraits import HAIR, hero_kid
from toolkit.style import (BLUE, GOLD, GREEN, INK, LINE, ORANGE, PINK, PURPLE, RED, TEAL, WHITE,
                           YELLOW, circle, linear_gradient, path, rect, star, text)

SHAPES = {"_4_3": (768, 1024), "_16_10": (800, 1280), "_16_9": (720, 1280), "_18_9": (720, 1440)}

# member: cape, suit, hair, height as a share of the family's tallest
FAMILY = [
    ("Bimba", PINK, PURPLE, HAIR["Bimba"], 0.62, True),
    ("Padre", RED, BLUE, HAIR["Padre"], 1.0, False),
    ("Madre", TEAL, PINK, HAIR["Madre"], 0.92, False),
    ("Bimbo", YELLOW, GREEN, HAIR["Bimbo"], 0.66, False),
]


def white_page():
    return 64, 64, rect(0, 0, 64, 64, 0, WHITE, None), ""


def _rays(cx, cy, count, colour):
    import math
    out = ""
    for i in range(count):
        a0 = 2 * math.pi * i / count
        a1 = a0 + math.pi / count
        out += (f'<polygon points="{cx},{cy} {cx + 3000 * math.cos(a0):.1f},{cy + 3000 * math.sin(a0):.1f} '
                f'{cx + 3000 * math.cos(a1):.1f},{cy + 3000 * math.sin(a1):.1f}" fill="{colour}" '
                f'opacity="0.35"/>')
    return out


def splash(w, h):
    """The splash for a w x h portrait screen."""
    defs = linear_gradient("dawn", [(0, "#6cc8f5"), (0.55, "#ffd6a8"), (1, "#ffb48a")])
    horizon = h * 0.7
    body = rect(0, 0, w, h, 0, "url(#dawn)", None)
    body += _rays(w / 2, horizon, 20, "#fff3c4")
    body += circle(w / 2, horizon, w * 0.2, YELLOW, INK, LINE)
    # distant skyline
    x = -20
    heights = (0.12, 0.2, 0.15, 0.26, 0.18, 0.1, 0.22, 0.16, 0.24, 0.13)
    colours = ("#c8b6f3", "#b7d8f7", "#f7c6d6")
    i = 0
    while x < w:
        bw = w * 0.11
        bh = h * heights[i % len(heights)]
        body += rect(x, horizon - bh, bw, bh + 40, 10, colours[i % 3], INK, 5)
        for r in range(int(bh // 44)):
            body += rect(x + 14, horizon - bh + 18 + r * 44, bw - 28, 16, 5, WHITE, None,
                         'opacity="0.6"')
        x += bw + w * 0.02
        i += 1
    # the rooftop the family stands on
    roof = horizon + h * 0.04
    body += rect(-20, roof, w + 40, h - roof + 20, 0, "#7a6aa8", INK, LINE)
    body += rect(-20, roof, w + 40, 26, 0, "#9d8fcc", INK, LINE)
    for k in range(6):
        body += rect(w * (0.06 + 0.16 * k), roof + 60, w * 0.1, 50, 8, "#5e4f8e", INK, 4)
    badge_y = (roof + 110 + h) / 2
    body += circle(w / 2, badge_y, w * 0.09, GOLD, INK, LINE) + star(w / 2, badge_y, w * 0.06, YELLOW, INK, 5)
    # the family, tallest in the middle
    tallest = min(h * 0.3, w * 0.34)
    spacing = w / 4.6
    for idx, (member, cape, suit, hair, share, pigtails) in enumerate(FAMILY):
        cx = w / 2 + (idx - 1.5) * spacing
        body += hero_kid(cx, roof + 6, tallest * share, cape, suit, 7, hair=hair,
                         pigtails=pigtails, boots=GOLD if idx % 2 else RED)
    # the title in the sky
    ty = h * 0.2
    size = w * 0.16
    body += path(f"M{w * 0.08},{ty + size * 0.1} Q{w / 2},{ty - size * 1.05} {w * 0.92},"
                 f"{ty + size * 0.1} L{w * 0.86},{ty + size * 0.5} Q{w / 2},{ty - size * 0.45} "
                 f"{w * 0.14},{ty + size * 0.5} Z", PURPLE, INK, LINE)
    body += text(w / 2, ty, "Cape Crew", size, YELLOW, INK, size * 0.16)
    for sx, sy, s in ((0.1, 0.1, 0.05), (0.9, 0.12, 0.04), (0.16, 0.32, 0.03), (0.84, 0.3, 0.035)):
        body += star(w * sx, h * sy, w * s, WHITE, INK, 4)
    for sx, colour in ((0.22, RED), (0.34, ORANGE), (0.66, BLUE), (0.78, GREEN)):
        body += circle(w * sx, badge_y, w * 0.02, colour, INK, 4)
    return w, h, body, defs
