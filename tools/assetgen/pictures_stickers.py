"""The sticker album's pictures: every sticker named by the sticker albums
(art/catalogue/stickers.xml) with its silhouette, the strip's thumbnail sheet
"miniature_stickers" (a frame per sticker, named after its file, and the
category arrows "<fileicon>_sx" / "<fileicon>_dx"), the three scenes with
their front layers, the strip's bar and arrows, the mode button and the win
panel. Sources: art/stickers/."""

import pathlib
import xml.etree.ElementTree as ET

from assetgen import _picturekit as kit

ALBUMS = "catalogue/stickers.xml"
THUMB = 160  # strip thumbnails, in sheet pixels


def read_albums(art_dir):
    """(sticker files, silhouette files, category icon names) the albums name."""
    root = ET.parse(pathlib.Path(art_dir, ALBUMS)).getroot()
    stickers, shapes, icons = set(), set(), set()
    for category in root.iter("category"):
        if category.get("fileicon"):
            icons.add(category.get("fileicon"))
        for item in category:
            if item.get("file1"):
                stickers.add(item.get("file1"))
            if item.get("file2"):
                shapes.add(item.get("file2"))
    return sorted(stickers), sorted(shapes), sorted(icons)


def _scene_pictures(scenes):
    return {
        "Stickes_Background01_1.jpg": scenes.park_map(),
        "Stickes_Background01_2.png": scenes.park_front(),
        "Stickes_Background02_1.jpg": scenes.sea_map(),
        "Stickes_Background02_2.png": scenes.sea_front(),
        "Stickes_Background03_1.jpg": scenes.space_map(),
        "Stickes_Background03_3.png": scenes.space_front(),
        "barra_scorrimento-stikers.png": scenes.strip_bar(),
        "tastoSX_scorrimento-stikers-vuoto.png": scenes.empty_arrow(True),
        "tastoDX_scorrimento-stikers-vuoto.png": scenes.empty_arrow(False),
        "btn_ContoniStikers_ON.png": scenes.mode_button(True),
        "btn_ContoniStikers_OFF.png": scenes.mode_button(False),
        "Win_raggi.png": scenes.win_rays(),
        "Win_MammaFelice.png": scenes.win_mum(),
    }


def _silhouette_of(shape_file):
    """The sticker file a silhouette "..._shape.png" outlines."""
    if not shape_file.endswith("_shape.png"):
        raise ValueError(f"{ALBUMS}: a silhouette must be named <sticker>_shape.png: {shape_file}")
    return shape_file.removesuffix("_shape.png") + ".png"


def build(ctx):
    kit.use_art_modules(ctx)
    from stickers import motifs, scenes

    stickers, shapes, icons = read_albums(ctx.art)
    size = motifs.SIZE
    for name in stickers:
        svg = kit.svg_doc(size, size, motifs.sticker(name))
        ctx.submit(kit.write_picture, ctx, "images", name, svg, size, size)
    for name in shapes:
        svg = kit.svg_doc(size, size, motifs.silhouette(_silhouette_of(name)))
        ctx.submit(kit.write_picture, ctx, "images", name, svg, size, size)
    for name, (w, h, body, defs) in sorted(_scene_pictures(scenes).items()):
        ctx.submit(kit.write_picture, ctx, "images", name, kit.svg_doc(w, h, body, defs=defs), w, h)

    frames = []
    scale = THUMB / size
    for name in stickers:
        body = f'<g transform="scale({scale:g})">{motifs.sticker(name)}</g>'
        frames.append(kit.Frame(name.removesuffix(".png"), THUMB, THUMB, body))
    for icon in icons:
        for suffix, left in (("_sx", True), ("_dx", False)):
            w, h, body, _ = scenes.category_icon(icon, left)
            frames.append(kit.Frame(icon + suffix, w, h, body))
    ctx.submit(kit.write_sheet, ctx, "miniature_stickers", frames, 1024)
    ctx.wait()
