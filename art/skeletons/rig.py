"""A small builder for skeleton files (engine/skeleton/FORMAT.md): bones,
slots, skins and keyed animations, plus the pictures of the atlas.

The builder checks what the loader would reject (unknown names, parents
listed late, keys out of time order), so a broken rig fails the asset
build instead of the game."""

import json


def _num(value):
    value = round(float(value), 3)
    return int(value) if value == int(value) else value


class Rig:
    def __init__(self, name):
        self.name = name
        self.bones, self.slots = [], []
        self.skins = {}
        self.animations = {}
        self.regions = {}   # region name -> (width, height, svg body)

    def region(self, name, width, height, body):
        if name in self.regions:
            raise ValueError(f"{self.name}: region {name} twice")
        self.regions[name] = (width, height, body)
        return name

    def bone(self, name, parent=None, x=0, y=0, rotation=0, sx=1, sy=1):
        known = {b["name"] for b in self.bones}
        if name in known:
            raise ValueError(f"{self.name}: bone {name} twice")
        if (parent is None) != (not self.bones):
            raise ValueError(f"{self.name}: only the first bone has no parent ({name})")
        if parent is not None and parent not in known:
            raise ValueError(f"{self.name}: bone {name} names unknown parent {parent}")
        bone = {"name": name}
        if parent:
            bone["parent"] = parent
        for key, value, default in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0),
                                    ("scaleX", sx, 1), ("scaleY", sy, 1)):
            if value != default:
                bone[key] = _num(value)
        self.bones.append(bone)
        return name

    def slot(self, name, bone, attachment=None, color=None):
        if bone not in {b["name"] for b in self.bones}:
            raise ValueError(f"{self.name}: slot {name} on unknown bone {bone}")
        slot = {"name": name, "bone": bone, "attachment": attachment}
        if color:
            slot["color"] = color
        self.slots.append(slot)
        return name

    def attach(self, skin, slot, key, region=None, x=0, y=0, rotation=0):
        region = region or key
        if region not in self.regions:
            raise ValueError(f"{self.name}: attachment {key} names unknown region {region}")
        entry = {"region": region}
        for field, value in (("x", x), ("y", y), ("rotation", rotation)):
            if value:
                entry[field] = _num(value)
        self.skins.setdefault(skin, {}).setdefault(slot, {})[key] = entry

    def animation(self, name, duration=None):
        anim = Animation(self, name, duration)
        self.animations[name] = anim
        return anim

    def document(self):
        slot_names = {s["name"] for s in self.slots}
        for skin in self.skins.values():
            for slot in skin:
                if slot not in slot_names:
                    raise ValueError(f"{self.name}: skin names unknown slot {slot}")
        for slot in self.slots:
            key = slot["attachment"]
            if key is not None and not any(key in skin.get(slot["name"], {})
                                           for skin in self.skins.values()):
                raise ValueError(f"{self.name}: slot {slot['name']} shows unknown {key}")
        return {
            "skeleton": {"name": self.name},
            "bones": self.bones,
            "slots": self.slots,
            "skins": self.skins,
            "animations": {name: anim.document() for name, anim in sorted(self.animations.items())},
        }

    def json(self):
        return json.dumps(self.document(), indent=1, sort_keys=False) + "\n"


class Animation:
    def __init__(self, rig, name, duration):
        self.rig, self.name, self.duration = rig, name, duration
        self.bones, self.slots = {}, {}

    def _check_times(self, what, keys):
        times = [k["time"] for k in keys]
        if any(b <= a for a, b in zip(times, times[1:])) or times[0] < 0:
            raise ValueError(f"{self.rig.name}/{self.name}: {what} keys out of order: {times}")

    def _bone(self, bone, kind, keys):
        if bone not in {b["name"] for b in self.rig.bones}:
            raise ValueError(f"{self.rig.name}/{self.name}: unknown bone {bone}")
        self._check_times(f"{bone}.{kind}", keys)
        self.bones.setdefault(bone, {})[kind] = keys

    def rotate(self, bone, keys):
        """keys: (time, angle[, curve]) in degrees, counter-clockwise, added to the setup pose."""
        self._bone(bone, "rotate", [_key(k, ("angle",)) for k in keys])

    def translate(self, bone, keys):
        """keys: (time, x, y[, curve]) added to the setup position."""
        self._bone(bone, "translate", [_key(k, ("x", "y")) for k in keys])

    def scale(self, bone, keys):
        """keys: (time, x, y[, curve]) multiplying the setup scale."""
        self._bone(bone, "scale", [_key(k, ("x", "y")) for k in keys])

    def color(self, slot, keys):
        """keys: (time, "rrggbbaa"[, curve])."""
        self._slot(slot, "color", [_key(k, ("color",)) for k in keys])

    def show(self, slot, keys):
        """keys: (time, attachment key or None)."""
        self._slot(slot, "attachment", [{"time": _num(t), "name": n} for t, n in keys])

    def _slot(self, slot, kind, keys):
        if slot not in {s["name"] for s in self.rig.slots}:
            raise ValueError(f"{self.rig.name}/{self.name}: unknown slot {slot}")
        self._check_times(f"{slot}.{kind}", keys)
        self.slots.setdefault(slot, {})[kind] = keys

    def last_time(self):
        times = [k["time"] for tl in self.bones.values() for keys in tl.values() for k in keys]
        times += [k["time"] for tl in self.slots.values() for keys in tl.values() for k in keys]
        return max(times) if times else 0

    def document(self):
        doc = {}
        end = self.last_time()
        if self.duration is not None:
            if self.duration < end:
                raise ValueError(f"{self.rig.name}/{self.name}: duration before its last key")
            doc["duration"] = _num(self.duration)
        if self.bones:
            doc["bones"] = self.bones
        if self.slots:
            doc["slots"] = self.slots
        return doc


def _key(values, names):
    time, rest = values[0], list(values[1:])
    key = {"time": _num(time)}
    curve = None
    if len(rest) == len(names) + 1:
        curve = rest.pop()
    for name, value in zip(names, rest):
        key[name] = value if isinstance(value, str) else _num(value)
    if curve:
        key["curve"] = curve
    return key


def alpha(value):
    """A white slot colour with the given opacity, 0..1."""
    return f"ffffff{round(value * 255):02x}"
