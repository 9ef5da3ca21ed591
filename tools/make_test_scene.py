#!/usr/bin/env python3
"""Writes the small RUBE scene fixtures the loader and physics node tests use.

Output (in --out, default tests/fixtures/rube/):
  full.json        every part of the format the loader reads: world settings,
                   bodies of the three kinds, fixtures of every shape (and two
                   polygons the format drops), joints of every kind, images on
                   bodies and free, custom properties of every type on every
                   kind of object; floats written as plain numbers
  full_hex.json    the same scene with its floats as 8 hex digits (the bits of
                   a 32-bit float; upper case, vertex lists in lower case),
                   0 and 1 left plain as the editor leaves them
  diverging.json   a scene whose joints make Box2D's solver diverge
  massless_spring.json  a spring whose bodies give it no mass (once a NaN)
  node.json        a small playground for the physics node: ground, a shelf,
                   a box and a ball with pictures, a free picture, a tall one
  bad/*.json       damaged scenes, each wrong in one way
  *.png            the pictures the scenes name, flat colours
Standard library only; the PNG files are written with zlib and struct.
"""

import argparse
import copy
import json
import os
import struct
import zlib


def vec(x, y):
    return {"x": float(x), "y": float(y)}


def verts(points):
    return {"x": [float(p[0]) for p in points], "y": [float(p[1]) for p in points]}


