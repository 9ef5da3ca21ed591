"""The family walking along the hub's avenue, "walk": one rig, three skins
("bambino_asset", "uomo", "donna") and one looping walk per member.

The hub puts the node at the figure origin of the city (art/hub/city.py)
with scale 0.5, so a skeleton unit is half a background pixel. The boy and
his mother stroll left to right together on the near side of the avenue,
the father right to left on the far side; each walk enters and leaves
beyond the picture's edges, so the loop's restart is never seen."""

from hub import city
from skeletons.rig import Rig
from toolkit.portraits import HAIR, SKIN
from toolkit.style import BLUE, GREEN, INK, PINK, PURPLE, RED, circle, ellipse, path, rect

SW = 5
INK_SHOE = INK


def units(bg_x, bg_y):
    """Skeleton units of a point of the city picture (top-left origin)."""
    ox, oy = city.FIGURE_ORIGIN
    return 2 * (bg_x - ox), 2 * (oy - bg_y)


# member: skin name, animation, leg, torso, head radius, shoulder, arm, colours
MEMBERS = {
    "bambino": dict(skin="bambino_asset", anim="walk_bambino", leg=34, torso=34, head=26,
                    shoulder=15, arm=30, shirt=GREEN, legs=BLUE, hair=HAIR["Bimbo"],
                    feet_y=744, start=-980, end=1040, seconds=26, step=0.6),
    "uomo": dict(skin="uomo", anim="walk_uomo", leg=56, torso=50, head=24, shoulder=22,
                 arm=46, shirt=BLUE, legs="#3a3550", hair=HAIR["Padre"], feet_y=722,
                 start=1000, end=-1000, seconds=22, step=0.8),
    "donna": dict(skin="donna", anim="walk_donna", leg=52, torso=46, head=23, shoulder=19,
                  arm=42, shirt=PINK, legs=PURPLE, hair=HAIR["Madre"], feet_y=740,
                  start=-1080, end=940, seconds=26, step=0.8),
}


def _torso(m, name):
    """Torso with head, drawn with the hips at the picture's bottom centre."""
    head, torso, shoulder = m["head"], m["torso"], m["shoulder"]
    w = int(2 * head + 30)
    h = int(torso + 2 * head + 24)
    cx, hips = w / 2, h - 4
    out = ""
    if name == "donna":
        out += path(f"M{cx - head * 1.1},{hips - torso - head * 0.6} Q{cx},{hips - torso - head * 2.6} "
                    f"{cx + head * 1.1},{hips - torso - head * 0.6} L{cx + head},{hips - torso + 12} "
                    f"L{cx - head},{hips - torso + 12} Z", m["hair"], INK, SW)
    out += rect(cx - shoulder, hips - torso, 2 * shoulder, torso, 10, m["shirt"], INK, SW)
    if name == "donna":
        out += path(f"M{cx - shoulder - 6},{hips} L{cx - shoulder + 2},{hips - torso * 0.45} "
                    f"L{cx + shoulder - 2},{hips - torso * 0.45} L{cx + shoulder + 6},{hips} Z",
                    PURPLE, INK, SW)
    hy = hips - torso - head + 4
    out += circle(cx, hy, head, SKIN, INK, SW)
    out += path(f"M{cx - head},{hy - 2} Q{cx - head},{hy - head * 1.2} {cx},{hy - head * 1.1} "
                f"Q{cx + head},{hy - head * 1.2} {cx + head},{hy - 2} Q{cx},{hy - head * 0.6} "
                f"{cx - head},{hy - 2} Z", m["hair"], INK, SW)
    for side in (-1, 1):
        out += ellipse(cx + side * head * 0.38, hy + 2, head * 0.12, head * 0.17, INK, None)
    out += path(f"M{cx - head * 0.3},{hy + head * 0.4} Q{cx},{hy + head * 0.62} "
                f"{cx + head * 0.3},{hy + head * 0.4}", "none", INK, SW * 0.8)
    return w, h, out, h - 4


