#!/usr/bin/env python3
"""Checks the sticker albums (configuration 2 of imageData.xml) in a generated
assets folder: the nine walls and the free-play sets the sticker page asks
for, every sticker picture, silhouette, thumbnail frame, category arrow and
sound they name, that every place lies on its scene picture and clear of the
strip on every screen shape, and that no two stickers of a wall overlap.

Usage: test_stickers.py --assets DIR [unittest options]"""

import plistlib
import re
import sys
import unittest
import xml.etree.ElementTree as ET

import contentcheck
import test_sounds  # the same loudness rules as every other sound
from contentcheck import picture_size

ASSETS = None
# The scene of each wall (walls 1-3 on the park, 4-6 on the seaside, 7-9 in space).
SCENE_OF_WALL = {w: "Stickes_Background0%d_1.jpg" % ((w - 1) // 3 + 1) for w in range(1, 10)}
# Lowest strip edge over the screen shapes, as a share of the height (9 : 18 screens).
STRIP_BOTTOM = 0.78
# The page's own pictures.
PAGE_PICTURES = [
    "Stickes_Background01_1.jpg", "Stickes_Background01_2.png", "Stickes_Background02_1.jpg",
    "Stickes_Background02_2.png", "Stickes_Background03_1.jpg", "Stickes_Background03_3.png",
    "barra_scorrimento-stikers.png", "btn_ContoniStikers_ON.png", "btn_ContoniStikers_OFF.png",
    "tastoSX_scorrimento-stikers-vuoto.png", "tastoDX_scorrimento-stikers-vuoto.png",
    "Win_raggi.png", "Win_MammaFelice.png", "btn_backward.png"]
PAGE_SOUNDS = ["peel", "goccia", "boing", "applausi", "tap"] + [f"risata_{i}" for i in range(1, 6)]


def find(name):
    return contentcheck.find(ASSETS, name, ("", "images", "sheets", "sounds", "data"))


def album(package):
    """The categories of configuration 2, package `package`, character 1, as {id: element}."""
    text = find("imageData.xml").read_text(encoding="utf-8")
    root = ET.fromstring("<file>" + re.sub(r"^\s*<\?xml[^>]*\?>", "", text) + "</file>")
    found = root.findall("./configuration[@id='2']/pack[@id='%d']/character[@id='1']" % package)
    if len(found) != 1:
        raise AssertionError(f"configuration 2, package {package}: {len(found)} sticker albums")
    return {int(c.get("id")): c for c in found[0].findall("category")}


def frames():
    with open(find("miniature_stickers.plist"), "rb") as handle:
        return set(plistlib.load(handle)["frames"])


class Albums(unittest.TestCase):
    def test_walls_one_to_nine_in_id_order(self):
        walls = album(2)
        self.assertEqual(sorted(walls), list(range(1, 10)), "getMuroStickers() - 1 is an index")
        for wall, category in walls.items():
            self.assertNotEqual(category.get("type"), "body")
            self.assertGreaterEqual(len(list(category)), 3, f"wall {wall}")

    def test_free_play_has_sets_and_the_heroes(self):
        sets = album(1)
        self.assertEqual(sorted(sets), list(range(1, len(sets) + 1)),
                         "the strip's category id is its button number")
        types = [c.get("type") for _, c in sorted(sets.items())]
        self.assertEqual(types.count("model"), 1)
        self.assertNotIn("body", types)
        available = frames()
        for number, category in sets.items():
            icon = category.get("fileicon")
            self.assertTrue(icon, f"set {number} has no icon")
            for side in ("_sx", "_dx"):
                self.assertIn(icon + side, available)

    def test_every_sticker_has_its_picture_frame_and_sound(self):
        available = frames()
        for package in (1, 2):
            for number, category in album(package).items():
                for sticker in category:
                    where = f"package {package}, category {number}, sticker {sticker.get('id')}"
                    front = sticker.get("file1")
                    self.assertTrue(front and find(front), where)
                    self.assertIn(front[:-4], available, where)
                    sound = sticker.get("soundname")
                    self.assertTrue(sound and find(sound), f"{where}: {sound}")
                    if package == 2:
                        self.assertTrue(find(sticker.get("file2") or "-"), f"{where}: silhouette")
                        self.assertEqual(picture_size(find(sticker.get("file2"))),
                                         picture_size(find(front)), where)

    def test_places_lie_on_the_scene_below_the_strip_and_apart(self):
        for wall, category in album(2).items():
            width, height = picture_size(find(SCENE_OF_WALL[wall]))
            places = []
            for sticker in category:
                x, y = int(sticker.get("offsetx")), int(sticker.get("offsety"))
                share = float(sticker.get("scale"))
                half = 0.5 * share * height * 1.1  # largest on-screen half height, in map pixels
                where = f"wall {wall}, sticker {sticker.get('id')}"
                self.assertTrue(half <= x <= width - half, where)
                self.assertGreaterEqual(y - half, 0, where)
                self.assertLess(y + half, STRIP_BOTTOM * height, f"{where}: under the strip")
                for (px, py, other) in places:
                    self.assertGreater(((px - x) ** 2 + (py - y) ** 2) ** 0.5, 2 * half,
                                       f"{where} overlaps {other}")
                places.append((x, y, sticker.get("id")))

    def test_the_pages_own_pictures_and_sounds(self):
        for name in PAGE_PICTURES:
            self.assertTrue(find(name), name)
        for name in PAGE_SOUNDS:
            self.assertTrue(find(name + ".mp3"), name)
        map_height = picture_size(find("Stickes_Background01_1.jpg"))[1]
        for name in ("Stickes_Background01_2.png", "Stickes_Background02_2.png",
                     "Stickes_Background03_3.png"):
            self.assertEqual(picture_size(find(name))[1], map_height,
                             f"{name}: the front layer shares its scene's scale")


class StickerSounds(unittest.TestCase):
    def test_sticker_sounds_are_even_soft_and_short(self):
        test_sounds.ASSETS = ASSETS
        names = set()
        for package in (1, 2):
            for category in album(package).values():
                names |= {s.get("soundname")[:-4] for s in category if s.get("soundname")}
        self.assertTrue(names)
        for name in sorted(names):
            figures = test_sounds.measure(name)
            with self.subTest(name, **figures):
                low, high = test_sounds.RMS_RANGE
                self.assertTrue(low <= figures["rms_db"] <= high)
                self.assertLessEqual(figures["peak_db"], test_sounds.PEAK_MAX)
                self.assertLessEqual(figures["bright"], test_sounds.BRIGHTNESS_MAX_HZ)
                self.assertLessEqual(figures["seconds"], test_sounds.DEFAULT_MAX_SECONDS)
                self.assertLessEqual(figures["start"], test_sounds.START_WITHIN)


if __name__ == "__main__":
    contentcheck.main(sys.modules[__name__])
