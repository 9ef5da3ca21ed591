"""The burning building game's content: the street, the building and its
flames, the people at the windows and in the air, the trampoline, the
strip's button and board, the smoke's puff and particle description, the
position file of the windows and the physics scene "JumpPalazzo.json".
Sources: art/minigames/palazzo/."""

import json

from assetgen import _picturekit as kit


def _pictures(building, people, strip, smoke):
    out = {
        "Fiamme_bkg.jpg": building.backdrop(),
        "Fiamme_palazzo.png": building.building(),
        "Fiamme_fuoco.png": building.fire(),
        "Fiamme_pedana.png": people.trampoline(),
        "Fiamme_tappeto_elastico.png": people.trampoline(),
        "Fiamme_btn.png": strip.back_button(),
        "Fiamme_barra.png": strip.board(),
        "Fiamme_barra_vuota.png": strip.bar(False),
        "Fiamme_barra_piena.png": strip.bar(True),
        smoke.BRUSH: smoke.brush(),
    }
    for n in (1, 2, 3, 4):
        out[f"Fiamme_char{n}.png"] = people.window_person(n)
        out[f"Fiamme_omino{n}.png"] = people.flyer(n)
    return out


def build(ctx):
    kit.use_art_modules(ctx)
    from minigames.palazzo import building, people, scene, smoke, strip

    for name, (w, h, body, defs) in sorted(_pictures(building, people, strip, smoke).items()):
        ctx.submit(kit.write_picture, ctx, "images", name, kit.svg_doc(w, h, body, defs=defs), w, h)
    ctx.write("particles/HouseSmoke.plist", kit.plist(smoke.house_smoke()))
    ctx.write("data/PositionsPalazzo.xml", building.positions_xml())
    ctx.write("scenes/JumpPalazzo.json", json.dumps(scene.scene(), indent=1, sort_keys=True) + "\n")
    ctx.wait()
