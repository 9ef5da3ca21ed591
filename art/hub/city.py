"""The hub: a tall seaside city whose ten places are the hub's buttons.

The background is 768 x 1600. A button stands at (x, y + 172) from the
picture's top-left corner for the (x, y) of the hub's button table; each
button picture is its building drawn exactly as in the background (same
fragment, same integer offset, so the pixels match) plus a round sign that
the hub fades out. Width-fitted on every portrait screen from 3:4 to 9:18,
the visible band is 1024 to 1536 pixels tall around the centre, and every
building box lies inside the 3:4 band (288..1312)."""

from toolkit import icons
from toolkit.style import (BLUE, CREAM, GOLD, GRASS, GRASS_DARK, GREY, INK, LINE, NAVY, ORANGE,
                           PINK, PURPLE, RED, ROAD, SAND, SEA, SKY, TEAL, WHITE, YELLOW, circle,
                           ellipse, linear_gradient, path, poly, rect, shade, star)

WIDTH, HEIGHT = 768, 1600
TOP_OFFSET = 172          # the button table's y is measured from 172 px below the top
AVENUE = (700, 748)       # the walkers' street, free of buildings at every shape
FIGURE_ORIGIN = (WIDTH / 2, HEIGHT - 172)  # where the hub puts its skeleton figures


class Building:
    def __init__(self, key, x, y, w, h, draw, sign, sign_colour, sign_x=None):
        self.key, self.w, self.h = key, w, h
        self.cx, self.cy = x, y + TOP_OFFSET
        self.left, self.top = self.cx - w // 2, self.cy - h // 2
        self.draw, self.sign, self.sign_colour = draw, sign, sign_colour
        self.sign_x = w / 2 if sign_x is None else sign_x

    def body(self):
        return self.draw(self.w, self.h)

    def sign_body(self):
        """The round sign at the top centre of the picture."""
        cx, cy, r = self.sign_x, 40, 36
        return (circle(cx, cy + 4, r, shade(self.sign_colour), INK, LINE)
                + circle(cx, cy, r, WHITE, INK, LINE)
                + circle(cx, cy, r - 7, "none", self.sign_colour, 6)
                + self.sign(cx, cy, 44))


# --- building drawings (local coordinates, 0..w x 0..h) -----------------------


def _ground_shadow(w, h, width=None):
    width = width or w * 0.9
    return ellipse(w / 2, h - 10, width / 2, 9, INK, None, 'opacity="0.18"')


def _windows(x0, y0, cols, rows, dx, dy, ww, wh, colour=SKY, lit=()):
    out = ""
    for r in range(rows):
        for c in range(cols):
            fill = YELLOW if (c, r) in lit else colour
            out += rect(x0 + c * dx, y0 + r * dy, ww, wh, 5, fill, INK, 4)
    return out


def toy_shop(w, h):
    """Sticker scene 2: the robot toy shop."""
    b = _ground_shadow(w, h)
    b += rect(14, 70, w - 28, h - 82, 10, PINK, INK, LINE)
    b += path(f"M8,78 L{w - 8},78 L{w - 20},56 L20,56 Z", RED, INK, LINE)
    for i in range(5):
        b += rect(20 + i * (w - 40) / 5, 56, (w - 40) / 10, 22, 2, WHITE, None)
    b += path(f"M8,78 L{w - 8},78 L{w - 20},56 L20,56 Z", "none", INK, LINE)
    b += rect(26, 94, 52, 40, 8, SKY, INK, 4) + rect(w - 78, 94, 52, 40, 8, SKY, INK, 4)
    b += icons.robot(52, 118, 34, 3)
    b += rect(w / 2 - 16, h - 54, 32, 42, 8, PURPLE, INK, 4)
    return b


def identikit_lab(w, h):
    """The clone challenge: a lab with a big face screen."""
    b = _ground_shadow(w, h)
    b += rect(12, 64, w - 24, h - 76, 12, "#b9a3f0", INK, LINE)
    b += rect(30, 80, w - 60, 50, 10, NAVY, INK, LINE)
    b += circle(w / 2, 105, 14, "none", "#7ff0e0", 4) + rect(w / 2 - 4, 112, 8, 6, 2, "#7ff0e0", None)
    b += path(f"M{w / 2 - 8},100 l0,0", "none", "#7ff0e0", 4)
    b += _windows(26, 142, 3, 1, (w - 52 - 30) / 2, 0, 30, 26)
    b += rect(w / 2 - 15, h - 46, 30, 34, 7, TEAL, INK, 4)
    b += rect(w - 46, 40, 12, 26, 3, GREY, INK, 4) + circle(w - 40, 36, 8, RED, INK, 4)
    return b


