"""Painters of the hero's head: the body and head shapes (skin pieces), eyes,
mouths, noses, hair, masks, goggles, hats and helmets. Each painter takes the
member geometry (Geo), the piece's description from the wardrobe and the part
("front" or "back") and returns an Art, or None when the piece has no such
part; a piece with nothing behind the body is written as painter(geo, piece)
under _paint.front_only."""

import math

from ._paint import box_d, circle_d, front_only, look, round_box_d, star_d, stick
from ._svg import Art, capsule_d, ellipse_d, polyline_d, smooth_d

MOUTH_RED = "#9B2F45"
TONGUE = "#FF7F8F"


# ---- skin pieces ------------------------------------------------------------

@front_only
def body(g, p):
    a = Art()
    shapes = [(capsule_d((0, g.sh_y - 10), (0, g.chin + 24), g.neck_w * 2), "skin"),
              (smooth_d(g.torso()), "skin")]
    for side in (-1, 1):
        ax, ay = g.ankle(side)
        shapes.append((capsule_d(g.leg_top(side), (ax, ay + g.leg_w * 0.5), g.leg_w * 2), "skin"))
        fx, fy = g.foot(side)
        shapes.append((ellipse_d(fx, fy, g.leg_w + 14, 18), "skin"))
    a.sil(shapes)
    a.line(smooth_d([(-g.neck_w * 0.8, g.sh_y + 6), (0, g.sh_y - 6), (g.neck_w * 0.8, g.sh_y + 6)],
                    closed=False), 4, "skinshade")
    for side in (-1, 1):
        a.sil([(capsule_d(g.shoulder(side), g.wrist(side), g.arm_w), "skin"),
               (ellipse_d(*g.hand_at(side), g.hand_r, g.hand_r), "skin")])
    return a


@front_only
def head(g, p):
    a = Art()
    ear_y = g.hcy - 0.08 * g.fry
    ears = [(ellipse_d(side * g.hrx * 0.97, ear_y, 0.2 * g.frx, 0.26 * g.fry), "skin")
            for side in (-1, 1)]
    a.sil(ears + [(polyline_d(g.head_outline()), "skin")])
    for side in (-1, 1):
        x = side * g.hrx * 1.02
        a.line(smooth_d([(x, ear_y + 0.12 * g.fry), (x + side * 0.06 * g.frx, ear_y),
                         (x, ear_y - 0.12 * g.fry)], closed=False), 4, "skinshade")
        a.fill(ellipse_d(side * 0.56 * g.frx, g.hcy - 0.26 * g.fry, 0.15 * g.frx, 0.09 * g.fry),
               "cheek", 0.55)
    return a


# ---- face -------------------------------------------------------------------

def _brow(a, g, side, tilt=0.0, lift=1.0):
    ex, ey = g.eye(side)
    r = g.eye_r
    y = ey + r * 1.75 * lift
    a.line(smooth_d([(ex - side * r * 0.9, y - tilt * r), (ex, y + r * 0.25),
                     (ex + side * r * 0.9, y + tilt * r)], closed=False), 7)


