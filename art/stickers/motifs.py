"""The stickers: friendly animals, toys and space things in the family's
style (flat fills, bold ink outlines, big eyes), each drawn in a 256 x 256
box centred on (128, 128). A sticker's file name says what it shows and in
which colour: "stk_<motif>_<colour>.png" (see art/catalogue/stickers.xml).

sticker() lays a white rim under the drawing, the look of a peel-off
sticker; silhouette() is that rim alone, all white, for the place marks the
game tints black."""

from toolkit.style import (BLUE, GOLD, GREEN, GREY, INK, NAVY, ORANGE, PINK, PURPLE, RED, TEAL,
                           WHITE, YELLOW, circle, ellipse, f, path, poly, rect, shade, star_points)

SIZE = 256
RIM = 22  # width of the white sticker rim, in box pixels

COLOURS = {"red": RED, "blue": BLUE, "green": GREEN, "yellow": YELLOW, "gold": GOLD,
           "orange": ORANGE, "pink": PINK, "purple": PURPLE, "teal": TEAL, "silver": GREY,
           "brown": "#b07a4f", "white": WHITE}
BROWN = "#b07a4f"


def _eye(cx, cy, r):
    return (ellipse(cx, cy, r, r * 1.2, WHITE, INK, 4)
            + ellipse(cx + r * 0.1, cy + r * 0.15, r * 0.55, r * 0.7, INK, None)
            + circle(cx + r * 0.3, cy - r * 0.2, r * 0.22, WHITE, None))


def _smile(cx, cy, w):
    return path(f"M{f(cx - w)},{f(cy)} Q{f(cx)},{f(cy + w * 0.9)} {f(cx + w)},{f(cy)}",
                "none", INK, 5)


def _cheeks(cx, cy, dx, r=9):
    return "".join(ellipse(cx + s * dx, cy, r * 1.3, r, "#f7a9a0", None, 'opacity="0.55"')
                   for s in (-1, 1))


def dog(c):
    body = ellipse(128, 190, 62, 44, c)
    body += ellipse(92, 228, 16, 12, c) + ellipse(164, 228, 16, 12, c)
    body += path("M186,180 Q226,150 214,120", "none", INK, 12) + path(
        "M186,180 Q226,150 214,120", "none", c, 5)
    body += ellipse(74, 86, 22, 40, shade(c), extra='transform="rotate(20 74 86)"')
    body += ellipse(182, 86, 22, 40, shade(c), extra='transform="rotate(-20 182 86)"')
    body += circle(128, 102, 58, c)
    body += ellipse(128, 128, 30, 22, WHITE)
    body += ellipse(128, 116, 12, 9, INK, None)
    body += _eye(104, 90, 11) + _eye(152, 90, 11) + _smile(128, 134, 12) + _cheeks(128, 124, 40)
    return body


def cat(c):
    body = ellipse(128, 192, 56, 44, c)
    body += path("M176,200 Q232,196 220,140", "none", INK, 14) + path(
        "M176,200 Q232,196 220,140", "none", c, 7)
    body += poly([(78, 86), (84, 34), (118, 66)], c) + poly([(178, 86), (172, 34), (138, 66)], c)
    body += poly([(88, 74), (90, 50), (106, 66)], PINK, None)
    body += poly([(168, 74), (166, 50), (150, 66)], PINK, None)
    body += circle(128, 106, 54, c)
    for s in (-1, 1):
        body += path(f"M{f(128 + s * 24)},{f(124)} L{f(128 + s * 64)},{f(116)}", "none", INK, 3)
        body += path(f"M{f(128 + s * 24)},{f(130)} L{f(128 + s * 62)},{f(136)}", "none", INK, 3)
    body += poly([(120, 116), (136, 116), (128, 126)], PINK, INK, 3)
    body += _eye(106, 98, 10) + _eye(150, 98, 10) + _smile(128, 132, 9) + _cheeks(128, 126, 36)
    return body


def duck(c):
    body = path("M46,170 Q40,236 128,236 Q214,236 210,172 Q206,136 162,142 L110,150 "
                "Q60,140 46,170 Z", c)
    body += path("M96,180 Q128,210 164,178", "none", INK, 5)
    body += circle(150, 100, 48, c)
    body += path("M186,104 Q236,98 232,118 Q222,134 186,124 Z", ORANGE)
    body += _eye(156, 88, 10) + _cheeks(150, 118, 26, 7)
    return body


