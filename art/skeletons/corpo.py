"""The hub's figure, "corpo": the golden hero statue on the piazza's plinth
and its nine missions. In each mission a little flying hero sets off from
the statue to one place of the city, something happens there (a car
drives by, the volcano puffs, the toy robot hops out, the statue itself
jumps, the lab bubbles, a cat waves from the roof, coins jump out of the
bank, the rocket smokes, a robber peeks out of the prison), and the flyer
comes back. Every mission animates only its own bones and slots, so
missions on different tracks play together without fighting."""

from hub import city
from skeletons.rig import Rig, alpha
from skeletons.walk import units
from toolkit import icons
from toolkit.portraits import hero_kid
from toolkit.style import (BLUE, GOLD, GREY, INK, ORANGE, RED, SKY, WHITE, YELLOW, circle,
                           ellipse, path, rect)

DURATION = 3.0


def _building(key):
    return next(b for b in city.BUILDINGS if b.key == key)


def _place(key, dx, dy):
    """Units of a point given relative to a building's picture (top-left)."""
    b = _building(key)
    return units(b.left + dx, b.top + dy)


STATUE = units(*city.STATUE_FEET)


def _flyer():
    w, h = 150, 90
    body = path("M20,40 Q50,10 90,30 L96,56 Q50,70 10,70 Q30,56 20,40 Z", RED, INK, 5)
    body += rect(56, 30, 56, 28, 12, BLUE, INK, 5)
    body += circle(122, 42, 20, "#fce6d6", INK, 5)
    body += path("M104,36 L140,36 L138,46 L106,46 Z", RED, INK, 4)
    body += circle(128, 40, 3, INK, None)
    body += rect(132, 20, 16, 10, 5, "#fce6d6", INK, 4)
    return w, h, body


def _car():
    w, h = 140, 86
    body = path("M14,60 L14,40 Q14,30 30,30 L44,30 L58,8 L100,8 L116,30 Q132,30 132,44 L132,60 Z",
                RED, INK, 5)
    body += path("M62,14 L96,14 L108,30 L52,30 Z", SKY, INK, 4)
    body += circle(40, 64, 15, INK, None) + circle(40, 64, 6, GREY, None)
    body += circle(106, 64, 15, INK, None) + circle(106, 64, 6, GREY, None)
    return w, h, body


def _blob(colour):
    return 50, 50, circle(25, 25, 19, colour, INK, 5) + circle(19, 18, 6, WHITE, None, 'opacity="0.5"')


def _cat():
    w, h = 90, 80
    body = path("M20,78 Q10,40 30,30 L24,6 L42,22 L58,22 L72,6 L68,32 Q84,46 72,78 Z",
                ORANGE, INK, 5)
    for x in (38, 58):
        body += ellipse(x, 42, 5, 7, INK, None)
    body += path("M44,56 Q48,60 52,56", "none", INK, 4)
    return w, h, body


def _robber():
    w, h = 90, 70
    body = circle(45, 40, 28, "#fce6d6", INK, 5)
    body += rect(15, 30, 60, 16, 8, INK, INK, 5)
    for x in (34, 56):
        body += circle(x, 38, 5, WHITE, None)
    body += path("M18,20 Q45,-4 72,20 Z", INK, INK, 5)
    return w, h, body


def _statue():
    w, h = 140, 200
    return w, h, hero_kid(70, 196, 188, GOLD, "#e0a526", 6, skin="#f7cf6a", hair="#d39a1e",
                          boots="#c98a12", mask="#d39a1e")


def _regions(rig):
    rig.region("statue", *_statue())
    rig.region("flyer", *_flyer())
    rig.region("car", *_car())
    rig.region("lava", *_blob(ORANGE))
    rig.region("bubble", 50, 50, circle(25, 25, 18, SKY, INK, 4)
               + circle(19, 19, 5, WHITE, None))
    rig.region("coin", 50, 50, icons.coin(25, 25, 46, 4))
    rig.region("puff", 70, 70, circle(35, 35, 28, WHITE, INK, 5))
    rig.region("robot", 80, 100, icons.robot(40, 52, 84, 5))
    rig.region("cat", *_cat())
    rig.region("robber", *_robber())
    rig.region("sparkle", 70, 70, icons.sparkle(35, 35, 64, YELLOW))


# mission number, animation, where the flyer hovers, the props (slot kind, start point)
MISSIONS = [
    (1, "macchinina_END_2", (0, units(0, 680)[1])),
    (2, "grotta_END", _place("Stickers1", 85, 10)),
    (3, "stickers_END", _place("Stickers2", 120, 40)),
    (4, "supereroe_END", None),
    (5, "laboratorio_END", _place("Hero", 100, 0)),
    (6, "palazzina_END", _place("Fiamme", 30, 10)),
    (7, "banca_END", _place("Banca", 95, 0)),
    (8, "razzo_END", _place("Spazio", 20, 120)),
    (9, "prigione_END", _place("Martello", 150, 30)),
]


def build():
    rig = Rig("corpo")
    _regions(rig)
    rig.bone("root")
    rig.bone("statue", "root", STATUE[0], STATUE[1])
    rig.slot("statue", "statue", "statue")
    rig.attach("default", "statue", "statue", y=96)
    props = _props(rig)
    for number, _, _ in MISSIONS:
        rig.bone(f"flyer_{number}", "root", STATUE[0], STATUE[1] + 140)
        rig.slot(f"flyer_{number}", f"flyer_{number}")
        rig.attach("default", f"flyer_{number}", "flyer")
    for number, name, hover in MISSIONS:
        anim = rig.animation(name, DURATION)
        if hover is not None:
            _fly(anim, number, hover)
        props[number](anim)
    return rig


