"""Painters of the costume pieces that follow the body: suits, boots,
gloves, belts, emblems, capes, bracelets, wings and props. Same contract as
_heroface: painter(geo, piece, part) -> Art or None."""

import math

from ._paint import box_d, circle_d, front_only, look, round_box_d, star_d, stick
from ._svg import Art, capsule_d, ellipse_d, lerp, polyline_d, smooth_d


def _emblem_shape(style, x, y, s):
    """Path data of an emblem motif of size s centred at (x, y)."""
    if style == "star":
        return star_d(x, y, s, s * 0.45)
    if style == "bolt":
        return polyline_d([(x + s * 0.2, y + s), (x - s * 0.55, y - s * 0.1), (x - s * 0.05, y - s * 0.1),
                           (x - s * 0.3, y - s), (x + s * 0.55, y + s * 0.15), (x + s * 0.05, y + s * 0.15)])
    if style == "heart":
        return smooth_d([(x, y - s * 0.9), (x + s * 0.95, y + s * 0.1), (x + s * 0.5, y + s * 0.8),
                         (x, y + s * 0.4), (x - s * 0.5, y + s * 0.8), (x - s * 0.95, y + s * 0.1)])
    if style == "moon":
        return f"{circle_d(x, y, s * 0.85)} {circle_d(x + s * 0.4, y + s * 0.25, s * 0.7)}"
    if style == "diamond":
        return polyline_d([(x, y + s), (x + s * 0.75, y + s * 0.2), (x, y - s), (x - s * 0.75, y + s * 0.2)])
    if style == "sun":
        return star_d(x, y, s, s * 0.7, tips=10)
    if style == "shield":
        return smooth_d([(x - s * 0.8, y + s * 0.8), (x + s * 0.8, y + s * 0.8), (x + s * 0.75, y - s * 0.1),
                         (x, y - s), (x - s * 0.75, y - s * 0.1)], tension=0.6)
    if style == "paw":
        d = ellipse_d(x, y - s * 0.3, s * 0.5, s * 0.42)
        for dx, dy in ((-0.55, 0.3), (-0.2, 0.65), (0.2, 0.65), (0.55, 0.3)):
            d += " " + ellipse_d(x + dx * s, y + dy * s, s * 0.2, s * 0.24)
        return d
    raise ValueError(f"unknown emblem style {style}")


def _torso_clip(g, grow, bottom):
    return smooth_d(g.torso(grow, bottom))


@front_only
def tops(g, p):
    style, c, c2 = look(p, "red", "yellow")
    sleeve = {"short": 0.45, "none": 0.0}.get(p.get("sleeves", "long"), 0.9)
    a = Art()
    bottom = g.hip_y - 6
    torso = _torso_clip(g, 4, bottom)
    shapes = [(torso, c)]
    for side in (-1, 1):
        if sleeve > 0:
            shapes.append((capsule_d(g.shoulder(side), g.arm_at(side, sleeve), g.arm_w + 10), c))
    a.sil(shapes)
    pattern = Art()
    chx, chy = g.chest
    s = g.sh_w * 0.5
    if style == "bolt":
        pattern.fill(_emblem_shape("bolt", chx, chy, s * 1.2), c2)
    elif style == "star":
        pattern.fill(_emblem_shape("star", chx, chy, s * 1.1), c2)
    elif style == "stripes":
        for i in range(-6, 7):
            y = chy + i * 36
            pattern.fill(box_d(-300, y, 300, y + 16), c2)
    elif style == "chevron":
        pattern.fill(polyline_d([(-g.sh_w * 1.2, g.sh_y + 20), (0, chy - s * 0.4), (g.sh_w * 1.2, g.sh_y + 20),
                                 (g.sh_w * 1.2, g.sh_y - 30), (0, chy - s * 1.3), (-g.sh_w * 1.2, g.sh_y - 30)]), c2)
    elif style == "sides":
        for side in (-1, 1):
            pattern.fill(box_d(side * g.waist_w * 0.55, 600, side * 400, -600), c2)
    elif style == "zip":
        pattern.fill(box_d(-8, 600, 8, -600), c2)
    if not pattern.empty():
        a.clipped(torso, pattern)
    # collar
    a.line(smooth_d([(-g.neck_w * 1.1, g.sh_y + 12), (0, g.sh_y - 14), (g.neck_w * 1.1, g.sh_y + 12)],
                    closed=False), 5)
    # a fold under each arm gives the suit some volume
    for side in (-1, 1):
        a.line(smooth_d([(side * g.width_at(g.waist_y + 40) * 0.8, g.waist_y + 40),
                         (side * g.waist_w * 0.85, g.waist_y)], closed=False), 4, "ink", 0.3)
    return a


