"""The studio logo of the splash, "LogoSpine": a smiling cloud drops in and
squashes, the letters N-U-V-R-O pop up one by one, a rainbow spreads
behind, the cloud winks and three sparkles twinkle. About 3 seconds; the
last pose stays on screen."""

from skeletons.rig import Rig, alpha
from toolkit import icons
from toolkit.style import (BLUE, GREEN, INK, ORANGE, PINK, PURPLE, RED, WHITE, YELLOW, circle,
                           ellipse, path, text)

LETTERS = [("N", RED), ("U", ORANGE), ("V", GREEN), ("R", BLUE), ("O", PURPLE)]


def _cloud():
    w, h = 380, 250
    d = ("M70,220 Q14,220 18,170 Q0,120 50,100 Q50,40 120,46 Q150,4 210,20 Q270,0 300,56 "
         "Q370,60 360,130 Q382,190 320,220 Z")
    return w, h, path(d, WHITE, INK, 8) + ellipse(110, 170, 22, 13, PINK, None, 'opacity="0.6"') \
        + ellipse(270, 170, 22, 13, PINK, None, 'opacity="0.6"') \
        + path("M160,168 Q190,198 220,168", "none", INK, 8)


def _eyes(wink):
    w, h = 160, 60
    left = ellipse(40, 30, 14, 20, INK, None) + circle(44, 22, 5, WHITE, None)
    right = (path("M104,30 Q120,16 136,30", "none", INK, 8) if wink
             else ellipse(120, 30, 14, 20, INK, None) + circle(124, 22, 5, WHITE, None))
    return w, h, left + right


def _letter(letter, colour):
    return 150, 170, text(75, 138, letter, 170, colour, INK, 22)


def _rainbow():
    w, h = 640, 330
    out = ""
    for i, colour in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE)):
        r = 300 - i * 34
        out += path(f"M{320 - r},{320} A{r},{r} 0 0 1 {320 + r},{320}", "none", colour, 34)
    out = path("M20,320 A300,300 0 0 1 620,320", "none", INK, 40) + out
    return w, h, out + path("M150,320 A170,170 0 0 1 490,320", "none", INK, 6)


def _sparkle():
    return 70, 70, icons.sparkle(35, 35, 64, YELLOW) + icons.sparkle(35, 35, 30, WHITE)


def build():
    rig = Rig("LogoSpine")
    for name, (w, h, body) in (("cloud", _cloud()), ("eyes_open", _eyes(False)),
                               ("eyes_wink", _eyes(True)), ("rainbow", _rainbow()),
                               ("sparkle", _sparkle())):
        rig.region(name, w, h, body)
    for letter, colour in LETTERS:
        rig.region(f"letter_{letter}", *_letter(letter, colour))

    rig.bone("root")
    rig.bone("rainbow", "root", 0, 300)
    rig.bone("cloud", "root", 0, 360)
    rig.bone("eyes", "cloud", 0, 20)
    for i, (letter, _) in enumerate(LETTERS):
        rig.bone(f"letter_{i}", "root", -340 + i * 170, 60)
    sparkles = [(-330, 520), (330, 470), (250, 640)]
    for i, (x, y) in enumerate(sparkles):
        rig.bone(f"sparkle_{i}", "root", x, y)

    rig.slot("rainbow", "rainbow", "rainbow")
    rig.slot("cloud", "cloud", "cloud")
    rig.slot("eyes", "eyes", "eyes")
    for i in range(len(LETTERS)):
        rig.slot(f"letter_{i}", f"letter_{i}", "letter")
    for i in range(len(sparkles)):
        rig.slot(f"sparkle_{i}", f"sparkle_{i}", "sparkle")

    rig.attach("default", "rainbow", "rainbow", y=-10)
    rig.attach("default", "cloud", "cloud")
    rig.attach("default", "eyes", "eyes", "eyes_open")
    rig.attach("default", "eyes", "eyes_wink")
    for i, (letter, _) in enumerate(LETTERS):
        rig.attach("default", f"letter_{i}", "letter", f"letter_{letter}")
    for i in range(len(sparkles)):
        rig.attach("default", f"sparkle_{i}", "sparkle")

    anim = rig.animation("animation", 3.0)
    anim.translate("cloud", [(0, 0, 520), (0.45, 0, 0), (0.6, 0, -24), (0.78, 0, 0)])
    anim.scale("cloud", [(0, 0.9, 1.1), (0.45, 1.18, 0.82), (0.62, 0.94, 1.08), (0.8, 1, 1),
                         (2.6, 1, 1), (2.75, 1.05, 0.96), (2.9, 1, 1)])
    anim.color("cloud", [(0, alpha(0)), (0.15, alpha(1))])
    anim.color("eyes", [(0, alpha(0)), (0.15, alpha(1))])
    anim.show("eyes", [(0, "eyes"), (2.1, "eyes_wink"), (2.4, "eyes")])
    for i in range(len(LETTERS)):
        start = 0.7 + 0.13 * i
        anim.scale(f"letter_{i}", [(0, 0, 0), (start, 0, 0), (start + 0.16, 1.3, 1.3),
                                   (start + 0.3, 0.92, 0.92), (start + 0.4, 1, 1)])
        anim.translate(f"letter_{i}", [(0, 0, -40), (start, 0, -40), (start + 0.16, 0, 30),
                                       (start + 0.34, 0, 0)])
        anim.color(f"letter_{i}", [(0, alpha(0)), (start, alpha(0)), (start + 0.08, alpha(1))])
    anim.scale("rainbow", [(0, 0, 0), (1.25, 0.1, 0.1), (1.65, 1.06, 1.06), (1.8, 1, 1)])
    anim.color("rainbow", [(0, alpha(0)), (1.25, alpha(0)), (1.4, alpha(1))])
    for i in range(len(sparkles)):
        start = 2.0 + 0.15 * i
        anim.color(f"sparkle_{i}", [(0, alpha(0)), (start, alpha(0)), (start + 0.15, alpha(1)),
                                    (start + 0.45, alpha(1)), (start + 0.6, alpha(0))])
        anim.rotate(f"sparkle_{i}", [(0, 0), (start, 0), (start + 0.6, 90)])
        anim.scale(f"sparkle_{i}", [(0, 0.2, 0.2), (start, 0.2, 0.2), (start + 0.2, 1.2, 1.2),
                                    (start + 0.6, 0.6, 0.6)])
    return rig