def butterfly(c):
    body = ""
    for s in (-1, 1):
        body += ellipse(128 + s * 56, 92, 50, 56, c,
                        extra=f'transform="rotate({-s * 20} {128 + s * 56} 92)"')
        body += ellipse(128 + s * 48, 176, 38, 42, shade(c, 0.3),
                        extra=f'transform="rotate({s * 20} {128 + s * 48} 176)"')
        body += circle(128 + s * 58, 88, 14, WHITE, INK, 4)
    body += ellipse(128, 134, 14, 70, NAVY)
    body += path("M122,68 Q104,30 92,28 M134,68 Q152,30 164,28", "none", INK, 5)
    body += circle(92, 28, 6, INK, None) + circle(164, 28, 6, INK, None)
    body += circle(122, 84, 4, WHITE, None) + circle(134, 84, 4, WHITE, None)
    return body


def flower(c):
    body = path("M128,150 Q122,200 128,244", "none", INK, 14) + path(
        "M128,150 Q122,200 128,244", "none", GREEN, 7)
    body += ellipse(96, 206, 28, 13, GREEN, extra='transform="rotate(30 96 206)"')
    body += ellipse(160, 196, 28, 13, GREEN, extra='transform="rotate(-30 160 196)"')
    for i in range(6):
        body += ellipse(128, 56, 24, 38, c, extra=f'transform="rotate({i * 60} 128 100)"')
    body += circle(128, 100, 32, YELLOW)
    body += _eye(116, 96, 6) + _eye(140, 96, 6) + _smile(128, 110, 8)
    return body


def balloon(c):
    body = path("M128,196 Q112,222 132,240 Q146,252 128,256", "none", INK, 4)
    body += poly([(120, 200), (136, 200), (128, 186)], shade(c))
    body += ellipse(128, 102, 70, 86, c)
    body += ellipse(100, 66, 16, 26, WHITE, None, 'opacity="0.45" transform="rotate(30 100 66)"')
    body += _eye(110, 100, 9) + _eye(146, 100, 9) + _smile(128, 126, 12)
    return body


def kite(c):
    body = path("M128,228 Q96,244 118,252 Q140,256 110,256", "none", INK, 4)
    for dx in (-14, 12):
        body += poly([(128 + dx, 236), (140 + dx, 228), (132 + dx, 246)], RED, INK, 3)
    body += poly([(128, 14), (214, 104), (128, 228), (42, 104)], c)
    body += poly([(128, 14), (214, 104), (128, 104)], shade(c, 0.35), None)
    body += poly([(128, 104), (42, 104), (128, 228)], shade(c), None)
    body += poly([(128, 14), (214, 104), (128, 228), (42, 104)], "none")
    body += path("M128,14 L128,228 M42,104 L214,104", "none", INK, 4)
    body += _eye(106, 84, 8) + _eye(150, 84, 8) + _smile(128, 128, 12)
    return body


def ball(c):
    body = circle(128, 128, 96, WHITE)
    body += path("M42,96 Q128,140 214,96 L220,128 Q128,176 36,128 Z", c, INK, 4)
    body += circle(128, 128, 96, "none")
    body += ellipse(92, 70, 26, 14, WHITE, None, 'opacity="0.6" transform="rotate(-30 92 70)"')
    return body


def fish(c):
    body = poly([(58, 128), (14, 86), (22, 128), (14, 172)], shade(c))
    body += path("M100,72 Q128,40 160,66 L150,84 Z", shade(c))
    body += ellipse(134, 130, 90, 62, c)
    for x in (112, 140):
        body += path(f"M{x},84 Q{x + 20},130 {x},176", "none", shade(c), 6)
    body += _eye(180, 116, 13) + _smile(196, 148, 10)
    body += circle(230, 70, 9, WHITE, INK, 3) + circle(240, 40, 6, WHITE, INK, 3)
    return body


