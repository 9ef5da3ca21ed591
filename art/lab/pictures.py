"""The dress-up lab and the identikit lab: the four family rooms and their
dress bars, the back button, the frames of the head, body and colour
pop-up buttons, and the identikit pictures (lab wall, structure, card,
restart buttons, progress bar, new-challenge button, trumpet, "perfect").

Each function returns (width, height, svg body, svg defs). Sizes and the
places the game uses inside them are in art/README.md."""

import math

from toolkit import icons
from toolkit.style import (BLUE, CREAM, GOLD, GOLD_DARK, GREEN, GREY, INK, LINE, NAVY, ORANGE,
                           PINK, PURPLE, RED, SKY, TEAL, WHITE, YELLOW, candy, circle, ellipse, f,
                           gloss, linear_gradient, path, poly, rect, round_button, shade, star, text)

ROOM_W, ROOM_H = 720, 1280
BAR_W, BAR_H = 720, 128
BUTTON = 160
STRUCT_W, STRUCT_H = 300, 1120
CARD_W, CARD_H = 300, 405
RESTART = 110
LAB_W, LAB_H = 1200, 1366

# wall, stripe, accent and bar colour of each member's room
ROOMS = {
    "Bambino": ("#bfe7ff", "#aadcfa", BLUE, BLUE),
    "Bambina": ("#ffe0ef", "#ffd0e6", PINK, PINK),
    "Madre": ("#e3dcff", "#d6ccfb", PURPLE, PURPLE),
    "Padre": ("#ffe2b8", "#ffd59c", ORANGE, TEAL),
}


def _window(x, y, w, h):
    body = rect(x - 14, y - 14, w + 28, h + 28, 18, "#f6c98f", INK, LINE)
    body += rect(x, y, w, h, 10, SKY, INK, LINE)
    body += ellipse(x + w * 0.3, y + h * 0.32, w * 0.16, h * 0.07, WHITE, None, 'opacity="0.9"')
    body += ellipse(x + w * 0.42, y + h * 0.3, w * 0.12, h * 0.06, WHITE, None, 'opacity="0.9"')
    body += path(f"M{f(x + w / 2)},{f(y)} L{f(x + w / 2)},{f(y + h)} M{f(x)},{f(y + h / 2)} "
                 f"L{f(x + w)},{f(y + h / 2)}", "none", "#f6c98f", 12)
    return body


def _motif(kind, x, y, s, colour):
    if kind == "Bambino":
        return icons.rocket(x, y, s)
    if kind == "Bambina":
        return icons.heart(x, y, s, colour)
    if kind == "Madre":
        return star(x, y, s * 0.5, colour)
    return icons.cape(x, y, s, colour)


def room(kind):
    """A family member's room, drawn for 9:16 and stretched to the window:
    wall with stripes, a window and pictures above, a floor with a round rug
    where the hero stands."""
    wall, stripe, accent, _ = ROOMS[kind]
    w, h = ROOM_W, ROOM_H
    body = rect(0, 0, w, h, 0, wall, None)
    for x in range(0, w, 90):
        body += rect(x, 0, 45, h, 0, stripe, None)
    body += _window(70, 300, 170, 210)
    for i, (x, y) in enumerate(((560, 330), (620, 470), (520, 520))):
        body += rect(x - 46, y - 46, 92, 92, 14, WHITE, INK, LINE)
        body += _motif(kind, x, y, 56, [accent, YELLOW, GREEN][i % 3])
    floor_y = int(h * 0.8)
    body += rect(-10, floor_y - 18, w + 20, 22, 0, shade(wall, -0.3), INK, LINE)
    body += rect(-10, floor_y, w + 20, h - floor_y + 10, 0, "#d89a5e", INK, LINE)
    for x in range(-60, w + 60, 110):
        body += path(f"M{x},{floor_y} L{x - 60},{h}", "none", shade("#d89a5e"), 5)
    body += ellipse(w / 2, floor_y + 120, 300, 70, shade(accent, 0.35), INK, LINE)
    body += ellipse(w / 2, floor_y + 120, 220, 46, shade(accent, 0.6), None)
    for x, y in ((120, 760), (600, 720), (360, 200)):
        body += star(x, y, 14, YELLOW, INK, 4)
    return w, h, body, ""


