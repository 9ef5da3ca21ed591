"""Shared picture services of the art generators: SVG documents, rasterising
with rsvg-convert, JPEG encoding, sprite-sheet packing with plist and atlas
writing, and reading the size of a PNG or JPEG.

Every slow step goes through ctx.cached, keyed on the exact SVG text and
output size, so a second asset build rasterises nothing."""

import functools
import pathlib
import struct
import subprocess
import sys

RSVG_VERSION_KEY = "rsvg-1"
FONTS = ("Comfortaa:bold", "Noto Sans CJK SC:bold", "Noto Sans CJK JP:bold",
         "Noto Sans CJK KR:bold")


@functools.lru_cache(maxsize=1)
def font_fingerprint():
    """The font files our pictures' texts resolve to, so that a cached
    rendering is redone when the installed fonts change."""
    found = []
    for pattern in FONTS:
        result = subprocess.run(["fc-match", "-f", "%{file}", pattern], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, check=False)
        found.append(result.stdout.decode(errors="replace"))
    return tuple(found)


def use_art_modules(ctx):
    """Makes the drawing modules under art/ importable (art/<group>/<module>.py)."""
    art = str(pathlib.Path(ctx.art))
    if art not in sys.path:
        sys.path.insert(0, art)


def svg_doc(width, height, body, view=None, defs=""):
    """A complete SVG document of width x height pixels (view: viewBox tuple)."""
    vx, vy, vw, vh = view or (0, 0, width, height)
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="{vx} {vy} {vw} {vh}">{defs_block}{body}</svg>'
    )


def rasterise(ctx, svg, width, height):
    """PNG bytes of an SVG document rendered at width x height pixels."""

    def produce():
        return ctx.run(
            ["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
            input=svg.encode("utf-8"),
        )

    return ctx.cached((RSVG_VERSION_KEY, font_fingerprint(), svg, width, height), produce)


def to_jpeg(ctx, png, quality=90):
    """JPEG bytes of a PNG picture (no metadata, so the bytes are reproducible)."""

    def produce():
        return ctx.run(
            ["convert", "png:-", "-strip", "-background", "white", "-flatten",
             "-sampling-factor", "4:2:0", "-quality", str(quality), "jpg:-"],
            input=png,
        )

    return ctx.cached(("jpeg-1", png, quality), produce)


def write_picture(ctx, group, name, svg, width, height):
    """Rasterises an SVG document into assets/<group>/<name> (.png or .jpg)."""
    png = rasterise(ctx, svg, width, height)
    data = to_jpeg(ctx, png) if name.endswith(".jpg") else png
    ctx.write(f"{group}/{name}", data)
    return data


def picture_size(data):
    """(width, height) of PNG or JPEG bytes; raises ValueError for anything else."""
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", data[16:24])
    if data[:2] == b"\xff\xd8":
        pos = 2
        while pos + 4 <= len(data):
            if data[pos] != 0xFF:
                raise ValueError("broken JPEG marker")
            marker = data[pos + 1]
            length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2):
                height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
                return width, height
            pos += 2 + length
        raise ValueError("JPEG without a frame header")
    raise ValueError("not a PNG or JPEG picture")


class Frame:
    """One picture of a sheet: its name, size in pixels and SVG body drawn in
    a 0..w x 0..h space."""

    def __init__(self, name, width, height, body):
        self.name, self.width, self.height, self.body = name, width, height, body


def pack(frames, sheet_width, padding=2):
    """Shelf packing, tallest first; returns ({name: (x, y)}, sheet height)."""
    places = {}
    x = y = padding
    shelf = 0
    for frame in sorted(frames, key=lambda f: (-f.height, f.name)):
        if x + frame.width + padding > sheet_width:
            x, y, shelf = padding, y + shelf + padding, 0
        if frame.width + 2 * padding > sheet_width:
            raise ValueError(f"frame {frame.name} is wider than its sheet")
        places[frame.name] = (x, y)
        x += frame.width + padding
        shelf = max(shelf, frame.height)
    return places, y + shelf + padding


def sheet_svg(frames, places, width, height):
    """One SVG document holding every frame at its packed place."""
    parts = []
    for frame in frames:
        x, y = places[frame.name]
        parts.append(
            f'<svg x="{x}" y="{y}" width="{frame.width}" height="{frame.height}" '
            f'viewBox="0 0 {frame.width} {frame.height}" overflow="hidden">{frame.body}</svg>'
        )
    return svg_doc(width, height, "".join(parts))


def _plist_value(value):
    if isinstance(value, bool):
        return "<true/>" if value else "<false/>"
    if isinstance(value, int):
        return f"<integer>{value}</integer>"
    if isinstance(value, float):
        return f"<real>{value:g}</real>"
    if isinstance(value, (list, tuple)):
        return "<array>" + "".join(_plist_value(v) for v in value) + "</array>"
    if isinstance(value, dict):
        return "<dict>" + "".join(
            f"<key>{k}</key>{_plist_value(v)}" for k, v in value.items()) + "</dict>"
    return f"<string>{value}</string>"


def plist(document):
    """XML property list text of a dict."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">'
            + _plist_value(document) + "</plist>\n")


def write_sheet(ctx, name, frames, sheet_width=512, animations=None):
    """Packs frames into sheets/<name>.png with sheets/<name>.plist describing
    every frame (untrimmed) and, when given, the sheet's own animations
    ({name: (frame names, delay per frame)})."""
    places, height = pack(frames, sheet_width)
    svg = sheet_svg(frames, places, sheet_width, height)
    ctx.write(f"sheets/{name}.png", rasterise(ctx, svg, sheet_width, height))
    entries = {}
    for frame in sorted(frames, key=lambda f: f.name):
        x, y = places[frame.name]
        entries[frame.name] = {
            "frame": f"{{{{{x},{y}}},{{{frame.width},{frame.height}}}}}",
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": f"{{{{0,0}},{{{frame.width},{frame.height}}}}}",
            "sourceSize": f"{{{frame.width},{frame.height}}}",
        }
    document = {
        "frames": entries,
        "metadata": {"format": 2, "textureFileName": f"{name}.png",
                     "size": f"{{{sheet_width},{height}}}"},
    }
    if animations:
        document["animations"] = {
            anim: {"frames": list(names), "delay": float(delay), "loops": 1}
            for anim, (names, delay) in sorted(animations.items())
        }
    ctx.write(f"sheets/{name}.plist", plist(document))
    return places


def write_atlas_page(ctx, group, page, frames, sheet_width=1024):
    """Packs skeleton pictures into <group>/<page> and returns the atlas text
    of that page (a 'page' line and one 'region' line per frame)."""
    places, height = pack(frames, sheet_width)
    svg = sheet_svg(frames, places, sheet_width, height)
    ctx.write(f"{group}/{page}", rasterise(ctx, svg, sheet_width, height))
    lines = [f"page {page}"]
    for frame in sorted(frames, key=lambda f: f.name):
        x, y = places[frame.name]
        lines.append(f"region {frame.name} {x} {y} {frame.width} {frame.height}")
    return "\n".join(lines) + "\n"