def _limb(length, width, colour, end_colour):
    w, h = int(width + 12), int(length + 12)
    body = (rect(6, 6, width, length, width / 2, colour, INK, SW)
            + circle(w / 2, h - 6 - width / 2, width / 2 + 1, end_colour, INK, SW))
    return w, h, body


def build():
    rig = Rig("walk")
    rig.bone("root")
    rig.bone("mover", "root")
    rig.bone("hips", "mover")
    rig.bone("leg_back", "hips")
    rig.bone("leg_front", "hips")
    rig.bone("torso", "hips")
    rig.bone("arm_back", "torso")
    rig.bone("arm_front", "torso")
    rig.slot("shadow", "mover", "shadow")
    rig.slot("arm_back", "arm_back", "arm")
    rig.slot("leg_back", "leg_back", "leg")
    rig.slot("leg_front", "leg_front", "leg")
    rig.slot("torso", "torso", "torso")
    rig.slot("arm_front", "arm_front", "arm")
    rig.region("shadow", 90, 24, ellipse(45, 12, 42, 10, INK, None, 'opacity="0.2"'))

    for name, m in MEMBERS.items():
        tw, th, tbody, hips_px = _torso(m, name)
        rig.region(f"{name}_torso", tw, th, tbody)
        lw, lh, lbody = _limb(m["leg"], 14 if name != "bambino" else 12, m["legs"],
                              RED if name == "bambino" else INK_SHOE)
        rig.region(f"{name}_leg", lw, lh, lbody)
        aw, ah, abody = _limb(m["arm"], 11, m["shirt"], SKIN)
        rig.region(f"{name}_arm", aw, ah, abody)
        skin = m["skin"]
        # torso picture: hips at its bottom centre, so its centre sits half a picture above
        rig.attach(skin, "torso", "torso", f"{name}_torso", y=th / 2 - (th - hips_px))
        for slot, dx in (("leg_back", -7), ("leg_front", 7)):
            rig.attach(skin, slot, "leg", f"{name}_leg", x=dx, y=-lh / 2 + 6)
        for slot in ("arm_back", "arm_front"):
            rig.attach(skin, slot, "arm", f"{name}_arm", y=-ah / 2 + 6)
        rig.attach(skin, "shadow", "shadow")
        _walk(rig, name, m)
    rig.skins["default"] = rig.skins["bambino_asset"]
    return rig


def _walk(rig, name, m):
    anim = rig.animation(m["anim"], m["seconds"])
    _, feet = units(0, m["feet_y"])
    x0, x1 = m["start"], m["end"]
    anim.translate("mover", [(0, x0, feet), (m["seconds"], x1, feet)])
    facing = 1 if x1 > x0 else -1
    anim.scale("mover", [(0, facing, 1)])
    hip = m["leg"] + 2
    shoulder_y = m["torso"] - 6
    anim.translate("arm_back", [(0, -m["shoulder"] - 2, shoulder_y)])
    anim.translate("arm_front", [(0, m["shoulder"] + 2, shoulder_y)])
    step = m["step"]
    swing = 16 if name != "bambino" else 20
    hips, legs_b, legs_f, arms_b, arms_f = [], [], [], [], []
    t, phase = 0.0, 1
    while t < m["seconds"] - 1e-6:
        hips += [(t, 0, hip), (t + step / 4, 0, hip + 4)]
        legs_b.append((t, swing * phase))
        legs_f.append((t, -swing * phase))
        arms_b.append((t, -swing * phase))
        arms_f.append((t, swing * phase))
        t += step / 2
        phase = -phase
    end = m["seconds"]
    hips.append((end, 0, hip))
    for keys, sign in ((legs_b, 1), (legs_f, -1), (arms_b, -1), (arms_f, 1)):
        keys.append((end, swing * phase * sign))
    anim.translate("hips", hips)
    anim.rotate("leg_back", legs_b)
    anim.rotate("leg_front", legs_f)
    anim.rotate("arm_back", arms_b)
    anim.rotate("arm_front", arms_f)