@front_only
def bottoms(g, p):
    style, c, c2 = look(p, "blue", "red")
    a = Art()
    top = g.waist_y - 0.45 * (g.waist_y - g.hip_y)
    hips = smooth_d([(-g.width_at(top) - 4, top), (g.width_at(top) + 4, top), (g.hip_w + 5, g.hip_y),
                     (g.hip_w * 0.95 + 4, g.crotch_y - 4), (-g.hip_w * 0.95 - 4, g.crotch_y - 4),
                     (-g.hip_w - 5, g.hip_y)], tension=0.6)
    if style == "tutu":
        y1 = g.crotch_y - 0.25 * (g.crotch_y - g.foot_y)
        skirt = [(-g.width_at(top) - 4, top), (g.width_at(top) + 4, top)]
        n = 7
        for i in range(n + 1):
            x = g.hip_w * 1.6 * (1 - 2 * i / n)
            skirt.append((x, y1 - (12 if i % 2 else 0)))
        shape = smooth_d(skirt, tension=0.6)
        legs = [(capsule_d(g.leg_top(s), g.leg_at(s, 0.4), g.leg_w * 2 + 8), p.get("colour3", "white"))
                for s in (-1, 1)]
        a.sil(legs)
        a.sil([(shape, c)])
        a.line(smooth_d([(-g.hip_w * 0.8, y1 + 30), (0, y1 + 18), (g.hip_w * 0.8, y1 + 30)], closed=False),
               4, "ink", 0.35)
        return a
    length = {"shorts": 0.42}.get(style, 0.93)
    legs = [(capsule_d(g.leg_top(s), g.leg_at(s, length), g.leg_w * 2 + 8), c) for s in (-1, 1)]
    a.sil(legs + [(hips, c)])
    if style == "stripe":
        for s in (-1, 1):
            a.line(polyline_d([g.leg_top(s), g.leg_at(s, length)], closed=False), 12, c2)
    if style == "twotone":
        inner = Art().fill(box_d(0, 600, 400, -600), c2)
        whole = " ".join(d for d, _ in legs) + " " + hips
        a.clipped(whole, inner)
    if style == "stars":
        inner = Art()
        for s in (-1, 1):
            for t in (0.25, 0.6):
                x, y = g.leg_at(s, t)
                inner.fill(star_d(x, y, g.leg_w * 0.55, g.leg_w * 0.25), c2)
        a.clipped(" ".join(d for d, _ in legs), inner)
    if style in ("trunks", "tights"):
        trunk_bottom = g.crotch_y - 22
        trunks = smooth_d([(-g.width_at(top) - 6, top), (g.width_at(top) + 6, top), (g.hip_w + 8, g.hip_y),
                           (g.leg_x + g.leg_w + 8, trunk_bottom), (g.leg_x * 0.2, g.crotch_y + 2),
                           (-g.leg_x * 0.2, g.crotch_y + 2), (-g.leg_x - g.leg_w - 8, trunk_bottom),
                           (-g.hip_w - 8, g.hip_y)], tension=0.5)
        if style == "trunks":
            a.sil([(trunks, c2)])
    if style == "cargo":
        for s in (-1, 1):
            x, y = g.leg_at(s, 0.35)
            a.sil([(box_d(x - g.leg_w * 0.7, y + 22, x + g.leg_w * 0.7, y - 22), c2)], 4)
    a.line(polyline_d([(0, g.hip_y - 6), (0, g.crotch_y + 4)], closed=False), 4, "ink", 0.3)
    return a


