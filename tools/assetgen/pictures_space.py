"""The space game's pictures and particle effects: the sky, the mother
ship and its glows, the big laser, the player's ship and shield, the
aliens, bombs, missiles, power-up and shots, the strip's button, board and
bars, and the two particle definition files with their spark.
Sources: art/minigames/space/."""

from assetgen import _picturekit as kit


def _pictures(scene, crafts, strip):
    out = {
        "Spazio_bkg.jpg": scene.backdrop(),
        "Spazio_stelle.png": scene.stars(),
        "Spazio_astronave.png": scene.mother_ship(),
        "Spazio_bagliore.png": scene.window_lights(),
        "Spazio_bagliore_buzz01.png": scene.warning_glow(1),
        "Spazio_bagliore_buzz02.png": scene.warning_glow(2),
        "Spazio_laser01.png": scene.laser_outer(),
        "Spazio_laser02.png": scene.laser_core(),
        "Navicella.png": crafts.ship(),
        "Spazio_bolla1.png": crafts.bubble(False),
        "Spazio_bolla2.png": crafts.bubble(True),
        "Spazio_mirino.png": crafts.aim(),
        "Spazio_bomba.png": crafts.bomb(),
        "Spazio_missile.png": crafts.missile(),
        "Spazio_powerup.png": crafts.power_up(),
        "Blue_laser.png": crafts.blue_shot(),
        "Red_laser.png": crafts.red_shot(),
        "Spazio_btn.png": strip.back_button(),
        "Spazio_score.png": strip.board(),
        "Spazio_barra_vuota.png": strip.bar(False),
        "Spazio_barra_piena.png": strip.bar(True),
    }
    for n in crafts.ENEMIES:
        out[f"Spazio_char_0{n}.png"] = crafts.enemy(n)
    return out


def build(ctx):
    kit.use_art_modules(ctx)
    from minigames.space import crafts, particles, scene, strip

    for name, (w, h, body, defs) in sorted(_pictures(scene, crafts, strip).items()):
        ctx.submit(kit.write_picture, ctx, "images", name, kit.svg_doc(w, h, body, defs=defs), w, h)
    w, h, body, defs = particles.spark()
    ctx.submit(kit.write_picture, ctx, "particles", particles.SPARK,
               kit.svg_doc(w, h, body, defs=defs), w, h)
    ctx.write("particles/ExplodingRing.plist", kit.plist(particles.exploding_ring()))
    ctx.write("particles/SpaceExplosion.plist", kit.plist(particles.space_explosion()))
    ctx.wait()