def launch_pad(w, h):
    """The space game: a rocket on its pad beside a red tower."""
    b = _ground_shadow(w, h, w)
    b += rect(10, 78, 22, h - 92, 3, "none", RED, 6)
    for i in range(6):
        y = 86 + i * (h - 110) / 6
        b += path(f"M10,{y} L32,{y + 24}", "none", RED, 4)
    b += rect(8, 76, 26, h - 88, 3, "none", INK, 3)
    b += rect(4, h - 28, w - 8, 18, 6, GREY, INK, LINE)
    b += icons.rocket(w / 2 + 8, 140 + (h - 150) / 2 - 20, h - 120)
    return b


def volcano_park(w, h):
    """Sticker scene 1: the volcano with its cave."""
    b = _ground_shadow(w, h)
    b += poly([(6, h - 12), (62, 56), (w - 62, 56), (w - 6, h - 12)], "#b07a52", INK, LINE)
    b += path(f"M62,56 Q74,86 86,70 Q{w / 2},96 {w - 84},70 Q{w - 74},88 {w - 62},56 Z",
              ORANGE, INK, 5)
    b += path(f"M{w / 2 - 26},{h - 12} Q{w / 2 - 26},{h - 58} {w / 2},{h - 58} "
              f"Q{w / 2 + 26},{h - 58} {w / 2 + 26},{h - 12} Z", "#4a3550", INK, 5)
    for x in (22, w - 26):
        b += rect(x - 3, h - 58, 6, 46, 3, "#a0704a", INK, 3)
        b += path(f"M{x},{h - 58} q-20,-2 -24,12 M{x},{h - 58} q20,-2 24,12 "
                  f"M{x},{h - 58} q-6,-18 -20,-16 M{x},{h - 58} q8,-18 20,-14",
                  "none", GREEN_LEAF, 7)
    return b


GREEN_LEAF = "#3dbe5a"


def hero_lab(w, h):
    """The dress-up laboratory: dome, star emblem, cape banner."""
    b = _ground_shadow(w, h)
    b += path(f"M40,92 Q{w / 2},20 {w - 40},92 Z", SKY, INK, LINE)
    b += path(f"M{w / 2 - 10},44 Q{w / 2 + 20},52 {w / 2 + 30},80", "none", WHITE, 5)
    b += rect(18, 88, w - 36, h - 100, 14, YELLOW, INK, LINE)
    b += rect(18, 88, w - 36, 22, 10, ORANGE, INK, LINE)
    b += circle(w / 2, 138, 26, RED, INK, LINE) + star(w / 2, 139, 18, YELLOW, INK, 4)
    b += _windows(34, 124, 1, 2, 0, 34, 30, 24) + _windows(w - 64, 124, 1, 2, 0, 34, 30, 24)
    b += path(f"M{w / 2 - 24},{h - 12} L{w / 2 - 24},{h - 42} Q{w / 2},{h - 64} "
              f"{w / 2 + 24},{h - 42} L{w / 2 + 24},{h - 12} Z", BLUE, INK, 5)
    b += path(f"M{w - 30},90 L{w - 30},30", "none", INK, 4)
    b += path(f"M{w - 30},32 L{w - 4},40 L{w - 30},50 Z", RED, INK, 4)
    return b


def bank(w, h):
    """The bank: pediment with a coin, four columns."""
    b = _ground_shadow(w, h)
    b += rect(10, h - 34, w - 20, 22, 4, GREY, INK, LINE)
    b += rect(22, 92, w - 44, h - 126, 4, CREAM, INK, LINE)
    for i in range(4):
        x = 32 + i * (w - 64 - 20) / 3
        b += rect(x, 100, 20, h - 140, 4, WHITE, INK, 4)
    b += poly([(10, 94), (w / 2, 44), (w - 10, 94)], "#e8d9b8", INK, LINE)
    b += icons.coin(w / 2, 76, 30, 4)
    b += rect(w / 2 - 14, h - 64, 28, 30, 6, GOLD, INK, 4)
    return b


PLINTH_X = 150   # the statue's plinth, from the piazza picture's left edge