@front_only
def boots(g, p):
    style, c, c2 = look(p, "red", "white")
    t0 = {"sneakers": 0.88, "classic": 0.5, "cuffed": 0.55}.get(style, 0.58)
    a = Art()
    for s in (-1, 1):
        fx, fy = g.foot(s)
        ax, ay = g.ankle(s)
        # the shaft's round end stays inside the shoe
        shaft = capsule_d(g.leg_at(s, t0), (ax, ay + g.leg_w * 0.5), g.leg_w * 2 + 12)
        shoe = smooth_d([(fx - g.leg_w - 18, fy - 16), (fx + g.leg_w + 22, fy - 16),
                         (fx + g.leg_w + 24, fy + 8), (fx, fy + 26), (fx - g.leg_w - 18, fy + 12)], tension=0.8)
        extras = []
        if style == "winged":
            bx, by = g.leg_at(s, 0.75)
            extras.append((smooth_d([(bx + s * g.leg_w, by + 10), (bx + s * (g.leg_w + 46), by + 44),
                                     (bx + s * (g.leg_w + 34), by + 14), (bx + s * (g.leg_w + 44), by - 4),
                                     (bx + s * g.leg_w, by - 14)]), c2))
        if style == "rocket":
            bx, by = g.leg_at(s, 0.8)
            extras.append((polyline_d([(bx + s * g.leg_w, by + 26), (bx + s * (g.leg_w + 30), by - 16),
                                       (bx + s * g.leg_w, by - 8)]), c2))
        a.sil(extras + [(shaft, c), (shoe, c)])
        if style == "sneakers":
            a.sil([(round_box_d(fx - g.leg_w - 20, fy - 18, fx + g.leg_w + 24, fy - 6, 0.3), c2)], 4)
        if style in ("classic", "cuffed", "bolt", "star", "winged", "rocket", "space"):
            cx_, cy_ = g.leg_at(s, t0)
            cuff_c = p.get("cuff", c2 if style == "cuffed" else c)
            a.sil([(capsule_d((cx_ - g.leg_w - 12, cy_), (cx_ + g.leg_w + 12, cy_), 26), cuff_c)], 5)
        if style in ("bolt", "star"):
            x, y = g.leg_at(s, (t0 + 1) / 2)
            a.fill(_emblem_shape(style, x, y, g.leg_w * 0.7), c2)
        if style == "space":
            x, y = g.leg_at(s, (t0 + 1) / 2)
            a.line(polyline_d([(x - g.leg_w, y), (x + g.leg_w, y)], closed=False), 8, c2)
    return a


@front_only
def gloves(g, p):
    style, c, c2 = look(p, "yellow", "white")
    reach = {"long": 0.45, "mitten": 0.78}.get(style, 0.66)
    a = Art()
    for s in (-1, 1):
        hx, hy = g.hand_at(s)
        r = g.hand_r + (10 if style in ("mitten", "power") else 5)
        wrist = g.wrist(s)
        top = g.arm_at(s, reach)
        shapes = [(circle_d(hx, hy, r), c)]
        if style == "spiky":
            cuff = []
            for i in range(5):
                t = i / 4
                cuff.append((top[0] - g.arm_w * 0.9 + g.arm_w * 1.8 * t, top[1] + (18 if i % 2 else -4)))
            shapes.append((polyline_d(cuff + [lerp(wrist, (hx, hy), 0.2)]), c))
        else:
            w = g.arm_w + (22 if style in ("flare", "long") else 12)
            shapes.append((capsule_d(top, wrist, w), c))
        a.sil(shapes)
        a.line(smooth_d([(hx - s * r * 0.2, hy + r * 0.55), (hx + s * r * 0.35, hy + r * 0.2),
                         (hx + s * r * 0.25, hy - r * 0.3)], closed=False), 4, "ink", 0.6)
        if style in ("bolt", "star"):
            x, y = lerp(top, wrist, 0.5)
            a.fill(_emblem_shape(style, x, y, g.arm_w * 0.5), c2)
        if style == "power":
            a.sil([(circle_d(hx, hy + r * 0.2, r * 0.35), c2)], 4)
    return a