@front_only
def eyes(g, p):
    style = p["style"]
    iris = p.get("colour", "brown")
    a = Art()
    r = g.eye_r
    big = 1.2 if style in ("wide", "sparkle") else 1.0
    for side in (-1, 1):
        ex, ey = g.eye(side)
        closed = style == "happy" or (style == "wink" and side == 1)
        if closed:
            a.line(smooth_d([(ex - r, ey - r * 0.2), (ex, ey + r * 0.6), (ex + r, ey - r * 0.2)],
                            closed=False), 8)
        else:
            rx, ry = r * big, r * 1.28 * big
            a.sil([(ellipse_d(ex, ey, rx, ry), "white")], outline=4)
            ix, iy = ex + side * r * 0.08, ey - r * 0.12
            if style == "star":
                a.fill(star_d(ix, iy, rx * 0.78, rx * 0.36), "yellow")
                a.fill(circle_d(ix, iy, rx * 0.2), "ink")
            else:
                a.fill(ellipse_d(ix, iy, rx * 0.64, ry * 0.62), iris)
                a.fill(ellipse_d(ix, iy, rx * 0.34, ry * 0.34), "ink")
            a.fill(circle_d(ix + rx * 0.24, iy + ry * 0.26, rx * 0.22), "white")
            if style == "sparkle":
                a.fill(circle_d(ix - rx * 0.26, iy - ry * 0.24, rx * 0.12), "white")
            if style in ("sleepy", "brave"):
                lid = [(ex - rx * 1.1, ey + ry * 0.05), (ex - rx * 1.1, ey + ry * 1.2),
                       (ex + rx * 1.1, ey + ry * 1.2), (ex + rx * 1.1, ey + ry * 0.05)]
                if style == "brave":
                    lid[0] = (ex - rx * 1.1, ey + ry * (0.55 if side == 1 else 0.05))
                    lid[3] = (ex + rx * 1.1, ey + ry * (0.05 if side == 1 else 0.55))
                clip = ellipse_d(ex, ey, rx, ry)
                inner = Art().fill(polyline_d(lid), "skin")
                a.clipped(clip, inner)
                a.line(ellipse_d(ex, ey, rx, ry), 4)
                a.line(polyline_d([lid[0], lid[3]], closed=False), 5)
        if p.get("lashes") and not closed:
            for k in (-0.5, 0.0, 0.5):
                top = (ex + side * r * (0.7 + k * 0.3), ey + r * 1.1 * big + k * r * 0.1)
                a.line(polyline_d([top, (top[0] + side * r * 0.35, top[1] + r * 0.35)],
                                  closed=False), 4)
        if style == "brave":
            _brow(a, g, side, tilt=-0.45 * side * side, lift=1.05)
        elif style != "happy":
            _brow(a, g, side, tilt=0.0, lift=1.08 * big)
    return a


@front_only
def mouths(g, p):
    style = p["style"]
    mx, my = g.mouth
    w = g.mouth_w
    a = Art()
    if style in ("smile", "tongue"):
        if style == "tongue":
            a.sil([(ellipse_d(mx + w * 0.2, my - w * 0.32, w * 0.22, w * 0.24), TONGUE)], 4)
        a.line(smooth_d([(mx - w, my + w * 0.15), (mx, my - w * 0.32), (mx + w, my + w * 0.15)],
                        closed=False), 8)
    elif style in ("grin", "laugh"):
        depth = 0.75 if style == "laugh" else 0.55
        shape = smooth_d([(mx - w, my + w * 0.12), (mx - w * 0.6, my - w * depth * 0.8),
                          (mx, my - w * depth), (mx + w * 0.6, my - w * depth * 0.8),
                          (mx + w, my + w * 0.12), (mx, my + w * 0.02)])
        a.sil([(shape, MOUTH_RED)], 5)
        inner = Art().fill(box_d(mx - w, my + w * 0.3, mx + w, my - w * 0.12), "white")
        inner.fill(ellipse_d(mx, my - w * depth, w * 0.45, w * 0.28), TONGUE)
        a.clipped(shape, inner)
        a.line(shape, 5)
    elif style in ("open", "wow"):
        s = 0.5 if style == "open" else 0.3
        shape = ellipse_d(mx, my - w * 0.1, w * s, w * s * 1.15)
        a.sil([(shape, MOUTH_RED)], 5)
        a.clipped(shape, Art().fill(ellipse_d(mx, my - w * 0.1 - w * s, w * s * 0.8, w * s * 0.6),
                                    TONGUE))
        a.line(shape, 5)
    elif style == "smirk":
        a.line(smooth_d([(mx - w * 0.8, my - w * 0.05), (mx + w * 0.1, my - w * 0.25),
                         (mx + w * 0.9, my + w * 0.2)], closed=False), 8)
    elif style == "cat":
        a.line(smooth_d([(mx - w * 0.8, my + w * 0.05), (mx - w * 0.4, my - w * 0.25), (mx, my),
                         (mx + w * 0.4, my - w * 0.25), (mx + w * 0.8, my + w * 0.05)],
                        closed=False), 7)
    return a


