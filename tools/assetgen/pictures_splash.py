"""The splash's white page and its four pictures, one per screen shape.
Sources: art/splash/. (The studio logo is a skeleton: see skeletons.py.)"""

from assetgen import _picturekit as kit


def build(ctx):
    kit.use_art_modules(ctx)
    from splash import pictures

    w, h, body, defs = pictures.white_page()
    ctx.submit(kit.write_picture, ctx, "images", "bg_white.png", kit.svg_doc(w, h, body), w, h)
    for suffix, (sw, sh) in sorted(pictures.SHAPES.items()):
        w, h, body, defs = pictures.splash(sw, sh)
        ctx.submit(kit.write_picture, ctx, "images", f"splash{suffix}.jpg",
                   kit.svg_doc(w, h, body, defs=defs), w, h)
    ctx.wait()