@front_only
def belts(g, p):
    style, c, c2 = look(p, "night", "gold")
    a = Art()
    y = g.belt_y
    if style == "sash":
        a.sil([(capsule_d((g.sh_w * 0.7, g.sh_y - 10), (-g.waist_w * 0.9, y - 10), 30), c)], 5)
        a.sil([(star_d(-g.waist_w * 0.6, y + 10, 22, 10), c2)], 4)
        return a
    w = g.width_at(y) + 8
    band = smooth_d([(-w, y + 15), (w, y + 15), (w + 2, y - 15), (-w - 2, y - 15)], tension=0.3)
    a.sil([(band, c)], 5)
    if style == "double":
        a.line(polyline_d([(-w, y), (w, y)], closed=False), 5, c2)
    if style == "utility":
        for i in (-2, -1, 1, 2):
            x = i * w * 0.38
            a.sil([(round_box_d(x - 16, y + 18, x + 16, y - 22, 0.3), "gold" if i % 2 else "orange")], 4)
    buckle = {"round": ellipse_d(0, y, 26, 24), "square": round_box_d(-28, y + 24, 28, y - 24, 0.3),
              "star": star_d(0, y, 32, 15),
              "bolt": _emblem_shape("bolt", 0, y, 30),
              "gem": polyline_d([(0, y + 30), (26, y), (0, y - 30), (-26, y)]),
              "utility": ellipse_d(0, y, 24, 22), "double": circle_d(0, y, 24)}[style]
    a.sil([(buckle, c2)], 5)
    if style == "gem":
        a.fill(polyline_d([(0, y + 18), (14, y), (0, y - 18), (-14, y)]), "red")
    if style in ("round", "square", "double"):
        a.fill(ellipse_d(-6, y + 7, 7, 5), "white", 0.7)
    return a


@front_only
def emblems(g, p):
    x, y = g.chest
    s = g.sh_w * 0.42
    a = Art()
    a.sil([(circle_d(x, y, s * 1.25), p.get("badge", "white"))], 5)
    a.sil([(_emblem_shape(p["style"], x, y, s * 0.85), p.get("colour", "red"))], 4)
    return a


def capes(g, p, part):
    style, c, c2 = look(p, "red", "gold")
    a = Art()
    if part == "front":
        y = g.sh_y
        shapes = []
        for s in (-1, 1):
            shapes.append((smooth_d([(s * g.neck_w * 0.9, y + 16), (s * g.sh_w * 0.82, y + 4),
                                     (s * g.sh_w * 0.86, y - 18), (s * g.neck_w * 1.2, y - 12)]), c))
        a.sil(shapes, 5)
        if style == "royal":
            a.sil([(capsule_d((-g.sh_w * 0.8, y - 6), (g.sh_w * 0.8, y - 6), 20), "white")], 4)
        a.sil([(circle_d(0, y - 14, 18), c2)], 5)
        if style == "stars":
            a.fill(star_d(0, y - 14, 12, 5), "white")
        return a
    length = {"long": 1.0, "short": 0.35, "royal": 1.0}.get(style, 0.72)
    hem = g.crotch_y - (g.crotch_y - (g.foot_y + 40)) * length
    if style == "short":
        hem = g.waist_y - 10
    flare = g.sh_w * (0.7 if style != "short" else 0.45) + 30
    top_w = g.sh_w * 0.95
    pts = [(-top_w, g.sh_y + 12), (top_w, g.sh_y + 12)]
    side_r = (top_w + flare, hem)
    pts.append(lerp((top_w, g.sh_y + 12), side_r, 0.5))
    n = 6
    hem_pts = []
    for i in range(n + 1):
        t = i / n
        x = side_r[0] * (1 - 2 * t)
        yy = hem
        if style == "scallop" and 0 < i < n:
            yy = hem + (26 if i % 2 else 0)
        if style == "pointy":
            yy = hem - (38 if i % 2 == 0 else -10)
        if style == "wave":
            yy = hem + 16 * math.sin(t * math.pi * 3)
        hem_pts.append((x, yy))
    pts += hem_pts
    pts.append(lerp((-top_w, g.sh_y + 12), (-side_r[0], hem), 0.5))
    shape = smooth_d(pts, tension=0.7 if style != "pointy" else 0.3)
    a.sil([(shape, c)])
    inner = Art()
    if style == "stars":
        for i in range(-2, 3):
            for j in range(4):
                inner.fill(star_d(i * 70 + (j % 2) * 35, g.sh_y - 60 - j * 90, 16, 7), "white")
    if style == "twotone":
        inner.fill(box_d(0, 700, 400, -700), p.get("colour2", "blue"))
    if style == "royal":
        inner.fill(box_d(-400, hem + 30, 400, hem - 40), "white")
        for i in range(-4, 5):
            inner.fill(ellipse_d(i * 42, hem + 4, 6, 9), "ink")
    if not inner.empty():
        a.clipped(shape, inner)
        a.line(shape, 5)
    for s in (-1, 1):
        a.line(smooth_d([(s * top_w * 0.55, g.sh_y - 40), (s * (top_w * 0.6 + flare * 0.45), hem + 30)],
                        closed=False), 5, "ink", 0.3)
    return a


