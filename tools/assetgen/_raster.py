"""Rasterising and cropping through the Debian tools (rsvg-convert,
ImageMagick), memoised with ctx.cached so that a rebuild only runs them for
pictures whose source changed. PNGs are written without time stamps so that
two builds from scratch give the same bytes."""

import hashlib

PNG_OUT = ["-strip", "-define", "png:exclude-chunks=date,time", "png32:-"]


def _digest(data):
    return hashlib.sha256(data).hexdigest()


def svg_to_png(ctx, svg, width=None, height=None):
    """PNG bytes of an SVG document (optionally at another pixel size)."""
    size = []
    if width:
        size += ["-w", str(width)]
    if height:
        size += ["-h", str(height)]
    return ctx.cached(("rsvg", svg, size),
                      lambda: ctx.run(["rsvg-convert", "-f", "png"] + size, input=svg.encode()))


def visible_box(ctx, png):
    """(x, y, w, h) of the visible pixels of a PNG, or None when it is empty."""
    text = ctx.cached(("trimbox", _digest(png)),
                      lambda: ctx.run(["convert", "png:-", "-format", "%@", "info:"],
                                      input=png)).decode().strip()
    size, _, rest = text.partition("+")
    w, h = (int(v) for v in size.split("x"))
    x, y = (int(v) for v in rest.split("+"))
    if w <= 1 and h <= 1:
        return None
    return (x, y, w, h)


def crop(ctx, png, box):
    """PNG bytes of the box (x, y, w, h) of a PNG (transparent outside it)."""
    x, y, w, h = box
    return ctx.cached(("crop", _digest(png), box),
                      lambda: ctx.run(["convert", "png:-", "-background", "none", "-crop",
                                       f"{w}x{h}+{x}+{y}", "+repage", "-extent", f"{w}x{h}"] + PNG_OUT,
                                      input=png))


def union(boxes):
    boxes = [b for b in boxes if b]
    if not boxes:
        return None
    x0 = min(b[0] for b in boxes)
    y0 = min(b[1] for b in boxes)
    x1 = max(b[0] + b[2] for b in boxes)
    y1 = max(b[1] + b[3] for b in boxes)
    return (x0, y0, x1 - x0, y1 - y0)


def pad(box, margin, limit_w, limit_h):
    x, y, w, h = box
    x0, y0 = max(0, x - margin), max(0, y - margin)
    x1, y1 = min(limit_w, x + w + margin), min(limit_h, y + h + margin)
    return (x0, y0, x1 - x0, y1 - y0)
