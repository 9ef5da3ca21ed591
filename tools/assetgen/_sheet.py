"""Sprite sheets in the property-list format the engine reads
(engine/render/FORMATS.md): a simple shelf packer, the composite picture
made by ImageMagick and the .plist text."""

from . import _raster

PADDING = 2


def pack(sizes, max_width=2048):
    """Places rectangles (name, w, h) on shelves, tallest first.
    Returns ({name: (x, y, w, h)}, sheet width, sheet height)."""
    order = sorted(sizes, key=lambda s: (-s[2], -s[1], s[0]))
    places = {}
    x = y = shelf_h = 0
    width = 0
    for name, w, h in order:
        if x + w + PADDING > max_width:
            x, y, shelf_h = 0, y + shelf_h + PADDING, 0
        places[name] = (x, y, w, h)
        x += w + PADDING
        shelf_h = max(shelf_h, h)
        width = max(width, x)
    height = y + shelf_h
    return places, (width + 3) // 4 * 4, (height + 3) // 4 * 4


def plist(frames, picture_name, size):
    """Text of a sheet plist; frames: {frame name: (x, y, w, h)}."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<plist version="1.0"><dict>', "  <key>frames</key><dict>"]
    for name in sorted(frames):
        x, y, w, h = frames[name]
        out += [f"    <key>{name}</key><dict>",
                f"      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                "      <key>offset</key><string>{0,0}</string>",
                "      <key>rotated</key><false/>",
                f"      <key>sourceColorRect</key><string>{{{{0,0}},{{{w},{h}}}}}</string>",
                f"      <key>sourceSize</key><string>{{{w},{h}}}</string>",
                "    </dict>"]
    out += ["  </dict>", "  <key>metadata</key><dict>",
            "    <key>format</key><integer>2</integer>",
            f"    <key>textureFileName</key><string>{picture_name}</string>",
            f"    <key>size</key><string>{{{size[0]},{size[1]}}}</string>",
            "  </dict>", "</dict></plist>", ""]
    return "\n".join(out)


def compose(ctx, items, size):
    """PNG of a sheet: items are (picture path, (x, y, w, h)); each picture is
    scaled to its rectangle."""
    args = ["convert", "-size", f"{size[0]}x{size[1]}", "xc:none"]
    for path, (x, y, w, h) in items:
        args += ["(", str(path), "-resize", f"{w}x{h}!", ")", "-geometry", f"+{x}+{y}", "-composite"]
    args += _raster.PNG_OUT
    return ctx.run(args)
