"""The physics scene of the burning building, "JumpPalazzo.json", written in
RUBE's JSON format from the description below.

World units: the game makes the world five units wide (a unit is a fifth of
the window's width) with its origin in the middle, 41 % of the way up.

- "pedana", the trampoline: a static body the game moves by setting its
  position. Its one fixture is the mat's top surface, very bouncy. Filter
  category 2, mask 1: it meets the people in flight.
- "omino1" ... "omino8", the people: dynamic round bodies that never sleep.
  Filter mask 2: they meet the trampoline only, never one another. The game
  gives them category 1 while they are in play and 0 (touching nothing)
  once they have bounced. They wait parked beside the origin, inactive.
- Images: "imagePedana" on the trampoline, "imageOmino<k>" on person k
  (looks 1 to 4 twice over, like their cries). Every image is drawn at its
  body's origin; a person is drawn above the trampoline.

Gravity is gentle (a fall from the top windows takes about a second and a
half), so that a child of four can bring the trampoline under a jumper."""

GRAVITY = (0.0, -4.5)
PEOPLE = 8

TRAMPOLINE = {
    "picture": "Fiamme_pedana.png",
    "height": 0.46,  # world units; the picture is 3:1
    "surface": {"half_width": 0.6, "half_height": 0.07, "centre": (0.0, 0.08)},
    "restitution": 0.85,
    "friction": 0.4,
    "category": 2,
    "mask": 1,
    "start": (0.0, -2.5),
}

PERSON = {
    "radius": 0.2,
    "density": 1.0,
    "friction": 0.3,
    "restitution": 0.0,
    "category": 1,
    "mask": 2,
    "height": 0.62,  # picture height in world units
}


def look_of(k):
    return (k - 1) % 4 + 1


def _body(name, kind, position, fixtures, **extra):
    body = {"name": name, "type": kind, "position": {"x": position[0], "y": position[1]},
            "angle": 0, "fixture": fixtures, "awake": True}
    body.update(extra)
    return body


def _image(name, file, body_index, height, order):
    return {"name": name, "file": file, "body": body_index, "center": 0, "angle": 0,
            "scale": height, "aspectScale": 1, "opacity": 1, "renderOrder": order,
            "colorTint": [255, 255, 255, 255], "filter": 1}


def scene():
    """The scene as a dict ready for json.dumps."""
    t = TRAMPOLINE
    surface = t["surface"]
    cx, cy = surface["centre"]
    hw, hh = surface["half_width"], surface["half_height"]
    bodies = [_body("pedana", 0, t["start"], [{
        "name": "mat", "density": 0, "friction": t["friction"], "restitution": t["restitution"],
        "filter-categoryBits": t["category"], "filter-maskBits": t["mask"],
        "polygon": {"vertices": {"x": [cx - hw, cx + hw, cx + hw, cx - hw],
                                 "y": [cy - hh, cy - hh, cy + hh, cy + hh]}}}])]
    images = [_image("imagePedana", t["picture"], 0, t["height"], 1)]
    p = PERSON
    for k in range(1, PEOPLE + 1):
        bodies.append(_body(f"omino{k}", 2, (-1.75 + 0.5 * (k - 1), 0.0), [{
            "name": "body", "density": p["density"], "friction": p["friction"],
            "restitution": p["restitution"], "filter-categoryBits": p["category"],
            "filter-maskBits": p["mask"], "circle": {"center": 0, "radius": p["radius"]}}],
            allowSleep=False))
        images.append(_image(f"imageOmino{k}", f"Fiamme_omino{look_of(k)}.png", k, p["height"], 2))
    return {
        "gravity": {"x": GRAVITY[0], "y": GRAVITY[1]},
        "allowSleep": True, "autoClearForces": True, "warmStarting": True,
        "continuousPhysics": True, "subStepping": False,
        "velocityIterations": 8, "positionIterations": 3, "stepsPerSecond": 60,
        "collisionbitplanes": {"names": ["person", "trampoline"]},
        "body": bodies,
        "image": images,
    }
