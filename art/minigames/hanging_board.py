"""The score board that hangs from the top-right corner in the hammer and
the bank games: a row of life slots at the top and a dark window for the
score below. The games lay the lives on the slots' centres, at 15 % + (i -
0.5) x step of the board's width and 27 % from its top, and the score at 77 %."""

from toolkit.style import INK, LINE, circle, gloss, rect

SCORE_WINDOW = "#1e1a2e"


def hanging_board(w, h, face, lip, slots, step, slot_r, slot_colour):
    """SVG body of a w x h board in colour face over a lip, with slots life slots of radius slot_r."""
    body = rect(8, 8, w - 16, h - 16, 40, lip, INK, LINE)
    body += rect(8, 8, w - 16, h - 26, 40, face, INK, LINE)
    body += gloss(40, 20, w - 80, 26, 13)
    for i in range(1, slots + 1):
        body += circle(w * (0.15 + (i - 0.5) * step), h * 0.27, slot_r, slot_colour, None)
    return body + rect(48, h * 0.77 - 52, w - 96, 104, 30, SCORE_WINDOW, INK, LINE)