def gallery_square(w, h):
    """The piazza: the heroes' gallery facade, its square, and at the front
    right the plinth the hero statue stands on (clear of the sign)."""
    b = ellipse(w / 2, h - 30, w / 2 - 6, 24, "#ead9f5", INK, LINE)
    b += rect(20, 56, w - 40, 62, 10, "#ffb3c9", INK, LINE)
    b += path(f"M14,60 L{w / 2},26 L{w - 14},60 Z", PURPLE, INK, LINE)
    for i in range(4):
        x = 32 + i * (w - 64 - 28) / 3
        b += rect(x, 70, 28, 34, 3, GOLD, INK, 4) + rect(x + 6, 76, 16, 22, 2, SKY, None)
    b += rect(w / 2 - 40, h - 62, 30, 34, 8, PURPLE, INK, 5)
    b += rect(PLINTH_X - 26, h - 52, 52, 28, 6, GREY, INK, LINE)
    b += rect(PLINTH_X - 32, h - 30, 64, 14, 5, shade(GREY), INK, LINE)
    return b


def apartment(w, h):
    """The burning-building game: a tall block with a fire ladder."""
    b = _ground_shadow(w, h)
    b += rect(24, 70, w - 48, h - 82, 8, "#ff9aa2", INK, LINE)
    b += rect(18, 62, w - 36, 16, 6, RED, INK, LINE)
    b += _windows(38, 92, 3, 4, (w - 76 - 22) / 2, 30, 22, 20, lit={(2, 0), (0, 2)})
    b += rect(w / 2 - 14, h - 46, 28, 34, 6, BLUE, INK, 4)
    b += icons.flame(w - 40, 50, 34, 4)
    b += path("M6,{0} L40,{1} M18,{0} L52,{1}".format(h - 14, 100), "none", GREY, 6)
    for i in range(5):
        y = h - 30 - i * 24
        b += path(f"M{8 + (h - 14 - y) * 34 / (h - 114)},{y} l12,0", "none", INK, 4)
    return b


def pirate_pier(w, h):
    """Sticker scene 3: the pirate ship at its pier."""
    b = rect(0, h - 46, w, 36, 10, SEA, INK, LINE)
    b += path(f"M20,{h - 60} L{w - 20},{h - 60} L{w - 40},{h - 22} L40,{h - 22} Z",
              "#a0603a", INK, LINE)
    b += rect(w / 2 - 4, 40, 8, h - 100, 3, "#7a4a2a", INK, 4)
    b += path(f"M{w / 2 + 6},50 Q{w / 2 + 60},78 {w / 2 + 6},{h - 68} Z", CREAM, INK, 5)
    b += path(f"M{w / 2 - 6},60 Q{w / 2 - 50},84 {w / 2 - 6},{h - 70} Z", CREAM, INK, 5)
    b += path(f"M{w / 2 + 4},40 L{w / 2 + 34},48 L{w / 2 + 4},56 Z", INK, INK, 3)
    b += circle(w / 2 + 16, 48, 3, WHITE, None)
    for x in (50, 80, w - 80, w - 50):
        b += circle(x, h - 44, 6, YELLOW, INK, 3)
    return b


def police_station(w, h):
    """The prison game: a little fort with barred windows."""
    b = _ground_shadow(w, h)
    b += rect(16, 56, w - 32, h - 68, 8, "#a9b4c8", INK, LINE)
    for x in (12, w / 2 - 20, w - 52):
        b += rect(x, 40, 40, 26, 4, "#a9b4c8", INK, LINE)
    for x in (34, w - 70):
        b += rect(x, 82, 36, 34, 5, NAVY, INK, 4)
        for i in range(3):
            b += path(f"M{x + 9 + i * 9},82 l0,34", "none", GREY, 4)
    b += path(f"M{w / 2 - 24},{h - 12} L{w / 2 - 24},{h - 42} Q{w / 2},{h - 62} "
              f"{w / 2 + 24},{h - 42} L{w / 2 + 24},{h - 12} Z", "#7a4a2a", INK, 5)
    b += star(w / 2, 100, 16, GOLD, INK, 4)
    return b


BUILDINGS = [
    # key (picture MainPage2_Btn_<key>.png), table x, table y, width, height
    Building("Hero", 302, 664, 200, 190, hero_lab, icons.mask, RED),
    Building("Piazza", 426, 818, 190, 150, gallery_square, icons.picture_frame, PURPLE, 62),
    Building("Spazio", 375, 433, 120, 230, launch_pad, icons.rocket, BLUE),
    Building("Banca", 586, 657, 190, 170, bank, icons.coin, GOLD),
    Building("Clone", 512, 365, 160, 160, identikit_lab, icons.magnifier, TEAL),
    Building("Fiamme", 617, 934, 150, 240, apartment, icons.flame, ORANGE),
    Building("Martello", 321, 1060, 180, 140, police_station, icons.hammer, NAVY),
    Building("Stickers1", 95, 425, 170, 150, volcano_park, icons.volcano, ORANGE),
    Building("Stickers2", 227, 345, 150, 150, toy_shop, icons.robot, PINK),
    Building("Stickers3", 120, 945, 180, 150, pirate_pier, icons.ship, SEA),
]


