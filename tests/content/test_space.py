#!/usr/bin/env python3
"""Checks the space game's content in a generated assets folder: every
picture, particle file and sound the game's code names exists; the two
particle effects are bursts that end (the game lets them remove themselves)
and find their spark; and the pictures have the proportions the game's
layout relies on (the backdrop's pixel space, the aim centred on an alien,
the two shield bubbles and the two beams over each other, a beam that
leaves room on both sides on every screen shape).

Usage: test_space.py --assets DIR [unittest options]"""

import pathlib
import plistlib
import re
import sys
import unittest

import contentcheck
from contentcheck import ROOT, SCREEN_SHAPES, picture_size

ASSETS = None
SOURCES = sorted((ROOT / "game" / "minigames").glob("Spazio*.cpp"))
# Names the game builds from a stem and a number.
BUILT_SOUNDS = [f"PersonaggioColpito{n}.mp3" for n in (1, 2, 3)] + [
    f"Explosion{n}.mp3" for n in (1, 2)]
GROUPS = {".png": ("images", "particles"), ".jpg": ("images",), ".plist": ("particles",),
          ".mp3": ("sounds",)}


def named_in_code():
    """Every quoted asset name in the space game's sources."""
    names = set()
    for source in SOURCES:
        names |= set(re.findall(r'"([A-Za-z0-9_]+\.(?:png|jpg|plist|mp3))"', source.read_text()))
    return sorted(names | set(BUILT_SOUNDS))


def find(name):
    return contentcheck.find(ASSETS, name, GROUPS[pathlib.Path(name).suffix])


def size(name):
    return picture_size(find(name))


class SpaceContent(unittest.TestCase):
    def test_every_name_the_game_opens_exists(self):
        names = named_in_code()
        self.assertIn("Navicella.png", names)  # the sources were read
        self.assertGreater(len(names), 30)
        for name in names:
            with self.subTest(name=name):
                self.assertIsNotNone(find(name), f"{name} is missing")

    def test_the_particle_effects_are_bursts_that_end_and_find_their_spark(self):
        for name in ("ExplodingRing.plist", "SpaceExplosion.plist"):
            with self.subTest(effect=name):
                effect = plistlib.loads(find(name).read_bytes())
                self.assertGreater(effect["duration"], 0)  # -1 would never finish
                self.assertGreater(effect["particleLifespan"], 0)
                self.assertGreaterEqual(effect["maxParticles"], 1)
                spark = effect["textureFileName"]
                self.assertTrue((ASSETS / "particles" / spark).is_file(), spark)

    def test_the_pictures_fit_the_layout(self):
        # The game places the mother ship at y 1024 and the warning glows at y 900 of the
        # backdrop: its pixel space must be 1024 high, and the pictures on it as wide.
        self.assertEqual(size("Spazio_bkg.jpg"), (768, 1024))
        for name in ("Spazio_stelle.png", "Spazio_astronave.png", "Spazio_bagliore.png",
                     "Spazio_bagliore_buzz01.png", "Spazio_bagliore_buzz02.png"):
            with self.subTest(picture=name):
                self.assertEqual(size(name)[0], 768)
        # The aim is laid from an alien's corner, moved back 20 % and scaled by 0.8.
        for n in (1, 2, 3, 4):
            w, h = size(f"Spazio_char_0{n}.png")
            aw, ah = size("Spazio_mirino.png")
            with self.subTest(alien=n):
                self.assertAlmostEqual(-0.2 * w + 0.4 * aw, 0.5 * w, delta=2)
                self.assertAlmostEqual(-0.2 * h + 0.4 * ah, 0.5 * h, delta=2)
        self.assertEqual(size("Spazio_bolla1.png"), size("Spazio_bolla2.png"))
        self.assertEqual(size("Spazio_laser01.png"), size("Spazio_laser02.png"))
        # The shield (scaled 1.7) wraps the ship.
        self.assertGreater(1.7 * size("Spazio_bolla1.png")[0], size("Navicella.png")[0])

    def test_the_beam_leaves_room_on_both_sides_on_every_screen(self):
        w, h = size("Spazio_laser01.png")
        ship = 0.25  # of the window's width
        for width, height in SCREEN_SHAPES:
            beam = w * height / h / width
            with self.subTest(window=(width, height)):
                # the ship's centre can stay clear of it on either side
                self.assertLess(0.5 + beam / 2, 1 - ship / 2)


if __name__ == "__main__":
    contentcheck.main(sys.modules[__name__])