@front_only
def noses(g, p):
    style = p["style"]
    nx, ny = g.nose
    u = g.frx * 0.1
    a = Art()
    if style == "round":
        a.sil([(ellipse_d(nx, ny, u * 1.2, u * 1.0), "skin")], 4)
        a.fill(ellipse_d(nx + u * 0.4, ny + u * 0.35, u * 0.3, u * 0.22), "white", 0.7)
    elif style == "pointy":
        shape = smooth_d([(nx, ny + u * 1.6), (nx + u * 0.9, ny - u * 0.5), (nx, ny - u * 0.8),
                          (nx - u * 0.6, ny - u * 0.5)])
        a.fill(shape, "skin")
        a.line(smooth_d([(nx + u * 0.2, ny + u * 1.4), (nx + u * 0.9, ny - u * 0.45),
                         (nx - u * 0.5, ny - u * 0.7)], closed=False), 5)
    elif style == "long":
        a.fill(ellipse_d(nx, ny - u * 0.2, u * 0.75, u * 1.4), "skin")
        a.line(smooth_d([(nx - u * 0.6, ny - u * 1.1), (nx, ny - u * 1.6), (nx + u * 0.6, ny - u * 1.1)],
                        closed=False), 5)
    else:
        wide = {"wide": 1.5, "tiny": 0.6, "snub": 1.0}.get(style, 0.9)
        a.fill(ellipse_d(nx, ny, u * wide, u * 0.75), "skin")
        a.line(smooth_d([(nx - u * wide, ny - u * 0.1), (nx, ny - u * 0.8), (nx + u * wide, ny - u * 0.1)],
                        closed=False), 5)
        if style in ("wide", "snub"):
            for side in (-1, 1):
                a.fill(ellipse_d(nx + side * u * 0.45, ny - u * 0.2, u * 0.16, u * 0.12), "ink")
    if style == "freckles":
        for side in (-1, 1):
            for dx, dy in ((1.9, 0.2), (2.5, -0.3), (3.0, 0.3)):
                a.fill(circle_d(nx + side * u * dx, ny + u * dy, u * 0.16), "#B07050", 0.8)
    return a


# ---- hair -------------------------------------------------------------------

def _profile(style):
    if style == "spiky":
        return lambda a: 46 * max(0.0, 1 - abs(((a - 20) % 28) - 14) / 14) if 15 < a < 165 else 0
    if style in ("curly", "afro_front"):
        return lambda a: 14 * abs(math.sin(math.radians(a * 6.5)))
    if style == "tuft":
        return lambda a: 34 * max(0.0, 1 - abs(a - 100) / 14) + 22 * max(0.0, 1 - abs(a - 75) / 10)
    return lambda a: 0.0


def _cap(g, grow=14, fringe=0.5, style="plain", swoop=0.0, bumps=4, depth=0.06):
    prof = _profile(style)
    size = g.frx / 128  # spikes and curls follow the head's size
    pts = []
    for i in range(41):
        ang = 192 - 204 * i / 40
        pts.append(g.head_point(ang, grow + prof(ang) * size))
    x0 = g.hrx * 0.84
    pts.append((x0, g.hcy - 0.1 * g.hry))
    n = max(2, bumps * 2)
    for i in range(n + 1):
        t = i / n
        x = x0 - 2 * x0 * t
        y = g.hcy + (fringe + swoop * (t - 0.5)) * g.hry
        if i % 2 == 1:
            y -= depth * g.hry
        pts.append((x, y))
    pts.append((-x0, g.hcy - 0.1 * g.hry))
    return smooth_d(pts)


