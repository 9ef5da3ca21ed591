"""The bank heist's pictures, its physics scene "Banca.json" and its money
effect. Sources: art/minigames/bank/."""

import json

from assetgen import _picturekit as kit


def _pictures(p):
    out = {
        "banca_sfondo.jpg": p.hall(),
        "banca_sfondo_sopra_1.png": p.top_frieze(),
        "banca_sfondo_sopra_2.png": p.top_garland(),
        "banca_cassaforte.png": p.safe(),
        "banca_manoSacco_chiusa.png": p.hand("sacco"),
        "banca_manoBomba_chiusa.png": p.hand("dinamite"),
        "banca_manoBomba2_chiusa.png": p.hand("bomba"),
        "banca_mano_aperta.png": p.hand("aperta"),
        "banca_bottone.png": p.back_button(),
        "banca_pannello.png": p.board(),
        "banca_nastroTrasportatore.png": p.belt(),
        "banca_ingranaggio.png": p.gear(),
        "banca_ingranaggio_back.png": p.gear_pad(),
        "banca_ingranaggio_playsx.png": p.gear_arrow(True),
        "banca_ingranaggio_playdx.png": p.gear_arrow(False),
        "banca_carrello_superhero_davanti.png": p.wagon_front(False),
        "banca_carrello_superhero_dietro.png": p.wagon_back("eroe"),
        "banca_carrello_ladro_davanti.png": p.wagon_front(True),
        "banca_carrello_ladro_1.png": p.wagon_back("ladro_1"),
        "banca_carrello_ladro_2.png": p.wagon_back("ladro_2"),
        "banca_ruotacarrello.png": p.wheel(),
        "banca_sacco.png": p.loot("sacco"),
        "banca_bomba.png": p.loot("bomba"),
        "banca_dinamite.png": p.loot("dinamite"),
    }
    return out


def build(ctx):
    kit.use_art_modules(ctx)
    from minigames.bank import pictures, scene

    for name, (w, h, body, defs) in sorted(_pictures(pictures).items()):
        ctx.submit(kit.write_picture, ctx, "images", name, kit.svg_doc(w, h, body, defs=defs), w, h)
    w, h, body, defs = pictures.coin()
    ctx.submit(kit.write_picture, ctx, "particles", scene.COIN, kit.svg_doc(w, h, body, defs=defs),
               w, h)
    ctx.write("scenes/Banca.json", json.dumps(scene.scene(), indent=1, sort_keys=True) + "\n")
    ctx.write("particles/BancaMoney.plist", kit.plist(scene.money()))
    ctx.wait()
