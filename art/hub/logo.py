"""The game's logo for the hub, one picture per language: the title
"Cape Crew" in bouncing coloured letters over a flying cape, and a ribbon
with the subtitle in the player's language."""

from toolkit.style import (BLUE, GREEN, INK, LINE, ORANGE, PINK, PURPLE, RED, WHITE, YELLOW,
                           path, rect, shade, star, text)

WIDTH, HEIGHT = 480, 200
SKY_LIGHT = "#7fd3ff"
LATIN = "Comfortaa"
CJK = "Noto Sans CJK SC"

SUBTITLES = {
    "en": ("Super Family!", LATIN), "it": ("Super Famiglia!", LATIN),
    "fr": ("Super Famille !", LATIN), "de": ("Super-Familie!", LATIN),
    "es": ("¡Súper Familia!", LATIN), "pt": ("Super Família!", LATIN),
    "ru": ("Суперсемья!", LATIN), "zh": ("超级英雄一家", CJK),
    "ja": ("スーパーかぞく", "Noto Sans CJK JP"), "ko": ("슈퍼 가족", "Noto Sans CJK KR"),
}

LETTER_COLOURS = [RED, ORANGE, YELLOW, GREEN, None, SKY_LIGHT, PINK, YELLOW, ORANGE]



def logo(language):
    subtitle, family = SUBTITLES[language]
    w, h = WIDTH, HEIGHT
    body = path("M40,96 Q140,10 250,40 Q360,70 446,24 Q420,110 330,120 Q230,130 150,118 "
                "Q90,112 40,96 Z", PURPLE, INK, LINE)
    title = "Cape Crew"
    x = 22
    for i, letter in enumerate(title):
        if letter == " ":
            x += 20
            continue
        size = 76
        advance = 48 if letter not in "wm" else 62
        bob = -8 if i % 2 else 4
        body += text(x + advance / 2, 118 + bob, letter, size, LETTER_COLOURS[i], INK, 14)
        x += advance
    body += star(444, 40, 18, YELLOW, INK, 4) + star(30, 44, 12, YELLOW, INK, 4)
    body += path("M70,150 L410,150 L424,170 L410,190 L70,190 L56,170 Z", shade(BLUE), INK, LINE)
    body += rect(80, 144, 320, 40, 14, BLUE, INK, LINE)
    size = 26 if len(subtitle) <= 14 else 23
    body += text(w / 2, 173, subtitle, size, WHITE, INK, 6, family=family)
    return w, h, body