@front_only
def bracelets(g, p):
    style, c, c2 = look(p, "gold", "red")
    spots = {"armband": [0.2], "forearm": [0.58], "double": [0.66, 0.78]}.get(style, [0.78])
    a = Art()
    for s in (-1, 1):
        sh, hd = g.shoulder(s), g.hand_at(s)
        dx, dy = hd[0] - sh[0], hd[1] - sh[1]
        length = math.hypot(dx, dy)
        nx, ny = -dy / length, dx / length
        half = g.arm_w / 2 + 7
        for t in spots:
            px, py = g.arm_at(s, t)
            band = capsule_d((px - nx * half, py - ny * half), (px + nx * half, py + ny * half), 22)
            a.sil([(band, c)], 4)
            if style in ("gem", "star", "bolt"):
                shape = {"gem": circle_d(px, py, 8),
                         "star": star_d(px, py, 12, 5),
                         "bolt": _emblem_shape("bolt", px, py, 11)}[style]
                a.fill(shape, c2)
    return a


def wings(g, p, part):
    style, c, c2 = look(p, "white", "sky")
    a = Art()
    if part == "front":
        for s in (-1, 1):
            top = (s * g.sh_w * 0.5, g.sh_y + 4)
            bot = (s * g.waist_w * 0.55, g.waist_y + 10)
            a.sil([(capsule_d(top, bot, 18), p.get("strap", "night"))], 4)
        a.sil([(circle_d(0, g.chest[1] + 4, 18), p.get("clasp", "gold"))], 4)
        return a
    ry = g.sh_y - 40
    span = g.sh_w + (95 if not g.adult else 90)
    if style == "jetpack":
        body = round_box_d(-g.sh_w * 0.75, g.sh_y + 30, g.sh_w * 0.75, g.waist_y - 10, 0.3)
        shapes = []
        for s in (-1, 1):
            tx = s * (g.sh_w * 0.75 + 20)
            shapes.append((capsule_d((tx, g.sh_y + 20), (tx, g.waist_y - 20), 54), c))
            shapes.append((polyline_d([(tx, g.waist_y - 40), (tx + s * 50, g.waist_y - 70),
                                       (tx + s * 4, g.waist_y + 30)]), c2))
        a.sil(shapes + [(body, "silver")])
        for s in (-1, 1):
            tx = s * (g.sh_w * 0.75 + 20)
            a.sil([(smooth_d([(tx - 16, g.waist_y - 44), (tx + 16, g.waist_y - 44), (tx, g.waist_y - 100)]),
                    "orange")], 4)
        return a
    shapes = []
    for s in (-1, 1):
        root = (s * g.sh_w * 0.4, ry)
        if style in ("feather", "angel"):
            pts = [root, (s * span * 0.7, ry + 120), (s * span, ry + 110), (s * span * 1.02, ry + 40)]
            for i in range(4):
                pts.append((s * span * (0.95 - i * 0.18), ry - 30 - (i % 2) * 26 - i * 8))
            pts.append((s * g.sh_w * 0.4, ry - 60))
        elif style == "butterfly":
            pts = [root, (s * span * 0.6, ry + 130), (s * span, ry + 90), (s * span * 0.95, ry + 10),
                   (s * span * 0.55, ry - 20), (s * span * 0.8, ry - 70), (s * span * 0.55, ry - 120),
                   (s * g.sh_w * 0.35, ry - 50)]
        elif style == "bat":
            pts = [root, (s * span * 0.6, ry + 110), (s * span, ry + 100), (s * span * 0.9, ry + 20),
                   (s * span * 0.72, ry + 40), (s * span * 0.62, ry - 20), (s * span * 0.42, ry + 10),
                   (s * g.sh_w * 0.4, ry - 30)]
        else:
            pts = [root, (s * span * 0.75, ry + 100), (s * span, ry + 60), (s * span * 0.8, ry - 30),
                   (s * g.sh_w * 0.5, ry - 40)]
        shapes.append((smooth_d(pts, tension=0.6 if style == "bat" else 0.9), c))
    a.sil(shapes)
    if style in ("butterfly", "fairy", "bee", "feather"):
        for s in (-1, 1):
            a.fill(ellipse_d(s * span * 0.66, ry + 50, span * 0.14, 26), c2, 0.8)
    return a