def hair(g, p, part):
    style = p["style"]
    c = p.get("colour", "brown")
    a = Art()
    if part == "back":
        if style == "bob":
            pts = [g.head_point(a_, 18) for a_ in range(200, -21, -10)]
            pts += [(g.hrx * 1.2, g.chin + 10), (-g.hrx * 1.2, g.chin + 10)]
            a.sil([(smooth_d(pts), c)])
        elif style == "long":
            bottom = g.sh_y - (60 if g.adult else 40)
            pts = [g.head_point(a_, 18) for a_ in range(190, -11, -10)]
            pts += [(g.hrx * 1.25, g.chin), (g.hrx * 1.32, bottom), (g.hrx * 0.6, bottom - 16),
                    (-g.hrx * 0.6, bottom - 16), (-g.hrx * 1.32, bottom), (-g.hrx * 1.25, g.chin)]
            a.sil([(smooth_d(pts), c)])
        elif style == "ponytail":
            top = g.head_point(60, 0)
            a.sil([(smooth_d([top, (g.hrx * 1.25, g.hcy + 0.2 * g.hry), (g.hrx * 1.32, g.chin - 10),
                              (g.hrx * 1.08, g.chin - 30), (g.hrx * 0.95, g.hcy)]), c)])
        elif style == "afro":
            a.sil([(ellipse_d(0, g.hcy + 0.14 * g.hry, g.hrx + 0.36 * g.frx, g.hry * 1.12), c)])
        else:
            return None
        return a
    shapes = []
    fringe = {"bowl": 0.36, "buzz": 0.62, "mohawk": 0.62, "beard": 0.6}.get(style, 0.5)
    grow = {"buzz": 5, "mohawk": 5, "beard": 5, "bowl": 18}.get(style, 14)
    swoop = {"swoop": 0.45, "long": -0.35, "quiff": 0.3}.get(style, 0.0)
    prof = {"afro": "afro_front"}.get(style, style)
    bumps = 0 if style in ("bowl", "buzz", "mohawk", "beard") else 4
    shapes.append((_cap(g, grow, fringe, prof, swoop, bumps), c))
    if style == "pigtails":
        for side in (-1, 1):
            shapes.append((ellipse_d(side * (g.hrx + 0.18 * g.frx), g.hcy + 0.12 * g.hry,
                                     0.36 * g.frx, 0.42 * g.fry), c))
    if style == "bun":
        shapes.append((ellipse_d(0, g.head_top + 0.02 * g.fry, 0.3 * g.frx, 0.24 * g.fry), c))
    if style == "quiff":
        shapes.append((smooth_d([g.head_point(150, 10), g.head_point(115, 42), g.head_point(70, 30),
                                 g.head_point(60, 8), g.head_point(100, 0)]), c))
    if style == "mohawk":
        pts = [(-0.2 * g.hrx, g.hcy + 0.55 * g.hry)]
        for i in range(7):
            ang = 150 - i * 20
            pts.append(g.head_point(ang if i % 2 == 0 else ang, 40 if i % 2 else 8))
        pts.append((0.2 * g.hrx, g.hcy + 0.55 * g.hry))
        shapes.append((smooth_d([(x * 0.35, y) for x, y in pts]), p.get("colour2", c)))
    a.sil(shapes)
    if style == "pigtails":
        for side in (-1, 1):
            a.sil([(ellipse_d(side * (g.hrx - 0.1 * g.frx), g.hcy + 0.16 * g.hry,
                              0.1 * g.frx, 0.12 * g.fry), p.get("colour2", "pink"))], 4)
    if style == "beard":
        mx, my = g.mouth
        jaw = [g.head_point(ang, 8) for ang in range(190, 351, 10)]
        inner = [(g.hrx * 0.7, g.hcy - 0.3 * g.hry), (g.mouth_w * 1.1, my - 0.14 * g.fry),
                 (0, my - 0.22 * g.fry), (-g.mouth_w * 1.1, my - 0.14 * g.fry),
                 (-g.hrx * 0.7, g.hcy - 0.3 * g.hry)]
        a.sil([(smooth_d(jaw + inner), c),
               (smooth_d([(-g.mouth_w * 1.1, my + 0.1 * g.fry), (0, my + 0.2 * g.fry),
                          (g.mouth_w * 1.1, my + 0.1 * g.fry), (0, my + 0.04 * g.fry)]), c)])
    # one strand line gives the hair its direction
    a.line(smooth_d([g.head_point(125, grow * 0.3), g.head_point(100, grow * 0.1 - 14),
                     g.head_point(70, grow * 0.3 - 10)], closed=False), 4, "ink", 0.35)
    return a


