"""Palette (the family's, see art/README.md) and drawing primitives shared by the toolkit, hub, gallery, splash
and skeleton pictures: flat shapes, bold rounded dark outlines, a glossy
highlight on buttons, one round friendly typeface.

Every function returns SVG markup (a string) in the caller's coordinates."""

import math

INK = "#2b2340"          # outline of everything
LINE = 6                 # outline width at the picture's native size
FONT = "Comfortaa"       # round display face (Debian fonts-comfortaa)

RED = "#e8393e"
RED_DARK = "#be2f33"
ORANGE = "#ff8a2b"
YELLOW = "#ffc83d"
GOLD = "#f2b632"
GOLD_DARK = "#c69529"
GREEN = "#3dbe5a"
GREEN_DARK = "#329c4a"
TEAL = "#1fb5b0"
BLUE = "#2f7fe0"
BLUE_DARK = "#2668b8"
NAVY = "#3a3550"
PURPLE = "#8a4fd8"
PURPLE_DARK = "#7141b1"
PINK = "#ff6fae"
SKY = "#aee6ff"
SKY_DEEP = "#6cc8f5"
CREAM = "#fff6e0"
WHITE = "#ffffff"
GREY = "#c9d3df"
GRASS = "#8fdc6a"
GRASS_DARK = "#5fb546"
ROAD = "#8c8aa3"
SAND = "#ffe3a3"
SEA = "#47b8e8"
SKIN = "#fce6d6"
SKIN_DARK = "#f0cdb8"


def f(value):
    """A number written compactly for SVG."""
    return f"{value:.2f}".rstrip("0").rstrip(".")


def _stroke(stroke, width):
    if stroke is None:
        return 'stroke="none"'
    return (f'stroke="{stroke}" stroke-width="{f(width)}" '
            'stroke-linejoin="round" stroke-linecap="round"')


def rect(x, y, w, h, r=0, fill=WHITE, stroke=INK, sw=LINE, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" '
            f'fill="{fill}" {_stroke(stroke, sw)} {extra}/>')


def circle(cx, cy, r, fill=WHITE, stroke=INK, sw=LINE, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" {_stroke(stroke, sw)} {extra}/>'


def ellipse(cx, cy, rx, ry, fill=WHITE, stroke=INK, sw=LINE, extra=""):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" '
            f'{_stroke(stroke, sw)} {extra}/>')


def path(d, fill=WHITE, stroke=INK, sw=LINE, extra=""):
    return f'<path d="{d}" fill="{fill}" {_stroke(stroke, sw)} {extra}/>'


def poly(points, fill=WHITE, stroke=INK, sw=LINE, extra=""):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {_stroke(stroke, sw)} {extra}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=LINE, extra=""):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" '
            f'{_stroke(stroke, sw)} {extra}/>')


def group(body, transform="", extra=""):
    attr = f' transform="{transform}"' if transform else ""
    return f"<g{attr} {extra}>{body}</g>"


def text(x, y, content, size, fill=WHITE, stroke=INK, sw=None, anchor="middle",
         family=FONT, weight="bold", spacing=0):
    """Outlined text: the outline is drawn under the fill so letters keep their shape."""
    sw = sw if sw is not None else size * 0.16
    base = (f'x="{f(x)}" y="{f(y)}" font-family="{family}" font-weight="{weight}" '
            f'font-size="{f(size)}" text-anchor="{anchor}" letter-spacing="{f(spacing)}"')
    under = ""
    if stroke:
        under = (f'<text {base} fill="{stroke}" stroke="{stroke}" stroke-width="{f(sw)}" '
                 f'stroke-linejoin="round">{content}</text>')
    return under + f'<text {base} fill="{fill}">{content}</text>'


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    points = []
    for i in range(2 * n):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / n)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def star(cx, cy, outer, fill=YELLOW, stroke=INK, sw=LINE, ratio=0.5):
    return poly(star_points(cx, cy, outer, outer * ratio), fill, stroke, sw)


def rounded_star(cx, cy, outer, fill=YELLOW, stroke=INK, sw=LINE, ratio=0.55):
    return poly(star_points(cx, cy, outer, outer * ratio), fill, stroke, sw)


def gloss(x, y, w, h, r):
    """The soft white highlight across the top of a button or panel."""
    return rect(x, y, w, h, r, fill=WHITE, stroke=None, extra='opacity="0.35"')


def shade(color, amount=-0.18):
    """The colour darkened (amount < 0) or lightened (amount > 0), 0..1; the
    default is the palette's one flat shade (the colour x 0.82)."""
    value = color.lstrip("#")
    rgb = [int(value[i:i + 2], 16) for i in (0, 2, 4)]
    if amount < 0:
        rgb = [round(c * (1 + amount)) for c in rgb]
    else:
        rgb = [round(c + (255 - c) * amount) for c in rgb]
    return "#" + "".join(f"{max(0, min(255, c)):02x}" for c in rgb)


def candy(x, y, w, h, color, r=None, lip=None, sw=LINE):
    """A chunky button body: darker lip below, face, gloss, outline."""
    r = r if r is not None else min(w, h) * 0.28
    lip = lip if lip is not None else h * 0.08
    return (rect(x, y + lip, w, h - lip, r, shade(color), INK, sw)
            + rect(x, y, w, h - lip, r, color, INK, sw)
            + gloss(x + w * 0.12, y + h * 0.08, w * 0.76, h * 0.22, h * 0.11))


def round_button(cx, cy, radius, color, sw=LINE):
    """A round candy button centred on (cx, cy)."""
    lip = radius * 0.12
    return (circle(cx, cy + lip, radius, shade(color), INK, sw)
            + circle(cx, cy, radius, color, INK, sw)
            + ellipse(cx - radius * 0.05, cy - radius * 0.5, radius * 0.62, radius * 0.26,
                      WHITE, None, extra='opacity="0.35"'))


def linear_gradient(ident, stops, vertical=True):
    coords = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    body = "".join(f'<stop offset="{f(o)}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{ident}" {coords}>{body}</linearGradient>'


def radial_gradient(ident, stops):
    body = "".join(f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>'
                   for o, c, a in stops)
    return f'<radialGradient id="{ident}" cx="0.5" cy="0.5" r="0.5">{body}</radialGradient>'
