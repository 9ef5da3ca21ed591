"""The hub's two corner buttons: more games (top right) and the tab for
parents that slides in at the top left."""

from toolkit import icons
from toolkit.style import INK, LINE, ORANGE, TEAL, WHITE, candy, path, rect, shade


def more_games():
    w = h = 200
    return w, h, candy(10, 10, w - 20, h - 20, ORANGE, r=52) + icons.grid_of_games(w / 2, h / 2 - 8, 120)


def for_parents():
    """A tab whose flat left edge hides behind the screen's edge."""
    w, h = 240, 150
    tab = (f"M-10,10 L{w - 60},10 Q{w - 8},10 {w - 8},62 L{w - 8},{h - 70} "
           f"Q{w - 8},{h - 16} {w - 60},{h - 16} L-10,{h - 16} Z")
    lip = (f"M-10,22 L{w - 60},22 Q{w - 8},22 {w - 8},74 L{w - 8},{h - 58} "
           f"Q{w - 8},{h - 6} {w - 60},{h - 6} L-10,{h - 6} Z")
    body = (path(lip, shade(TEAL), INK, LINE) + path(tab, TEAL, INK, LINE)
            + rect(20, 22, w - 100, 20, 10, WHITE, None, 'opacity="0.35"')
            + icons.parents(w / 2 + 20, h / 2 - 4, 100))
    return w, h, body
