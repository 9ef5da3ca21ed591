"""The family and their wardrobe as the generators see them: reads
art/characters/family.json and art/catalogue/wardrobe.json, lists every
piece of every member with its object id, file names and the pictures
(part x shape variant) it needs, and draws any of them as SVG."""

import json
import pathlib

from . import _heroface as face
from . import _herosuit as suit
from ._herobody import Geo

PAINTERS = {
    "body": face.body, "head": face.head, "eyes": face.eyes, "mouths": face.mouths,
    "noses": face.noses, "hair": face.hair, "masks": face.masks, "goggles": face.goggles,
    "helmets": face.helmets, "hats": face.hats, "tops": suit.tops, "bottoms": suit.bottoms,
    "boots": suit.boots, "gloves": suit.gloves, "belts": suit.belts, "emblems": suit.emblems,
    "capes": suit.capes, "bracelets": suit.bracelets, "wings": suit.wings, "props": suit.props,
}

BODY_SHAPES = (100, 101, 102)
BODY_SUFFIX = {100: "", 101: "_CG", 102: "_CA"}


def head_suffix(member_id, head_shape):
    """Picture suffix the character node asks for with this head shape."""
    if head_shape == 703:
        return "_TQ" if member_id == 4 else "_TL"
    return {701: "_TM", 702: "_TG"}.get(head_shape, "")


class Piece:
    def __init__(self, member_id, member, category, desc, owner=-1, index=None):
        self.member_id = member_id
        self.member = member
        self.category = category
        self.desc = dict(desc)
        self.n = desc["n"] if index is None else index
        cid = category["id"]
        self.object_id = self.n if category["fit"] == "shape" else cid * 100 + self.n
        self.owner = owner
        self.stem = f"{category['name']}_{desc['n']:03d}" if category["fit"] == "shape" \
            else f"{category['name']}_{desc['n']:02d}"
        self.has_back = "back" in category and self._draws_back()
        if member_id in category.get("lashes_for", []):
            self.desc["lashes"] = True

    def _draws_back(self):
        geo = Geo(self.member, 100, 700)
        return PAINTERS[self.category["name"]](geo, self.desc, "back") is not None

    @property
    def front_file(self):
        return self.stem + ".png"

    @property
    def back_file(self):
        return self.stem + "_back.png" if self.has_back else ""

    def head_shapes(self):
        return sorted(int(k) for k in self.member["head_shapes"])

    def geometry(self, body_shape=100, head_shape=700):
        """(body shape, head shape) the piece is drawn with for a requested pair."""
        if self.category["fit"] == "shape":
            if self.category["id"] == 100:
                return self.n, 700
            return 100, self.n
        return body_shape, head_shape

    def variants(self):
        """Every picture this piece needs: (suffix, body shape, head shape)."""
        fit = self.category["fit"]
        if fit == "body":
            return [(BODY_SUFFIX[b], b, 700) for b in BODY_SHAPES]
        if fit == "head":
            return [(head_suffix(self.member_id, h), 100, h) for h in self.head_shapes()]
        return [("", *self.geometry())]

    def svg_art(self, part, body_shape, head_shape):
        b, h = self.geometry(body_shape, head_shape)
        return PAINTERS[self.category["name"]](Geo(self.member, b, h), self.desc, part)


def load(art_dir):
    art = pathlib.Path(art_dir)
    family = json.loads((art / "characters" / "family.json").read_text())
    wardrobe = json.loads((art / "catalogue" / "wardrobe.json").read_text())
    return family, wardrobe


def member_pieces(member_id, family, wardrobe):
    """Every piece of a member in catalogue order: category by category,
    emblems repeated once per suit top that carries them."""
    member = family["members"][str(member_id)]
    result = []
    for cat in wardrobe["categories"]:
        descs = cat.get("by_member", {}).get(str(member_id), cat.get("pieces", []))
        descs = [d for d in descs if member_id in d.get("members", [member_id])]
        owners = cat.get("owners")
        if owners:
            count = len(descs)
            for k, owner in enumerate(owners):
                for i, d in enumerate(descs):
                    result.append(Piece(member_id, member, cat, d, owner, k * count + i + 1))
        else:
            result.extend(Piece(member_id, member, cat, d) for d in descs)
    return result
