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
import json
import math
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
        self.raw = []   # skeleton parts, drawn over the pictures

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

    def skeleton(self, name, x, y, scale, tracks, skin="default"):
        """Draws a skeleton posed by tracks [(animation, time), ...] with its
        node at (x, y) and the given scale; returns the pose for checks."""
        figure = Skeleton(self.find(f"{name}.json"), self.find(f"{name}.atlas"))
        pose = figure.pose(tracks, skin)
        page = figure.page_uri()
        for region, matrix, opacity in pose:
            rx, ry, rw, rh = figure.regions[region]
            a, b, c, d, tx, ty = matrix
            k = scale
            e = x + k * (-a * rw / 2 + b * rh / 2 + tx)
            f = self.height - y - k * (-c * rw / 2 + d * rh / 2 + ty)
            transform = f"matrix({k * a:.4f},{-k * c:.4f},{-k * b:.4f},{k * d:.4f},{e:.2f},{f:.2f})"
            self.raw.append(
                f'<g transform="{transform}" opacity="{opacity:.3f}"><svg width="{rw}" height="{rh}" '
                f'viewBox="{rx} {ry} {rw} {rh}"><image width="{figure.page_size[0]}" '
                f'height="{figure.page_size[1]}" href="{page}"/></svg></g>')
        return pose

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
                + "".join(parts) + "".join(self.raw) + "</svg>")

    def save(self, path):
        png = subprocess.run(["rsvg-convert", "-f", "png"], input=self.svg().encode(),
                             stdout=subprocess.PIPE, check=True).stdout
        path.write_bytes(png)


class Skeleton:
    """Poses a skeleton file the way the game's runtime does: setup pose,
    then each track's keys (relative for bones, absolute for slots)."""

    def __init__(self, json_path, atlas_path):
        self.doc = json.loads(json_path.read_text())
        self.regions = {}
        self.page = None
        for line in atlas_path.read_text().splitlines():
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "page":
                self.page = atlas_path.parent / words[1]
            elif words[0] == "region":
                self.regions[words[1]] = tuple(int(v) for v in words[2:6])
        self.page_size = picture_size(self.page.read_bytes())

    def page_uri(self):
        return "data:image/png;base64," + base64.b64encode(self.page.read_bytes()).decode()

    @staticmethod
    def sample(keys, time, fields):
        if time <= keys[0]["time"]:
            return [keys[0].get(f) for f in fields]
        for here, after in zip(keys, keys[1:]):
            if here["time"] <= time < after["time"]:
                if here.get("curve") == "stepped":
                    return [here.get(f) for f in fields]
                u = (time - here["time"]) / (after["time"] - here["time"])
                return [here.get(f, 0) + (after.get(f, 0) - here.get(f, 0)) * u for f in fields]
        return [keys[-1].get(f) for f in fields]

    def pose(self, tracks, skin):
        bones = {b["name"]: dict(x=b.get("x", 0), y=b.get("y", 0), rot=b.get("rotation", 0),
                                 sx=b.get("scaleX", 1), sy=b.get("scaleY", 1), parent=b.get("parent"))
                 for b in self.doc["bones"]}
        slots = {s["name"]: dict(att=s.get("attachment"), alpha=int(s.get("color", "ffffffff")[6:8] or "ff", 16) / 255)
                 for s in self.doc["slots"]}
        setup = {name: dict(b) for name, b in bones.items()}
        for anim_name, time in tracks:
            anim = self.doc["animations"][anim_name]
            for bone, timelines in anim.get("bones", {}).items():
                base = setup[bone]
                if "rotate" in timelines:
                    bones[bone]["rot"] = base["rot"] + (self.sample(timelines["rotate"], time, ["angle"])[0] or 0)
                if "translate" in timelines:
                    dx, dy = self.sample(timelines["translate"], time, ["x", "y"])
                    bones[bone]["x"], bones[bone]["y"] = base["x"] + (dx or 0), base["y"] + (dy or 0)
                if "scale" in timelines:
                    sx, sy = self.sample(timelines["scale"], time, ["x", "y"])
                    bones[bone]["sx"] = base["sx"] * (1 if sx is None else sx)
                    bones[bone]["sy"] = base["sy"] * (1 if sy is None else sy)
            for slot, timelines in anim.get("slots", {}).items():
                if "attachment" in timelines:
                    shown = [k for k in timelines["attachment"] if k["time"] <= time]
                    slots[slot]["att"] = (shown[-1] if shown else timelines["attachment"][0])["name"]
                if "color" in timelines:
                    keys = [dict(time=k["time"], a=int(k.get("color", "ffffffff")[6:8] or "ff", 16),
                                 curve=k.get("curve")) for k in timelines["color"]]
                    slots[slot]["alpha"] = self.sample(keys, time, ["a"])[0] / 255
        world = {}
        for b in self.doc["bones"]:
            name = b["name"]
            bone = bones[name]
            r = math.radians(bone["rot"])
            local = (math.cos(r) * bone["sx"], -math.sin(r) * bone["sy"],
                     math.sin(r) * bone["sx"], math.cos(r) * bone["sy"], bone["x"], bone["y"])
            world[name] = local if bone["parent"] is None else _compose(world[bone["parent"]], local)
        skins = self.doc["skins"]
        out = []
        for s in self.doc["slots"]:
            key = slots[s["name"]]["att"]
            if key is None:
                continue
            entry = skins.get(skin, {}).get(s["name"], {}).get(key) or \
                skins.get("default", {}).get(s["name"], {}).get(key)
            if entry is None:
                raise KeyError(f"slot {s['name']} shows {key}, which no skin has")
            r = math.radians(entry.get("rotation", 0))
            local = (math.cos(r), -math.sin(r), math.sin(r), math.cos(r),
                     entry.get("x", 0), entry.get("y", 0))
            out.append((entry.get("region", key), _compose(world[s["bone"]], local),
                        slots[s["name"]]["alpha"]))
        return out


