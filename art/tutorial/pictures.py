"""The tutorial page: its own pictures (backdrop, shadow under the pictures
of the lab, start and skip buttons, the final badge) and the story its
fifteen pictures of the lab tell, page by page.

Each picture function returns (width, height, body, defs) in pixels.

The pictures of the lab are 512 x 683 (the lab on a 3 : 4 screen at two
thirds of 768 x 1024); the page's script taps and drags at fixed points of
them, so the layout below puts every tab, strip piece and costume place
under those points."""

from toolkit.style import (BLUE, CREAM, GOLD, GREEN, INK, LINE, ORANGE, PINK, PURPLE, RED,
                           SKY, TEAL, WHITE, YELLOW, candy, circle, f, path, poly, rect,
                           round_button, star, star_points)

PAGE_W, PAGE_H = 512, 683

# --- the layout of a picture of the lab (pixels, y down) ------------------------------

TAB_Y, TAB_SIZE = 25, 42          # the category tabs along the top
STRIP_TOP, STRIP_H = 50, 48       # the strip of pieces of the chosen category
STRIP_Y = STRIP_TOP + STRIP_H / 2 + 1
PIECE_STEP = 90                   # distance between two pieces of the strip
COLUMN_X = 93                     # the round buttons on the left
COLUMN_YS = {"head": 313, "body": 393, "colour": 473}
SCROLLED = -30                    # the tab row slides left once the bottoms are chosen

# Tab centres before the row slides; the script taps mouths at 176, hair at
# 230, bottoms at 289 and, after the slide, tops at 313.
TABS = [(14, "noses"), (68, "masks"), (122, "eyes"), (176, "mouths"), (230, "hair"),
        (289, "bottoms"), (343, "tops"), (397, "boots"), (451, "capes"), (505, "gloves"),
        (559, "belts")]

# The costume put on at each drag: category id, piece id, where the script
# picks it up in the strip, where it drops it on the hero.
DRAGS = {
    "eyes": (2, 202, (383, 72), (330, 283)),
    "mouths": (3, 302, (265, 60), (327, 332)),
    "hair": (4, 403, (433, 55), (322, 226)),
    "bottoms": (12, 1203, (285, 63), (325, 536)),
    "tops": (11, 1102, (322, 70), (325, 413)),
}
DEMO_PIECES = {"eyes": "demo_occhi.png", "mouths": "demo_bocca.png", "hair": "demo_capelli.png",
               "bottoms": "demo_pantaloni.png", "tops": "demo_maglia.png"}
# The dragged piece is shown 0.2 W wide on a picture 0.82 W wide: at least
# this many picture pixels, so small pieces keep their size on the face.
DRAG_MIN_WIDTH = round(PAGE_W * 0.2 / 0.82)

MEMBER = 4                        # the father, the first hero of every family
BODY_COLOURS = [(255, 255, 255), (235, 188, 134), (171, 128, 92)]
# Pieces the hero starts with (the rest are put on by the hand).
BASE_PIECES = [(100, 100), (700, 106), (901, 9), (1301, 13)]

# The final picture: the finished hero stands here, this big (hero node scale).
FINAL_CENTRE = (334, PAGE_H - 259)
FINAL_SCALE = 0.56
FLY_SCALE = 2.15                  # the flying hero grows by this much into the final one


def page_states():
    """What each of the fifteen pictures shows: the body colour, the worn
    costume pieces, the open tab (None: the strip is empty), whether the tab
    row has slid, the highlighted button and whether it is the final one."""
    states = []
    worn = []

    def add(colour, tab, slid=False, highlight=None, final=False):
        states.append({"colour": BODY_COLOURS[colour], "worn": list(worn), "tab": tab,
                       "slid": slid, "highlight": highlight, "final": final})

    add(0, None)                               # 0: the lab waiting for the start
    add(0, "eyes", highlight="colour")         # 1: the colour button glows
    add(1, "eyes", highlight="colour")         # 2: a first tap: a new skin colour
    add(2, "eyes")                             # 3: a second tap: another colour
    worn.append("eyes")
    add(2, "eyes")                             # 4: the eyes are on
    add(2, "eyes")                             # 5: (never shown) as 4
    add(2, "mouths")                           # 6
    worn.append("mouths")
    add(2, "mouths")                           # 7
    add(2, "hair")                             # 8
    worn.append("hair")
    add(2, "hair")                             # 9
    add(2, "bottoms", slid=True)               # 10
    worn.append("bottoms")
    add(2, "bottoms", slid=True)               # 11
    add(2, "tops", slid=True)                  # 12
    worn.append("tops")
    add(2, "tops", slid=True)                  # 13
    add(2, None, final=True)                   # 14: the finished hero
    return states


