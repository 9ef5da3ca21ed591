#!/usr/bin/env python3
"""Checks the toolkit, hub, gallery, photo and splash pictures, their sheets
and skeleton figures in a generated assets folder: every name the pages open
exists (localized names by the "_<language>" rule with its English fallback),
sizes and layouts the pages' geometry relies on, every sheet frame and
animation, and skeleton files that the loader accepts with the named
animations and skins.

Usage: test_pictures.py --assets DIR [unittest options]"""

import json
import math
import plistlib
import struct
import sys
import unittest
import zlib

import contentcheck
from contentcheck import picture_size

ASSETS = None
GROUPS = ("images", "sheets", "sounds", "fonts", "texts", "data", "skeletons", "particles",
          "scenes")

PNG_NAMES = [
    "transizione.png", "ui_bckgrayalpha.png", "popupmessage.png", "btnok.png", "btncancel.png",
    "X_chiusura.png", "PopUp_DressUp_Back.png", "PopUp_CloneGame_Back.png", "demo_next.png",
    "coriandoli2.png", "bg_white.png", "MainPage_Btn_MoreGames.png",
    "MainPage_Btn_ForParents.png", "Gallery_Btn_New.png", "Gallery_DeleteOFF.png",
    "Gallery_DeleteON.png", "Gallery_Btn_Dx.png", "Gallery_Btn_Sx.png", "Gallery_Btn_Back.png",
    "delete.png", "fire2.png", "Salvataggio_background_layer.png", "Salvataggio_btn_Save.png",
    "Salvataggio_btn_Photo.png",
] + [f"01_PopUp_DressUpCharacter_Btn_{m}.png" for m in ("Padre", "Madre", "Bimbo", "Bimba")]
JPG_NAMES = ["MainPage2_Background.jpg", "Gallery_Background.jpg", "page_dressup.jpg",
             "Salvataggio_background.jpg", "splash_4_3.jpg", "splash_16_10.jpg",
             "splash_16_9.jpg", "splash_18_9.jpg"]

# (key, x, y) of the hub's buttons; shown at (x, H - y - 172) in the background.
HUB_BUTTONS = [("Hero", 302, 664), ("Piazza", 426, 818), ("Spazio", 375, 433),
               ("Banca", 586, 657), ("Clone", 512, 365), ("Fiamme", 617, 934),
               ("Martello", 321, 1060), ("Stickers1", 95, 425), ("Stickers2", 227, 345),
               ("Stickers3", 120, 945)]
DEVICE_LANGUAGES = ["en", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "pt"]
MISSIONS = ["macchinina_END_2", "grotta_END", "stickers_END", "supereroe_END",
            "laboratorio_END", "palazzina_END", "banca_END", "razzo_END", "prigione_END"]


def find(name):
    return contentcheck.find(ASSETS, name, GROUPS)


def localized(base, extension, language):
    """The file a page opens for base on a device in language: "_<code>" when
    that file exists, else the "_en" one."""
    name = f"{base}_{language}" + (f".{extension}" if extension else "")
    if find(name) is None:
        name = f"{base}_en" + (f".{extension}" if extension else "")
    return name


