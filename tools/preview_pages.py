#!/usr/bin/env python3
"""Composes previews of the pages from the generated pictures, placed with
the same geometry the game uses (background cover or stretch, button
tables, scale rules), at several portrait window sizes, so that a person can
look at a page without running the game.

Usage: preview_pages.py --assets DIR --out DIR [--page hub ...]

Writes one PNG per page and window size (for example hub_540x960.png) and
prints, for the hub, every button that does not fit inside the window."""

import argparse
import base64
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from assetgen._picturekit import picture_size  # noqa: E402

SIZES = [(768, 1024), (800, 1280), (540, 960), (540, 1080)]

# The hub's button table: picture key, x, y (see art/hub/city.py).
HUB_BUTTONS = [("Hero", 302, 664), ("Piazza", 426, 818), ("Spazio", 375, 433),
               ("Banca", 586, 657), ("Clone", 512, 365), ("Fiamme", 617, 934),
               ("Martello", 321, 1060), ("Stickers1", 95, 425), ("Stickers2", 227, 345),
               ("Stickers3", 120, 945)]

POPUP_MEMBERS = [("Padre", 0.72, 0.45), ("Bimbo", 0.26, 0.45), ("Bimba", 0.49, 0.19),
                 ("Madre", 0.49, 0.71)]


class Canvas:
    """Placements in screen points, y up, origin bottom-left (the game's space)."""

    def __init__(self, assets, width, height):
        self.assets, self.width, self.height = assets, width, height
        self.items = []

    def find(self, name):
        for group in ("images", "sheets", "skeletons"):
            candidate = self.assets / group / name
            if candidate.exists():
                return candidate
        raise FileNotFoundError(name)

    def size(self, name):
        return picture_size(self.find(name).read_bytes())

    def place(self, name, x, y, sx=1.0, sy=None, anchor=(0.5, 0.5), opacity=1.0):
        """Puts a picture with its anchor at (x, y); returns its box (l, b, r, t)."""
        sy = sx if sy is None else sy
        w, h = self.size(name)
        left = x - anchor[0] * w * sx
        bottom = y - anchor[1] * h * sy
        self.items.append((name, left, bottom, w * sx, h * sy, opacity))
        return left, bottom, left + w * sx, bottom + h * sy

    def svg(self):
        parts = []
        for name, left, bottom, w, h, opacity in self.items:
            data = base64.b64encode(self.find(name).read_bytes()).decode()
            kind = "jpeg" if name.endswith(".jpg") else "png"
            top = self.height - bottom - h
            parts.append(f'<image x="{left:.2f}" y="{top:.2f}" width="{w:.2f}" height="{h:.2f}" '
                         f'preserveAspectRatio="none" opacity="{opacity}" '
                         f'href="data:image/{kind};base64,{data}"/>')
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}"><rect width="100%" height="100%" fill="#000"/>'
                + "".join(parts) + "</svg>")

    def save(self, path):
        png = subprocess.run(["rsvg-convert", "-f", "png"], input=self.svg().encode(),
                             stdout=subprocess.PIPE, check=True).stdout
        path.write_bytes(png)


def hub(canvas, language="en"):
    """The hub after its entrance: labels shown, for-parents tab slid in.
    Returns the names of buttons that are not wholly on screen."""
    W, H = canvas.width, canvas.height
    bw, bh = canvas.size("MainPage2_Background.jpg")
    scale = W / bw if bh / bw > max(W, H) / min(W, H) else H / bh
    canvas.place("MainPage2_Background.jpg", W / 2, H / 2, scale)
    origin_x, origin_y = W / 2 - bw * scale / 2, H / 2 - bh * scale / 2
    outside = []
    for key, x, y in HUB_BUTTONS:
        box = canvas.place(f"MainPage2_Btn_{key}.png", origin_x + x * scale,
                           origin_y + (bh - y - 172) * scale, scale)
        if box[0] < 0 or box[1] < 0 or box[2] > W or box[3] > H:
            outside.append(key)
    logo = f"MainPage_LogoBrivok_{language}.png"
    lw, lh = canvas.size(logo)
    logo_scale = 0.8 * scale
    drop = 1.0 if max(W, H) / min(W, H) >= 1.92 else 0.6
    canvas.place(logo, W / 2, H - drop * lh * logo_scale, logo_scale)
    mw, mh = canvas.size("MainPage_Btn_MoreGames.png")
    ms = 0.172 * W / mw
    canvas.place("MainPage_Btn_MoreGames.png", W - mw * ms / 2, H - mh * ms / 2, ms)
    pw, ph = canvas.size("MainPage_Btn_ForParents.png")
    ps = 0.2 * W / pw
    canvas.place("MainPage_Btn_ForParents.png", pw * ps / 2, H - ph * ps / 2, ps)
    return outside


def popup(canvas, back="PopUp_DressUp_Back.png"):
    """The hub over which a family-choice popup has dropped in."""
    hub(canvas)
    W, H = canvas.width, canvas.height
    canvas.place("ui_bckgrayalpha.png", W / 2, H / 2, W / 64, H / 64)
    canvas.place("ui_bckgrayalpha.png", W / 2, H / 2, W / 64, H / 64)
    pw, ph = canvas.size(back)
    fit = W / pw if pw / ph > W / H else H / ph
    s = fit * 0.8
    left, bottom, _, _ = canvas.place(back, W / 2, H / 2, s)
    for member, fx, fy in POPUP_MEMBERS:
        canvas.place(f"01_PopUp_DressUpCharacter_Btn_{member}.png", left + fx * pw * s,
                     bottom + fy * ph * s, s)
    canvas.place("X_chiusura.png", left + 0.95 * pw * s, bottom + 0.93 * ph * s, s)


