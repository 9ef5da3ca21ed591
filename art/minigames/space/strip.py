"""The space game's strip: the back button, the control-panel score board
that holds the life flames and the score, and the two bar pictures (the
game hides the bar; they are there for the page's frame).

Each function returns (width, height, svg body, svg defs).

The score board is 400 x 360: the game puts the five life icons on a line
at 73 % of its height (from the bottom) between 15 % and 85 % of its width,
and the score at 23 % of its height."""

from toolkit import icons
from toolkit.style import (INK, LINE, PURPLE, TEAL, YELLOW, candy, circle, gloss, rect,
                           shade)

BOARD_W, BOARD_H = 400, 360
PANEL = "#2f2466"


def back_button():
    s = 160
    return s, s, candy(10, 10, s - 20, s - 20, PURPLE, r=46) + icons.back_arrow(
        s / 2, s / 2 - 8, s * 0.5), ""


def board():
    """A spaceship control panel: five lamp sockets for the lives at the
    top and a glowing screen for the score."""
    w, h = BOARD_W, BOARD_H
    body = rect(8, 18, w - 16, h - 26, 44, shade(PANEL, -0.3), INK, LINE)
    body += rect(8, 8, w - 16, h - 26, 44, PANEL, INK, LINE)
    body += gloss(44, 20, w - 88, 24, 12)
    for i in range(1, 6):  # the lives' sockets
        x = w * (0.15 + (i - 0.5) * 0.14)
        body += circle(x, h * 0.27, 30, shade(PANEL, -0.45), TEAL, 4)
    body += rect(44, h * 0.77 - 52, w - 88, 104, 26, "#0d1a2e", TEAL, LINE)
    for x in (30, w - 30):
        body += circle(x, 34, 9, YELLOW, INK, 4)
    body += rect(w / 2 - 40, h - 30, 80, 10, 5, TEAL, None, 'opacity="0.6"')
    return w, h, body, ""


def bar(full):
    w, h = 320, 54
    colour = TEAL if full else shade(PANEL, -0.2)
    body = rect(4, 4, w - 8, h - 8, 23, colour, INK, 5)
    if full:
        body += gloss(20, 10, w - 40, 10, 5)
    return w, h, body, ""