def decode_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA or RGB PNG."""
    data = path.read_bytes()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        raise AssertionError(f"{path.name}: expected 8-bit RGB(A), got depth {depth} type {colour}")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line) if bpp == 4 else
                    bytes(b for j in range(width) for b in line[j * 3:j * 3 + 3] + b"\xff"))
        previous = line
    return width, height, rows


class Names(unittest.TestCase):
    def test_every_picture_exists_with_its_type(self):
        for name in PNG_NAMES + JPG_NAMES:
            with self.subTest(name=name):
                path = find(name)
                self.assertIsNotNone(path, f"{name} missing")
                signature = path.read_bytes()[:8]
                if name.endswith(".png"):
                    self.assertEqual(signature, b"\x89PNG\r\n\x1a\n")
                else:
                    self.assertEqual(signature[:2], b"\xff\xd8")

    def test_hub_pictures_and_logo_resolve_in_every_device_language(self):
        for key, _, _ in HUB_BUTTONS:
            self.assertIsNotNone(find(f"MainPage2_Btn_{key}.png"), key)
        for language in DEVICE_LANGUAGES:
            with self.subTest(language=language):
                name = localized("MainPage_LogoBrivok", "png", language)
                self.assertIsNotNone(find(name), name)
                # we ship a logo of our own for each of these languages
                self.assertEqual(name, f"MainPage_LogoBrivok_{language}.png")
        self.assertEqual(localized("MainPage_LogoBrivok", "png", "nl"), "MainPage_LogoBrivok_en.png")


class Geometry(unittest.TestCase):
    def test_sizes_the_pages_rely_on(self):
        cases = [("transizione.png", (480, 716)), ("Salvataggio_background.jpg", (810, 1080)),
                 ("Salvataggio_background_layer.png", (810, 1080))]
        for name, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(picture_size(find(name)), expected)
        w, h = picture_size(find("popupmessage.png"))
        self.assertEqual((w % 3, h % 3), (0, 0), "nine-slice thirds fall on whole pixels")

    def test_every_hub_button_is_on_screen_from_3_4_to_9_18(self):
        bw, bh = picture_size(find("MainPage2_Background.jpg"))
        for ratio in (4 / 3, 1.5, 1.6, 16 / 9, 1.9, 2.0):
            W, H = 540.0, 540.0 * ratio
            scale = W / bw if bh / bw > H / W else H / bh
            left, bottom = W / 2 - bw * scale / 2, H / 2 - bh * scale / 2
            for key, x, y in HUB_BUTTONS:
                w, h = picture_size(find(f"MainPage2_Btn_{key}.png"))
                cx, cy = left + x * scale, bottom + (bh - y - 172) * scale
                with self.subTest(ratio=round(ratio, 2), button=key):
                    self.assertGreaterEqual(cx - w * scale / 2, 0)
                    self.assertLessEqual(cx + w * scale / 2, W)
                    self.assertGreaterEqual(cy - h * scale / 2, 0)
                    self.assertLessEqual(cy + h * scale / 2, H)

    def test_family_buttons_fit_their_popup_without_overlapping(self):
        members = [("Padre", 0.72, 0.45), ("Bimbo", 0.26, 0.45), ("Bimba", 0.49, 0.19),
                   ("Madre", 0.49, 0.71)]
        for popup in ("PopUp_DressUp_Back.png", "PopUp_CloneGame_Back.png"):
            pw, ph = picture_size(find(popup))
            boxes = []
            for member, fx, fy in members:
                w, h = picture_size(find(f"01_PopUp_DressUpCharacter_Btn_{member}.png"))
                box = (fx * pw - w / 2, fy * ph - h / 2, fx * pw + w / 2, fy * ph + h / 2)
                self.assertTrue(box[0] >= 0 and box[1] >= 0 and box[2] <= pw and box[3] <= ph,
                                f"{member} outside {popup}")
                boxes.append((member, box))
            cw, ch = picture_size(find("X_chiusura.png"))
            self.assertLessEqual(0.95 * pw + cw / 2, pw + cw * 0.25, "close button hangs off")
            for i, (a, box_a) in enumerate(boxes):
                for b, box_b in boxes[i + 1:]:
                    # round buttons: compare the distance of the centres with the radii
                    ca = ((box_a[0] + box_a[2]) / 2, (box_a[1] + box_a[3]) / 2)
                    cb = ((box_b[0] + box_b[2]) / 2, (box_b[1] + box_b[3]) / 2)
                    radius = (box_a[2] - box_a[0]) / 2 + (box_b[2] - box_b[0]) / 2
                    self.assertGreater(math.dist(ca, cb), radius * 0.95, f"{a} overlaps {b}")

    def test_confetti_lie_inside_their_three_cells(self):
        w, h, rows = decode_png(find("coriandoli2.png"))
        self.assertEqual(w, 128)
        self.assertGreaterEqual(h, 27)
        cells = [(0.0, 32.0), (42.667, 74.667), (85.333, 117.333)]
        filled = [0, 0, 0]
        for y in range(h):
            for x in range(w):
                if rows[y][4 * x + 3] == 0:
                    continue
                inside = [i for i, (a, b) in enumerate(cells) if a - 0.5 <= x + 0.5 <= b + 0.5]
                self.assertTrue(inside and y < 27, f"confetto pixel outside the cells at {x},{y}")
                filled[inside[0]] += 1
        self.assertTrue(all(n > 60 for n in filled), f"a cell is (nearly) empty: {filled}")

    def test_message_box_middle_thirds_stretch_cleanly(self):
        w, h, rows = decode_png(find("popupmessage.png"))
        x0, x1, y0, y1 = w // 3, 2 * w // 3, h // 3, 2 * h // 3
        for y in range(h):   # across the middle columns every row is one colour
            segment = rows[y][4 * x0:4 * x1]
            self.assertEqual(segment, segment[:4] * (x1 - x0), f"row {y} varies in the middle")
        for x in range(w):   # down the middle rows every column is one colour
            column = {rows[y][4 * x:4 * x + 4] for y in range(y0, y1)}
            self.assertEqual(len(column), 1, f"column {x} varies in the middle")


class Sheets(unittest.TestCase):
    def load(self, name):
        path = find(name)
        self.assertIsNotNone(path, name)
        with path.open("rb") as handle:
            sheet = plistlib.load(handle)
        texture = find(sheet["metadata"]["textureFileName"])
        self.assertIsNotNone(texture, "sheet picture missing")
        tw, th = picture_size(texture)
        for frame, entry in sheet["frames"].items():
            numbers = [int(v) for v in entry["frame"].replace("{", "").replace("}", "").split(",")]
            x, y, w, h = numbers
            self.assertTrue(x >= 0 and y >= 0 and x + w <= tw and y + h <= th, f"{frame} outside")
        for anim, entry in sheet.get("animations", {}).items():
            self.assertGreater(entry["delay"], 0, anim)
            for frame in entry["frames"]:
                self.assertIn(frame, sheet["frames"], f"{anim} names missing frame {frame}")
        return sheet

    def test_hint_hand_sheet(self):
        sheet = self.load("HintManager_SheetAnimations.plist")
        self.assertIn("finger_up.png", sheet["frames"])
        for anim in ("click", "click_down", "click_up"):
            self.assertIn(anim, sheet["animations"])
        # the hint resets the hand with click_up: it must end on the lifted finger
        self.assertEqual(sheet["animations"]["click_up"]["frames"][-1], "finger_up.png")

    def test_balloon_sheet(self):
        sheet = self.load("Baloons_SheetAnimations.plist")
        self.assertIn("baloon0.png", sheet["frames"])
        for theme in ("Empty", "Park", "Bathroom", "Bedroom"):
            for way in ("in", "out"):
                self.assertIn(f"Baloon{theme}_{way}", sheet["animations"])
        self.assertEqual(sheet["animations"]["BaloonEmpty_out"]["frames"][-1], "baloon0.png")


class Skeletons(unittest.TestCase):
    def load(self, name):
        doc = json.loads(find(f"{name}.json").read_text())
        regions, page = {}, None
        for line in find(f"{name}.atlas").read_text().splitlines():
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "page":
                page = find(words[1])
                self.assertIsNotNone(page, f"{name}: page {words[1]} missing")
                pw, ph = picture_size(page)
            else:
                self.assertEqual(words[0], "region")
                self.assertIsNotNone(page, "region before any page")
                x, y, w, h = (int(v) for v in words[2:6])
                self.assertTrue(x >= 0 and y >= 0 and w > 0 and h > 0 and x + w <= pw and y + h <= ph)
                self.assertNotIn(words[1], regions)
                regions[words[1]] = (w, h)
        bones, slots = set(), set()
        for i, bone in enumerate(doc["bones"]):
            self.assertNotIn(bone["name"], bones)
            if i:
                self.assertIn(bone.get("parent"), bones, f"{name}: parent of {bone['name']}")
            else:
                self.assertNotIn("parent", bone)
            bones.add(bone["name"])
        for slot in doc["slots"]:
            self.assertIn(slot["bone"], bones)
            slots.add(slot["name"])
        keys = {}
        for skin, entries in doc["skins"].items():
            for slot, attachments in entries.items():
                self.assertIn(slot, slots, f"{name}/{skin}")
                for key, attachment in attachments.items():
                    self.assertIn(attachment.get("region", key), regions, f"{name}/{skin}/{key}")
                    keys.setdefault(slot, set()).add(key)
        for slot in doc["slots"]:
            if slot.get("attachment") is not None:
                self.assertIn(slot["attachment"], keys.get(slot["name"], set()))
        for anim_name, anim in doc["animations"].items():
            last = 0
            for owner, names, group in (("bones", bones, anim.get("bones", {})),
                                        ("slots", slots, anim.get("slots", {}))):
                for target, timelines in group.items():
                    self.assertIn(target, names, f"{name}/{anim_name}: unknown {target}")
                    for kind, timeline in timelines.items():
                        times = [k["time"] for k in timeline]
                        self.assertEqual(times, sorted(set(times)), f"{anim_name} {target}.{kind}")
                        last = max(last, times[-1])
                        if kind == "attachment":
                            for k in timeline:
                                if k["name"] is not None:
                                    self.assertIn(k["name"], keys.get(target, set()))
            self.assertGreaterEqual(anim.get("duration", last), last, anim_name)
        return doc

    @staticmethod
    def duration(anim):
        times = [k["time"] for group in ("bones", "slots") for tl in anim.get(group, {}).values()
                 for keys in tl.values() for k in keys]
        return anim.get("duration", max(times))

    def test_logo_has_its_three_second_animation(self):
        doc = self.load("LogoSpine")
        self.assertIn("animation", doc["animations"])
        self.assertTrue(2.5 <= self.duration(doc["animations"]["animation"]) <= 3.5)

    def test_statue_has_nine_missions_that_leave_nothing_behind(self):
        doc = self.load("corpo")
        for mission in MISSIONS:
            with self.subTest(mission=mission):
                anim = doc["animations"][mission]
                self.assertTrue(1.0 <= self.duration(anim) <= 5.0)
                for slot, timelines in anim.get("slots", {}).items():
                    if "attachment" in timelines:
                        self.assertIsNone(timelines["attachment"][-1]["name"],
                                          f"{slot} stays on screen after {mission}")
        # missions share no bone or slot, so missions on different tracks never fight
        owners = {}
        for mission in MISSIONS:
            anim = doc["animations"][mission]
            targets = {("bone", b) for b in anim.get("bones", {})}
            targets |= {("slot", s) for s in anim.get("slots", {})}
            for target in targets:
                self.assertNotIn(target, owners, f"{mission} and {owners.get(target)} share it")
                owners[target] = mission

    def test_walkers_have_their_skins_and_walks_that_cross_the_whole_city(self):
        doc = self.load("walk")
        bw, _ = picture_size(find("MainPage2_Background.jpg"))
        for skin, anim_name in (("bambino_asset", "walk_bambino"), ("uomo", "walk_uomo"),
                                ("donna", "walk_donna")):
            with self.subTest(skin=skin):
                self.assertIn(skin, doc["skins"])
                anim = doc["animations"][anim_name]
                xs = [k["x"] for k in anim["bones"]["mover"]["translate"]]
                # skeleton units are half background pixels; start and end off the picture
                self.assertGreater(min(abs(xs[0]), abs(xs[-1])), bw)
                self.assertLess(xs[0] * xs[-1], 0, "a walk crosses from one side to the other")


if __name__ == "__main__":
    contentcheck.main(sys.modules[__name__])