def dress_bar(kind):
    """The panel behind the item scroller and the category strip."""
    colour = ROOMS[kind][3]
    w, h = BAR_W, BAR_H
    body = rect(-8, 6, w + 16, h - 12, 30, shade(colour), INK, LINE)
    body += rect(-8, 6, w + 16, h - 22, 30, colour, INK, LINE)
    body += rect(10, 20, w - 20, h - 50, 20, shade(colour, 0.75), None)
    body += gloss(30, 14, w - 60, 14, 7)
    return w, h, body, ""


def back_button():
    s = BUTTON
    return s, s, candy(10, 10, s - 20, s - 20, PURPLE, r=46) + icons.back_arrow(s / 2, s / 2 - 8, s * 0.6), ""


def pop_frame(colour, inner, active_ring=True):
    """A round pop-up button around an inner drawing (already placed in 0..160)."""
    s = BUTTON
    clip = f'<clipPath id="pf"><circle cx="{s / 2}" cy="{s / 2 - 4}" r="{s / 2 - 16}"/></clipPath>'
    body = circle(s / 2, s / 2 + 4, s / 2 - 8, shade(colour), INK, LINE)
    body += circle(s / 2, s / 2 - 4, s / 2 - 8, colour, INK, LINE)
    body += circle(s / 2, s / 2 - 4, s / 2 - 16, WHITE, None)
    body += f'<g clip-path="url(#pf)">{inner}</g>'
    body += circle(s / 2, s / 2 - 4, s / 2 - 16, "none", INK, 4)
    return s, s, body, clip


def colour_button(rgb):
    """A drop of skin in one body colour (the skin tone multiplied by it)."""
    skin = (0xFC, 0xE6, 0xD6)
    tinted = "#" + "".join(f"{round(a * b / 255):02x}" for a, b in zip(skin, rgb))
    s = BUTTON
    drop = path(f"M{s / 2},{s * 0.22} C{s * 0.74},{s * 0.46} {s * 0.78},{s * 0.58} {s * 0.72},{s * 0.66} "
                f"A{s * 0.23},{s * 0.23} 0 1,1 {s * 0.28},{s * 0.66} C{s * 0.22},{s * 0.58} "
                f"{s * 0.26},{s * 0.46} {s / 2},{s * 0.22} Z", tinted, INK, LINE)
    shine = ellipse(s * 0.42, s * 0.62, s * 0.06, s * 0.1, WHITE, None, 'opacity="0.7"')
    return pop_frame(GOLD, f'<g transform="translate({s * 0.09},{-s * 0.04}) scale(0.82)">{drop + shine}</g>')


# --- identikit -----------------------------------------------------------------

