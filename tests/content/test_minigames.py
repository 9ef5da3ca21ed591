#!/usr/bin/env python3
"""Checks the mini-games' pictures and position file in a generated assets
folder: every name the prison game and the score panel open exists, each
character's second picture has its body's size (both are laid from the same
corner), and the nine holes of "PositionsMartello_9.xml" stay apart, below
the strip and inside the window on every screen shape the game is played
on, with the game's own placement rules.

Usage: test_minigames.py --assets DIR [unittest options]"""

import sys
import unittest
import xml.etree.ElementTree as ET

import contentcheck
from contentcheck import SCREEN_SHAPES, picture_size

ASSETS = None
STRIP = 0.11
# Shares of a hole picture's width and height left clear on each side of its opening.
OPENING_MARGIN_X = 0.1
OPENING_MARGIN_Y = 0.1

PRISON_PICTURES = (
    ["Prigione_bkg.jpg", "Prigione_martello.png", "Prigione_btn.png", "Prigione_score.png",
     "Prigione_barra_vuota.png", "Prigione_barra_piena.png", "Prigione_barra_base.png",
     "Fiamme_vita.png", "esplosione.png", "Prigione_bomba.png", "Prigione_missile.png"]
    + [f"Prigione_buco_0{n}{s}.png" for n in range(1, 10) for s in ("", "_crepa")]
    + [f"Prigione_char_0{n}_{look}.png" for n in (1, 2, 3) for look in ("smile", "hit")])
PANEL_PICTURES = ["PopUp_Score.png", "PopUp_Score_btn_back_blu.png",
                  "PopUp_Score_btn_repeat.png", "PopUp_Score_NewRecord.png", "perfect_en.png"]
CHARACTERS = [(f"Prigione_char_0{n}_smile.png", f"Prigione_char_0{n}_hit.png") for n in (1, 2, 3)]
CHARACTERS += [("Prigione_bomba.png", "esplosione.png"), ("Prigione_missile.png", "esplosione.png")]


def image(name):
    return ASSETS / "images" / name


class MiniGamePictures(unittest.TestCase):
    def test_every_picture_the_games_open_exists(self):
        for name in PRISON_PICTURES + PANEL_PICTURES:
            with self.subTest(name=name):
                self.assertTrue(image(name).is_file())

    def test_a_characters_second_picture_has_its_bodys_size(self):
        for body, second in CHARACTERS:
            with self.subTest(body=body):
                self.assertEqual(picture_size(image(body)), picture_size(image(second)))

    def test_the_wall_is_portrait(self):
        width, height = picture_size(image("Prigione_bkg.jpg"))
        self.assertGreater(height, width)


class PrisonHoles(unittest.TestCase):
    def setUp(self):
        root = ET.parse(ASSETS / "data" / "PositionsMartello_9.xml").getroot()
        self.assertEqual(root.tag, "positions")
        self.points = [(int(k.findtext("xValue")), int(k.findtext("yValue")))
                       for k in root.findall("key")]
        self.wall = picture_size(image("Prigione_bkg.jpg"))
        self.hole = picture_size(image("Prigione_buco_01.png"))

    def boxes(self, window):
        """The holes' boxes on screen (left, bottom, right, top), placed as the game does."""
        w, h = window
        share = 0.36 if max(w, h) / min(w, h) < 1.43 else 0.38
        scale = share * w / self.hole[0]
        hw, hh = self.hole[0] * scale / 2, self.hole[1] * scale / 2
        out = []
        for x, y in self.points:
            cx, cy = x * w / self.wall[0], y * h / self.wall[1]
            out.append((cx - hw, cy - hh, cx + hw, cy + hh))
        return out

    def test_nine_holes(self):
        self.assertEqual(len(self.points), 9)

    def test_holes_stay_apart_below_the_strip_and_on_screen(self):
        for window in SCREEN_SHAPES:
            boxes = self.boxes(window)
            w, h = window
            for i, (l, b, r, t) in enumerate(boxes):
                with self.subTest(window=window, hole=i + 1):
                    self.assertGreaterEqual(b, 0)
                    self.assertLessEqual(t, (1 - STRIP) * h)
                    # the opening (the middle two thirds of the picture's width) is on screen
                    third = (r - l) / 6
                    self.assertGreaterEqual(l + third, 0)
                    self.assertLessEqual(r - third, w)
                for j in range(i + 1, len(boxes)):
                    l2, b2, r2, t2 = boxes[j]
                    # the transparent margins around the dark opening of a hole picture
                    dx, dy = (r - l) * OPENING_MARGIN_X, (t - b) * OPENING_MARGIN_Y
                    apart = (r - dx <= l2 + dx or r2 - dx <= l + dx
                             or t - dy <= b2 + dy or t2 - dy <= b + dy)
                    with self.subTest(window=window, holes=(i + 1, j + 1)):
                        self.assertTrue(apart)


if __name__ == "__main__":
    contentcheck.main(sys.modules[__name__])
