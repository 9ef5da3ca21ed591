"""The toolkit's pictures: the curtain between pages, the dimming veil, the
message box and its buttons, the family-choice popups, the hint hand and
thought balloons, the next arrow and the confetti.

Each picture function returns (width, height, body, defs) in pixels."""

from toolkit import icons, portraits
from toolkit.style import (BLUE, CREAM, GOLD, GOLD_DARK, GREEN, INK, LINE, ORANGE, PINK,
                           PURPLE, RED, RED_DARK, SKY, TEAL, WHITE, YELLOW, candy, circle,
                           ellipse, f, gloss, path, poly, rect, round_button, shade, star,
                           text)

TITLE = "Cape Crew"

# --- the curtain -------------------------------------------------------------


def _fringe(y, width, colour=GOLD, pointing=1):
    """A row of round tassels hanging below (pointing 1) or above (-1) y."""
    out = rect(0, y - 9 if pointing > 0 else y - 9, width, 18, 0, colour, INK, LINE)
    step = 24
    for i in range(width // step + 1):
        cx = i * step + 12
        out += ellipse(cx, y + pointing * 22, 9, 13, colour, INK, 4)
    return out


def curtain():
    w, h = 480, 716
    body = rect(-10, -10, w + 20, h + 20, 0, RED, None)
    # folds: darker valleys and light ridges, straight down, gently pinched
    for i in range(9):
        x = 26 + i * 54
        body += path(f"M{x - 12},0 Q{x - 20},{h / 2} {x - 12},{h} L{x + 12},{h} "
                     f"Q{x + 4},{h / 2} {x + 12},0 Z", RED_DARK, None)
        body += path(f"M{x + 20},0 Q{x + 14},{h / 2} {x + 20},{h} L{x + 28},{h} "
                     f"Q{x + 22},{h / 2} {x + 28},0 Z", shade(RED, 0.25), None,
                     extra='opacity="0.6"')
    # the valance across the top with its scalloped hem
    scallop = "M0,0 L480,0 L480,70 "
    for i in range(6, 0, -1):
        x0 = i * 80
        scallop += f"Q{x0 - 40},{118} {x0 - 80},70 "
    scallop += "Z"
    body += path(scallop, RED_DARK, INK, LINE)
    for i in range(6):
        body += circle(i * 80 + 40, 96, 9, GOLD, INK, 4)
    body += rect(-10, -10, w + 20, 40, 0, GOLD, INK, LINE)
    body += rect(-10, 30, w + 20, 10, 0, GOLD_DARK, None)
    # the hem at the bottom, which leads the curtain when it rises
    body += _fringe(h - 34, w, GOLD, 1)
    # the title plate in the middle
    cy = h * 0.47
    body += poly([(40, cy - 40), (8, cy - 10), (40, cy + 22), (40, cy - 40)],
                 GOLD_DARK, INK, LINE)
    body += poly([(440, cy - 40), (472, cy - 10), (440, cy + 22), (440, cy - 40)],
                 GOLD_DARK, INK, LINE)
    body += rect(34, cy - 62, 412, 104, 30, GOLD, INK, LINE)
    body += gloss(54, cy - 54, 372, 24, 12)
    body += text(w / 2, cy + 12, TITLE, 62, RED, INK, 14)
    body += star(w / 2, cy - 118, 40, YELLOW)
    body += star(w / 2 - 78, cy - 96, 22, YELLOW)
    body += star(w / 2 + 78, cy - 96, 22, YELLOW)
    body += icons.mask(w / 2, cy + 110, 120, BLUE)
    return w, h, body, ""


# --- veil, message box and its buttons --------------------------------------


def veil():
    return 64, 64, rect(0, 0, 64, 64, 0, "#1d1830", None, extra='opacity="0.5"'), ""


def message_box():
    """A nine-slice box: corners live in the outer thirds, the middle third of
    each side is flat so it stretches cleanly."""
    w, h = 600, 300
    body = (rect(8, 12, w - 16, h - 20, 56, shade(PURPLE, -0.3), INK, LINE)
            + rect(8, 8, w - 16, h - 24, 56, PURPLE, INK, LINE)
            + rect(28, 26, w - 56, h - 58, 40, "none", WHITE, 4, 'opacity="0.55"')
            + gloss(60, 18, w - 120, 30, 15))
    return w, h, body, ""


def _action_button(colour, icon):
    w, h = 170, 130
    return w, h, candy(6, 6, w - 12, h - 12, colour, r=40) + icon(w / 2, h / 2 - 6, 78), ""


def button_ok():
    return _action_button(GREEN, icons.check)


def button_cancel():
    return _action_button(RED, icons.cross)


def close_button():
    w = h = 110
    return w, h, round_button(55, 50, 46, RED) + icons.cross(55, 50, 52), ""


# --- the family-choice popups -------------------------------------------------

POPUP_W, POPUP_H = 720, 780


def _popup(colour, badge, centre):
    w, h = POPUP_W, POPUP_H
    body = (rect(10, 16, w - 20, h - 22, 70, shade(colour), INK, LINE)
            + rect(10, 10, w - 20, h - 28, 70, colour, INK, LINE)
            + rect(36, 36, w - 72, h - 80, 50, CREAM, INK, LINE))
    # confetti dots on the board, away from the four portraits
    for x, y, c in ((120, 640, YELLOW), (600, 640, PINK), (610, 220, TEAL), (110, 230, ORANGE),
                    (250, 110, BLUE), (470, 110, GREEN), (200, 720, PURPLE), (520, 715, RED)):
        body += circle(x, y, 12, c, INK, 4)
    body += circle(96, 96, 58, WHITE, INK, LINE) + badge(96, 96, 84)
    body += circle(353, 429, 54, YELLOW, INK, LINE) + centre(353, 429, 72)
    return w, h, body, ""


def popup_dress_up():
    return _popup(BLUE, icons.mask, icons.cape)


def popup_clone_game():
    return _popup(TEAL, icons.magnifier, lambda x, y, s: icons.mask(x, y, s, PURPLE))


MEMBER_BUTTON = 220
MEMBERS = {"Padre": BLUE, "Madre": PINK, "Bimbo": GREEN, "Bimba": PURPLE}


def member_button(member):
    s = MEMBER_BUTTON
    clip = f'<clipPath id="c"><circle cx="{s / 2}" cy="{s / 2 - 4}" r="{s / 2 - 12}"/></clipPath>'
    body = (circle(s / 2, s / 2 + 6, s / 2 - 10, shade(MEMBERS[member]), INK, LINE)
            + circle(s / 2, s / 2 - 4, s / 2 - 10, MEMBERS[member], INK, LINE)
            + f'<g clip-path="url(#c)">{portraits.bust(member, s / 2, s / 2 + 8, s * 0.62)}</g>'
            + circle(s / 2, s / 2 - 4, s / 2 - 10, "none", INK, LINE))
    return s, s, body, clip


# --- hint hand, thought balloons, next arrow ----------------------------------

HAND_W, HAND_H = 140, 180
TIP = (42, 8)


def _hand(press):
    """A white glove pointing up; its fingertip sits at 30 % of the width on
    the top edge, the hint's anchor. press 0 = lifted, 1 = pressing."""
    tx, ty = TIP
    squash = 1 - 0.08 * press
    palm = (f"M{tx - 16},{ty + 26} Q{tx - 16},{ty} {tx},{ty} Q{tx + 16},{ty} {tx + 16},{ty + 26} "
            f"L{tx + 16},{ty + 70} Q{tx + 30},{ty + 58} {tx + 44},{ty + 70} "
            f"Q{tx + 58},{ty + 62} {tx + 70},{ty + 76} Q{tx + 86},{ty + 70} {tx + 92},{ty + 88} "
            f"L{tx + 92},{ty + 124} Q{tx + 90},{ty + 160} {tx + 50},{ty + 166} "
            f"L{tx + 10},{ty + 166} Q{tx - 30},{ty + 160} {tx - 30},{ty + 120} "
            f"L{tx - 30},{ty + 100} Q{tx - 40},{ty + 84} {tx - 16},{ty + 80} Z")
    hand = path(palm, WHITE, INK, LINE)
    hand += path(f"M{tx + 16},{ty + 70} L{tx + 16},{ty + 92} M{tx + 44},{ty + 72} "
                 f"L{tx + 44},{ty + 94} M{tx + 70},{ty + 78} L{tx + 70},{ty + 98}",
                 "none", INK, 4)
    hand += rect(tx - 24, ty + 150, 110, 22, 10, BLUE, INK, LINE)
    body = f'<g transform="translate({tx} {ty}) scale({f(squash)}) translate({-tx} {-ty})">{hand}</g>'
    if press >= 1:
        for dx, dy, ex, ey in ((-14, 6, -34, 2), (-12, 18, -30, 26), (14, 4, 30, -2)):
            body += path(f"M{tx + dx},{ty + dy} L{tx + ex},{ty + ey}", "none", YELLOW, 6)
    return HAND_W, HAND_H, body, ""


def hand_frames():
    return {"finger_up.png": _hand(0), "finger_half.png": _hand(0.5),
            "finger_down.png": _hand(1)}


HAND_ANIMATIONS = {
    "click": (["finger_up.png", "finger_half.png", "finger_down.png", "finger_down.png",
               "finger_half.png", "finger_up.png"], 0.08),
    "click_down": (["finger_up.png", "finger_half.png", "finger_down.png"], 0.1),
    "click_up": (["finger_down.png", "finger_half.png", "finger_up.png"], 0.1),
}

BALLOON_W, BALLOON_H = 320, 240


def _balloon(grow, icon=None):
    """A thought balloon rising from its bottom-left corner (the anchor)."""
    w, h = BALLOON_W, BALLOON_H
    body = circle(22, h - 20, 12, WHITE, INK, 5)
    if grow >= 1:
        body += circle(50, h - 52, 18, WHITE, INK, 5)
    if grow >= 2:
        cloud = ("M96,176 Q56,176 60,140 Q40,104 80,88 Q84,44 134,50 Q160,14 204,34 "
                 "Q250,18 268,60 Q306,70 298,110 Q316,148 278,164 Q262,190 222,180 "
                 "Q190,200 156,184 Q126,198 96,176 Z")
        body += path(cloud, WHITE, INK, LINE)
    if icon is not None:
        body += icon(180, 112, 110)
    return w, h, body, ""


def _park(cx, cy, s):
    return (rect(cx - 0.05 * s, cy, 0.1 * s, 0.4 * s, 0.03 * s, "#a0704a", INK, 4)
            + circle(cx, cy - 0.08 * s, 0.3 * s, GREEN, INK, 5)
            + circle(cx - 0.12 * s, cy - 0.14 * s, 0.06 * s, RED, INK, 3)
            + circle(cx + 0.12 * s, cy - 0.02 * s, 0.06 * s, RED, INK, 3))


def _bath(cx, cy, s):
    return (path(f"M{f(cx - 0.42 * s)},{f(cy)} L{f(cx + 0.42 * s)},{f(cy)} "
                 f"Q{f(cx + 0.4 * s)},{f(cy + 0.34 * s)} {f(cx)},{f(cy + 0.34 * s)} "
                 f"Q{f(cx - 0.4 * s)},{f(cy + 0.34 * s)} {f(cx - 0.42 * s)},{f(cy)} Z",
                 SKY, INK, 5)
            + circle(cx - 0.16 * s, cy - 0.12 * s, 0.1 * s, WHITE, INK, 4)
            + circle(cx + 0.04 * s, cy - 0.22 * s, 0.08 * s, WHITE, INK, 4)
            + circle(cx + 0.2 * s, cy - 0.1 * s, 0.06 * s, WHITE, INK, 4))


def _bed(cx, cy, s):
    return (rect(cx - 0.44 * s, cy - 0.02 * s, 0.88 * s, 0.22 * s, 0.06 * s, BLUE, INK, 5)
            + rect(cx - 0.44 * s, cy - 0.22 * s, 0.1 * s, 0.5 * s, 0.04 * s, "#a0704a", INK, 5)
            + rect(cx - 0.32 * s, cy - 0.14 * s, 0.24 * s, 0.14 * s, 0.06 * s, WHITE, INK, 4)
            + path(f"M{f(cx + 0.1 * s)},{f(cy - 0.4 * s)} l{f(0.12 * s)},0 l{f(-0.12 * s)},"
                   f"{f(0.12 * s)} l{f(0.12 * s)},0", "none", PURPLE, 5))


BALLOON_THEMES = {"Empty": None, "Park": _park, "Bathroom": _bath, "Bedroom": _bed}


def balloon_frames():
    frames = {"baloon0.png": _balloon(0), "baloon1.png": _balloon(1),
              "baloon2.png": _balloon(2)}
    for theme, icon in BALLOON_THEMES.items():
        if icon is not None:
            frames[f"baloon_{theme.lower()}.png"] = _balloon(2, icon)
    return frames


def balloon_animations():
    grow = ["baloon0.png", "baloon1.png", "baloon2.png"]
    animations = {}
    for theme, icon in BALLOON_THEMES.items():
        steps = grow + ([f"baloon_{theme.lower()}.png"] if icon else [])
        animations[f"Baloon{theme}_in"] = (steps, 0.1)
        animations[f"Baloon{theme}_out"] = (list(reversed(steps)), 0.1)
    return animations


def next_arrow():
    """A chunky arrow whose tip is the middle of the right edge."""
    w, h = 180, 150
    pts = [(8, 48), (96, 48), (96, 8), (172, 75), (96, 142), (96, 102), (8, 102)]
    lip = [(x, y + 8) for x, y in pts]
    body = (poly(lip, shade(GREEN), INK, LINE) + poly(pts, GREEN, INK, LINE)
            + rect(22, 56, 80, 14, 7, WHITE, None, 'opacity="0.35"'))
    return w, h, body, ""


# --- confetti -----------------------------------------------------------------


def confetti():
    """Three confetti, each inside a 32 x 27 cell whose left edges are at
    x = 0, 42.667 and 85.333 (thirds of the 128-pixel sheet)."""
    w, h = 128, 27
    body = (star(16, 14, 12, YELLOW, INK, 2.5)
            + circle(42.667 + 16, 13.5, 10, PINK, INK, 2.5)
            + rect(85.333 + 5, 6, 22, 15, 3, BLUE, INK, 2.5))
    return w, h, body, ""


# --- gallery helpers that belong to every page ----------------------------------


def smoke_puff():
    """Soft white puff, the texture of the gallery's smoke particles."""
    defs = ('<radialGradient id="p" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.55" stop-color="#ffffff" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return 64, 64, circle(32, 32, 32, "url(#p)", None), defs


def delete_badge():
    s = 100
    return s, s, round_button(50, 46, 40, RED) + icons.cross(50, 46, 46), ""

