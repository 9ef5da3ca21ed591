"""Reads the costume catalogue imageData.xml and lays out a hero's pieces by
the character node's rules, in Python, for the contact sheets and the
content tests: picture variant by body shape, then by head shape; position
from the category anchor and the piece offset of the body shape; front and
back parts on their layers; hidden categories; only-one categories with the
pieces that depend on them; body-colour tints; random outfits by difficulty.
"""

import pathlib
import re
import struct
import xml.etree.ElementTree as ET

TINT_FRONT = {100, 103, 105, 106, 9}
TINT_BACK = {100, 10, 8}
BODY_COLOURS = [(255, 255, 255), (171, 128, 92), (207, 202, 162), (235, 188, 134), (75, 255, 246)]
UNCOUNTED = {9, 100, 101, 102, 103, 104, 105, 106, 5000}
GROUPS = ("images", "sheets", "data", "")


def find_asset(assets, name):
    """Path of an asset in the groups the game searches, or None."""
    for group in GROUPS:
        path = pathlib.Path(assets, group, name)
        if path.is_file():
            return path
    return None


def _int(value, default):
    """Leading integer of an attribute, as the game's XML reader reads it."""
    if value is None:
        return default
    m = re.match(r"\s*[-+]?\d+", value)
    return int(m.group()) if m else 0


def _float(value, default):
    if value is None:
        return default
    m = re.match(r"\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?", value)
    return float(m.group()) if m else 0.0


def _bool(value, default):
    if value is None:
        return default
    return value[:1] in ("1", "t", "T", "y", "Y")


def parse_catalogue(text):
    """{(configuration, pack): {character id: character}} from the file's text.
    The file may hold several top-level configuration elements."""
    body = re.sub(r"^\s*<\?xml[^>]*\?>", "", text)
    root = ET.fromstring("<file>" + body + "</file>")
    packs = {}
    for conf in root.findall("configuration"):
        for pack in conf.findall("pack"):
            chars = {}
            for ch in pack.findall("character"):
                chars[_int(ch.get("id"), 0)] = _character(ch)
            packs[(_int(conf.get("id"), 0), _int(pack.get("id"), 0))] = chars
    return packs


def _character(ch):
    prefix = ch.get("fileprefix", "")
    cats = {}
    for c in ch.findall("category"):
        cid = _int(c.get("id"), 0)
        x, y = _float(c.get("x"), 0.0), _float(c.get("y"), 0.0)
        cat = {
            "id": cid, "level": _int(c.get("level"), 1), "fileicon": c.get("fileicon", ""),
            "x": x, "x_cg": _float(c.get("x_cg"), x), "x_ca": _float(c.get("x_ca"), x),
            "y": y, "y_cg": _float(c.get("y_cg"), y), "y_ca": _float(c.get("y_ca"), y),
            "difflevel": _int(c.get("difflevel"), 1), "onlyone": _bool(c.get("onlyone"), True),
            "idhide": c.get("idhide", ""), "type": {"dress": 1, "background": 0, "body": 2, "model": 3}.get(
                c.get("type"), 0), "type_text": c.get("type"), "objects": {}, "has_defaults": False,
        }
        for o in c:
            level1 = _int(o.get("level1"), cat["level"])
            ox, oy = float(_int(o.get("offsetx"), 0)), float(_int(o.get("offsety"), 0))
            f1, f2 = o.get("file1", ""), o.get("file2", "")
            obj = {
                "id": _int(o.get("id"), -1), "category": cid, "idowner": _int(o.get("idowner"), -1),
                "order": _int(o.get("order"), -1), "file1": prefix + f1 if f1 else "",
                "file2": prefix + f2 if f2 else "", "level1": level1,
                "level2": _int(o.get("level2"), level1), "offsetx": ox,
                "offsetx_cg": _float(o.get("offsetx_cg"), ox), "offsetx_ca": _float(o.get("offsetx_ca"), ox),
                "offsety": oy, "offsety_cg": _float(o.get("offsety_cg"), oy),
                "offsety_ca": _float(o.get("offsety_ca"), oy), "default": _bool(o.get("default"), False),
                "radius": _int(o.get("radius"), 9), "difflevel": _int(o.get("difflevel"), cat["difflevel"]),
                "idhide": o.get("idhide", ""), "tag": o.tag,
            }
            cat["has_defaults"] |= obj["default"]
            cat["objects"][obj["id"]] = obj
        cats[cid] = cat
    return {"id": _int(ch.get("id"), 0), "prefix": prefix, "categories": cats}