# ---- masks and goggles ----------------------------------------------------------

def _eye_band(g, style):
    r = g.eye_r
    ex, ey = g.eye(1)
    k = g.hrx / g.frx
    out = (ex + r * 2.0) * k
    top, bot = ey + r * 1.9, ey - r * 1.6
    right = [(out, ey + r * 0.3), (ex, top), (0, ey + r * 1.1)]
    lower = [(ex, bot), (out * 0.95, ey - r * 0.6)]
    if style == "cat":
        right[0] = (out * 1.12, ey + r * 2.4)
    if style == "wing":
        right[0] = (out * 1.3, ey + r * 1.6)
    if style == "bandit":
        right = [(g.hrx * 1.02, ey + r * 1.5), (0, ey + r * 1.5)]
        lower = [(0, ey - r * 1.4), (g.hrx * 1.02, ey - r * 1.4)]
        return polyline_d(right + [(-x, y) for x, y in reversed(right)] +
                          [(-x, y) for x, y in lower] + list(reversed(lower)))
    if style == "bolt":
        lower = [(ex * 0.5, bot * 1.0 + r * 0.2), (ex, bot - r * 0.5), (ex * 1.4, bot + r * 0.4),
                 (out * 0.95, ey - r * 0.6)]
    left_top = [(-x, y) for x, y in reversed(right)]
    return smooth_d(right[1:] + left_top[1:-1] + [(-right[0][0], right[0][1])] +
                    [(-x, y) for x, y in reversed(lower)] + [(0, ey - r * 0.7)] + lower +
                    [right[0]], tension=0.9)


@front_only
def masks(g, p):
    style = p["style"]
    c = p.get("colour", "red")
    a = Art()
    r = g.eye_r
    holes = "".join(" " + ellipse_d(*g.eye(s), r * 1.18, r * 1.5) for s in (-1, 1))
    if style == "hood":
        outer = smooth_d([g.head_point(ang, 12) for ang in range(200, -21, -10)] +
                         [(g.hrx * 0.9, g.chin + 0.3 * g.hry), (-g.hrx * 0.9, g.chin + 0.3 * g.hry)])
        face = smooth_d([(-g.hrx * 0.72, g.hcy - 0.1 * g.hry), (-g.hrx * 0.7, g.hcy + 0.45 * g.hry),
                         (0, g.hcy + 0.55 * g.hry), (g.hrx * 0.7, g.hcy + 0.45 * g.hry),
                         (g.hrx * 0.72, g.hcy - 0.1 * g.hry), (0, g.chin + 0.2 * g.hry)])
        d = outer + " " + face
        a.fill(d, c, rule="evenodd")
        a.line(d, 9)
        a.fill(star_d(0, g.hcy + 0.75 * g.hry, 0.16 * g.frx, 0.07 * g.frx), "yellow")
        return a
    if style == "round":
        d = holes
        rings = "".join(" " + ellipse_d(*g.eye(s), r * 1.75, r * 1.9) for s in (-1, 1))
        a.fill(rings + d, c, rule="evenodd")
        a.line(rings + d, 9)
        a.sil([(capsule_d((-r * 0.9, g.eye(1)[1]), (r * 0.9, g.eye(1)[1]), r * 0.6), c)], 4)
        return a
    band = _eye_band(g, style)
    d = band + holes
    a.fill(d, c, rule="evenodd")
    a.line(d, 9)
    if style == "star":
        for s in (-1, 1):
            ex, ey = g.eye(s)
            a.sil([(star_d(ex + s * r * 2.2, ey + r * 0.8, r * 0.9, r * 0.4),
                    "yellow")], 4)
    return a


