"""Toolkit pictures every page uses: curtain, veil, message box and buttons,
family-choice popups, hint hand and balloon sheets, next arrow, confetti,
and the gallery's badge and smoke puff. Sources: art/toolkit/."""

from assetgen import _picturekit as kit


def _pictures(pictures):
    return {
        "transizione.png": pictures.curtain(),
        "ui_bckgrayalpha.png": pictures.veil(),
        "popupmessage.png": pictures.message_box(),
        "btnok.png": pictures.button_ok(),
        "btncancel.png": pictures.button_cancel(),
        "X_chiusura.png": pictures.close_button(),
        "PopUp_DressUp_Back.png": pictures.popup_dress_up(),
        "PopUp_CloneGame_Back.png": pictures.popup_clone_game(),
        "demo_next.png": pictures.next_arrow(),
        "coriandoli2.png": pictures.confetti(),
        "delete.png": pictures.delete_badge(),
        "fire2.png": pictures.smoke_puff(),
        **{f"01_PopUp_DressUpCharacter_Btn_{member}.png": pictures.member_button(member)
           for member in pictures.MEMBERS},
    }


def _frames(drawn):
    return [kit.Frame(name, w, h, (f"<defs>{defs}</defs>" if defs else "") + body)
            for name, (w, h, body, defs) in sorted(drawn.items())]


def build(ctx):
    kit.use_art_modules(ctx)
    from toolkit import pictures

    for name, (w, h, body, defs) in sorted(_pictures(pictures).items()):
        ctx.submit(kit.write_picture, ctx, "images", name, kit.svg_doc(w, h, body, defs=defs), w, h)
    ctx.submit(kit.write_sheet, ctx, "HintManager_SheetAnimations",
               _frames(pictures.hand_frames()), 512, pictures.HAND_ANIMATIONS)
    ctx.submit(kit.write_sheet, ctx, "Baloons_SheetAnimations",
               _frames(pictures.balloon_frames()), 1024, pictures.balloon_animations())
    ctx.wait()