def crab(c):
    body = ""
    for s in (-1, 1):
        for k in range(3):
            body += path(f"M{f(128 + s * 50)},{f(170 + k * 12)} L{f(128 + s * (92 + k * 6))},"
                         f"{f(200 + k * 16)}", "none", INK, 12)
            body += path(f"M{f(128 + s * 50)},{f(170 + k * 12)} L{f(128 + s * (92 + k * 6))},"
                         f"{f(200 + k * 16)}", "none", c, 5)
        body += path(f"M{f(128 + s * 60)},{f(140)} L{f(128 + s * 86)},{f(96)}", "none", INK, 14)
        body += path(f"M{f(128 + s * 60)},{f(140)} L{f(128 + s * 86)},{f(96)}", "none", c, 7)
        body += path(f"M{f(128 + s * 86)},{f(104)} Q{f(128 + s * 128)},{f(80)} {f(128 + s * 100)},"
                     f"{f(42)} L{f(128 + s * 88)},{f(70)} L{f(128 + s * 70)},{f(60)} Z", c)
        body += path(f"M{f(128 + s * 20)},{f(120)} L{f(128 + s * 26)},{f(84)}", "none", INK, 5)
        body += _eye(128 + s * 26, 76, 11)
    body += ellipse(128, 160, 72, 46, c)
    body += _smile(128, 166, 16) + _cheeks(128, 156, 40)
    return body


def octopus(c):
    body = ""
    for i in range(5):
        x = 52 + i * 38
        body += path(f"M{x},150 Q{x - 12},200 {x + 6},236 Q{x + 20},246 {x + 16},226 "
                     f"Q{x + 10},196 {x + 22},150 Z", c)
    body += path("M38,150 Q34,28 128,24 Q222,28 218,150 Q128,176 38,150 Z", c)
    body += ellipse(96, 60, 18, 10, WHITE, None, 'opacity="0.45" transform="rotate(-25 96 60)"')
    body += _eye(100, 104, 14) + _eye(156, 104, 14) + _smile(128, 136, 14) + _cheeks(128, 130, 52)
    return body


def starfish(c):
    body = poly(star_points(128, 136, 118, 54), c)
    body += poly(star_points(128, 136, 70, 34), shade(c, 0.3), None)
    body += _eye(110, 124, 10) + _eye(146, 124, 10) + _smile(128, 152, 14)
    return body


def boat(c):
    body = path("M128,20 L128,176", "none", INK, 8)
    body += poly([(134, 28), (214, 150), (134, 150)], WHITE)
    body += poly([(122, 52), (60, 150), (122, 150)], YELLOW)
    body += path("M24,170 L232,170 Q214,236 180,236 L76,236 Q42,236 24,170 Z", c)
    body += circle(92, 200, 11, WHITE, INK, 4) + circle(128, 200, 11, WHITE, INK, 4)
    body += circle(164, 200, 11, WHITE, INK, 4)
    return body


def turtle(c):
    body = ""
    for x, y in ((70, 200), (186, 200), (76, 120), (180, 120)):
        body += ellipse(x, y, 24, 18, GREEN)
    body += circle(216, 150, 30, GREEN) + _eye(224, 140, 8) + _smile(226, 162, 8)
    body += path("M40,176 Q48,60 128,60 Q208,60 214,176 Z", c)
    body += poly([(128, 82), (160, 104), (150, 146), (106, 146), (96, 104)], shade(c, 0.3))
    body += path("M40,176 L214,176", "none", INK, 6)
    return body


def rocket(c):
    body = path("M104,198 Q128,258 152,198 Z", ORANGE) + path("M116,200 Q128,236 140,200 Z",
                                                               YELLOW, None)
    for s in (-1, 1):
        body += path(f"M{f(128 + s * 34)},{f(140)} L{f(128 + s * 70)},{f(200)} "
                     f"L{f(128 + s * 34)},{f(190)} Z", shade(c))
    body += path("M128,14 Q180,70 164,196 L92,196 Q76,70 128,14 Z", WHITE)
    body += path("M128,14 Q158,46 164,78 L92,78 Q98,46 128,14 Z", c)
    body += circle(128, 124, 24, "#aee6ff", INK, 6)
    body += circle(120, 116, 7, WHITE, None)
    body += rect(92, 180, 72, 16, 6, c)
    return body


def planet(c):
    body = ellipse(128, 128, 116, 30, "none", INK, 14,
                   'transform="rotate(-18 128 128)"')
    body += ellipse(128, 128, 116, 30, "none", YELLOW, 7, 'transform="rotate(-18 128 128)"')
    body += circle(128, 128, 74, c)
    body += circle(100, 104, 12, shade(c), None) + circle(156, 160, 16, shade(c), None)
    body += _eye(108, 130, 10) + _eye(148, 130, 10) + _smile(128, 156, 10)
    body += path("M14,150 Q128,210 242,106", "none", INK, 14,
                 'stroke-dasharray="0 0" clip-path="none"')
    body += path("M14,150 Q128,210 242,106", "none", YELLOW, 7)
    return body


