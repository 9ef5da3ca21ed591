"""Skeleton figures: the studio logo of the splash ("LogoSpine"), the hub's
statue with its nine missions ("corpo") and the walking family ("walk").
Each becomes <name>.json, <name>.atlas and the atlas page <name>.png.
Sources: art/skeletons/."""

from assetgen import _picturekit as kit

RIGS = ("logo", "corpo", "walk")


def _write_rig(ctx, rig):
    frames = [kit.Frame(name, w, h, body) for name, (w, h, body) in sorted(rig.regions.items())]
    atlas = kit.write_atlas_page(ctx, "skeletons", f"{rig.name}.png", frames, 1024)
    ctx.write(f"skeletons/{rig.name}.atlas", f"# {rig.name}.atlas\n" + atlas)
    ctx.write(f"skeletons/{rig.name}.json", rig.json())


def build(ctx):
    kit.use_art_modules(ctx)
    import importlib

    for module in RIGS:
        rig = importlib.import_module(f"skeletons.{module}").build()
        ctx.submit(_write_rig, ctx, rig)
    ctx.wait()
