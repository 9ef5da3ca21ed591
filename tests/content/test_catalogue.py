#!/usr/bin/env python3
"""Checks the costume catalogue imageData.xml and the family's pictures in a
generated assets folder: the catalogue's structure (ids, types, defaults,
body categories last, owners and hidden categories that exist, the fixed
ids the game relies on), every picture it names with its shape variants,
the thumbnail frames the item scroller asks for, the category icons, and
that every place and picture the game makes of a hero frames it whole.

Usage: test_catalogue.py --assets DIR [unittest options]"""

import pathlib
import plistlib
import re
import sys
import unittest
import xml.etree.ElementTree as ET

import contentcheck
import hero_layers as L
from contentcheck import picture_size

ASSETS = None
MEMBERS = {1: "superhero_bimbo", 2: "superhero_bimba", 3: "superhero_donna", 4: "superhero_uomo"}
HEAD_SHAPES = {1: {700, 701, 702, 703}, 2: {700, 701, 702}, 3: {700, 701, 702}, 4: {700, 701, 702, 703}}
TYPES = {"dress", "background", "body", "model"}
BODY_SUFFIXES = ("_CG", "_CA")
HEAD_SUFFIXES = ("_TM", "_TG", "_TL", "_TQ")
FACE_CATEGORIES = (2, 3, 4)  # eyes, mouths, hair: a new hero has a face


def find(name):
    return L.find_asset(ASSETS, name)


def catalogue_text():
    path = find("imageData.xml")
    if path is None:
        raise AssertionError("imageData.xml is missing")
    return path.read_text(encoding="utf-8")


def raw_characters():
    """The <character> elements of configuration 1, package 1."""
    body = re.sub(r"^\s*<\?xml[^>]*\?>", "", catalogue_text())
    root = ET.fromstring("<file>" + body + "</file>")
    return [ch for conf in root.findall("configuration") if conf.get("id") == "1"
            for pack in conf.findall("pack") if pack.get("id") == "1" for ch in pack.findall("character")]


def characters():
    return L.parse_catalogue(catalogue_text())[(1, 1)]


class CatalogueStructure(unittest.TestCase):
    def test_family_is_there_with_prefixes(self):
        raw = raw_characters()
        self.assertEqual(sorted(int(ch.get("id")) for ch in raw), [1, 2, 3, 4])
        for ch in raw:
            self.assertTrue(ch.get("fileprefix"), f"character {ch.get('id')} has no file prefix")

    def test_ids_are_unique(self):
        for ch in raw_characters():
            cat_ids = [c.get("id") for c in ch.findall("category")]
            self.assertEqual(len(cat_ids), len(set(cat_ids)), f"character {ch.get('id')}: repeated category")
            objects = [(c.get("id"), o.get("id")) for c in ch.findall("category") for o in c]
            ids = [oid for _, oid in objects]
            # owners and comparisons look object ids up across categories
            self.assertEqual(len(ids), len(set(ids)), f"character {ch.get('id')}: object id used twice")
            for cid, oid in objects:
                self.assertIsNotNone(oid, f"character {ch.get('id')} category {cid}: object without id")

    def test_types_are_exact_and_body_categories_come_last(self):
        for ch in raw_characters():
            body, other = [], []
            for c in ch.findall("category"):
                self.assertIn(c.get("type"), TYPES, f"category {c.get('id')}: type {c.get('type')!r}")
                (body if c.get("type") == "body" else other).append(int(c.get("id")))
            self.assertTrue(body)
            # the lab numbers its buttons past the body categories: they must sort last
            self.assertGreater(min(body), max(other), f"character {ch.get('id')}")

    def test_fixed_shapes_and_defaults(self):
        for mid, ch in characters().items():
            cats = ch["categories"]
            self.assertEqual(cats[100]["type_text"], "body")
            self.assertEqual(set(cats[100]["objects"]), {100, 101, 102})
            self.assertEqual(set(cats[106]["objects"]), HEAD_SHAPES[mid], f"member {mid}")
            for cid, default in ((100, 100), (106, 700)):
                self.assertEqual([o for o, obj in cats[cid]["objects"].items() if obj["default"]], [default])
            for cid in FACE_CATEGORIES:
                defaults = [o for o in cats[cid]["objects"].values() if o["default"]]
                self.assertEqual(len(defaults), 1, f"member {mid} category {cid}: one default piece")
            for cid, cat in cats.items():
                if cat["type"] != 2:
                    self.assertTrue(find(cat["fileicon"] + ".png"), f"member {mid}: icon of {cid}")

    def test_dress_categories_and_the_head_picture_pieces(self):
        for mid, ch in characters().items():
            dress = [c for c in ch["categories"].values() if c["type"] == 1]
            self.assertGreaterEqual(len(dress), 14, f"member {mid}")
            for c in dress:
                self.assertGreaterEqual(len(c["objects"]), 8, f"member {mid} category {c['id']}")
            self.assertIn(16, ch["categories"])
            self.assertIn(1806, ch["categories"][18]["objects"])

    def test_owners_and_hidden_categories_exist(self):
        for mid, ch in characters().items():
            where = {oid: cid for cid, c in ch["categories"].items() for oid in c["objects"]}
            owners = 0
            for cid, c in ch["categories"].items():
                for hid in L.hide_ids(c["idhide"]):
                    self.assertIn(hid, ch["categories"], f"member {mid} category {cid} hides {hid}")
                for oid, o in c["objects"].items():
                    for hid in L.hide_ids(o["idhide"]):
                        self.assertIn(hid, ch["categories"], f"member {mid} object {oid} hides {hid}")
                    if o["idowner"] >= 1:
                        owners += 1
                        self.assertTrue(o["idowner"] in where, f"member {mid} object {oid}: unknown owner {o['idowner']}")
                        # the random hero only finds owners among categories dealt earlier
                        self.assertLess(where[o["idowner"]], cid, f"member {mid} object {oid}")
            self.assertGreater(owners, 0)

    def test_features_are_used(self):
        for mid, ch in characters().items():
            cats = ch["categories"].values()
            self.assertTrue(any(not c["onlyone"] for c in cats), "no category allows several pieces")
            self.assertTrue(any(o["file2"] and o["level2"] != o["level1"] for c in cats
                                for o in c["objects"].values()), "no back part on its own layer")
            self.assertTrue(any(L.hide_ids(c["idhide"]) for c in cats))
            offered = {lv: {c["id"] for c in cats if c["type"] == 1 and c["difflevel"] <= lv} for lv in (1, 2, 3)}
            self.assertLess(offered[1], offered[2])
            self.assertLess(offered[2], offered[3])