@front_only
def goggles(g, p):
    style = p["style"]
    frame = p.get("colour", "silver")
    a = Art()
    r = g.eye_r
    ey = g.eye(1)[1]
    if style != "glasses":
        strap = box_d(-g.hrx * 1.02, ey + r * 0.5, g.hrx * 1.02, ey - r * 0.5)
        a.sil([(strap, p.get("strap", "night"))], 4)
    if style == "visor":
        d = smooth_d([(-g.hrx * 0.95, ey + r * 1.3), (g.hrx * 0.95, ey + r * 1.3),
                      (g.hrx * 0.9, ey - r * 1.4), (-g.hrx * 0.9, ey - r * 1.4)], tension=0.4)
        a.sil([(d, frame)], 6)
        a.fill(smooth_d([(-g.hrx * 0.8, ey + r * 0.9), (g.hrx * 0.8, ey + r * 0.9),
                         (g.hrx * 0.76, ey - r * 1.0), (-g.hrx * 0.76, ey - r * 1.0)], tension=0.4),
               p.get("glass", "glass"), 0.5)
        a.fill(polyline_d([(-g.hrx * 0.6, ey + r * 0.7), (-g.hrx * 0.3, ey + r * 0.7),
                           (-g.hrx * 0.5, ey - r * 0.7), (-g.hrx * 0.7, ey - r * 0.7)]), "white", 0.6)
        return a
    lenses = []
    for s in (-1, 1):
        ex, _ = g.eye(s)
        if style == "heart":
            lens = smooth_d([(ex, ey - r * 1.6), (ex + r * 1.7, ey + r * 0.4), (ex + r * 0.9, ey + r * 1.5),
                             (ex, ey + r * 0.8), (ex - r * 0.9, ey + r * 1.5), (ex - r * 1.7, ey + r * 0.4)])
        elif style == "star":
            lens = star_d(ex, ey, r * 2.1, r * 1.2)
        elif style == "square":
            lens = round_box_d(ex - r * 1.6, ey + r * 1.4, ex + r * 1.6, ey - r * 1.3, 0.35)
        else:
            lens = circle_d(ex, ey, r * 1.6)
        lenses.append(lens)
    a.sil([(capsule_d((-r * 0.8, ey + r * 0.2), (r * 0.8, ey + r * 0.2), r * 0.5), frame)], 4)
    for i, lens in enumerate(lenses):
        a.line(lens, 20, frame)
        a.line(lens, 5)
        glass = p.get("glass", "glass")
        if style == "3d":
            glass = "red" if i == 0 else "blue"
        a.fill(lens, glass, 0.4)
        ex, _ = g.eye(-1 if i == 0 else 1)
        a.fill(ellipse_d(ex - r * 0.6, ey + r * 0.6, r * 0.35, r * 0.22), "white", 0.7)
    return a


# ---- hats and helmets -------------------------------------------------------

# the white wings or horns on both sides of a helmet, in head radii from the head's centre
_HELMET_SIDES = {"winged": [(0.85, 0.5), (1.36, 0.95), (1.22, 0.62), (1.3, 0.45)],
                 "horned": [(0.6, 0.75), (1.25, 1.05), (1.1, 0.68), (0.8, 0.5)]}

def _dome(g, grow, edge):
    pts = [g.head_point(ang, grow) for ang in range(188, -9, -8)]
    y = g.hcy + edge * g.hry
    pts += [(g.hrx + grow * 0.8, y), (0, y - 0.04 * g.hry), (-g.hrx - grow * 0.8, y)]
    return smooth_d(pts)