def box(x0, y0, x1, y1):
    return verts([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def prop(name, kind, value):
    return {"name": name, kind: value}


# --- The full scene -------------------------------------------------------------------------

def full_scene():
    ground = {
        "name": "ground", "type": 0, "position": 0, "angle": 0.0,
        "customProperties": [prop("kind", "string", "ground")],
        "fixture": [
            {"name": "floor", "friction": 0.6, "filter-categoryBits": 2,
             "filter-maskBits": 65533, "filter-groupIndex": -3,
             "polygon": {"vertices": box(-10, -1, 10, 0)},
             "customProperties": [prop("surface", "string", "stone"), prop("grip", "float", 0.75)]},
            {"name": "rim", "chain": {"vertices": verts([(-10, 6), (-10, 0.5), (-9, 0.5)])}},
            {"name": "wall", "chain": {
                "vertices": verts([(12, 0), (14, 0), (14, 2), (12, 2), (12, 0)]),
                "hasPrevVertex": True, "hasNextVertex": True,
                "prevVertex": vec(12, 2), "nextVertex": vec(14, 0)}},
            {"name": "oldLoop", "loop": {"vertices": verts([(15, 0), (17, 0), (16, 1)])}},
            {"name": "twoPoints", "polygon": {"vertices": verts([(-5, 3), (-3, 3)])}},
            {"name": "ledge", "edge": {
                "vertex1": vec(-8, 4), "vertex2": vec(-6, 4), "hasVertex0": True,
                "hasVertex3": True, "vertex0": vec(-9, 4), "vertex3": vec(-5, 4)}},
            {"name": "plank", "edge": {"vertex1": vec(20, 1), "vertex2": vec(22, 1.5)}},
            {"name": "onePoint", "polygon": {"vertices": verts([(0, 0)])}},
            {"name": "nonagon", "polygon": {"vertices": verts(
                [(30 + i, (i * 7) % 5) for i in range(9)])}},
        ],
    }
    crate = {
        "name": "crate", "type": 2, "position": vec(0, 2), "angle": 0.3, "awake": True,
        "linearDamping": 0.1, "angularDamping": 0.2,
        "customProperties": [prop("points", "int", 10), prop("loot", "bool", True)],
        "fixture": [{"name": "crateBox", "density": 2.0, "friction": 0.4, "restitution": 0.1,
                     "polygon": {"vertices": box(-0.5, -0.5, 0.5, 0.5)}}],
    }
    ball = {
        "name": "ball", "type": 2, "position": vec(3, 4), "bullet": True, "awake": True,
        "linearVelocity": vec(1, 0), "angularVelocity": 2.0, "gravityScale": 0.5,
        "customProperties": [prop("points", "int", 25)],
        "fixture": [
            {"name": "ballCircle", "density": 1.0, "circle": {"center": 0, "radius": 0.25}},
            {"name": "ballSensor", "sensor": True,
             "circle": {"center": vec(0.1, 0), "radius": 0.4}},
        ],
    }
    lift = {
        "name": "lift", "type": 1, "position": vec(6, 1), "linearVelocity": vec(0, 0.5),
        "fixture": [{"name": "liftDeck", "polygon": {"vertices": verts([(-1, 0), (1, 0), (0, 0.5)])}}],
    }
    sleeper = {
        "name": "sleeper", "type": 2, "position": vec(-6, 1), "allowSleep": False,
        "fixedRotation": True, "active": False,
        "fixture": [{"name": "sleeperBox", "density": 1.0,
                     "polygon": {"vertices": box(-0.25, -0.25, 0.25, 0.25)}}],
    }
    wheel = {
        "name": "wheel", "type": 2, "position": vec(0, 1), "awake": True,
        "massData-mass": 3.0, "massData-center": vec(0.1, 0), "massData-I": 2.0,
        "fixture": [{"name": "tyre", "density": 1.0, "circle": {"center": 0, "radius": 0.3}}],
    }
    crate2 = copy.deepcopy(crate)
    crate2["position"] = vec(-3, 2)
    crate2["angle"] = 0.0
    crate2["customProperties"] = [prop("points", "int", 5)]
    crate2["fixture"][0]["name"] = "crateBox"
    pendulum = {
        "name": "pendulum", "type": 2, "position": vec(8, 3), "awake": True,
        "fixture": [{"name": "bob", "density": 4.0, "circle": {"center": 0, "radius": 0.2}}],
    }
    bodies = [ground, crate, ball, lift, sleeper, wheel, crate2, pendulum]

    joints = [
        {"type": "revolute", "name": "hinge", "bodyA": 0, "bodyB": 7, "anchorA": vec(8, 5),
         "anchorB": vec(0, 2), "refAngle": 0.1, "enableLimit": True, "lowerLimit": -0.5,
         "upperLimit": 0.5, "enableMotor": True, "motorSpeed": 1.0, "maxMotorTorque": 10.0,
         "jointSpeed": 0.0, "customProperties": [prop("strength", "float", 1.5)]},
        {"type": "prismatic", "name": "slider", "bodyA": 0, "bodyB": 4, "anchorA": vec(-6, 0),
         "anchorB": 0, "localAxis1": vec(0, 2), "refAngle": 0.0, "enableLimit": True,
         "lowerLimit": -1.0, "upperLimit": 2.0, "enableMotor": True, "motorSpeed": 0.5,
         "maxMotorForce": 5.0},
        {"type": "distance", "name": "rod", "bodyA": 1, "bodyB": 2, "anchorA": 0, "anchorB": 0,
         "length": 2.0, "collideConnected": True},
        {"type": "distance", "name": "spring", "bodyA": 6, "bodyB": 2, "anchorA": 0,
         "anchorB": 0, "length": 1.5, "frequency": 4.0, "dampingRatio": 0.5},
        {"type": "wheel", "name": "axle", "bodyA": 1, "bodyB": 5, "anchorA": vec(0, -0.5),
         "anchorB": 0, "localAxisA": vec(0, 1), "enableMotor": True, "motorSpeed": -2.0,
         "maxMotorTorque": 20.0, "springFrequency": 4.0, "springDampingRatio": 0.7},
        {"type": "weld", "name": "glue", "bodyA": 6, "bodyB": 7, "anchorA": vec(0.5, 0),
         "anchorB": vec(-0.2, 0), "refAngle": 0.2, "frequency": 2.0, "dampingRatio": 0.3},
        {"type": "friction", "name": "drag", "bodyA": 0, "bodyB": 6, "anchorA": vec(-3, 2),
         "anchorB": 0, "maxForce": 3.0, "maxTorque": 1.0},
        {"type": "motor", "name": "drive", "bodyA": 0, "bodyB": 2, "anchorA": 0, "anchorB": 0,
         "linearOffset": vec(1, 2), "refAngle": 0.4, "maxForce": 50.0, "maxTorque": 5.0,
         "correctionFactor": 0.3},
        {"type": "rope", "name": "rope", "bodyA": 0, "bodyB": 7, "anchorA": vec(8, 6),
         "anchorB": 0, "maxLength": 3.0},
        {"type": "mouse", "name": "grab", "bodyA": 0, "bodyB": 1, "target": vec(1, 3),
         "anchorB": vec(0, 2), "maxForce": 100.0, "frequency": 5.0, "dampingRatio": 0.7},
    ]

    images = [
        {"name": "crateImage", "file": "crate.png", "body": 1, "center": 0, "angle": 0.0,
         "scale": 1.0, "aspectScale": 1.0, "opacity": 0.5, "renderOrder": 2.7,
         "colorTint": [255, 200, 100, 128],
         "corners": verts([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)]),
         "glDrawElements": [0, 1, 2, 2, 3, 0],
         "customProperties": [prop("layer", "string", "front")]},
        {"name": "ballImage", "file": "ball.png", "body": 2, "center": vec(0.05, 0),
         "angle": 0.5, "scale": 0.5, "renderOrder": -0.5, "flip": True, "filter": 0},
        {"name": "sky", "file": "pictures/../sky.png", "center": vec(2, 5), "angle": 0.25,
         "scale": 3.0, "aspectScale": 1.5, "renderOrder": -3.0},
        {"name": "crateImage", "file": "crate.png", "body": 6, "scale": 1.0},
        {"name": "missing", "file": "nothere.png", "body": 6, "scale": 1.0},
    ]

    return {
        "gravity": vec(0, -10), "allowSleep": True, "autoClearForces": True,
        "warmStarting": True, "continuousPhysics": True, "subStepping": False,
        "velocityIterations": 8, "positionIterations": 3, "stepsPerSecond": 60.0,
        "collisionbitplanes": {"names": ["ground", "crate", "", ""]},
        "customProperties": [
            prop("level", "int", 3), prop("wind", "float", 0.5), prop("title", "string", "harbour"),
            prop("night", "bool", True), prop("spawn", "vec2", vec(1, 2)),
            prop("origin", "vec2", 0), prop("sky", "color", [10, 20, 30, 255]),
        ],
        "body": bodies, "joint": joints, "image": images,
    }


# --- The node's playground ------------------------------------------------------------------

def node_scene():
    bodies = [
        {"name": "ground", "type": 0, "position": vec(0, -0.5),
         "fixture": [{"name": "floor", "friction": 0.8,
                      "polygon": {"vertices": box(-3, -0.5, 3, 0.5)}}]},
        {"name": "shelf", "type": 0, "position": vec(-1.8, 2.5),
         "fixture": [{"name": "board", "polygon": {"vertices": box(-0.6, -0.05, 0.6, 0.05)}}]},
        {"name": "box", "type": 2, "position": vec(0, 1), "awake": True,
         "fixture": [{"name": "boxBody", "density": 1.0, "friction": 0.6,
                      "polygon": {"vertices": box(-0.25, -0.25, 0.25, 0.25)}}]},
        {"name": "ball", "type": 2, "position": vec(1, 2), "awake": True,
         "fixture": [{"name": "ballBody", "density": 1.0, "friction": 0.3, "restitution": 0.4,
                      "circle": {"center": 0, "radius": 0.2}}]},
        {"name": "lift", "type": 1, "position": vec(2, 3),
         "fixture": [{"name": "liftDeck", "polygon": {"vertices": box(-0.4, -0.1, 0.4, 0.1)}}]},
    ]
    images = [
        {"name": "boxImage", "file": "crate.png", "body": 2, "scale": 0.5, "renderOrder": 1.0},
        {"name": "ballImage", "file": "ball.png", "body": 3, "center": vec(0.1, 0),
         "angle": 0.5, "scale": 0.4, "renderOrder": 2.7, "colorTint": [255, 120, 120, 200]},
        {"name": "banner", "file": "sky.png", "center": vec(-1, 4), "angle": 0.3,
         "scale": 0.5, "renderOrder": -0.5, "flip": True},
        {"name": "tall", "file": "tall.png", "body": 1, "center": vec(0, 0.8), "scale": 1.5},
        {"name": "ghost", "file": "nothere.png", "body": 2, "scale": 0.5},
    ]
    return {"gravity": vec(0, -10), "allowSleep": True, "autoClearForces": True,
            "warmStarting": True, "continuousPhysics": True, "subStepping": False,
            "velocityIterations": 8, "positionIterations": 3, "stepsPerSecond": 60.0,
            "body": bodies, "image": images}


# --- Scenes that once upset the physics -----------------------------------------------------

def massless_spring():
    """A spring between a static and a kinematic body, so the joint itself has
    no mass: the spring's far stop must stay finite."""
    return {"gravity": vec(0, -10), "body": [
        {"name": "anchor", "type": 0, "position": vec(0, 1)},
        {"name": "mover", "type": 1, "awake": True, "position": vec(1, 1),
         "linearVelocity": vec(0.5, 0),
         "fixture": [{"circle": {"center": 0, "radius": 0.2}}]},
    ], "joint": [{"type": "distance", "name": "spring", "bodyA": 0, "bodyB": 1,
                  "length": 1.0, "frequency": 3.0, "dampingRatio": 0.5}]}


def diverging_scene():
    """The full scene with the second crate kinematic and the spring on it:
    the pendulum, held rigidly by immovable bodies at odds with each other,
    makes Box2D's solver diverge after about a second (found by fuzzing)."""
    scene = full_scene()
    scene["body"][6]["type"] = 1
    scene["joint"][3]["bodyA"] = 6
    return scene


# --- Damaged scenes ---------------------------------------------------------------------------

def one_body(**fields):
    body = {"name": "b", "type": 2, "awake": True,
            "fixture": [{"density": 1.0, "circle": {"center": 0, "radius": 0.5}}]}
    body.update(fields)
    return body


def bad_scenes():
    """name -> scene (dict, or raw text for files that are not JSON)."""
    two = [one_body(), one_body(position=vec(2, 0))]
    return {
        "truncated": '{"gravity": {"x": 0, "y": -10}, "body": [{"name": "b", ',
        "not_an_object": [1, 2, 3],
        "body_not_an_array": {"body": {"name": "b"}},
        "position_is_text": {"body": [one_body(position="left")]},
        "type_out_of_range": {"body": [one_body(type=3)]},
        "joint_body_out_of_range": {"body": two, "joint": [
            {"type": "revolute", "bodyA": 0, "bodyB": 5}]},
        "joint_on_itself": {"body": two, "joint": [{"type": "weld", "bodyA": 1, "bodyB": 1}]},
        "joint_unknown_type": {"body": two, "joint": [{"type": "gear", "bodyA": 0, "bodyB": 1}]},
        "image_body_out_of_range": {"body": two, "image": [{"file": "crate.png", "body": 2}]},
        "image_without_bodies": {"image": [{"file": "crate.png", "body": 0}]},
        "image_leaves_assets": {"image": [{"file": "../../../etc/passwd"}]},
        "nan_gravity": {"gravity": {"x": "7FC00000", "y": 0}},
        "infinite_angle": {"body": [one_body(angle="7F800000")]},
        "huge_position": {"body": [one_body(position=vec(1e30, 0))]},
        "bad_hex_digit": {"body": [one_body(angle="3F00000G")]},
        "collinear_polygon": {"body": [one_body(fixture=[
            {"density": 1.0, "polygon": {"vertices": verts([(0, 0), (1, 0), (2, 0)])}}])]},
        "vertex_lists_differ": {"body": [one_body(fixture=[
            {"polygon": {"vertices": {"x": [0.0, 1.0, 0.0], "y": [0.0, 0.0]}}}])]},
        "speck_far_from_body": {"body": [one_body(fixture=[
            {"density": 1.0, "circle": {"center": vec(5000, 0), "radius": 0.001}}])]},
        "mass_data_without_inertia": {"body": [one_body(**{
            "massData-mass": 1.0, "massData-center": vec(10, 0), "massData-I": 0.1})]},
        "tint_out_of_range": {"body": two, "image": [
            {"file": "crate.png", "body": 0, "colorTint": [300, 0, 0, 255]}]},
        "negative_density": {"body": [one_body(fixture=[
            {"density": -1.0, "circle": {"center": 0, "radius": 0.5}}])]},
        "limits_reversed": {"body": two, "joint": [
            {"type": "revolute", "bodyA": 0, "bodyB": 1, "lowerLimit": 1.0, "upperLimit": -1.0}]},
        "property_without_value": {"customProperties": [{"name": "level"}]},
    }


# --- Writing ----------------------------------------------------------------------------------

def hex_float(value, lower=False):
    bits = struct.unpack(">I", struct.pack(">f", value))[0]
    text = "%08X" % bits
    return text.lower() if lower else text


def to_hex(node, lower=False):
    """Every float as hex digits, except 0 and 1, which the editor leaves plain."""
    if isinstance(node, bool) or isinstance(node, int) or isinstance(node, str) or node is None:
        return node
    if isinstance(node, float):
        if node in (0.0, 1.0):
            return int(node)
        return hex_float(node, lower)
    if isinstance(node, list):
        return [to_hex(item, lower) for item in node]
    in_vertex_list = lower or ("x" in node and isinstance(node["x"], list))
    return {key: to_hex(value, in_vertex_list) for key, value in node.items()}


def png_bytes(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); rows top first."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def crate_pixel(x, y):
    edge = x < 3 or y < 3 or x > 28 or y > 28 or abs(x - y) < 2
    return (120, 70, 30, 255) if edge else (200, 140, 70, 255)


def ball_pixel(x, y):
    inside = (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 16 ** 2
    return (230, 40, 40, 255) if inside else (0, 0, 0, 0)


PICTURES = {
    "crate.png": (32, 32, crate_pixel),
    "ball.png": (32, 32, ball_pixel),
    "sky.png": (64, 32, lambda x, y: (90, 160, 240, 255) if y > 4 else (255, 255, 255, 255)),
    "tall.png": (60, 300, lambda x, y: (40, 170, 70, 255)),
}


def write_json(path, scene):
    with open(path, "w", encoding="utf-8") as out:
        if isinstance(scene, str):
            out.write(scene)
        else:
            json.dump(scene, out, indent=1, sort_keys=False)
            out.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "tests", "fixtures", "rube"))
    args = parser.parse_args()
    os.makedirs(os.path.join(args.out, "bad"), exist_ok=True)
    write_json(os.path.join(args.out, "full.json"), full_scene())
    write_json(os.path.join(args.out, "full_hex.json"), to_hex(full_scene()))
    write_json(os.path.join(args.out, "node.json"), node_scene())
    write_json(os.path.join(args.out, "massless_spring.json"), massless_spring())
    write_json(os.path.join(args.out, "diverging.json"), diverging_scene())
    for name, scene in bad_scenes().items():
        write_json(os.path.join(args.out, "bad", name + ".json"), scene)
    for name, (width, height, pixel) in PICTURES.items():
        with open(os.path.join(args.out, name), "wb") as out:
            out.write(png_bytes(width, height, pixel))


if __name__ == "__main__":
    main()
