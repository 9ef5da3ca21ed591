"""Head-and-shoulders portraits of the four family members for the choice
buttons, drawn in the family's style: big head, big oval eyes with a white
highlight, rosy cheeks, a smile. bust() centres the head on (cx, cy - s/5)
inside a square of side s."""

from toolkit.style import BLUE, GOLD, GREEN, INK, PINK, PURPLE, RED, WHITE, YELLOW, circle, \
    ellipse, f, path, rect

SKIN = "#fce6d6"
CHEEK = "#f7a9a0"
HAIR = {"Padre": "#7a4a2a", "Madre": "#2e2a33", "Bimbo": "#c8542b", "Bimba": "#f4c95d"}
SHIRT = {"Padre": BLUE, "Madre": PINK, "Bimbo": GREEN, "Bimba": PURPLE}
HEAD = {"Padre": 0.3, "Madre": 0.28, "Bimbo": 0.32, "Bimba": 0.31}


def _face(cx, cy, r, sw):
    eye_dx, eye_y = r * 0.36, cy - r * 0.02
    out = ""
    for side in (-1, 1):
        ex = cx + side * eye_dx
        out += ellipse(ex, eye_y, r * 0.15, r * 0.2, WHITE, INK, sw * 0.7)
        out += ellipse(ex + r * 0.02, eye_y + r * 0.03, r * 0.09, r * 0.12, INK, None)
        out += circle(ex + r * 0.05, eye_y - r * 0.03, r * 0.04, WHITE, None)
        out += ellipse(cx + side * r * 0.6, cy + r * 0.3, r * 0.14, r * 0.09, CHEEK, None,
                       'opacity="0.55"')
    out += path(f"M{f(cx - r * 0.26)},{f(cy + r * 0.36)} Q{f(cx)},{f(cy + r * 0.62)} "
                f"{f(cx + r * 0.26)},{f(cy + r * 0.36)} Z", RED, INK, sw * 0.7)
    out += ellipse(cx, cy + r * 0.16, r * 0.07, r * 0.05, "#f0cdb8", INK, sw * 0.5)
    return out


def bust(member, cx, cy, s):
    sw = 6
    r = s * HEAD[member]
    hx, hy = cx, cy - s * 0.16
    hair = HAIR[member]
    out = ""
    # shoulders in the member's colour, with a gold star badge
    out += path(f"M{f(cx - s * 0.55)},{f(cy + s * 0.7)} Q{f(cx - s * 0.5)},{f(cy + s * 0.24)} "
                f"{f(cx)},{f(cy + s * 0.22)} Q{f(cx + s * 0.5)},{f(cy + s * 0.24)} "
                f"{f(cx + s * 0.55)},{f(cy + s * 0.7)} Z", SHIRT[member], INK, sw)
    out += circle(cx, cy + s * 0.42, s * 0.07, GOLD, INK, sw * 0.6)
    if member == "Madre":  # long hair behind the head
        out += path(f"M{f(hx - r * 1.1)},{f(hy + r * 1.25)} Q{f(hx - r * 1.25)},{f(hy - r * 1.2)} "
                    f"{f(hx)},{f(hy - r * 1.15)} Q{f(hx + r * 1.25)},{f(hy - r * 1.2)} "
                    f"{f(hx + r * 1.1)},{f(hy + r * 1.25)} Z", hair, INK, sw)
    if member == "Bimba":  # pigtails
        for side in (-1, 1):
            out += circle(hx + side * r * 1.1, hy - r * 0.1, r * 0.36, hair, INK, sw)
            out += circle(hx + side * r * 0.9, hy - r * 0.35, r * 0.12, RED, INK, sw * 0.6)
    out += circle(hx - r * 0.98, hy + r * 0.08, r * 0.16, SKIN, INK, sw)
    out += circle(hx + r * 0.98, hy + r * 0.08, r * 0.16, SKIN, INK, sw)
    out += ellipse(hx, hy, r, r * (1.05 if member in ("Padre", "Madre") else 1.0), SKIN, INK, sw)
    fringe = {
        "Padre": f"M{f(hx - r * 0.98)},{f(hy - r * 0.1)} Q{f(hx - r)},{f(hy - r * 1.15)} "
                 f"{f(hx + r * 0.1)},{f(hy - r * 1.08)} Q{f(hx + r * 1.05)},{f(hy - r * 1.0)} "
                 f"{f(hx + r * 0.98)},{f(hy - r * 0.2)} Q{f(hx + r * 0.5)},{f(hy - r * 0.62)} "
                 f"{f(hx - r * 0.3)},{f(hy - r * 0.55)} Q{f(hx - r * 0.7)},{f(hy - r * 0.5)} "
                 f"{f(hx - r * 0.98)},{f(hy - r * 0.1)} Z",
        "Madre": f"M{f(hx - r * 1.0)},{f(hy)} Q{f(hx - r * 0.9)},{f(hy - r * 1.15)} "
                 f"{f(hx)},{f(hy - r * 1.1)} Q{f(hx + r * 0.9)},{f(hy - r * 1.15)} "
                 f"{f(hx + r * 1.0)},{f(hy)} Q{f(hx + r * 0.4)},{f(hy - r * 0.7)} "
                 f"{f(hx - r * 0.1)},{f(hy - r * 0.45)} Q{f(hx - r * 0.6)},{f(hy - r * 0.45)} "
                 f"{f(hx - r * 1.0)},{f(hy)} Z",
        "Bimbo": f"M{f(hx - r * 0.98)},{f(hy - r * 0.05)} Q{f(hx - r * 1.05)},{f(hy - r * 1.2)} "
                 f"{f(hx)},{f(hy - r * 1.12)} Q{f(hx + r * 1.1)},{f(hy - r * 1.15)} "
                 f"{f(hx + r * 0.98)},{f(hy - r * 0.05)} L{f(hx + r * 0.7)},{f(hy - r * 0.5)} "
                 f"L{f(hx + r * 0.4)},{f(hy - r * 0.34)} L{f(hx + r * 0.1)},{f(hy - r * 0.56)} "
                 f"L{f(hx - r * 0.2)},{f(hy - r * 0.36)} L{f(hx - r * 0.5)},{f(hy - r * 0.56)} "
                 f"L{f(hx - r * 0.75)},{f(hy - r * 0.36)} Z",
        "Bimba": f"M{f(hx - r * 1.0)},{f(hy - r * 0.05)} Q{f(hx - r * 0.95)},{f(hy - r * 1.15)} "
                 f"{f(hx)},{f(hy - r * 1.08)} Q{f(hx + r * 0.95)},{f(hy - r * 1.15)} "
                 f"{f(hx + r * 1.0)},{f(hy - r * 0.05)} Q{f(hx + r * 0.5)},{f(hy - r * 0.5)} "
                 f"{f(hx)},{f(hy - r * 0.46)} Q{f(hx - r * 0.5)},{f(hy - r * 0.5)} "
                 f"{f(hx - r * 1.0)},{f(hy - r * 0.05)} Z",
    }[member]
    out += path(fringe, hair, INK, sw)
    out += _face(hx, hy + r * 0.08, r, sw)
    return out


