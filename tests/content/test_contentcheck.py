#!/usr/bin/env python3
"""Checks the helpers every content check relies on: a picture's size is read
from PNG and JPEG headers (past the segments before the frame), and a damaged,
truncated or foreign file is reported with its name instead of a wrong size
or a crash; a file is found in the first group that has it.

Usage: test_contentcheck.py --assets DIR [unittest options]"""

import pathlib
import struct
import sys
import tempfile
import unittest

import contentcheck
from contentcheck import picture_size

ASSETS = None


def png(width, height):
    return contentcheck.PNG_MAGIC + struct.pack(">I4sII", 13, b"IHDR", width, height) + bytes(5)


def jpeg_segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def jpeg(width, height, frame=0xC0):
    app0 = jpeg_segment(0xE0, b"JFIF\x00\x01\x01" + bytes(7))
    sof = jpeg_segment(frame, struct.pack(">BHHB", 8, height, width, 3) + bytes(9))
    return contentcheck.JPEG_MAGIC + app0 + sof + b"\xff\xd9"


class PictureSize(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def write(self, name, data):
        path = pathlib.Path(self.folder.name, name)
        path.write_bytes(data)
        return path

    def test_reads_the_size_of_pngs_and_jpegs(self):
        cases = [("wide.png", png(768, 1024), (768, 1024)),
                 ("baseline.jpg", jpeg(810, 1080), (810, 1080)),
                 ("progressive.jpg", jpeg(512, 683, frame=0xC2), (512, 683))]
        for name, data, size in cases:
            with self.subTest(name=name):
                self.assertEqual(picture_size(self.write(name, data)), size)

    def test_a_damaged_picture_is_named_not_measured(self):
        whole = jpeg(300, 200)
        cases = [("cut.jpg", whole[:len(whole) - 14]),  # cut inside the frame segment
                 ("noframe.jpg", contentcheck.JPEG_MAGIC + jpeg_segment(0xE0, bytes(12))),
                 ("text.png", b"not a picture at all"),
                 ("empty.png", b"")]
        for name, data in cases:
            with self.subTest(name=name):
                with self.assertRaisesRegex(AssertionError, name):
                    picture_size(self.write(name, data))


class Find(unittest.TestCase):
    def test_the_first_group_that_has_the_file_wins(self):
        with tempfile.TemporaryDirectory() as root:
            for group in ("images", "sheets"):
                pathlib.Path(root, group).mkdir()
                pathlib.Path(root, group, "both.png").write_bytes(b"")
            pathlib.Path(root, "sheets", "sheet.plist").write_bytes(b"")
            groups = ("images", "sheets")
            cases = [("both.png", groups, pathlib.Path(root, "images", "both.png")),
                     ("sheet.plist", groups, pathlib.Path(root, "sheets", "sheet.plist")),
                     ("sheet.plist", ("images",), None),
                     ("missing.png", groups, None)]
            for name, where, expected in cases:
                with self.subTest(name=name, groups=where):
                    self.assertEqual(contentcheck.find(root, name, where), expected)


if __name__ == "__main__":
    contentcheck.main(sys.modules[__name__])