def hide_ids(text):
    return [int(p) for p in (text or "").split(",") if p.strip().lstrip("-").isdigit() and int(p) > 0]


def png_size(path):
    """(width, height) of a PNG file, read from its header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


class Hero:
    """A character node's children, laid out in node points."""

    def __init__(self, character, assets, body_shape=100, head_shape=700, colour=(255, 255, 255)):
        self.ch = character
        self.assets = pathlib.Path(assets)
        self.body_shape, self.head_shape, self.colour = body_shape, head_shape, colour
        self.children = []

    # -- the rules of the character node --
    def picture(self, name):
        body = {101: "_CG", 102: "_CA"}.get(self.body_shape, "")
        head = {701: "_TM", 702: "_TG", 703: "_TQ" if self.ch["id"] == 4 else "_TL"}.get(self.head_shape, "")
        for suffix in (body, head):
            if suffix:
                variant = name[:-4] + suffix + name[-4:]
                if find_asset(self.assets, variant):
                    return variant
        return name

    def part(self, obj, back):
        cat = self.ch["categories"][obj["category"]]
        tag = {101: "_cg", 102: "_ca"}.get(self.body_shape, "")
        x = (cat["x" + tag] + obj["offsetx" + tag]) * 0.5
        y = (cat["y" + tag] + obj["offsety" + tag]) * 0.5
        name = obj["file2"] if back else obj["file1"]
        if not name:
            return None
        path = find_asset(self.assets, self.picture(name))
        if path is None:
            return None
        hides = hide_ids(obj["idhide"]) + hide_ids(cat["idhide"])
        tinted = obj["category"] in (TINT_BACK if back else TINT_FRONT)
        return {"obj": obj["id"], "cat": obj["category"], "owner": obj["idowner"], "back": back,
                "z": obj["level2"] if back else obj["level1"], "pos": (x, y), "file": path,
                "hide": hides, "visible": True, "tint": self.colour if tinted else None}

    def load_object(self, oid, cid):
        visible = not any(cid in c["hide"] for c in self.children)
        self.children = [c for c in self.children if not (c["obj"] == oid and c["cat"] == cid)]
        cat = self.ch["categories"].get(cid)
        if cat is None or oid not in cat["objects"]:
            return
        if cat["onlyone"]:
            self.remove_category(cid)
        obj = cat["objects"][oid]
        front = self.part(obj, False)
        if front is None:
            return
        back = self.part(obj, True)
        for hid in front["hide"]:
            for c in self.children:
                if c["cat"] == hid:
                    c["visible"] = False
        for p in (front, back):
            if p:
                p["visible"] = visible
                self.children.append(p)

    def remove_category(self, cid):
        a = [c for c in self.children if c["cat"] == cid]
        owners = {c["obj"] for c in a}
        b = [c for c in self.children if c["owner"] in owners]
        for gone in b + a:
            for hid in gone["hide"]:
                for c in self.children:
                    if c["cat"] == hid:
                        c["visible"] = True
            if gone in self.children:
                self.children.remove(gone)

    def load_defaults(self):
        for cid in sorted(self.ch["categories"]):
            for oid, obj in sorted(self.ch["categories"][cid]["objects"].items()):
                if obj["default"]:
                    self.load_object(oid, cid)

    def wear(self, pieces):
        for oid, cid in pieces:
            self.load_object(oid, cid)

    def drawn(self):
        """Visible children in drawing order (layer, then arrival)."""
        order = sorted(range(len(self.children)), key=lambda i: (self.children[i]["z"], i))
        return [self.children[i] for i in order if self.children[i]["visible"]]

    def rect(self, child):
        w, h = png_size(child["file"])
        x, y = child["pos"]
        return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)


def random_outfit(character, level, body_shape, head_shape, rng):
    """Pieces of a random hero (object id, category id), by the rules of the
    random-hero generator."""
    pieces = []
    for cid in sorted(character["categories"]):
        cat = character["categories"][cid]
        worn = {p[0] for p in pieces}
        cands = []
        for oid in sorted(cat["objects"]):
            o = cat["objects"][oid]
            if not (o["difflevel"] <= level or o["default"]):
                continue
            if o["idowner"] < 0 or (o["idowner"] > 0 and o["idowner"] in worn):
                cands.append(oid)
        if not cands:
            continue
        r = rng.getrandbits(32)
        n = r % len(cands) if cat["has_defaults"] else r % (len(cands) + 1)
        if n == len(cands):
            continue
        if cid == 100:
            n = body_shape - 100
        if cid == 106:
            n = head_shape - 700
        if 0 <= n < len(cands):
            pieces.append((cands[n], cid))
    return pieces