_PIAZZA = next(b for b in BUILDINGS if b.key == "Piazza")
STATUE_FEET = (_PIAZZA.left + PLINTH_X, _PIAZZA.top + _PIAZZA.h - 52)  # on the plinth's top


# --- the city around the buildings ------------------------------------------


def _tree(x, y, s=1.0):
    return (rect(x - 4 * s, y - 6 * s, 8 * s, 20 * s, 3, "#a0704a", INK, 4)
            + circle(x, y - 16 * s, 18 * s, GRASS_DARK, INK, 5))


def _cloud(x, y, s):
    return path(f"M{x},{y} q{-30 * s},0 {-26 * s},{-22 * s} q{6 * s},{-26 * s} {34 * s},{-18 * s} "
                f"q{16 * s},{-28 * s} {50 * s},{-10 * s} q{34 * s},{-4 * s} {30 * s},{28 * s} "
                f"q{8 * s},{22 * s} {-20 * s},{22 * s} Z", WHITE, INK, 5)


def _air_balloon(x, y):
    return (path(f"M{x - 14},{y + 46} L{x - 10},{y + 66} M{x + 14},{y + 46} L{x + 10},{y + 66}",
                 "none", INK, 3)
            + rect(x - 12, y + 62, 24, 18, 4, "#a0704a", INK, 4)
            + path(f"M{x},{y + 50} Q{x - 46},{y + 10} {x - 40},{y - 24} Q{x - 30},{y - 60} {x},{y - 60} "
                   f"Q{x + 30},{y - 60} {x + 40},{y - 24} Q{x + 46},{y + 10} {x},{y + 50} Z",
                   RED, INK, 5)
            + path(f"M{x},{y + 50} Q{x - 16},{y} {x},{y - 60} Q{x + 16},{y} {x},{y + 50} Z",
                   YELLOW, INK, 4))


def _lighthouse(x, base):
    return (poly([(x - 22, base), (x - 14, base - 110), (x + 14, base - 110), (x + 22, base)],
                 WHITE, INK, LINE)
            + poly([(x - 19, base - 30), (x - 17, base - 56), (x + 17, base - 56), (x + 19, base - 30)],
                   RED, None)
            + poly([(x - 15.5, base - 80), (x - 14.5, base - 100), (x + 14.5, base - 100),
                    (x + 15.5, base - 80)], RED, None)
            + poly([(x - 22, base), (x - 14, base - 110), (x + 14, base - 110), (x + 22, base)],
                   "none", INK, LINE)
            + rect(x - 12, base - 132, 24, 24, 6, YELLOW, INK, 5)
            + path(f"M{x - 18},{base - 132} Q{x},{base - 152} {x + 18},{base - 132} Z", RED, INK, 5))


