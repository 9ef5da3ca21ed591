"""The score panel that closes every mini-game: the board, its back and
repeat buttons and the new-record badge.

The game lays its parts out in the board's own pixels (origin bottom-left,
y up) on a board 530 x 600: the score at (265, 290), the record line and
the badge at (265, 210), the "perfect" banner at (425, 500), the back
button at (130, 80) and the repeat button at (300, 100). The drawing below
is made around those places (SVG y runs down: y_svg = 600 - y)."""

import math

from toolkit import icons
from toolkit.style import (BLUE, GOLD, GOLD_DARK, GREEN, INK, LINE, ORANGE, PINK, RED, SKY, WHITE,
                           YELLOW, circle, ellipse, f, gloss, path, poly, rect, round_button, shade,
                           star, star_points)

BOARD_W, BOARD_H = 530, 600


def board():
    w, h = BOARD_W, BOARD_H
    body = rect(14, 40, w - 28, h - 54, 56, shade(ORANGE), INK, LINE)
    body += rect(14, 30, w - 28, h - 60, 56, "#fff1d2", INK, LINE)
    body += gloss(70, 44, w - 140, 34, 17)
    # a ribbon across the top with stars
    body += path(f"M40,70 L{w - 40},70 L{w - 60},140 L60,140 Z", RED, INK, LINE)
    body += poly([(40, 70), (10, 110), (60, 140)], shade(RED), INK, LINE)
    body += poly([(w - 40, 70), (w - 10, 110), (w - 60, 140)], shade(RED), INK, LINE)
    for x in (150, 265, 380):
        body += star(x, 104, 24 if x == 265 else 18, YELLOW, INK, 5)
    # the score window around (265, 290) and the record line around (265, 210)
    body += rect(70, 600 - 290 - 78, w - 140, 132, 36, WHITE, INK, LINE)
    body += rect(90, 600 - 290 - 70, w - 180, 10, 5, SKY, None, 'opacity="0.5"')
    body += rect(130, 600 - 210 - 21, w - 260, 42, 21, "#ffe2a8", INK, 4)
    # the buttons' footing at the bottom, and a little trophy on the right
    body += rect(40, 600 - 150, w - 80, 110, 40, "#ffe2a8", None)
    tx, ty = 440, 600 - 100
    body += path(f"M{tx - 34},{ty - 50} L{tx + 34},{ty - 50} Q{tx + 30},{ty + 6} {tx},{ty + 10} "
                 f"Q{tx - 30},{ty + 6} {tx - 34},{ty - 50} Z", GOLD, INK, 5)
    body += rect(tx - 8, ty + 8, 16, 22, 3, GOLD_DARK, INK, 4)
    body += rect(tx - 26, ty + 28, 52, 16, 5, GOLD_DARK, INK, 4)
    body += star(tx, ty - 26, 12, WHITE, None)
    return w, h, body, ""


def back_button():
    s = 130
    return s, s, round_button(s / 2, s / 2 - 4, s / 2 - 10, BLUE) + icons.house(s / 2, s / 2 - 6, s * 0.5), ""


def repeat_button():
    s = 150
    cx, cy, r = s / 2, s / 2 - 6, 36
    arc = (f"M{f(cx + r)},{f(cy)} A{r},{r} 0 1 1 {f(cx + r * math.cos(-0.9))},"
           f"{f(cy + r * math.sin(-0.9))}")
    tip = (cx + r * math.cos(-0.9), cy + r * math.sin(-0.9))
    head = poly([(tip[0] + 20, tip[1] - 16), (tip[0] + 8, tip[1] + 22), (tip[0] - 18, tip[1] - 6)],
                WHITE, INK, 5)
    return s, s, (round_button(cx, cy, s / 2 - 12, GREEN)
                  + path(arc, "none", INK, 22) + path(arc, "none", WHITE, 12) + head), ""


def new_record_badge():
    """A golden rosette with a big star: this game beat the best."""
    w, h = 190, 120
    cx, cy = w / 2, 56
    points = star_points(cx, cy, 52, 44, n=12, turn=0)
    body = poly([(cx - 32, 80), (cx - 50, 118), (cx - 16, 104), (cx - 4, 88)], RED, INK, 5)
    body += poly([(cx + 32, 80), (cx + 50, 118), (cx + 16, 104), (cx + 4, 88)], BLUE, INK, 5)
    body += poly(points, GOLD, INK, LINE)
    body += circle(cx, cy, 36, YELLOW, INK, 5)
    body += star(cx, cy + 2, 27, WHITE, INK, 5)
    for x, y in ((18, 20), (172, 24), (16, 92), (174, 86)):
        body += star(x, y, 10, PINK if x < 100 else ORANGE, INK, 3)
    return w, h, body, ""
