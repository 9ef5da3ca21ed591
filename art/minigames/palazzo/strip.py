"""The burning building's strip: the back button, and the board that holds
the score and the three life hearts.

The board is 420 x 120. The game puts the score's centre a quarter of the
board's width from its left edge and the hearts in a row from 40 % to 95 %
of the width, at half its height; the board is drawn with a window for the
score and three heart slots there. The two bar pictures are kept for the
framework (the game hides them).

Each function returns (width, height, svg body, svg defs)."""

from toolkit import icons
from toolkit.style import GREEN, INK, LINE, NAVY, RED, candy, circle, gloss, rect, shade

BOARD_W, BOARD_H = 420, 120
LIVES = 3


def back_button():
    s = 160
    return s, s, candy(10, 10, s - 20, s - 20, RED, r=46) + icons.back_arrow(s / 2, s / 2 - 8, s * 0.5), ""


def board():
    w, h = BOARD_W, BOARD_H
    body = rect(5, 5, w - 10, h - 10, 40, NAVY, INK, LINE) + gloss(36, 14, w - 72, 14, 7)
    body += rect(22, 22, 0.5 * w - 58, h - 44, 24, shade(NAVY, -0.35), INK, 4)
    step = w * 0.55 / LIVES
    for i in range(1, LIVES + 1):
        body += circle(0.4 * w + (i - 0.5) * step, h / 2, 0.3 * h, shade(NAVY, -0.3), INK, 4)
    return w, h, body, ""


def bar(full):
    w, h = 320, 54
    colour = GREEN if full else shade(NAVY, -0.2)
    return w, h, rect(4, 4, w - 8, h - 8, 23, colour, INK, 5), ""