def lab_background():
    """The identikit lab: a tiled wall with tubes and screens, a floor. Wide
    enough for the 9:18 shift and for the win slide to its right part."""
    w, h = LAB_W, LAB_H
    defs = linear_gradient("labwall", [(0, "#d8f3ff"), (1, "#a9dcf5")])
    body = rect(0, 0, w, h, 0, "url(#labwall)", None)
    for y in range(0, h, 80):
        body += path(f"M0,{y} L{w},{y}", "none", "#c1e6f7", 3)
    for x in range(0, w, 120):
        body += path(f"M{x},0 L{x},{h}", "none", "#c1e6f7", 3)
    for i, (x, c) in enumerate(((560, GREEN), (700, PINK), (840, YELLOW), (980, TEAL))):
        top = 260 + (i % 2) * 40
        body += rect(x - 36, top, 72, 320, 36, WHITE, INK, LINE, 'opacity="0.6"')
        body += rect(x - 30, top + 150, 60, 164, 30, c, None)
        for k in range(3):
            body += circle(x - 8 + k * 10, top + 120 - k * 34, 8 + k * 2, c, INK, 3)
        body += rect(x - 44, top - 20, 88, 30, 10, GREY, INK, LINE)
    body += rect(520, 700, 560, 220, 24, NAVY, INK, LINE)
    body += rect(544, 724, 512, 172, 14, "#2f6f8f", None)
    for k in range(5):
        y = 760 + k * 28
        body += path(f"M570,{y} L{700 + 60 * ((k * 37) % 5)},{y}", "none", "#8ff0ff", 8)
    floor = int(h * 0.78)
    body += rect(-10, floor, w + 20, h - floor + 10, 0, "#e6e9ef", INK, LINE)
    for x in range(0, w + 80, 80):
        for y in range(floor, h, 80):
            if (x // 80 + (y - floor) // 80) % 2 == 0:
                body += rect(x, y, 80, 80, 0, "#cfd5df", None)
    for x, y in ((300, 160), (1100, 200), (460, 620)):
        body += star(x, y, 16, YELLOW, INK, 4)
    return w, h, body, defs


def structure():
    """The frame on the left of the identikit lab: it holds the card, the
    progress bar (its centre at (136, 335) from the bottom-left) and the
    restart button (at (138, 264))."""
    w, h = STRUCT_W, STRUCT_H
    body = rect(-20, -20, w - 10, h + 40, 40, GREY, INK, LINE)
    body += rect(0, 0, w - 40, h, 30, "#dfe6ee", None)
    body += rect(w - 40, 40, 30, h - 80, 15, shade(GREY), INK, LINE)
    for y in (110, 190):
        body += circle(70, y, 22, [RED, GREEN][y // 150], INK, LINE)
        body += circle(64, y - 6, 7, WHITE, None, 'opacity="0.7"')
    body += rect(120, 90, 130, 120, 16, NAVY, INK, LINE)
    body += path("M136,160 L160,130 L184,170 L208,120 L232,150", "none", "#8ff0ff", 6)
    # the slot behind the card
    body += rect(-20, 300, w - 20, 420, 30, shade(GREY, -0.3), INK, LINE)
    # the bar's tray and the button's socket (y measured from the bottom)
    bar_y = h - 335
    body += rect(10, bar_y - 34, 252, 68, 30, NAVY, INK, LINE)
    btn_y = h - 264
    body += circle(138, btn_y, 58, shade(GREY, -0.3), INK, LINE)
    for y in range(h - 170, h - 20, 46):
        body += rect(40, y, 180, 22, 11, shade(GREY), INK, 4)
    return w, h, body, ""


def card():
    """The identikit card: a screen on which the hero to copy stands."""
    w, h = CARD_W, CARD_H
    defs = linear_gradient("cardscreen", [(0, "#e9fbff"), (1, "#b9ecff")])
    body = rect(6, 6, w - 12, h - 12, 28, TEAL, INK, LINE)
    body += rect(20, 20, w - 40, h - 40, 18, "url(#cardscreen)", INK, 4)
    for x in range(40, w - 20, 30):
        body += path(f"M{x},22 L{x},{h - 22}", "none", WHITE, 2, 'opacity="0.8"')
    for y in range(40, h - 20, 30):
        body += path(f"M22,{y} L{w - 22},{y}", "none", WHITE, 2, 'opacity="0.8"')
    body += ellipse(w / 2, h * 0.9, w * 0.34, 16, shade(TEAL, 0.4), None)
    for x, y in ((44, 44), (w - 44, 44)):
        body += circle(x, y, 9, GOLD, INK, 3)
    return w, h, body, defs


def _restart_arrow(cx, cy, s, fill=WHITE):
    r = s * 0.3
    a0, a1 = math.radians(-40), math.radians(230)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    d = f"M{f(x0)},{f(y0)} A{f(r)},{f(r)} 0 1,1 {f(x1)},{f(y1)}"
    tip = [(x0 + s * 0.16, y0 - s * 0.02), (x0 - s * 0.1, y0 - s * 0.16), (x0 - s * 0.02, y0 + s * 0.14)]
    return (path(d, "none", INK, s * 0.14 + 2 * LINE) + path(d, "none", fill, s * 0.14)
            + poly(tip, fill, INK, LINE))


def restart_button(pressed=False, size=RESTART):
    colour = shade(ORANGE, -0.25) if pressed else ORANGE
    s = size
    body = round_button(s / 2, s / 2 - 5, s / 2 - 10, colour, LINE)
    body += _restart_arrow(s / 2, s / 2 - 5, s * 0.75)
    return s, s, body, ""


def restart_front():
    s = BUTTON
    return s, s, candy(10, 10, s - 20, s - 20, ORANGE, r=46) + _restart_arrow(s / 2, s / 2 - 8, s * 0.62), ""


def new_challenge():
    w, h = 400, 170
    body = candy(10, 10, w - 20, h - 20, GREEN, r=60)
    body += _restart_arrow(w / 2, h / 2 - 6, 120)
    for x, y, r in ((80, 70, 22), (320, 64, 26), (120, 118, 14), (290, 120, 14)):
        body += star(x, y, r, YELLOW, INK, 4)
    return w, h, body, ""


def progress_bar():
    w, h = 300, 44
    return w, h, rect(4, 4, w - 8, h - 8, 18, "#4a4466", INK, LINE) + rect(14, 12, w - 28, 8, 4, WHITE, None,
                                                                                'opacity="0.25"'), ""


def progress_fill():
    w, h = 300, 44
    clip = f'<clipPath id="pfill"><rect x="10" y="10" width="{w - 20}" height="{h - 20}" rx="12"/></clipPath>'
    stripes = "".join(poly([(x, 10), (x + 18, 10), (x + 6, h - 10), (x - 12, h - 10)], shade(GREEN, 0.25), None)
                      for x in range(0, w + 20, 36))
    body = rect(10, 10, w - 20, h - 20, 12, GREEN, None) + f'<g clip-path="url(#pfill)">{stripes}</g>'
    body += rect(18, 13, w - 36, 6, 3, WHITE, None, 'opacity="0.45"')
    return w, h, body, clip


def trumpet():
    """A golden fanfare trumpet, bell on the left: the game flips it for the
    left side of the screen."""
    w, h = 320, 160
    body = path("M20,20 C70,55 95,65 120,68 L290,68 L290,92 L120,92 C95,95 70,105 20,140 Z",
                GOLD, INK, LINE)
    body += ellipse(20, 80, 14, 60, GOLD_DARK, INK, LINE)
    for x in (160, 200, 240):
        body += rect(x - 8, 44, 16, 26, 5, GOLD_DARK, INK, 4)
        body += circle(x, 40, 9, CREAM, INK, 4)
    body += rect(286, 72, 24, 16, 6, GOLD_DARK, INK, 4)
    body += path("M130,92 C150,130 230,130 250,92", "none", INK, 16)
    body += path("M130,92 C150,130 230,130 250,92", "none", GOLD, 8)
    # a little banner hanging from the trumpet
    body += poly([(140, 96), (250, 96), (240, 128), (195, 118), (150, 128)], RED, INK, 4)
    body += path("M30,40 C60,60 90,66 120,72", "none", WHITE, 6, 'opacity="0.5"')
    return w, h, body, ""


PERFECT = {
    "en": ("Perfect!", "Comfortaa"), "it": ("Perfetto!", "Comfortaa"), "fr": ("Parfait !", "Comfortaa"),
    "de": ("Perfekt!", "Comfortaa"), "es": ("¡Perfecto!", "Comfortaa"), "pt": ("Perfeito!", "Comfortaa"),
    "ru": ("Отлично!", "DejaVu Sans"), "zh": ("完美！", "Noto Sans CJK SC"),
    "ja": ("パーフェクト！", "Noto Sans CJK JP"), "ko": ("완벽해요!", "Noto Sans CJK KR"),
}


def perfect(language):
    """The win banner, its word in one language on a ribbon with stars."""
    word, family = PERFECT[language]
    w, h = 640, 240
    body = poly([(10, 90), (80, 90), (60, 140), (90, 190), (10, 190), (34, 140)], shade(RED), INK, LINE)
    body += poly([(w - 10, 90), (w - 80, 90), (w - 60, 140), (w - 90, 190), (w - 10, 190), (w - 34, 140)],
                 shade(RED), INK, LINE)
    body += path(f"M60,70 Q{w / 2},30 {w - 60},70 L{w - 60},180 Q{w / 2},140 60,180 Z", RED, INK, LINE)
    body += path(f"M80,84 Q{w / 2},48 {w - 80},84", "none", WHITE, 6, 'opacity="0.4"')
    wide_glyphs = family.startswith("Noto Sans CJK")
    size = min(84, 440 / len(word)) if wide_glyphs else (84 if len(word) <= 9 else 70)
    body += text(w / 2, 150, word, size, YELLOW, INK, family=family)
    for x, y, r in ((70, 40, 26), (w - 70, 40, 26), (w / 2, 214, 20)):
        body += star(x, y, r, YELLOW, INK, 4)
    return w, h, body, ""
