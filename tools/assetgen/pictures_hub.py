"""The hub's pictures: the tall city, its ten building buttons, the logo in
every language we ship and the two corner buttons. Sources: art/hub/."""

from assetgen import _picturekit as kit


def build(ctx):
    kit.use_art_modules(ctx)
    from hub import city, corner_buttons, logo

    body, defs = city.background()
    ctx.submit(kit.write_picture, ctx, "images", "MainPage2_Background.jpg",
               kit.svg_doc(city.WIDTH, city.HEIGHT, body, defs=defs), city.WIDTH, city.HEIGHT)
    for building in city.BUILDINGS:
        w, h, body = city.button(building)
        ctx.submit(kit.write_picture, ctx, "images", f"MainPage2_Btn_{building.key}.png",
                   kit.svg_doc(w, h, body), w, h)
    for language in sorted(logo.SUBTITLES):
        w, h, body = logo.logo(language)
        ctx.submit(kit.write_picture, ctx, "images", f"MainPage_LogoBrivok_{language}.png",
                   kit.svg_doc(w, h, body), w, h)
    for name, draw in (("MainPage_Btn_MoreGames.png", corner_buttons.more_games),
                       ("MainPage_Btn_ForParents.png", corner_buttons.for_parents)):
        w, h, body = draw()
        ctx.submit(kit.write_picture, ctx, "images", name, kit.svg_doc(w, h, body), w, h)
    ctx.wait()
