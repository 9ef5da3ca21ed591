"""The gallery's wall and buttons and the photo scene's pictures (the
continue button "Salvataggio_btn_Save.png" is also the lab's save button).
Sources: art/gallery/."""

from assetgen import _picturekit as kit


def _pictures(pictures):
    return {
        "Gallery_Background.jpg": pictures.gallery_wall(),
        "Gallery_Btn_New.png": pictures.button_new(),
        "Gallery_DeleteOFF.png": pictures.delete_off(),
        "Gallery_DeleteON.png": pictures.delete_on(),
        "Gallery_Btn_Dx.png": pictures.arrow_next(),
        "Gallery_Btn_Sx.png": pictures.arrow_previous(),
        "Gallery_Btn_Back.png": pictures.button_back(),
        "page_dressup.jpg": pictures.wallpaper(),
        "Salvataggio_background.jpg": pictures.frame_picture(),
        "Salvataggio_background_layer.png": pictures.frame_overlay(),
        "Salvataggio_btn_Save.png": pictures.button_continue(),
        "Salvataggio_btn_Photo.png": pictures.button_photo(),
    }


def build(ctx):
    kit.use_art_modules(ctx)
    from gallery import pictures

    for name, (w, h, body, defs) in sorted(_pictures(pictures).items()):
        ctx.submit(kit.write_picture, ctx, "images", name, kit.svg_doc(w, h, body, defs=defs), w, h)
    ctx.wait()