@front_only
def helmets(g, p):
    style, c, c2 = look(p, "silver", "red")
    a = Art()
    top = g.head_top
    if style == "space":
        bubble = ellipse_d(0, g.hcy + 0.05 * g.hry, g.hrx * 1.28, g.hry * 1.2)
        a.fill(bubble, "glass", 0.35)
        a.line(bubble, 9)
        a.fill(ellipse_d(-g.hrx * 0.6, g.hcy + 0.65 * g.hry, g.hrx * 0.22, g.hry * 0.12), "white", 0.8)
        a.sil([(capsule_d((-g.hrx * 0.9, g.chin - 0.02 * g.hry), (g.hrx * 0.9, g.chin - 0.02 * g.hry),
                          0.22 * g.fry), c)])
        a.sil([(circle_d(0, top + 0.12 * g.hry, 0.08 * g.frx), c2)], 4)
        return a
    extras = []
    if style in _HELMET_SIDES:
        for s in (-1, 1):
            pts = [(s * g.hrx * kx, g.hcy + ky * g.hry) for kx, ky in _HELMET_SIDES[style]]
            extras.append((smooth_d(pts), "white"))
    if style == "knight":
        extras.append((smooth_d([(-0.1 * g.hrx, top), (-0.25 * g.hrx, top + 0.32 * g.hry),
                                 (0.35 * g.hrx, top + 0.38 * g.hry), (0.15 * g.hrx, top)]), c2))
    if style == "crest":
        extras.append((smooth_d([(-0.12 * g.hrx, top - 10), (-0.2 * g.hrx, top + 0.35 * g.hry),
                                 (0.3 * g.hrx, top + 0.3 * g.hry), (0.14 * g.hrx, top - 10)]), c2))
    dome = _dome(g, 16, 0.44)
    a.sil(extras + [(dome, c)])
    if style in ("racer", "crest", "knight"):
        stripe = Art().fill(box_d(-0.12 * g.hrx, g.hcy, 0.12 * g.hrx, top + 40), c2)
        a.clipped(dome, stripe)
    if style == "antenna":
        for s in (-1, 1):
            base = g.head_point(90 - s * 35, 14)
            tip = (base[0] + s * 0.3 * g.hrx, base[1] + 0.35 * g.hry)
            stick(a, base, tip, c)
            a.sil([(circle_d(*tip, 0.12 * g.frx), c2)], 4)
    band_y = g.hcy + 0.5 * g.hry
    a.sil([(capsule_d((-g.hrx * 1.02, band_y), (g.hrx * 1.02, band_y), 0.14 * g.fry), p.get("band", "night"))], 4)
    a.fill(ellipse_d(-g.hrx * 0.45, g.hcy + 0.85 * g.hry, g.hrx * 0.2, g.hry * 0.08), "white", 0.5)
    if style == "visor":
        a.sil([(smooth_d([(-g.hrx * 0.9, band_y + 4), (g.hrx * 0.9, band_y + 4),
                          (g.hrx * 0.75, band_y - 0.3 * g.hry), (-g.hrx * 0.75, band_y - 0.3 * g.hry)],
                         tension=0.5), "glass")], 4)
    return a


