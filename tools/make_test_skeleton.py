#!/usr/bin/env python3
"""Writes the small test skeleton used by the engine tests.

Output (in --out, default tests/fixtures/skeleton/): test_figure.json, the
skeleton; test_figure.atlas, its atlas; test_figure.png, the page picture of
flat-coloured regions (so a screenshot shows clearly which part is where).
Standard library only; the PNG is written with zlib and struct.

The figure: a body on a root bone, an arm (pivoting at the shoulder) and a
head on the body, and an empty badge slot. Its animations each exercise one
feature the tests check:
  turn   arm rotates 0 -> 90 degrees over 1 s (linear)
  wave   arm rotates 0 -> -45 degrees over 1 s (another track overrides turn)
  hop    head jumps up 10 units at exactly 0.5 s (stepped), lasts 1 s
  blink  head fades out over 1 s; the badge shows "star" from 0.25 s to 0.75 s
"""

import argparse
import json
import os
import struct
import zlib

PAGE_SIZE = 64

# name: (x, y, width, height, rgba) in page pixels, origin top-left.
REGIONS = {
    "body_red": (0, 0, 16, 32, (220, 40, 40, 255)),
    "body_blue": (20, 0, 16, 32, (40, 80, 220, 255)),
    "arm": (40, 0, 24, 8, (40, 180, 60, 255)),
    "head": (40, 12, 16, 16, (250, 210, 40, 255)),
    "star": (0, 36, 16, 16, (250, 250, 250, 255)),
}


def png_bytes(width, height, pixels):
    """pixels: rows top first, each a bytes object of width * 4 RGBA values."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def page_pixels():
    grid = [[(0, 0, 0, 0)] * PAGE_SIZE for _ in range(PAGE_SIZE)]
    for x, y, w, h, rgba in REGIONS.values():
        for row in range(y, y + h):
            for col in range(x, x + w):
                grid[row][col] = rgba
    return [bytes(v for px in row for v in px) for row in grid]


def atlas_text():
    lines = ["# test figure: flat-coloured parts", "page test_figure.png"]
    lines += ["region %s %d %d %d %d" % (name, x, y, w, h)
              for name, (x, y, w, h, _) in REGIONS.items()]
    return "\n".join(lines) + "\n"


def skeleton():
    return {
        "skeleton": {"name": "test_figure"},
        "bones": [
            {"name": "root"},
            {"name": "body", "parent": "root", "y": 40},
            {"name": "arm", "parent": "body", "x": 20, "y": 30},
            {"name": "head", "parent": "body", "y": 60},
        ],
        "slots": [
            {"name": "body", "bone": "body", "attachment": "body"},
            {"name": "arm", "bone": "arm", "attachment": "arm"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "badge", "bone": "body", "attachment": None},
        ],
        "skins": {
            "default": {
                "body": {"body": {"region": "body_red", "width": 40, "height": 80}},
                "arm": {"arm": {"x": 24, "width": 48, "height": 12}},
                "head": {"head": {"width": 40, "height": 40}},
                "badge": {"star": {"y": 10, "width": 20, "height": 20}},
            },
            "blue": {
                "body": {"body": {"region": "body_blue", "width": 40, "height": 80}},
            },
        },
        "animations": {
            "turn": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0},
                                                  {"time": 1, "angle": 90}]}}},
            "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0},
                                                  {"time": 1, "angle": -45}]}}},
            "hop": {
                "duration": 1,
                "bones": {"head": {"translate": [
                    {"time": 0, "x": 0, "y": 0, "curve": "stepped"},
                    {"time": 0.5, "x": 0, "y": 10}]}},
            },
            "blink": {
                "slots": {
                    "head": {"color": [{"time": 0, "color": "ffffffff"},
                                       {"time": 1, "color": "ffffff00"}]},
                    "badge": {"attachment": [{"time": 0, "name": None},
                                             {"time": 0.25, "name": "star"},
                                             {"time": 0.75, "name": None}]},
                },
            },
        },
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "tests", "fixtures", "skeleton"))
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "test_figure.png"), "wb") as f:
        f.write(png_bytes(PAGE_SIZE, PAGE_SIZE, page_pixels()))
    with open(os.path.join(out, "test_figure.atlas"), "w", encoding="utf-8") as f:
        f.write(atlas_text())
    with open(os.path.join(out, "test_figure.json"), "w", encoding="utf-8") as f:
        json.dump(skeleton(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
