"""The geometry of one family member in one body shape and one head shape,
read from art/characters/family.json: where the head, the face, the
shoulders, arms, hands, hips, legs and feet are, in node points."""

import math

from . import _svg as S


class Geo:
    def __init__(self, member, body_shape, head_shape):
        self.member = member
        self.body_shape = str(body_shape)
        self.head_shape = str(head_shape)
        self.b = member["body"][self.body_shape]
        head = member["head"]
        sx, sy, exponent = member["head_shapes"].get(self.head_shape, [1.0, 1.0, 2])
        self.hcx = 0.0
        self.hcy = float(head["cy"])
        self.hrx = head["rx"] * sx
        self.hry = head["ry"] * sy
        self.hexp = exponent
        # the face stays where the round head puts it: eyes, noses and mouths
        # fit every head shape without variants
        self.frx = head["rx"]
        self.fry = head["ry"]
        self.face = member["face"]
        self.adult = member["skin_style"] == "adult"
        self.neck_w = member["neck_w"]

    # ---- head -------------------------------------------------------------
    def head_point(self, angle, grow=0.0):
        """Point of the head outline at angle (degrees, 0 = right, 90 = top),
        pushed outwards by grow points."""
        a = math.radians(angle)
        c, s = math.cos(a), math.sin(a)
        e = self.hexp
        px = (self.hrx + grow) * math.copysign(abs(c) ** (2 / e), c)
        py = (self.hry + grow) * math.copysign(abs(s) ** (2 / e), s)
        return (self.hcx + px, self.hcy + py)

    def head_arc(self, start, end, grow=0.0, steps=24):
        return [self.head_point(start + (end - start) * i / steps, grow) for i in range(steps + 1)]

    def head_outline(self, grow=0.0):
        return self.head_arc(0, 360, grow, 72)[:-1]

    @property
    def head_top(self):
        return self.hcy + self.hry

    @property
    def chin(self):
        return self.hcy - self.hry

    def eye(self, side):
        f = self.face
        return (side * f["eye_dx"] * self.frx, self.hcy + f["eye_y"] * self.fry)

    @property
    def eye_r(self):
        return self.face["eye_r"] * self.frx

    @property
    def nose(self):
        return (0.0, self.hcy + self.face["nose_y"] * self.fry)

    @property
    def mouth(self):
        return (0.0, self.hcy + self.face["mouth_y"] * self.fry)

    @property
    def mouth_w(self):
        return self.face["mouth_w"] * self.frx

    # ---- body -------------------------------------------------------------
    def __getattr__(self, name):
        body = self.__dict__.get("b")
        if body is not None and name in body:
            return body[name]
        raise AttributeError(name)

    def shoulder(self, side):
        return (side * (self.sh_w - self.arm_w * 0.45), self.sh_y - self.arm_w * 0.55)

    def hand_at(self, side):
        return (side * self.hand[0], self.hand[1])

    def wrist(self, side):
        s, h = self.shoulder(side), self.hand_at(side)
        return S.lerp(h, s, self.hand_r * 0.9 / math.dist(s, h))

    def arm_at(self, side, t):
        """Point along the arm, t = 0 shoulder, 1 hand."""
        return S.lerp(self.shoulder(side), self.hand_at(side), t)

    def torso(self, grow=0.0, bottom=None):
        """Smooth torso outline from the shoulders down to the crotch (or to
        `bottom`), pushed outwards by grow."""
        g = grow
        bot = self.crotch_y + 8 if bottom is None else bottom
        pts = [(-self.sh_w * 0.55, self.sh_y + 10 + g), (self.sh_w * 0.55, self.sh_y + 10 + g),
               (self.sh_w + g, self.sh_y - 16), (self.waist_w + g, self.waist_y),
               (self.hip_w + g, self.hip_y)]
        if bot < self.hip_y - 4:
            pts += [(self.hip_w * 0.92 + g, bot - g), (-self.hip_w * 0.92 - g, bot - g)]
        else:
            w = self.width_at(bot) + g
            pts += [(w, bot - g), (-w, bot - g)]
        pts += [(-self.hip_w - g, self.hip_y), (-self.waist_w - g, self.waist_y),
                (-self.sh_w - g, self.sh_y - 16)]
        return pts

    def width_at(self, y):
        """Half width of the torso at height y."""
        rows = [(self.sh_y - 16, self.sh_w), (self.waist_y, self.waist_w), (self.hip_y, self.hip_w),
                (self.crotch_y, self.hip_w * 0.92)]
        if y >= rows[0][0]:
            return rows[0][1]
        for (y0, w0), (y1, w1) in zip(rows, rows[1:]):
            if y1 <= y <= y0:
                return w0 + (w1 - w0) * (y0 - y) / (y0 - y1)
        return rows[-1][1]

    def leg_top(self, side):
        return (side * self.leg_x, self.crotch_y + 40)

    def ankle(self, side):
        return (side * self.leg_x * 1.06, self.foot_y + 34)

    def leg_at(self, side, t):
        return S.lerp(self.leg_top(side), self.ankle(side), t)

    def foot(self, side):
        return (side * (self.leg_x * 1.06 + 10), self.foot_y + 17)

    @property
    def chest(self):
        return (0.0, self.sh_y - 0.42 * (self.sh_y - self.waist_y))

    @property
    def belt_y(self):
        return self.waist_y - 0.35 * (self.waist_y - self.hip_y)