@front_only
def props(g, p):
    style, c, c2 = look(p, "red", "yellow")
    hx, hy = g.hand_at(1)
    a = Art()
    # every prop stays within 75 points beyond the hand, so that the broad
    # bodies still fit the hero's picture
    if style == "shield":
        r = 58 if g.adult else 66
        x, y = hx + 12, hy + 26
        a.sil([(circle_d(x, y, r), c)])
        a.fill(circle_d(x, y, r * 0.72), "white")
        a.fill(circle_d(x, y, r * 0.5), c2)
        a.fill(star_d(x, y, r * 0.42, r * 0.18), "white")
    elif style == "wand":
        tip = (hx + 30, hy + 150)
        stick(a, (hx - 6, hy - 30), tip, c, 20, 9)
        a.sil([(star_d(*tip, 36, 16), c2)])
    elif style == "hammer":
        top = (hx + 6, hy + 160)
        a.sil([(capsule_d((hx - 4, hy - 40), top, 22), "brown"),
               (round_box_d(top[0] - 56, top[1] + 34, top[0] + 56, top[1] - 28, 0.3), c)])
    elif style == "torch":
        a.sil([(capsule_d((hx - 6, hy - 30), (hx + 24, hy + 90), 34), c)])
        a.sil([(smooth_d([(hx + 6, hy + 96), (hx + 46, hy + 84), (hx + 52, hy + 130), (hx + 34, hy + 180),
                          (hx + 22, hy + 140), (hx + 8, hy + 150)]), "orange")], 5)
        a.fill(smooth_d([(hx + 18, hy + 104), (hx + 40, hy + 100), (hx + 36, hy + 136), (hx + 26, hy + 128)]),
               c2)
    elif style == "raygun":
        muzzle = (hx + 30, hy + 120)
        a.sil([(capsule_d((hx - 4, hy - 10), muzzle, 34), c), (capsule_d((hx, hy), (hx + 30, hy - 44), 28), c)])
        for i in range(3):
            a.sil([(ellipse_d(muzzle[0] + i * 2, muzzle[1] + 16 + i * 10, 12 + i * 6, 7 + i * 3), c2)], 3)
    elif style == "book":
        x, y = hx + 20, hy + 16
        a.sil([(round_box_d(x - 44, y + 56, x + 44, y - 56, 0.2), c)])
        a.fill(star_d(x, y + 6, 24, 10), c2)
    elif style == "balloon":
        top = (hx + 20, hy + 250)
        a.line(smooth_d([(hx, hy), (hx + 26, hy + 120), (top[0], top[1] - 54)], closed=False), 4)
        a.sil([(ellipse_d(top[0], top[1], 46, 54), c)])
        a.fill(ellipse_d(top[0] - 16, top[1] + 18, 11, 15), "white", 0.6)
    elif style == "flag":
        # the big banner rises over the hero's head
        pole_top = (hx, g.head_top + 30)
        a.sil([(capsule_d((hx, hy - 40), pole_top, 20), "brown"),
               (circle_d(*pole_top, 16), "gold")])
        cloth = smooth_d([(hx - 8, pole_top[1] - 14), (hx - 120, pole_top[1] - 30), (hx - 250, pole_top[1] - 10),
                          (hx - 250, pole_top[1] - 150), (hx - 120, pole_top[1] - 170), (hx - 8, pole_top[1] - 150)],
                         tension=0.6)
        a.sil([(cloth, c)])
        a.fill(star_d(hx - 128, pole_top[1] - 90, 44, 19), c2)
    return a
