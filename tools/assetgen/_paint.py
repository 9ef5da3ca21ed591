"""Drawing helpers shared by the hero's piece painters (_heroface and
_herosuit): the painter contract for pieces that only show in front of the
body, a piece's style and colours, and the shapes the painters draw again and
again (boxes, rounded boxes, stars, circles, outlined sticks)."""

import functools

from ._svg import ellipse_d, polyline_d, smooth_d, star_points


def front_only(painter):
    """Turns painter(geo, piece) into a piece painter with no back part."""

    @functools.wraps(painter)
    def paint(g, p, part):
        return painter(g, p) if part == "front" else None

    return paint


def look(p, first, second):
    """The piece's style, colour and second colour (first and second are its kind's defaults)."""
    return p["style"], p.get("colour", first), p.get("colour2", second)


def _corners(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def box_d(x0, y0, x1, y1):
    """Closed path of the straight box between corners (x0, y0) and (x1, y1)."""
    return polyline_d(_corners(x0, y0, x1, y1))


def round_box_d(x0, y0, x1, y1, tension):
    """Closed path of the box between two corners with rounded corners (low tension = rounder)."""
    return smooth_d(_corners(x0, y0, x1, y1), tension=tension)


def star_d(x, y, r_out, r_in, **kwargs):
    """Closed path of a star centred at (x, y) (star_points' options pass through)."""
    return polyline_d(star_points(x, y, r_out, r_in, **kwargs))


def circle_d(x, y, r):
    """Closed path of a circle."""
    return ellipse_d(x, y, r, r)


def stick(a, start, end, colour, width=10, core=4):
    """Draws a straight rod from start to end on Art a: an ink outline with a coloured core."""
    d = polyline_d([start, end], closed=False)
    a.line(d, width)
    a.line(d, core, colour)
    return a