def strip_places(tab):
    """x of each piece in the strip of a tab: the dragged one at its pick-up
    point, the others every PIECE_STEP pixels on both sides."""
    x0 = DRAGS[tab][2][0] if tab in DRAGS else PAGE_W / 2
    first = x0 - PIECE_STEP * int(x0 // PIECE_STEP)
    return [first + i * PIECE_STEP for i in range(int((PAGE_W - first) // PIECE_STEP) + 1)]


# --- pictures drawn for the page -----------------------------------------------------


def backdrop():
    """The page behind the pictures: a sky-blue blueprint with stars."""
    w, h = 720, 1280
    body = rect(0, 0, w, h, 0, SKY, None)
    for x in range(0, w + 1, 60):
        body += rect(x - 1.5, 0, 3, h, 0, WHITE, None, 'opacity="0.35"')
    for y in range(0, h + 1, 60):
        body += rect(0, y - 1.5, w, 3, 0, WHITE, None, 'opacity="0.35"')
    for i, (x, y, r) in enumerate([(70, 90, 26), (640, 160, 20), (90, 1190, 22), (650, 1130, 30),
                                   (360, 60, 16), (40, 640, 18), (690, 650, 18), (360, 1240, 16)]):
        body += star(x, y, r, (YELLOW, WHITE, PINK)[i % 3], INK, 4)
    return w, h, body, ""


def shadow():
    """A soft shadow 1.15 times as wide as a picture of the lab, drawn at the
    picture's own scale (so it peeks out by the same amount on every side)."""
    w = round(PAGE_W * 1.15)
    h = round(PAGE_H + (w - PAGE_W))
    body = ""
    for i in range(8):
        inset = 6 + i * 4
        body += rect(inset, inset + 10, w - 2 * inset, h - 2 * inset, 28, INK, None,
                     'opacity="0.07"')
    return w, h, body, ""


def start_button():
    """The start button: a big yellow play button in a white ring, with stars."""
    w, h = 360, 300
    body = round_button(180, 140, 124, YELLOW)
    body += poly([(140, 78), (140, 202), (240, 140)], WHITE, INK, LINE)
    body += circle(180, 140, 142, "none", WHITE, 8, 'opacity="0.8"')
    for x, y, r in ((52, 52, 16), (318, 46, 14), (40, 236, 12)):
        body += star(x, y, r, (PINK, TEAL, ORANGE)[int(x) % 3], INK, 4)
    return w, h, body, ""


def skip_button():
    """The skip button: two arrows and a bar, fast forward to the end."""
    w, h = 200, 160
    body = candy(8, 8, 184, 144, PURPLE, r=40)
    body += poly([(46, 42), (46, 110), (92, 76)], WHITE, INK, 5)
    body += poly([(92, 42), (92, 110), (138, 76)], WHITE, INK, 5)
    body += rect(142, 42, 16, 68, 5, WHITE, INK, 5)
    return w, h, body, ""


def ok_badge():
    """The badge over the finished hero: a golden rosette with a big tick,
    drawn in the lower part of its picture so that it covers the hero's
    legs, not the face."""
    w, h = 400, 400
    cx, cy = 200, 190
    rays = star_points(cx, cy, 186, 150, n=16)
    body = poly(rays, GOLD, INK, LINE)
    body += circle(cx, cy, 134, YELLOW, INK, LINE)
    body += circle(cx, cy, 108, GREEN, INK, LINE)
    body += path(f"M{cx - 56},{cy + 2} L{cx - 14},{cy + 46} L{cx + 62},{cy - 44}", "none", WHITE, 30)
    body += poly([(120, 300), (90, 396), (136, 372), (170, 398), (178, 316)], RED, INK, 5)
    body += poly([(280, 300), (310, 396), (264, 372), (230, 398), (222, 316)], BLUE, INK, 5)
    for x, y in ((cx - 70, cy - 80), (cx + 84, cy + 58)):
        body += star(x, y, 14, WHITE, None, 0)
    return w, h, f'<g transform="translate(80 150) scale(0.6)">{body}</g>', ""


def glow(cx, cy, radius):
    """A yellow ring that marks the button the hand is about to tap."""
    return (circle(cx, cy, radius + 10, "none", YELLOW, 10, 'opacity="0.85"')
            + circle(cx, cy, radius + 18, "none", WHITE, 4, 'opacity="0.7"'))


def tab_face(cx, cy, size, selected):
    """The disc behind a category icon in the tab row."""
    radius = size / 2 + (5 if selected else 0)
    colour = YELLOW if selected else CREAM
    return circle(cx, cy, radius, colour, INK, 3)


def celebration(w, h):
    """Stars and confetti over the final picture."""
    body = ""
    spots = [(40, 150, 18), (470, 130, 22), (60, 420, 14), (480, 380, 16), (90, 600, 20),
             (440, 610, 14), (250, 60, 18), (160, 250, 12), (400, 250, 12)]
    for i, (x, y, r) in enumerate(spots):
        body += star(x, y, r, (YELLOW, PINK, TEAL, ORANGE)[i % 4], INK, 3)
    for i in range(24):
        x = (37 * i * 7) % w
        y = 30 + (53 * i * 5) % (h - 60)
        body += rect(x, y, 12, 8, 2, (BLUE, PINK, GREEN, YELLOW, PURPLE)[i % 5], INK, 2,
                     f'transform="rotate({(i * 37) % 90 - 45} {f(x + 6)} {f(y + 4)})"')
    return body