class CataloguePictures(unittest.TestCase):
    def test_every_named_picture_exists(self):
        for mid, ch in characters().items():
            for cid, c in ch["categories"].items():
                for oid, o in c["objects"].items():
                    for name in (o["file1"], o["file2"]):
                        if name:
                            self.assertIsNotNone(find(name), f"member {mid} object {oid}: {name}")
                    self.assertTrue(o["file1"], f"member {mid} object {oid} has no front picture")

    def test_variants_match_their_pictures(self):
        for mid, ch in characters().items():
            for c in ch["categories"].values():
                for oid, o in c["objects"].items():
                    front = {s for s in BODY_SUFFIXES + HEAD_SUFFIXES if find(o["file1"][:-4] + s + ".png")}
                    if o["file2"]:
                        back = {s for s in BODY_SUFFIXES + HEAD_SUFFIXES if find(o["file2"][:-4] + s + ".png")}
                        # both parts share one position: their variants go together
                        self.assertEqual(front, back, f"member {mid} object {oid}")
                    for s in front & set(HEAD_SUFFIXES):
                        # head variants are placed where the plain picture is, so they keep its box
                        self.assertEqual(L.png_size(find(o["file1"][:-4] + s + ".png")), L.png_size(find(o["file1"])),
                                         f"member {mid} object {oid} {s}")
                    wrong = {1: {"_TQ"}, 2: {"_TL", "_TQ"}, 3: {"_TL", "_TQ"}, 4: {"_TL"}}[mid]
                    self.assertFalse(front & wrong, f"member {mid} object {oid} has {front & wrong}")

    def test_suits_fit_every_body_and_hair_every_head(self):
        for mid, ch in characters().items():
            for cid, suffixes in ((11, BODY_SUFFIXES), (4, ("_TM", "_TG"))):
                for oid, o in ch["categories"][cid]["objects"].items():
                    for s in suffixes:
                        self.assertIsNotNone(find(o["file1"][:-4] + s + ".png"), f"member {mid} {oid}{s}")

    def test_thumbnail_frames(self):
        for mid, ch in characters().items():
            plist_path = find(MEMBERS[mid] + ".plist")
            self.assertIsNotNone(plist_path, MEMBERS[mid])
            sheet = plistlib.loads(plist_path.read_bytes())
            picture = find(sheet["metadata"]["textureFileName"])
            self.assertIsNotNone(picture)
            width, height = L.png_size(picture)
            for name, frame in sheet["frames"].items():
                x, y, w, h = (int(v) for v in re.findall(r"-?\d+", frame["frame"]))
                self.assertTrue(0 <= x and 0 <= y and x + w <= width and y + h <= height, name)
            for c in ch["categories"].values():
                for o in c["objects"].values():
                    for name in (o["file1"], o["file2"]):
                        if name:
                            # the scroller asks for the file name without its extension
                            self.assertTrue(name[:-4] in sheet["frames"], f"{MEMBERS[mid]} has no frame {name[:-4]}")


