"""The space game's crafts: the player's little ship with its glass dome,
the shield bubbles, the four alien enemies and the aim drawn over them, the
bomb, the missile, the power-up and the two kinds of shot.

Each function returns (width, height, svg body, svg defs).

Sizes that the game's layout relies on:
- the ship is SHIP x SHIP; the hero's head (a picture as tall as the ship)
  sits behind it from 20 % of its height upwards, so the lower hull is
  solid and the dome above it is see-through glass; its guns are at the
  wing tips, 41.5 % of its width either side of its centre;
- each shield bubble is drawn at BUBBLE, which the game scales by 1.7 about
  the ship's centre so that it wraps the ship and the head; the inner
  bubble lies exactly over the outer one;
- an enemy's aim is laid from the enemy's bottom-left corner, moved back by
  20 % of the enemy's size and scaled by 0.8, so AIM = ENEMY / 0.8 x 1.4
  keeps it centred on the enemy;
- the missile falls, so its nose points down;
- the shots are shown at half the ship's scale, so they are drawn large."""

from minigames import hazards
from toolkit.style import (BLUE, GOLD, GREEN, GREY, INK, LINE, ORANGE, PINK, PURPLE, RED, SKY,
                           TEAL, WHITE, YELLOW, circle, ellipse, f, path, poly, radial_gradient,
                           rect, shade, star)

SHIP = 300
BUBBLE = 220
ENEMY = 200
AIM = round(ENEMY * 1.4 / 0.8)
OBJECT = 160
MISSILE_W, MISSILE_H = 110, 230
BOMB_FACE = hazards.BombFace(shine=(20, 24, 16, 9), brows=(30, 6, 18, 7), eye_x=18, mouth=(16, 32, 12))
SHOT_W, SHOT_H = 56, 170


def ship():
    """A round red-and-white rocket saucer seen from the front: wide wings
    with a gun at each tip, a glass dome for the hero and two jet flames."""
    s = SHIP
    cx = s / 2
    body = ""
    for x in (cx - 60, cx + 60):  # the jets
        body += path(f"M{x - 18},262 Q{x},318 {x + 18},262 Z", ORANGE, None)
        body += path(f"M{x - 9},262 Q{x},296 {x + 9},262 Z", YELLOW, None)
    # wings with the guns at their tips (41.5 % of the width from the centre)
    gun = 0.415 * s
    for side in (-1, 1):
        tip = cx + side * gun
        body += poly([(cx + side * 60, 170), (tip + side * 8, 196), (tip + side * 8, 236),
                      (cx + side * 70, 236)], RED, INK, LINE)
        body += rect(tip - 12, 150, 24, 72, 10, GREY, INK, 5)
        body += rect(tip - 6, 140, 12, 18, 5, shade(GREY), INK, 4)
    # the hull: solid below the dome
    body += path(f"M{cx - 100},190 Q{cx - 112},262 {cx},270 Q{cx + 112},262 {cx + 100},190 "
                 f"Q{cx},170 {cx - 100},190 Z", WHITE, INK, LINE)
    body += path(f"M{cx - 100},214 Q{cx},238 {cx + 100},214", "none", RED, 14)
    for x in (cx - 50, cx, cx + 50):
        body += circle(x, 250, 7, YELLOW, INK, 3)
    # the glass dome the hero looks out of
    body += path(f"M{cx - 96},192 Q{cx - 100},40 {cx},36 Q{cx + 100},40 {cx + 96},192 Z",
                 SKY, INK, LINE, 'fill-opacity="0.22"')
    body += path(f"M{cx - 70},150 Q{cx - 72},70 {cx - 20},56", "none", WHITE, 10,
                 'opacity="0.6"')
    body += rect(cx - 102, 184, 204, 16, 8, GOLD, INK, 5)
    return s, s, body, ""


def bubble(inner):
    """The shield: a clear blue bubble (outer) and a brighter shimmering
    rim (inner) that pulses over it."""
    s = BUBBLE
    c = s / 2
    if inner:
        body = circle(c, c, c - 8, "none", WHITE, 5, 'opacity="0.9"')
        body += path(f"M{c - 70},{c - 60} Q{c - 40},{c - 92} {c + 10},{c - 96}", "none", WHITE, 9)
        for x, y in ((c + 70, c - 50), (c - 80, c + 40), (c + 40, c + 80)):
            body += star(x, y, 10, WHITE, None)
        return s, s, body, ""
    defs = radial_gradient("shield", [(0, SKY, 0.05), (0.75, SKY, 0.3), (1, TEAL, 0.75)])
    body = circle(c, c, c - 6, "url(#shield)", TEAL, 5)
    return s, s, body, defs


