"""The mini-games' pictures and position files: the prison hammer game
(wall, holes and cracks, robbers, bomb, missile, hammer, score board,
hearts, bars) and the score panel every mini-game closes with.
Sources: art/minigames/."""

from assetgen import _picturekit as kit


def _pictures(prison, panel):
    out = {
        "Prigione_bkg.jpg": prison.wall(),
        "Prigione_martello.png": prison.hammer(),
        "Prigione_btn.png": prison.back_button(),
        "Prigione_score.png": prison.board(),
        "Prigione_barra_vuota.png": prison.bar(False),
        "Prigione_barra_piena.png": prison.bar(True),
        "Prigione_barra_base.png": prison.bar_frame(),
        "Prigione_bomba.png": prison.bomb(),
        "Prigione_missile.png": prison.missile(),
        "esplosione.png": prison.explosion(),
        "Fiamme_vita.png": prison.life(),
        "PopUp_Score.png": panel.board(),
        "PopUp_Score_btn_back_blu.png": panel.back_button(),
        "PopUp_Score_btn_repeat.png": panel.repeat_button(),
        "PopUp_Score_NewRecord.png": panel.new_record_badge(),
    }
    for n in range(1, len(prison.HOLES) + 1):
        out[f"Prigione_buco_0{n}.png"] = prison.hole(n)
        out[f"Prigione_buco_0{n}_crepa.png"] = prison.crack(n)
    for n in (1, 2, 3):
        out[f"Prigione_char_0{n}_smile.png"] = prison.robber(n, "smile")
        out[f"Prigione_char_0{n}_hit.png"] = prison.robber(n, "hit")
    return out


def build(ctx):
    kit.use_art_modules(ctx)
    from minigames import prison, score_panel

    for name, (w, h, body, defs) in sorted(_pictures(prison, score_panel).items()):
        ctx.submit(kit.write_picture, ctx, "images", name, kit.svg_doc(w, h, body, defs=defs), w, h)
    ctx.write("data/PositionsMartello_9.xml", prison.positions_xml())
    ctx.wait()