def hero_kid(cx, feet, height, cape=RED, suit=BLUE, sw=6, skin=SKIN, hair=None,
             boots=RED, mask=None, pigtails=False):
    """A small full-figure hero standing with its feet at (cx, feet): the
    statue, the splash family, the walkers."""
    h = height
    hair = hair or HAIR["Bimbo"]
    mask = mask or cape
    r = h * 0.2
    hy = feet - h + r
    out = path(f"M{f(cx - h * 0.12)},{f(hy + r * 0.9)} Q{f(cx - h * 0.4)},{f(feet - h * 0.2)} "
               f"{f(cx - h * 0.3)},{f(feet - h * 0.04)} L{f(cx + h * 0.3)},{f(feet - h * 0.04)} "
               f"Q{f(cx + h * 0.4)},{f(feet - h * 0.2)} {f(cx + h * 0.12)},{f(hy + r * 0.9)} Z",
               cape, INK, sw)
    out += rect(cx - h * 0.15, feet - h * 0.22, h * 0.12, h * 0.22, h * 0.04, suit, INK, sw)
    out += rect(cx + h * 0.03, feet - h * 0.22, h * 0.12, h * 0.22, h * 0.04, suit, INK, sw)
    out += rect(cx - h * 0.17, feet - h * 0.06, h * 0.16, h * 0.07, h * 0.03, boots, INK, sw)
    out += rect(cx + h * 0.01, feet - h * 0.06, h * 0.16, h * 0.07, h * 0.03, boots, INK, sw)
    out += rect(cx - h * 0.17, hy + r * 0.85, h * 0.34, h * 0.38, h * 0.1, suit, INK, sw)
    out += rect(cx - h * 0.17, feet - h * 0.28, h * 0.34, h * 0.07, h * 0.03, YELLOW, INK, sw * 0.8)
    out += circle(cx, hy + r * 0.85 + h * 0.16, h * 0.07, YELLOW, INK, sw * 0.8)
    if pigtails:
        for side in (-1, 1):
            out += circle(cx + side * r * 1.05, hy - r * 0.2, r * 0.36, hair, INK, sw)
    out += circle(cx, hy, r, skin, INK, sw)
    out += path(f"M{f(cx - r * 0.95)},{f(hy - r * 0.1)} Q{f(cx - r)},{f(hy - r * 1.1)} "
                f"{f(cx)},{f(hy - r * 1.05)} Q{f(cx + r)},{f(hy - r * 1.1)} {f(cx + r * 0.95)},"
                f"{f(hy - r * 0.1)} Q{f(cx)},{f(hy - r * 0.7)} {f(cx - r * 0.95)},{f(hy - r * 0.1)} Z",
                hair, INK, sw)
    out += path(f"M{f(cx - r * 0.95)},{f(hy - r * 0.15)} L{f(cx + r * 0.95)},{f(hy - r * 0.15)} "
                f"L{f(cx + r * 0.85)},{f(hy + r * 0.25)} L{f(cx - r * 0.85)},{f(hy + r * 0.25)} Z",
                mask, INK, sw * 0.8)
    for side in (-1, 1):
        out += ellipse(cx + side * r * 0.38, hy + r * 0.05, r * 0.16, r * 0.12, WHITE, INK, sw * 0.5)
        out += circle(cx + side * r * 0.38, hy + r * 0.06, r * 0.06, INK, None)
    out += path(f"M{f(cx - r * 0.3)},{f(hy + r * 0.45)} Q{f(cx)},{f(hy + r * 0.72)} "
                f"{f(cx + r * 0.3)},{f(hy + r * 0.45)}", "none", INK, sw * 0.7)
    return out
