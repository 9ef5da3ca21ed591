#!/usr/bin/env python3
"""Checks the tutorial page's pictures in a generated assets folder: every
name the page opens exists, the pictures of the lab are the 512 x 683 the
page's script is measured in, the hand's sheet and animations name frames
that exist, and each of the five drags drops its piece where the next
picture shows it on the hero (the pictures change there, and only a little
elsewhere).

Usage: test_tutorial.py --assets DIR [unittest options]"""

import plistlib
import subprocess
import sys
import unittest

import contentcheck
from contentcheck import picture_size

ASSETS = None
PAGES = range(15)
PICTURES = ["demo_bck.jpg", "demo_shadow.png", "demo_tutorial.png", "demo_skip.png",
            "demo_next.png", "demo_ok.png", "demo_superhero.png", "demo_occhi.png",
            "demo_bocca.png", "demo_capelli.png", "demo_pantaloni.png", "demo_maglia.png"]
# (picture before the drop, picture after it, drop point in picture pixels, y down)
DROPS = [(3, 4, (330, 283)), (6, 7, (327, 332)), (8, 9, (322, 226)), (10, 11, (325, 536)),
         (12, 13, (325, 413))]
# (picture before the tap, picture after it, tapped point): a tab or button is there
TAPS = [(5, 6, (176, 25)), (7, 8, (230, 25)), (9, 10, (289, 25)), (11, 12, (313, 25))]


def find(name):
    return contentcheck.find(ASSETS, name, ("images", "sheets"))


def mean_colour(path, x, y, radius=6):
    """Average colour of a small square of a picture, through ImageMagick."""
    box = f"{2 * radius}x{2 * radius}+{x - radius}+{y - radius}"
    out = subprocess.run(["convert", str(path), "-crop", box, "-resize", "1x1!", "-depth", "8",
                          "txt:-"], stdout=subprocess.PIPE, check=True).stdout.decode()
    rgb = out.splitlines()[-1].split("(")[1].split(")")[0].split(",")[:3]
    return tuple(float(v) for v in rgb)


def distance(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5


def change_near(before, after, x, y, reach=20):
    """The largest colour change between two pictures in small squares within
    reach pixels of (x, y): a pair of eyes changes little right between them."""
    return max(distance(mean_colour(before, x + dx, y + dy, 5), mean_colour(after, x + dx, y + dy, 5))
               for dx in (-reach, 0, reach) for dy in (-reach // 2, 0, reach // 2))


class TutorialPictures(unittest.TestCase):
    def test_every_picture_the_page_opens_exists(self):
        for name in [f"demo_{n}.jpg" for n in PAGES] + PICTURES:
            with self.subTest(name=name):
                self.assertIsNotNone(find(name))

    def test_the_lab_pictures_are_683_pixels_high(self):
        for n in PAGES:
            with self.subTest(page=n):
                self.assertEqual(picture_size(find(f"demo_{n}.jpg")), (512, 683))
                self.assertEqual(find(f"demo_{n}.jpg").read_bytes()[:2], b"\xff\xd8")

    def test_the_hand_sheet_and_its_animations(self):
        sheet = plistlib.loads(find("tutorial_hand_click.plist").read_bytes())
        self.assertIn("finger_up", sheet["frames"])
        self.assertIsNotNone(find(sheet["metadata"]["textureFileName"]))
        animations = plistlib.loads(find("click_animation.plist").read_bytes())
        self.assertEqual(animations["properties"]["spritesheets"], ["tutorial_hand_click.plist"])
        for name in ("click", "click_down", "click_up"):
            with self.subTest(animation=name):
                frames = animations["animations"][name]["frames"]
                self.assertTrue(frames)
                for frame in frames:
                    self.assertIn(frame, sheet["frames"])
        self.assertEqual(animations["animations"]["click_up"]["frames"][-1], "finger_up")

    def test_each_drag_drops_its_piece_where_the_hero_wears_it(self):
        for before, after, (x, y) in DROPS:
            with self.subTest(picture=after):
                there = change_near(find(f"demo_{before}.jpg"), find(f"demo_{after}.jpg"), x, y)
                self.assertGreater(there, 60, "the piece does not show at its drop point")
                # Far from the hero (the window on the left) nothing changes.
                elsewhere = distance(mean_colour(find(f"demo_{before}.jpg"), 110, 170),
                                     mean_colour(find(f"demo_{after}.jpg"), 110, 170))
                self.assertLess(elsewhere, 12)

    def test_each_tab_tap_opens_a_new_strip(self):
        for before, after, (x, y) in TAPS:
            with self.subTest(picture=after):
                tab = mean_colour(find(f"demo_{before}.jpg"), x, y, radius=4)
                self.assertLess(min(tab), 250, "no tab under the tapped point")
                strip_before = mean_colour(find(f"demo_{before}.jpg"), 256, 74, radius=20)
                strip_after = mean_colour(find(f"demo_{after}.jpg"), 256, 74, radius=20)
                self.assertGreater(distance(strip_before, strip_after), 3)


if __name__ == "__main__":
    contentcheck.main(sys.modules[__name__])
