"""The bank's physics scene "Banca.json" (RUBE's JSON format) and the money
effect "BancaMoney.plist".

The scene holds only the loot: four money bags, four bombs and four sticks
of dynamite, each a dynamic body switched off ("active": false) and parked
above the hall, with one image. The game builds the belts, the wagons, the
wall and the floor itself, and drops each piece from the thief's hand.

World units: the game makes one unit 0.19 of the window's width, with the
origin at the middle of the screen; a wagon is about 0.84 units wide, a belt
0.2 units thick. Loot must slide on a belt rather than roll (the belt moves
what lies on it through friction), so every piece is a flat-bottomed
polygon with friction and some spin damping."""

import math

GRAVITY = -10.0
LOOT_HEIGHT = 0.3  # world units: a picture's height
KINDS = (  # body stem, image stem, picture
    ("sacco", "Sacco", "banca_sacco.png"),
    ("bomba", "Bomba", "banca_bomba.png"),
    ("dinamite", "Dinamite", "banca_dinamite.png"),
)
PIECES_OF_A_KIND = 4
PARK_Y = 20.0  # far above the hall, where nothing else is


def _octagon(radius, squash=1.0):
    """A convex octagon, counter-clockwise, flat at the bottom."""
    xs, ys = [], []
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        xs.append(round(radius * math.cos(a), 4))
        ys.append(round(radius * squash * math.sin(a), 4))
    return {"x": xs, "y": ys}


def _box(hw, hh):
    return {"x": [-hw, hw, hw, -hw], "y": [-hh, -hh, hh, hh]}


SHAPES = {
    "sacco": _octagon(0.13, 1.05),
    "bomba": _octagon(0.125),
    "dinamite": _box(0.11, 0.12),
}


def _body(name, shape, x):
    return {
        "name": name,
        "type": 2,
        "position": {"x": x, "y": PARK_Y},
        "angle": 0,
        "active": False,
        "awake": True,
        "angularDamping": 4.0,
        "fixture": [{
            "name": name,
            "density": 1.0,
            "friction": 0.9,
            "restitution": 0.0,
            "polygon": {"vertices": shape},
        }],
    }


def _image(name, body_index, picture):
    return {
        "name": name,
        "file": picture,
        "body": body_index,
        "center": 0,
        "angle": 0,
        "scale": LOOT_HEIGHT,
        "aspectScale": 1,
        "opacity": 1,
        "renderOrder": 0,
        "filter": 1,
    }


def scene():
    """The whole scene document."""
    bodies, images = [], []
    for stem, image_stem, picture in KINDS:
        for n in range(1, PIECES_OF_A_KIND + 1):
            x = len(bodies) * 0.5 - 3.0  # side by side, so parked pieces never touch
            images.append(_image(f"image{image_stem}{n}", len(bodies), picture))
            bodies.append(_body(f"{stem}{n}", SHAPES[stem], x))
    return {
        "gravity": {"x": 0, "y": GRAVITY},
        "allowSleep": True,
        "autoClearForces": True,
        "warmStarting": True,
        "continuousPhysics": True,
        "subStepping": False,
        "velocityIterations": 8,
        "positionIterations": 3,
        "stepsPerSecond": 60.0,
        "body": bodies,
        "image": images,
    }


COIN = "banca_moneta.png"


def money():
    """A fountain of gold coins that bursts up out of the hero's wagon and
    falls back; sizes in wagon-picture pixels (the game scales it so)."""
    return {
        "duration": 0.25,
        "emitterType": 0,
        "positionType": 0,
        "maxParticles": 40,
        "emissionRate": 160.0,
        "particleLifespan": 0.9,
        "particleLifespanVariance": 0.2,
        "angle": 90.0,
        "angleVariance": 35.0,
        "speed": 260.0,
        "speedVariance": 60.0,
        "gravityx": 0.0,
        "gravityy": -520.0,
        "startParticleSize": 40.0,
        "startParticleSizeVariance": 8.0,
        "finishParticleSize": 30.0,
        "rotationStart": 0.0,
        "rotationStartVariance": 180.0,
        "rotationEnd": 0.0,
        "rotationEndVariance": 360.0,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0,
        "startColorAlpha": 1.0,
        "finishColorRed": 1.0, "finishColorGreen": 0.9, "finishColorBlue": 0.5,
        "finishColorAlpha": 0.0,
        "blendAdditive": False,
        "textureFileName": COIN,
    }