def alien(c):
    body = path("M128,40 L106,10 M128,40 L150,10", "none", INK, 6)
    body += circle(106, 10, 9, YELLOW, INK, 4) + circle(150, 10, 9, YELLOW, INK, 4)
    body += path("M70,240 Q64,170 128,160 Q192,170 186,240 Z", c)
    body += ellipse(128, 102, 76, 66, c)
    body += _eye(128, 96, 22) + _smile(128, 136, 16) + _cheeks(128, 128, 46)
    body += ellipse(56, 200, 14, 22, c) + ellipse(200, 200, 14, 22, c)
    return body


def ufo(c):
    body = ""
    for x in (76, 128, 180):
        body += poly([(x - 12, 176), (x + 12, 176), (x + 26, 240), (x - 26, 240)], YELLOW, None,
                     extra='opacity="0.55"')
    body += ellipse(128, 106, 52, 50, "#aee6ff")
    body += circle(128, 106, 26, GREEN) + _eye(118, 100, 7) + _eye(140, 100, 7)
    body += ellipse(128, 148, 116, 36, c)
    body += ellipse(128, 136, 78, 14, shade(c, 0.35), None)
    for x in (56, 92, 128, 164, 200):
        body += circle(x, 156, 8, YELLOW, INK, 3)
    return body


def star(c):
    body = poly(star_points(128, 136, 118, 58), c)
    body += poly([(60, 32), (70, 52), (90, 56), (70, 62), (60, 84), (52, 62), (32, 56),
                  (52, 50)], WHITE, INK, 3)
    body += _eye(108, 124, 11) + _eye(148, 124, 11) + _smile(128, 154, 16) + _cheeks(128, 146, 40)
    return body


def moon(c):
    body = path("M168,26 Q64,44 70,140 Q80,226 184,232 Q92,252 52,188 Q10,96 84,40 "
                "Q122,14 168,26 Z", c)
    body += _eye(70, 120, 9) + _smile(80, 160, 10)
    body += poly(star_points(190, 110, 30, 14), WHITE, INK, 4)
    return body


MOTIFS = {"dog": dog, "cat": cat, "duck": duck, "butterfly": butterfly, "flower": flower,
          "balloon": balloon, "kite": kite, "ball": ball, "fish": fish, "crab": crab,
          "octopus": octopus, "starfish": starfish, "boat": boat, "turtle": turtle,
          "rocket": rocket, "planet": planet, "alien": alien, "ufo": ufo, "star": star,
          "moon": moon}


def parse_name(file_name):
    """(motif, colour) of a sticker file "stk_<motif>_<colour>.png"; ValueError otherwise."""
    stem = file_name.removesuffix(".png")
    parts = stem.split("_")
    if len(parts) != 3 or parts[0] != "stk" or parts[1] not in MOTIFS or parts[2] not in COLOURS:
        raise ValueError(f"not a sticker picture name: {file_name}")
    return parts[1], parts[2]


_RIM_STYLE = ("<style>.rim *{fill:#ffffff !important;stroke:#ffffff !important;"
              f"stroke-width:{RIM * 2}px !important;opacity:1 !important}}</style>")


def _drawing(file_name):
    motif, colour = parse_name(file_name)
    return MOTIFS[motif](COLOURS[colour])


def sticker(file_name):
    """SVG markup of a sticker (rim and drawing) in the 256 box, inset by the rim."""
    body = _drawing(file_name)
    inner = (f'<g transform="translate({RIM} {RIM}) scale({f((SIZE - 2 * RIM) / SIZE)})">'
             f'<g class="rim">{body}</g>{body}</g>')
    return _RIM_STYLE + inner


def silhouette(file_name):
    """SVG markup of the sticker's outline, all white, in the same box."""
    body = _drawing(file_name)
    return _RIM_STYLE + (f'<g transform="translate({RIM} {RIM}) '
                         f'scale({f((SIZE - 2 * RIM) / SIZE)})"><g class="rim">{body}</g></g>')