def _fly(anim, number, hover):
    """Out to the place in 0.8 s in an arc, hover bobbing, back by 3 s."""
    sx, sy = STATUE[0], STATUE[1] + 140
    dx, dy = hover[0] - sx, hover[1] + 60 - sy
    lift = 120
    bone, slot = f"flyer_{number}", f"flyer_{number}"
    anim.translate(bone, [(0, 0, 0), (0.4, dx * 0.5, dy * 0.5 + lift), (0.8, dx, dy),
                          (1.2, dx, dy + 16), (1.6, dx, dy), (2.0, dx, dy + 16), (2.2, dx, dy),
                          (2.6, dx * 0.5, dy * 0.5 + lift), (3.0, 0, 0)])
    facing = 1 if dx >= 0 else -1
    anim.scale(bone, [(0, 0.3 * facing, 0.3), (0.3, facing, 1), (2.2, facing, 1, "stepped"),
                      (2.21, -facing, 1), (2.7, -facing, 1), (3.0, -0.3 * facing, 0.3)])
    anim.show(slot, [(0, "flyer"), (3.0, None)])
    anim.color(slot, [(0, alpha(0)), (0.2, alpha(1)), (2.8, alpha(1)), (3.0, alpha(0))])


def _pop(anim, slot, bone, start, end, hop=0, spin=0):
    """A prop that pops in at start, optionally hops and spins, and is gone by end."""
    anim.show(slot, [(0, None), (start, slot_key(slot)), (end, None)])
    anim.scale(bone, [(0, 0, 0), (start, 0, 0), (start + 0.15, 1.2, 1.2), (start + 0.3, 1, 1),
                      (end - 0.2, 1, 1), (end, 0, 0)])
    if hop:
        mid = (start + end) / 2
        anim.translate(bone, [(0, 0, 0), (start + 0.3, 0, 0), (mid, 0, hop), (end - 0.2, 0, 0)])
    if spin:
        anim.rotate(bone, [(0, 0), (start, 0), (end, spin)])


def slot_key(slot):
    return slot.rsplit("_", 1)[0] if slot[-1].isdigit() and "_" in slot else slot


def _burst(rig, kind, mission, where, count, spread, height, start=0.9, end=2.3):
    """Props thrown up from a point and falling back, one after the other."""
    slots = []
    for i in range(count):
        name = f"{kind}_{mission}_{i}"
        rig.bone(name, "root", where[0], where[1])
        rig.slot(name, name)
        rig.attach("default", name, kind)
        slots.append(name)

    def play(anim):
        for i, name in enumerate(slots):
            t0 = start + 0.18 * i
            dx = (i - (count - 1) / 2) * spread
            anim.show(name, [(0, None), (t0, kind), (end, None)])
            anim.translate(name, [(0, 0, 0), (t0, 0, 0), (t0 + 0.45, dx * 0.6, height),
                                  (end - 0.1, dx, height * 0.2)])
            anim.scale(name, [(0, 0.2, 0.2), (t0, 0.2, 0.2), (t0 + 0.2, 1, 1), (end - 0.1, 0.6, 0.6)])
    return play


def _props(rig):
    def single(kind, mission, where, **pop):
        name = f"{kind}_{mission}"
        rig.bone(name, "root", where[0], where[1])
        rig.slot(name, name)
        rig.attach("default", name, kind)
        return lambda anim: _pop(anim, name, name, 0.8, 2.4, **pop)

    car_y = units(0, 730)[1]
    rig.bone("car_1", "root", -980, car_y)
    rig.slot("car_1", "car_1")
    rig.attach("default", "car_1", "car")

    def car(anim):
        anim.show("car_1", [(0, None), (0.3, "car"), (2.9, None)])
        anim.translate("car_1", [(0, 0, 0), (0.3, 0, 0), (2.9, 1960, 0)])
        anim.scale("car_1", [(0, 1, 1), (0.6, 1, 1.06), (0.9, 1, 1), (1.2, 1, 1.06), (1.5, 1, 1)])

    statue_sparkles = _burst(rig, "sparkle", 4, (STATUE[0], STATUE[1] + 150), 3, 110, 140, 0.6, 2.6)

    def statue_jump(anim):
        anim.translate("statue", [(0, 0, 0), (0.3, 0, 0), (0.6, 0, 90), (0.9, 0, 0), (1.2, 0, 60),
                                  (1.5, 0, 0)])
        anim.scale("statue", [(0, 1, 1), (0.3, 1.1, 0.9), (0.6, 0.95, 1.06), (0.9, 1.1, 0.9),
                              (1.2, 1, 1), (1.5, 1.08, 0.92), (1.7, 1, 1)])
        statue_sparkles(anim)

    return {
        1: car,
        2: _burst(rig, "lava", 2, _place("Stickers1", 85, 62), 3, 50, 130),
        3: single("robot", 3, _place("Stickers2", 120, 120), hop=40),
        4: statue_jump,
        5: _burst(rig, "bubble", 5, _place("Hero", 100, 40), 3, 40, 160),
        6: single("cat", 6, _place("Fiamme", 40, 56), spin=0, hop=24),
        7: _burst(rig, "coin", 7, _place("Banca", 95, 60), 3, 70, 150),
        8: _burst(rig, "puff", 8, _place("Spazio", 68, 212), 3, 90, 40),
        9: single("robber", 9, _place("Martello", 52, 120), hop=30),
    }

