#!/usr/bin/env python3
"""Checks the burning building's content in a generated assets folder: every
picture, sound-free file and particle description the game opens exists;
the physics scene "JumpPalazzo.json" holds the trampoline and the eight
people with their pictures, on the right bodies, and its filters let a
person in play (category 1) meet the trampoline while one that bounced
(category 0) meets nothing; the windows of "PositionsPalazzo.xml" are more
than the five people who can wait at once, apart, above the trampoline's
band and below the strip on every screen shape.

Usage: test_palazzo.py --assets DIR [unittest options]"""

import json
import plistlib
import sys
import unittest
import xml.etree.ElementTree as ET

import contentcheck
from contentcheck import SCREEN_SHAPES, picture_size

ASSETS = None
STRIP = 0.11
BAND_TOP = 0.3  # the trampoline's highest centre, share of the height

PICTURES = (["Fiamme_bkg.jpg", "Fiamme_fuoco.png", "Fiamme_palazzo.png", "Fiamme_btn.png",
             "Fiamme_barra.png", "Fiamme_barra_vuota.png", "Fiamme_barra_piena.png",
             "Fiamme_vita.png", "Fiamme_tappeto_elastico.png", "Brush_1.png"]
            + [f"Fiamme_char{n}.png" for n in (1, 2, 3, 4)])


def image(name):
    return ASSETS / "images" / name


class Files(unittest.TestCase):
    def test_every_file_the_game_opens_exists(self):
        for name in PICTURES:
            with self.subTest(name=name):
                self.assertTrue(image(name).is_file())
        for path in ("scenes/JumpPalazzo.json", "data/PositionsPalazzo.xml",
                     "particles/HouseSmoke.plist"):
            with self.subTest(path=path):
                self.assertTrue((ASSETS / path).is_file())

    def test_the_smoke_is_a_particle_description_with_its_puff(self):
        smoke = plistlib.loads((ASSETS / "particles" / "HouseSmoke.plist").read_bytes())
        self.assertEqual(smoke["textureFileName"], "Brush_1.png")
        self.assertEqual(smoke["emitterType"], 0)
        self.assertGreater(smoke["maxParticles"], 0)


class Scene(unittest.TestCase):
    def setUp(self):
        self.scene = json.loads((ASSETS / "scenes" / "JumpPalazzo.json").read_text())
        self.bodies = {body["name"]: (i, body) for i, body in enumerate(self.scene["body"])}
        self.images = {img["name"]: img for img in self.scene["image"]}

    def filters(self, name):
        fixture = self.bodies[name][1]["fixture"][0]
        return fixture.get("filter-categoryBits", 1), fixture.get("filter-maskBits", 65535)

    def test_the_trampoline_and_eight_people_with_their_pictures(self):
        index, pedana = self.bodies["pedana"]
        self.assertEqual(self.images["imagePedana"]["body"], index)
        self.assertTrue(image(self.images["imagePedana"]["file"]).is_file())
        for k in range(1, 9):
            with self.subTest(person=k):
                index, body = self.bodies[f"omino{k}"]
                self.assertEqual(body["type"], 2)  # dynamic: falls under gravity
                self.assertGreater(body["fixture"][0]["density"], 0)
                picture = self.images[f"imageOmino{k}"]
                self.assertEqual(picture["body"], index)
                self.assertTrue(image(picture["file"]).is_file())
        self.assertLess(self.scene["gravity"]["y"], 0)

    def test_people_in_play_meet_the_trampoline_and_bounced_ones_nothing(self):
        pedana_category, pedana_mask = self.filters("pedana")

        def meet(category_a, mask_a, category_b, mask_b):
            return bool(mask_a & category_b) and bool(mask_b & category_a)

        for k in range(1, 9):
            _, mask = self.filters(f"omino{k}")
            with self.subTest(person=k):
                self.assertTrue(meet(1, mask, pedana_category, pedana_mask))
                self.assertFalse(meet(0, mask, pedana_category, pedana_mask))


class Windows(unittest.TestCase):
    def setUp(self):
        root = ET.parse(ASSETS / "data" / "PositionsPalazzo.xml").getroot()
        self.points = [(float(key.find("xValue").text), float(key.find("yValue").text))
                       for key in root.findall("key")]
        self.picture = picture_size(image("Fiamme_bkg.jpg"))
        self.window = picture_size(image("Fiamme_char1.png"))

    def test_more_windows_than_people_waiting(self):
        self.assertGreater(len(self.points), 5)

    def test_windows_stay_apart_above_the_trampoline_and_below_the_strip(self):
        pw, ph = self.picture
        ww, wh = self.window
        for width, height in SCREEN_SHAPES:
            sx, sy = width / pw, height / ph
            for i, (x, y) in enumerate(self.points):
                with self.subTest(window=(width, height), point=i + 1):
                    # the window picture is centred on the point, at most its size in the picture
                    self.assertLess((y + wh / 2) * sy, (1 - STRIP) * height)
                    self.assertGreater((y - wh / 2) * sy, BAND_TOP * height)
                    self.assertGreater((x - ww / 2) * sx, 0)
                    self.assertLess((x + ww / 2) * sx, width)
                for j, (x2, y2) in enumerate(self.points[i + 1:], i + 1):
                    apart = abs(x - x2) >= ww or abs(y - y2) >= wh
                    with self.subTest(window=(width, height), windows=(i + 1, j + 1)):
                        self.assertTrue(apart)


if __name__ == "__main__":
    contentcheck.main(sys.modules[__name__])