def _compose(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + b * c2, a * b2 + b * d2, c * a2 + d * c2, c * b2 + d * d2,
            a * tx2 + b * ty2 + tx, c * tx2 + d * ty2 + ty)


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


def _hub_figures(canvas, tracks, walk_time):
    """The statue with the given mission tracks and the three walkers."""
    W, H = canvas.width, canvas.height
    bw, bh = canvas.size("MainPage2_Background.jpg")
    scale = W / bw if bh / bw > max(W, H) / min(W, H) else H / bh
    x = W / 2
    y = H / 2 - bh * scale / 2 + 172 * scale
    canvas.skeleton("corpo", x, y, 0.5 * scale, tracks)
    for skin, anim in (("bambino_asset", "walk_bambino"), ("uomo", "walk_uomo"),
                       ("donna", "walk_donna")):
        canvas.skeleton("walk", x, y, 0.5 * scale, [(anim, walk_time)], skin)


def hub_missions(canvas):
    """Every mission caught in its middle at once, and the walkers mid-street."""
    hub(canvas)
    missions = ["macchinina_END_2", "grotta_END", "stickers_END", "supereroe_END",
                "laboratorio_END", "palazzina_END", "banca_END", "razzo_END", "prigione_END"]
    _hub_figures(canvas, [(m, 1.3) for m in missions], 11.0)


def hub_rest(canvas):
    """The hub between missions: statue alone, walkers near the start."""
    hub(canvas)
    _hub_figures(canvas, [], 6.0)


def logo(canvas, time=3.0):
    W, H = canvas.width, canvas.height
    canvas.place("bg_white.png", W / 2, H / 2, W / 64, H / 64)
    r = max(W, H) / min(W, H)
    canvas.skeleton("LogoSpine", 0.5 * W, 0.4 * H, W / 532 * (0.3 if r < 1.43 else 0.4),
                    [("animation", time)])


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


PAGES = {"hub": hub, "hub_missions": hub_missions, "hub_rest": hub_rest, "logo": logo,
         "logo_early": lambda c: logo(c, 1.0), "popup": popup, "clone_popup": lambda c: popup(c, "PopUp_CloneGame_Back.png"),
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
