"""Small vector toolkit for the hero pictures: node-space geometry, smooth
closed curves and outlined silhouettes, written out as plain SVG.

Node space: origin at the character node's position, y up, one unit per
node point. The member canvas maps it to SVG pixels (canvas x = 400 + x,
canvas y = 720 - y), see art/README.md."""

import math

CANVAS_W = 800
CANVAS_H = 1240
ORIGIN_X = 400
ORIGIN_Y = 720
OUTLINE = 6

PALETTE = {
    "ink": "#2B2340", "skin": "#FCE6D6", "skinshade": "#F0CDB8", "cheek": "#F7A9A0",
    "white": "#FFFFFF", "red": "#E8393E", "blue": "#2F7FE0", "yellow": "#FFC83D",
    "green": "#3DBE5A", "purple": "#8A4FD8", "orange": "#FF8A2B", "pink": "#FF6FAE",
    "teal": "#1FB5B0", "night": "#3A3550", "silver": "#C9D3DF", "gold": "#F2B632",
    "brown": "#7A4A2A", "black": "#2E2A33", "blonde": "#F4C95D", "ginger": "#C8542B",
    "sky": "#9FD8FF", "glass": "#BFEFFF",
}


def colour(name):
    """Hex colour of a palette name (or a hex string passed through)."""
    return name if name.startswith("#") else PALETTE[name]


def shade(name, factor=0.82):
    """The palette colour darkened for the one flat shadow a piece may carry."""
    value = colour(name).lstrip("#")
    rgb = [int(value[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join(f"{max(0, min(255, round(c * factor))):02X}" for c in rgb)


def cx(x):
    return ORIGIN_X + x


def cy(y):
    return ORIGIN_Y - y


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def pt(p):
    return f"{fmt(cx(p[0]))},{fmt(cy(p[1]))}"


def polyline_d(points, closed=True):
    """SVG path data of straight segments through node points."""
    d = "M" + " L".join(pt(p) for p in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, tension=1.0):
    """SVG path data of a Catmull-Rom curve through node points (rounded
    cartoon shapes from a handful of points)."""
    n = len(points)
    if n < 3:
        return polyline_d(points, closed)
    d = "M" + pt(points[0])
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += f" C{pt(c1)} {pt(c2)} {pt(p2)}"
    return d + (" Z" if closed else "")


def ellipse_d(x, y, rx, ry):
    """Closed path of an ellipse (so that it can join a silhouette or a hole)."""
    return (f"M{pt((x - rx, y))} A{fmt(rx)},{fmt(ry)} 0 1,0 {pt((x + rx, y))} "
            f"A{fmt(rx)},{fmt(ry)} 0 1,0 {pt((x - rx, y))} Z")


def superellipse(x, y, rx, ry, exponent=2.0, steps=72, start=0.0, end=360.0):
    """Points of a superellipse (exponent 2 = ellipse, 4 = rounded square)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        c, s = math.cos(a), math.sin(a)
        px = rx * math.copysign(abs(c) ** (2 / exponent), c)
        py = ry * math.copysign(abs(s) ** (2 / exponent), s)
        pts.append((x + px, y + py))
    return pts


def capsule_d(a, b, width, steps=10):
    """Closed path of a thick segment with round ends (limbs, sleeves)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy) or 1.0
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    r = width / 2
    pts = []
    for end, sign in ((b, 1), (a, -1)):
        # half circle around each end, bulging away from the other end
        for i in range(steps + 1):
            t = math.pi * i / steps
            c, s_ = math.cos(t), math.sin(t)
            px = sign * (nx * c + ux * s_)
            py = sign * (ny * c + uy * s_)
            pts.append((end[0] + r * px, end[1] + r * py))
    return polyline_d(pts)


def star_points(x, y, r_out, r_in, tips=5, rotation=90.0):
    pts = []
    for i in range(tips * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / tips)
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    return pts


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


class Art:
    """One piece's drawing: silhouettes (shapes that share one outline),
    plain shapes and thin ink lines, in painting order."""

    def __init__(self):
        self.items = []
        self._clip = 0

    def sil(self, shapes, outline=OUTLINE):
        """shapes: list of (path data, fill); drawn with one merged outline."""
        self.items.append(("sil", shapes, outline))
        return self

    def fill(self, d, fill, opacity=1.0, rule="nonzero"):
        self.items.append(("fill", d, fill, opacity, rule))
        return self

    def line(self, d, width=OUTLINE, stroke="ink", opacity=1.0):
        self.items.append(("line", d, width, stroke, opacity))
        return self

    def clipped(self, clip_d, inner):
        """Draws another Art clipped to a shape (patterns on a suit)."""
        self._clip += 1
        self.items.append(("clip", clip_d, inner, self._clip))
        return self

    def empty(self):
        return not self.items

    def body(self, prefix="c"):
        out = []
        for item in self.items:
            kind = item[0]
            if kind == "sil":
                _, shapes, width = item
                ink = colour("ink")
                out.append(f'<g fill="{ink}" stroke="{ink}" stroke-width="{width * 2}" '
                           'stroke-linejoin="round" stroke-linecap="round">')
                out.extend(f'<path d="{d}"/>' for d, _ in shapes)
                out.append("</g>")
                out.extend(f'<path d="{d}" fill="{colour(f)}"/>' for d, f in shapes)
            elif kind == "fill":
                _, d, f, opacity, rule = item
                extra = f' fill-opacity="{opacity}"' if opacity < 1 else ""
                extra += ' fill-rule="evenodd"' if rule == "evenodd" else ""
                out.append(f'<path d="{d}" fill="{colour(f)}"{extra}/>')
            elif kind == "line":
                _, d, width, stroke, opacity = item
                extra = f' stroke-opacity="{opacity}"' if opacity < 1 else ""
                out.append(f'<path d="{d}" fill="none" stroke="{colour(stroke)}" '
                           f'stroke-width="{width}" stroke-linejoin="round" '
                           f'stroke-linecap="round"{extra}/>')
            elif kind == "clip":
                _, clip_d, inner, n = item
                cid = f"{prefix}{n}"
                out.append(f'<clipPath id="{cid}"><path d="{clip_d}"/></clipPath>')
                out.append(f'<g clip-path="url(#{cid})">{inner.body(cid + "_")}</g>')
        return "\n".join(out)

    def svg(self, region=(0, 0, CANVAS_W, CANVAS_H)):
        """A whole SVG document showing `region` (x, y, w, h) of the canvas."""
        x, y, w, h = region
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="{x} {y} {w} {h}">\n{self.body()}\n</svg>\n')
