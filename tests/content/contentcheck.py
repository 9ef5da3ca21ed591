"""What every content check shares: the repository's root, the screen shapes
the game is played on, finding a file in the asset groups, reading a
picture's size, and running a check file on the assets folder given with
--assets DIR. Importing it puts tools/ on the import path, so that a check
can use the generators' own modules."""

import argparse
import pathlib
import struct
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
if str(ROOT / "tools") not in sys.path:
    sys.path.insert(0, str(ROOT / "tools"))

# width x height of the windows the game is laid out for (3:4 to 9:18)
SCREEN_SHAPES = [(768, 1024), (540, 960), (540, 1080), (600, 960)]

PNG_MAGIC = b"\x89PNG\r\n\x1a\n"
JPEG_MAGIC = b"\xff\xd8"
JPEG_FRAMES = (0xC0, 0xC1, 0xC2)  # the start-of-frame markers that carry the size


def find(assets, name, groups):
    """Path of the file name in the first of the assets' groups (folders) that has it, or None."""
    for group in groups:
        candidate = pathlib.Path(assets, group, name)
        if candidate.is_file():
            return candidate
    return None


def picture_size(path):
    """(width, height) of a PNG or JPEG file, read from its header."""
    data = pathlib.Path(path).read_bytes()
    if data[:8] == PNG_MAGIC:
        return struct.unpack(">II", data[16:24])
    if data[:2] == JPEG_MAGIC:
        pos = 2
        while pos + 9 <= len(data):
            marker, length = data[pos + 1], struct.unpack(">H", data[pos + 2:pos + 4])[0]
            if marker in JPEG_FRAMES:
                height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
                return width, height
            pos += 2 + length
    raise AssertionError(f"{path}: no PNG or JPEG picture size")


def main(module):
    """Reads --assets DIR into module.ASSETS and runs the module's tests (other
    options go to unittest)."""
    doc = (module.__doc__ or "").strip()
    parser = argparse.ArgumentParser(description=doc.splitlines()[0] if doc else None)
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    args, rest = parser.parse_known_args()
    module.ASSETS = args.assets
    unittest.main(module=module, argv=[sys.argv[0]] + rest, verbosity=1)