# --- framing ---------------------------------------------------------------------

RENDER_SCALE = {1: 0.45, 2: 0.40, 3: 0.55, 4: 0.55}
HEAD_RENDER = {1: (103, -70, 0.45), 2: (103, -80, 0.44), 3: (103, -150, 0.63), 4: (101, -165, 0.67)}
LAB_K = {1: {100: 0.56, 101: 0.615, 102: 0.64}, 2: {100: 0.6, 101: 0.6, 102: 0.645},
         3: {100: 0.68, 101: 0.7, 102: 0.7}, 4: {100: 0.73, 101: 0.73, 102: 0.73}}
# (aspect ratio, node scale factor, item scroller's y as a fraction of H)
LAB_SHAPES = [(4 / 3, 0.7, 0.79), (1.6, 0.79, 0.795), (16 / 9, 0.9, 0.795), (2.0, 0.9, 0.74)]
PHOTO = {1: ({100: 0.25, 101: 0.28, 102: 0.30}, 0.85), 2: ({100: 0.28, 101: 0.28, 102: 0.30}, 0.85),
         3: ({100: 0.33, 101: 0.33, 102: 0.33}, 0.9), 4: ({100: 0.35, 101: 0.35, 102: 0.35}, 0.9)}
CARD_F = {1: 0.37, 2: 0.38, 3: 0.42, 4: 0.43}
FACE = {2, 3, 9}
HEAD_WEAR = {4, 5, 6, 15, 19, 106}


def every_piece_rect(ch, body, head):
    """Rectangles (x0, y0, x1, y1, category, object) in node points of every
    piece of every category, each put on a hero of these shapes alone."""
    out = []
    for cid in sorted(ch["categories"]):
        for oid in sorted(ch["categories"][cid]["objects"]):
            if cid == 100 and oid != body or cid == 106 and oid != head:
                continue
            hero = L.Hero(ch, ASSETS, body, head)
            hero.load_object(oid, cid)
            for child in hero.children:
                out.append(hero.rect(child) + (cid, oid))
    return out


def shapes(mid):
    return [(b, h) for b in (100, 101, 102) for h in sorted(HEAD_SHAPES[mid])]