def _sky():
    defs = linear_gradient("sky", [(0, "#7fd3ff"), (0.28, SKY), (1, "#e4f7ff")])
    b = rect(0, 0, WIDTH, 560, 0, "url(#sky)", None)
    b += circle(650, 150, 58, YELLOW, INK, LINE) + circle(650, 150, 40, "#ffe27a", None)
    for x, y, s in ((120, 150, 1.2), (380, 90, 0.9), (560, 300, 0.8), (110, 380, 0.7)):
        b += _cloud(x, y, s)
    b += _air_balloon(150, 262)
    for x, y in ((250, 240), (280, 226), (300, 250)):
        b += path(f"M{x - 10},{y} q5,-7 10,0 q5,-7 10,0", "none", INK, 4)
    # far hills and the old town's skyline behind the first row
    b += path("M0,470 Q120,390 240,450 Q360,380 480,440 Q620,370 768,430 L768,520 L0,520 Z",
              "#a7e08a", INK, 5)
    for x, w, h, colour in ((30, 60, 70, "#d7c8f3"), (100, 44, 110, "#c8e0f7"),
                            (330, 56, 90, "#f7d6e0"), (620, 50, 100, "#d7c8f3"),
                            (690, 64, 70, "#c8e0f7")):
        b += rect(x, 470 - h, w, h + 40, 6, colour, INK, 4)
        for r in range(h // 28):
            b += rect(x + 10, 482 - h + r * 28, w - 20, 10, 3, WHITE, None, 'opacity="0.7"')
    return b, defs


def _ground():
    b = rect(0, 500, WIDTH, HEIGHT - 500, 0, GRASS, None)
    # streets: the avenue, the boulevard to the piazza, the lower street and lanes
    road = ROAD
    b += rect(-10, AVENUE[0], WIDTH + 20, AVENUE[1] - AVENUE[0], 0, road, INK, LINE)
    for x in range(10, WIDTH, 60):
        b += rect(x, (AVENUE[0] + AVENUE[1]) / 2 - 3, 30, 6, 3, WHITE, None)
    b += rect(404, AVENUE[1] - 4, 52, 190, 0, road, INK, LINE)
    b += rect(212, 1080, 330, 40, 0, road, INK, LINE)
    b += rect(-10, 948, 224, 36, 0, road, INK, LINE)
    b += rect(440, 1110, 44, 240, 0, road, INK, LINE)
    # pavement under the first row
    b += rect(-10, AVENUE[0] - 16, WIDTH + 20, 16, 0, "#e6e1ef", INK, 4)
    # harbour basin on the left and the seafront at the bottom
    b += path("M0,1010 L236,1010 Q250,1010 250,1040 L250,1330 L0,1330 Z", SEA, INK, LINE)
    b += path("M0,1320 Q200,1300 384,1326 Q560,1350 768,1318 L768,1600 L0,1600 Z", SAND, INK, LINE)
    b += path("M0,1420 Q200,1396 384,1420 Q560,1444 768,1414 L768,1600 L0,1600 Z", SEA, INK, LINE)
    for x in range(40, WIDTH, 120):
        b += path(f"M{x},{1470 + (x % 3) * 30} q15,-12 30,0 q15,12 30,0", "none", WHITE, 5)
    b += _lighthouse(712, 1404)
    b += path("M560,1376 l40,-8 l-4,26 Z", RED, INK, 4)
    b += ellipse(600, 1396, 40, 8, INK, None, 'opacity="0.15"')
    b += rect(620, 1346, 50, 30, 12, ORANGE, INK, 4)
    for x, y in ((260, 1500), (560, 1530)):
        b += (path(f"M{x - 40},{y} L{x + 40},{y} L{x + 28},{y + 20} L{x - 28},{y + 20} Z", WHITE, INK, 5)
              + poly([(x, y - 54), (x, y - 4), (x + 34, y - 4)], YELLOW, INK, 5))
    b += ellipse(150, 1380, 60, 12, INK, None, 'opacity="0.12"')
    b += path("M110,1380 Q150,1330 190,1380 Z", PINK, INK, 5) + rect(148, 1360, 4, 30, 2, INK, None)
    # gardens and trees in the gaps between places
    for x, y, s in ((22, 900, 1.0), (70, 870, 0.9), (190, 690, 0.9), (470, 690, 0.8),
                    (720, 690, 1.0), (730, 960, 0.9), (520, 1160, 1.0), (745, 1180, 1.0),
                    (540, 1300, 0.9), (60, 830, 1.1), (210, 960, 0.8), (590, 960, 0.8), (700, 560, 0.9), (420, 1300, 0.8),
                    (30, 700, 0.8)):
        b += _tree(x, y, s)
    b += _fountain(140, 850) + _fountain(640, 1290)
    for x, y in ((100, 780), (690, 1000), (540, 1220), (180, 880)):
        for k in range(3):
            b += circle(x + k * 14, y, 6, (RED, YELLOW, PINK)[k], INK, 3)
    return b


def _plot(building):
    """The paved lot a building stands on, a little wider than its foot."""
    if building.key == "Stickers3":
        return ""
    return rect(building.left - 8, building.top + building.h - 40, building.w + 16, 50, 18,
                "#efe9f5", INK, 4)


def _fountain(x, y):
    return (ellipse(x, y, 46, 16, SKY, INK, LINE) + rect(x - 6, y - 40, 12, 36, 4, GREY, INK, 4)
            + path(f"M{x},{y - 40} q-26,-10 -30,24 M{x},{y - 40} q26,-10 30,24", "none", SKY_DEEP, 6)
            + circle(x, y - 44, 8, SKY, INK, 4))


SKY_DEEP = "#6cc8f5"


def background():
    """The whole city as an SVG body and its defs."""
    sky, defs = _sky()
    body = sky + _ground()
    for building in BUILDINGS:
        body += _plot(building)
    for building in BUILDINGS:
        body += f'<g transform="translate({building.left} {building.top})">{building.body()}</g>'
    return body, defs


def button(building):
    return building.w, building.h, building.body() + building.sign_body()

