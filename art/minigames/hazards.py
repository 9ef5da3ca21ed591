"""The bomb and the missile that the hammer game and the space game throw
at the player: one drawing of each, placed and sized by the game that uses
it (the hammer game's missile flies up out of a hole, the space game's
dives nose first).

Every measure below is in the picture's SVG pixels (y runs down)."""

from collections import namedtuple

from toolkit.style import INK, LINE, ORANGE, RED, SKY, WHITE, circle, ellipse, path, poly, rect

BOMB_BLACK = "#3a3550"

# shine: (left, up, rx, ry) of the highlight from the centre; brows: (x, up, dx, dy),
# each brow a stroke (dx, dy) from (centre -/+ x, centre - up), mirrored; eye_x: the
# eyes' distance from the middle; mouth: (half width, down, dip) of the frown.
BombFace = namedtuple("BombFace", "shine brows eye_x mouth")

# half: half the body's width; tail, shoulder, nose: heights of the open end, of the
# start of the nose and of the nose's tip; fin: (inner x, outer x, root y, tip y,
# back y) of the right fin, mirrored for the left; band: (y, height) of the white
# band; window: (y, r); marks: (x, y, dx, dy) of the two frowning strokes.
MissileShape = namedtuple("MissileShape", "half tail shoulder nose fin band window marks")


def _mirrored_strokes(cx, x, y, dx, dy):
    """Path data of two strokes (dx, dy) from (cx - x, y) and (cx + x, y), mirrored."""
    return f"M{cx - x},{y} l{dx},{dy} M{cx + x},{y} l{-dx},{dy}"


def bomb_ball(cx, cy, r, face, eye_colour):
    """The bomb's round body with its shine and grumpy face: it is the one to leave alone."""
    sx, sy, srx, sry = face.shine
    bx, by, bdx, bdy = face.brows
    mx, my, dip = face.mouth
    body = circle(cx, cy, r, BOMB_BLACK, INK, LINE)
    body += ellipse(cx - sx, cy - sy, srx, sry, WHITE, None, 'opacity="0.35"')
    body += path(_mirrored_strokes(cx, bx, cy - by, bdx, bdy), "none", WHITE, 6)
    body += circle(cx - face.eye_x, cy + 8, 6, eye_colour, None)
    body += circle(cx + face.eye_x, cy + 8, 6, eye_colour, None)
    body += path(f"M{cx - mx},{cy + my} Q{cx},{cy + my - dip} {cx + mx},{cy + my}", "none", WHITE, 5)
    return body


def missile(cx, shape):
    """A cartoon missile centred on x = cx: two fins, a red body with a nose, a white
    band, a round window and a frown."""
    s = shape
    inner, outer, root, tip, back = s.fin
    body = poly([(cx - inner, root), (cx - outer, tip), (cx - inner, back)], ORANGE, INK, 5)
    body += poly([(cx + inner, root), (cx + outer, tip), (cx + inner, back)], ORANGE, INK, 5)
    body += path(f"M{cx - s.half},{s.tail} L{cx - s.half},{s.shoulder} Q{cx},{s.nose} "
                 f"{cx + s.half},{s.shoulder} L{cx + s.half},{s.tail} Z", RED, INK, LINE)
    band_y, band_h = s.band
    body += rect(cx - s.half, band_y, 2 * s.half, band_h, 0, WHITE, INK, 4)
    window_y, window_r = s.window
    body += circle(cx, window_y, window_r, SKY, INK, 5)
    body += path(_mirrored_strokes(cx, *s.marks), "none", INK, 4)
    return body