ENEMIES = {
    1: {"body": GREEN, "eyes": 1, "dome": PINK},
    2: {"body": ORANGE, "eyes": 2, "dome": SKY},
    3: {"body": PURPLE, "eyes": 3, "dome": YELLOW},
    4: {"body": BLUE, "eyes": 2, "dome": GREEN},
}


def enemy(n):
    """Alien n in its flying saucer: the bigger the number, the rarer and
    the more points (more eyes, more lights)."""
    spec = ENEMIES[n]
    s = ENEMY
    cx = s / 2
    body = ""
    # the alien in its dome
    head = spec["dome"]
    body += ellipse(cx, 86, 54, 52, head, INK, LINE)
    for i in range(spec["eyes"]):
        ex = cx + (i - (spec["eyes"] - 1) / 2) * 32
        body += circle(ex, 76, 14, WHITE, INK, 4) + circle(ex + 3, 78, 6, INK, None)
        body += circle(ex + 5, 74, 2.5, WHITE, None)
    body += path(f"M{cx - 18},104 Q{cx},118 {cx + 18},104", "none", INK, 5)
    for side in (-1, 1):
        body += path(f"M{cx + side * 24},40 L{cx + side * 34},12", "none", INK, 5)
        body += circle(cx + side * 34, 12, 8, YELLOW, INK, 4)
    body += path(f"M{cx - 62},110 Q{cx - 62},30 {cx},28 Q{cx + 62},30 {cx + 62},110 Z",
                 SKY, INK, 5, 'fill-opacity="0.25"')
    # the saucer
    body += ellipse(cx, 128, 94, 34, spec["body"], INK, LINE)
    body += ellipse(cx, 118, 70, 12, shade(spec["body"], 0.3), None)
    for i in range(n + 2):
        x = cx - 66 + i * 132 / (n + 1)
        body += circle(x, 138, 7, YELLOW if i % 2 else WHITE, INK, 3)
    body += path(f"M{cx - 40},160 Q{cx},190 {cx + 40},160", shade(spec["body"]), INK, 5)
    return s, s, body, ""


def aim():
    """A red target ring drawn over an enemy."""
    s = AIM
    c = s / 2
    body = circle(c, c, c * 0.62, "none", RED, 10)
    body += circle(c, c, c * 0.3, "none", RED, 6)
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        body += path(f"M{f(c + dx * c * 0.45)},{f(c + dy * c * 0.45)} "
                     f"L{f(c + dx * c * 0.85)},{f(c + dy * c * 0.85)}", "none", RED, 10)
    return s, s, body, ""


def bomb():
    """A round space mine with stubby spikes and a grumpy face; it spins."""
    s = OBJECT
    c = s / 2
    body = ""
    for i in range(8):
        body += rect(c - 9, 6, 18, 34, 8, GREY, INK, 5, f'transform="rotate({i * 45} {c} {c})"')
    body += hazards.bomb_ball(c, c, 52, BOMB_FACE, RED)
    return s, s, body, ""


def missile():
    """A cartoon missile diving nose first, fins at the top."""
    w, h = MISSILE_W, MISSILE_H
    shape = hazards.MissileShape(half=28, tail=10, shoulder=160, nose=226, fin=(26, 52, 70, 20, 30),
                                 band=(96, 16), window=(136, 13), marks=(12, 66, 9, -6))
    return w, h, hazards.missile(w / 2, shape), ""


def power_up():
    """A golden star in a glowing bubble: touching it gives the shield."""
    s = OBJECT
    c = s / 2
    defs = radial_gradient("glow", [(0, YELLOW, 0.9), (0.6, YELLOW, 0.35), (1, YELLOW, 0)])
    body = circle(c, c, c - 2, "url(#glow)", None)
    body += circle(c, c, 56, SKY, TEAL, 5, 'fill-opacity="0.45"')
    body += star(c, c + 4, 46, YELLOW, INK, LINE)
    body += ellipse(c - 22, c - 34, 14, 7, WHITE, None, 'opacity="0.7"')
    return s, s, body, defs


def shot(colour):
    """A bolt of light: blue for the normal fire, red for the super power."""
    w, h = SHOT_W, SHOT_H
    cx = w / 2
    defs = radial_gradient("bolt", [(0, WHITE, 1), (0.5, colour, 0.9), (1, colour, 0)])
    body = ellipse(cx, h / 2, cx - 2, h / 2 - 2, "url(#bolt)", None)
    body += rect(cx - 9, 16, 18, h - 32, 9, WHITE, colour, 4)
    return w, h, body, defs


def blue_shot():
    return shot(BLUE)


def red_shot():
    return shot(RED)