def message_box(canvas):
    """The quit box on the hub: box picture stretched to the height the
    label and the buttons need (the nine-slice is drawn as a plain stretch)."""
    hub(canvas)
    W, H = canvas.width, canvas.height
    canvas.place("ui_bckgrayalpha.png", W / 2, H / 2, W / 64, H / 64)
    bw, bh = canvas.size("popupmessage.png")
    yw, yh = canvas.size("btnok.png")
    label_h = 2 * 42
    sw, sh = bw, bh + label_h - 36 + yh
    s = 0.6 * W / sw
    left = W / 2 - sw * s / 2
    bottom = H / 2 - sh * s / 2
    canvas.place("popupmessage.png", W / 2, H / 2, s, sh * s / bh)
    label_y = 0.5 * sh + 0.5 * yh + 18
    row_y = label_y - 0.5 * label_h - 0.5 * yh - 36
    canvas.place("btnok.png", left + 0.72 * sw * s, bottom + row_y * s, s)
    canvas.place("btncancel.png", left + 0.28 * sw * s, bottom + row_y * s, s)


def gallery(canvas):
    W, H = canvas.width, canvas.height
    gw, gh = canvas.size("Gallery_Background.jpg")
    canvas.place("Gallery_Background.jpg", W / 2, H / 2, W / gw, H / gh)
    nw, nh = canvas.size("Gallery_Btn_New.png")
    ns = W / (nw * 6)
    canvas.place("Gallery_Btn_New.png", 0.02 * W + 0.5 * nw * ns, 0.98 * H - 0.5 * nh * ns, ns)
    dw, _ = canvas.size("Gallery_DeleteOFF.png")
    canvas.place("Gallery_DeleteOFF.png", 0.9 * W, 0.92 * H, W / (dw * 6))
    for name, x in (("Gallery_Btn_Dx.png", 0.93), ("Gallery_Btn_Sx.png", 0.07)):
        aw, _ = canvas.size(name)
        canvas.place(name, x * W, 0.45 * H, W / (aw * 9))
    kw, _ = canvas.size("Gallery_Btn_Back.png")
    canvas.place("Gallery_Btn_Back.png", 0.1 * W, 0.075 * H, W / (kw * 6))
    # six hero-sized placeholders (300 x 500 pictures) at the default places
    ratio = max(W, H) / min(W, H)
    pic_w = 0.36 * W
    rest_x = (W - (pic_w + 2 * W / 3)) * 0.5
    rest_y = (0.74 if 1.69 <= ratio < 1.92 else 0.76) * H
    for px, py in ((258, 28), (47, -83), (465, -69), (245, -414), (15, -534), (491, -543)):
        canvas.place("X_chiusura.png", rest_x + px * W / gw + pic_w / 2, rest_y + py * H / gh,
                     pic_w / 110 * 0.3)


def photo(canvas):
    W, H = canvas.width, canvas.height
    pw, ph = canvas.size("page_dressup.jpg")
    canvas.place("page_dressup.jpg", W / 2, H / 2, W / pw, H / ph)
    r = max(W, H) / min(W, H)
    if r < 1.43:
        cont, pho, top, frame = (0.90, 0.07), (0.10, 0.07), 0.998, 0.85
    elif r < 1.69:
        cont, pho, top, frame = (0.88, 0.07), (0.12, 0.07), 0.97, 0.90
    else:
        cont, pho, top, frame = (0.90, 0.065), (0.10, 0.065), 0.95, 1.0
    fw, fh = canvas.size("Salvataggio_background.jpg")
    F = frame * W
    canvas.place("Salvataggio_background.jpg", W / 2, top * H, 1.04 * F / fw, 1.04 * 1.33 * F / fh,
                 anchor=(0.5, 1.0))
    canvas.place("Salvataggio_background_layer.png", W / 2, top * H, 1.04 * F / fw,
                 1.04 * 1.33 * F / fh, anchor=(0.5, 1.0), opacity=0.5)
    sw, _ = canvas.size("Salvataggio_btn_Save.png")
    canvas.place("Salvataggio_btn_Save.png", cont[0] * W, cont[1] * H, W / sw * 0.17)
    cw, _ = canvas.size("Salvataggio_btn_Photo.png")
    canvas.place("Salvataggio_btn_Photo.png", pho[0] * W, pho[1] * H, W / cw * 0.16)


def splash(canvas):
    W, H = canvas.width, canvas.height
    r = max(W, H) / min(W, H)
    suffix = "_4_3" if r < 1.43 else "_16_10" if r < 1.69 else "_16_9" if r < 1.92 else "_18_9"
    name = f"splash{suffix}.jpg"
    sw, sh = canvas.size(name)
    canvas.place(name, W / 2, H / 2, W / sw, H / sh)


def curtain(canvas):
    hub(canvas)
    W, H = canvas.width, canvas.height
    w, _ = canvas.size("transizione.png")
    canvas.place("transizione.png", W / 2, H / 2, W / w, H / 716 * 480 / w)


PAGES = {"hub": hub, "popup": popup, "clone_popup": lambda c: popup(c, "PopUp_CloneGame_Back.png"),
         "message": message_box, "gallery": gallery, "photo": photo, "splash": splash,
         "curtain": curtain}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--page", action="append", choices=sorted(PAGES))
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    status = 0
    for page in args.page or sorted(PAGES):
        for width, height in SIZES:
            canvas = Canvas(args.assets, width, height)
            try:
                outside = PAGES[page](canvas)
            except FileNotFoundError as missing:
                print(f"{page}: missing picture {missing}")
                status = 1
                break
            canvas.save(args.out / f"{page}_{width}x{height}.png")
            if outside:
                print(f"{page} {width}x{height}: off screen: {', '.join(outside)}")
                status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