@front_only
def hats(g, p):
    style, c, c2 = look(p, "red", "white")
    a = Art()
    base = g.hcy + 0.58 * g.hry
    w = g.hrx * 1.0
    top = g.head_top
    if style == "cap":
        dome = smooth_d([(-w, base), g.head_point(150, 10), g.head_point(90, 12), g.head_point(30, 10),
                         (w, base)])
        reach = w + 0.24 * g.frx
        brim = smooth_d([(w * 0.2, base + 8), (reach, base + 2), (reach - 4, base - 18), (w * 0.2, base - 12)])
        a.sil([(brim, c2), (dome, c)])
        a.sil([(ellipse_d(0, top + 12, 14, 10), c2)], 4)
    elif style == "beanie":
        dome = _dome(g, 12, 0.5)
        a.sil([(circle_d(0, top + 24, 0.2 * g.frx), c2), (dome, c)])
        a.sil([(capsule_d((-g.hrx * 1.02, g.hcy + 0.55 * g.hry), (g.hrx * 1.02, g.hcy + 0.55 * g.hry),
                          0.18 * g.fry), c2)], 4)
    elif style in ("crown", "tiara"):
        h = 0.55 * g.fry if style == "crown" else 0.32 * g.fry
        ww = w * (0.75 if style == "crown" else 0.6)
        y0 = base + 0.22 * g.hry
        pts = [(-ww, y0)]
        for i in range(5):
            x = -ww + 2 * ww * (i + 0.5) / 5
            pts += [(x - ww * 0.1, y0 + h * 0.5), (x, y0 + h), (x + ww * 0.1, y0 + h * 0.5)]
        pts += [(ww, y0), (ww * 0.9, y0 - 0.12 * g.fry), (-ww * 0.9, y0 - 0.12 * g.fry)]
        a.sil([(polyline_d(pts), c)])
        for i in range(5):
            x = -ww + 2 * ww * (i + 0.5) / 5
            a.sil([(circle_d(x, y0 + h, 7), c2)], 3)
        a.sil([(ellipse_d(0, y0 + 0.02 * g.fry, 0.1 * g.frx, 0.08 * g.fry), p.get("gem", "red"))], 4)
    elif style == "tophat":
        y0 = base + 0.3 * g.hry
        a.sil([(capsule_d((-w * 0.85, y0), (w * 0.85, y0), 22), c),
               (polyline_d([(-w * 0.5, y0), (-w * 0.46, top + 58 * g.frx / 128), (w * 0.46, top + 58 * g.frx / 128), (w * 0.5, y0)]), c)])
        a.fill(polyline_d([(-w * 0.49, y0 + 14), (w * 0.49, y0 + 14), (w * 0.48, y0 + 36), (-w * 0.48, y0 + 36)]), c2)
    elif style == "headband":
        y0 = g.hcy + 0.62 * g.hry
        a.sil([(capsule_d((-g.hrx * 1.0, y0), (g.hrx * 1.0, y0 + 6), 0.16 * g.fry), c)], 5)
        for s in (-1, 1):
            b = (s * g.hrx * 0.45, y0 + 0.2 * g.hry)
            size = g.frx / 128
            tip = (s * g.hrx * 0.62, top + 40 * size)
            stick(a, b, tip, c)
            a.sil([(star_d(*tip, 22 * size, 10 * size), c2)], 4)
    elif style == "propeller":
        dome = smooth_d([(-w * 0.9, base), g.head_point(150, 10), g.head_point(90, 12),
                         g.head_point(30, 10), (w * 0.9, base)])
        a.sil([(dome, c)])
        a.clipped(dome, Art().fill(box_d(-w * 0.2, base, w * 0.2, top + 20), c2))
        a.line(polyline_d([(0, top + 10), (0, top + 34)], closed=False), 8)
        a.sil([(ellipse_d(-28, top + 40, 30, 9), "yellow"), (ellipse_d(28, top + 40, 30, 9), "blue")], 4)
    elif style == "bandana":
        y0 = g.hcy + 0.55 * g.hry
        band = smooth_d([(-g.hrx * 1.03, y0 - 0.12 * g.hry), g.head_point(150, 10), g.head_point(90, 10),
                         g.head_point(30, 10), (g.hrx * 1.03, y0 - 0.12 * g.hry), (0, y0)])
        k = 0.36 * g.frx
        knot = smooth_d([(g.hrx * 0.95, y0), (g.hrx + k * 0.9, y0 + 10), (g.hrx + k * 0.8, y0 - 30),
                         (g.hrx + k, y0 - 60), (g.hrx * 1.0, y0 - 30)])
        a.sil([(knot, c), (band, c)])
        inner = Art()
        for i in range(-3, 4):
            inner.fill(ellipse_d(i * g.hrx * 0.28, y0 + 0.3 * g.hry + (i % 2) * 20, 7, 7), c2)
        a.clipped(band, inner)
    return a