class HeroFraming(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.chars = characters()
        cls.rects = {(mid, b, h): every_piece_rect(ch, b, h) for mid, ch in cls.chars.items()
                     for b, h in shapes(mid)}

    def setUp(self):
        self.problems = []

    def tearDown(self):
        self.assertFalse(self.problems, "\n" + "\n".join(self.problems))

    def inside(self, rect, box, what):
        """Notes a piece that does not fit in box (all are reported at once)."""
        x0, y0, x1, y1, cid, oid = rect
        bx0, by0, bx1, by1 = box
        if not (bx0 <= x0 and x1 <= bx1 and by0 <= y0 and y1 <= by1):
            self.problems.append(f"{what}: piece {oid} spans x {x0:.0f}..{x1:.0f}, y {y0:.0f}..{y1:.0f}, "
                                 f"room x {bx0:.0f}..{bx1:.0f}, y {by0:.0f}..{by1:.0f}")

    def test_no_piece_floats_off_the_body(self):
        for (mid, b, h), rects in self.rects.items():
            figure = [r for r in rects if r[4] in (100, 106)]
            fx0, fy0 = min(r[0] for r in figure), min(r[1] for r in figure)
            fx1, fy1 = max(r[2] for r in figure), max(r[3] for r in figure)
            for r in rects:
                touches = r[0] < fx1 and fx0 < r[2] and r[1] < fy1 and fy0 < r[3]
                self.assertTrue(touches, f"member {mid} shapes {b}/{h}: piece {r[5]} is off the body")

    def test_whole_picture_holds_every_piece(self):
        for (mid, b, h), rects in self.rects.items():
            s = RENDER_SCALE[mid]
            for y in ((200, 225) if mid == 4 else (200,)):
                box = (-150 / s, -y / s, 150 / s, (500 - y) / s)
                for r in rects:
                    self.inside(r, box, f"member {mid} {b}/{h} picture at y {y}")

    def test_head_picture_holds_the_face_and_headwear(self):
        for (mid, b, h), rects in self.rects.items():
            x, y, s = HEAD_RENDER[mid]
            box = (-x / s, -y / s, (200 - x) / s, (200 - y) / s)
            for r in rects:
                if r[4] in FACE or r[4] in (5, 19):
                    self.inside(r, box, f"member {mid} {b}/{h} head picture")
                elif r[4] in HEAD_WEAR:
                    # hair may fall below the picture; it must not stick out above or beside it
                    self.inside((r[0], box[1], r[2], r[3], r[4], r[5]), box, f"member {mid} {b}/{h} head picture")

    def test_lab_shows_feet_and_face_on_every_screen_shape(self):
        for ratio, factor, scroller in LAB_SHAPES:
            screen = 560 * ratio / factor  # the screen's height in node points
            for (mid, b, h), rects in self.rects.items():
                origin = 0.5 * LAB_K[mid][b] * screen
                feet = min(r[1] for r in rects if r[4] in (100, 13))
                self.assertGreaterEqual(feet, -origin, f"member {mid} {b}/{h} at {ratio:.2f}: feet cut")
                top_of_face = max(r[3] for r in rects if r[4] in FACE | {106})
                self.assertLessEqual(top_of_face, scroller * screen - origin,
                                     f"member {mid} {b}/{h} at {ratio:.2f}: face under the item bar")

    def test_photo_frame_and_identikit_card_hold_the_hero(self):
        frame = (810, 1080)
        card = (300, 405)
        for (mid, b, h), rects in self.rects.items():
            f, s = PHOTO[mid][0][b], PHOTO[mid][1]
            box = ((0 - 405) / s, -f * frame[1] / s, 405 / s, (1 - f) * frame[1] / s)
            cs = card[0] / 700
            card_box = (-150 / cs, -CARD_F[mid] * card[1] / cs, 150 / cs, (1 - CARD_F[mid]) * card[1] / cs)
            for r in rects:
                self.inside(r, box, f"member {mid} {b}/{h} photo frame")
                self.inside(r, card_box, f"member {mid} {b}/{h} identikit card")

    def test_frame_and_card_pictures_have_the_sizes_the_layout_needs(self):
        self.assertEqual(picture_size(find("Laboratorio_Screen.png")), (300, 405))
        self.assertEqual(picture_size(find("Laboratorio_struttura.png")), (300, 1120))
        frame = find("Salvataggio_background.jpg")
        if frame is not None:
            self.assertEqual(picture_size(frame), (810, 1080))


class LabPictures(unittest.TestCase):
    def test_every_lab_picture_exists(self):
        names = ["btn_backward.png", "Salvataggio_btn_Save.png", "Laboratorio_Background.jpg",
                 "Laboratorio_btn_restart.png", "Laboratorio_btn_restart2.png",
                 "Laboratorio_btn_restart_front.png", "Laboratorio_ProgressBar.png",
                 "Laboratorio_ProgressBar_Full.png", "Laboratorio_btn_restartNEW.png", "Laboratorio_tromba.png",
                 "perfect_en.png"]
        for room in ("Bambino", "Bambina", "Madre", "Padre"):
            names += [f"Stanza_{room}_Background.jpg", f"Stanza_{room}_DressBar.png"]
        for member, heads in (("Bimbo", 4), ("Bimba", 3), ("Donna", 3), ("Uomo", 4)):
            names += [f"Stanza_btnDX_{member}Testa{i:02d}.png" for i in range(1, heads + 1)]
            names += [f"Stanza_btnDX_{member}Corpo{i:02d}.png" for i in range(1, 4)]
        names += [f"Stanza_btnDX_colore{i:02d}.png" for i in range(5)]
        missing = [n for n in names if find(n) is None]
        self.assertEqual(missing, [])

    def test_progress_fill_matches_its_bar(self):
        self.assertEqual(picture_size(find("Laboratorio_ProgressBar.png")),
                         picture_size(find("Laboratorio_ProgressBar_Full.png")))


class ContactSheetTool(unittest.TestCase):
    def test_sheets_of_one_member(self):
        import subprocess
        import tempfile
        tool = contentcheck.ROOT / "tools" / "contact_sheet.py"
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, str(tool), "--assets", str(ASSETS), "--out", out, "--member", "4"],
                           check=True, stdout=subprocess.DEVNULL)
            outfits = pathlib.Path(out, "father_outfits.png")
            renders = pathlib.Path(out, "father_renders.png")
            # 4 head shapes x 3 bodies = 12 rows of 8 pictures
            self.assertEqual(L.png_size(outfits), (10 + 8 * 160, 10 + 12 * 274))
            self.assertGreater(L.png_size(renders)[0], 1000)


if __name__ == "__main__":
    contentcheck.main(sys.modules[__name__])
