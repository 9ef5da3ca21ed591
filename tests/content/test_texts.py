#!/usr/bin/env python3
"""The strings files hold every text the game asks for, in every language
we ship, in the format the game reads; the fonts are there with their
licences and can draw every character of those texts.
Run: test_texts.py --assets DIR"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

import contentcheck
from assetgen import fonts, stringsfile, texts

ASSETS = None

KEYS = ["exit", "are_you_sure", "saveImage", "imageSaved", "errorSaveImg_privacy", "ciurma_vuota"]
LATIN = ["en", "it", "fr", "de", "es", "pt"]
SYSTEM_FONT = ["zh", "ru", "ko", "ja"]  # drawn with the device's own font
MAIN_FONT = "TheKingsoftheHouse-Regular.ttf"
ALTERNATIVE_FONT = "Trebuchet MS Bold.ttf"


def strings(code):
    return (ASSETS / "texts" / f"Localized_{code}").read_bytes().decode("utf-8")


def charset(font_path):
    """Code points a font file can draw, as fontconfig reports them."""
    out = subprocess.run(["fc-query", "--format=%{charset}", str(font_path)],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True).stdout.decode()
    points = set()
    for part in out.split():
        low, _, high = part.partition("-")
        points.update(range(int(low, 16), int(high or low, 16) + 1))
    return points


def drawn_characters(code):
    return {ch for value in stringsfile.parse(strings(code)).values() for ch in value if ch not in "\n"}


class FormatTest(unittest.TestCase):
    """The reading rules, on lines the way translators write them."""

    def test_lines_are_read_by_the_rules(self):
        cases = [  # (file text, expected table)
            ('"exit" = "Bye";', {"exit": "Bye"}),
            ('  "a"\t=\t"x = y";  ', {"a": "x = y"}),
            ('"a" = "one\\ntwo";', {"a": "one\ntwo"}),
            ('"a" = "x";;', {"a": "x"}),
            ('exit= "Bye";', {"exi": "Bye"}),  # the character before "=" is always dropped
            ('/* "a" = "x"; */\n// "b" = "y";\n"c" = "see http://x";\nno equals here\n\n', {}),
            ('"a" = "first";\n"a" = "second";', {"a": "second"}),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(stringsfile.parse(text), expected)

    def test_lint_finds_lines_the_game_would_misread(self):
        cases = [
            ('"a" = "see http://x";', "comment mark"),
            ('"a"="x";', "not of the form"),
            ('"a" = "x"\r', "carriage return"),
            ('"a" = "x";\n"a" = "y";', "already given"),
            ('"a" = "x ";', "trims"),
        ]
        for text, problem in cases:
            with self.subTest(text=text):
                self.assertIn(problem, " ".join(message for _, message in stringsfile.lint(text)))
        self.assertEqual(stringsfile.lint('/* note */\n\n"a" = "x";\n'), [])

    def test_a_bad_source_stops_the_build_naming_the_file(self):
        cases = {
            "en.strings, it.strings": ({"en": '"a" = "x";\n"b" = "y";\n', "it": '"a" = "x";\n'}, "it.strings"),
            "broken line": ({"en": '"a" = "x";\n"b" "y";\n'}, "en.strings:2"),
            "no reference": ({"it": '"a" = "x";\n'}, "en.strings"),
        }
        for label, (files, where) in cases.items():
            with self.subTest(label), tempfile.TemporaryDirectory() as folder:
                for code, text in files.items():
                    (pathlib.Path(folder) / f"{code}.strings").write_text(text)
                with self.assertRaises(ValueError) as caught:
                    texts.load(pathlib.Path(folder))
                self.assertIn(where, str(caught.exception))


class ShippedTextsTest(unittest.TestCase):
    def test_every_language_has_every_key(self):
        for code in LATIN + SYSTEM_FONT:
            with self.subTest(code):
                table = stringsfile.parse(strings(code))
                for key in KEYS:
                    self.assertTrue(table.get(key, "").strip(), f"{code}: {key} has no text")
                    self.assertNotEqual(table[key], key)

    def test_files_are_clean_utf8_with_line_feeds(self):
        for code in LATIN + SYSTEM_FONT:
            with self.subTest(code):
                self.assertEqual(stringsfile.lint(strings(code)), [])

    def test_translations_are_not_english_left_over(self):
        english = stringsfile.parse(strings("en"))
        for code in LATIN[1:] + SYSTEM_FONT:
            table = stringsfile.parse(strings(code))
            for key in KEYS:
                with self.subTest(code=code, key=key):
                    self.assertNotEqual(table.get(key), english[key])


class FontsTest(unittest.TestCase):
    def test_fonts_and_their_licences_are_there(self):
        for name in (MAIN_FONT, ALTERNATIVE_FONT):
            with self.subTest(name):
                self.assertGreater(len(charset(ASSETS / "fonts" / name)), 200)
                licence = (ASSETS / "fonts" / fonts.licence_name(name)).read_text(encoding="utf-8")
                self.assertRegex(licence, r"(?i)licen[cs]e")
                self.assertRegex(licence, r"(?i)copyright")

    def test_game_fonts_draw_every_latin_text(self):
        for name in (MAIN_FONT, ALTERNATIVE_FONT):
            drawable = charset(ASSETS / "fonts" / name)
            for code in LATIN:
                with self.subTest(font=name, language=code):
                    missing = sorted(ch for ch in drawn_characters(code) if ord(ch) not in drawable)
                    self.assertEqual(missing, [])

    def test_an_installed_system_face_draws_every_other_text(self):
        for code in SYSTEM_FONT:
            with self.subTest(code):
                points = " ".join(f"{ord(ch):x}" for ch in sorted(drawn_characters(code)))
                found = subprocess.run(["fc-list", "--format=%{file}\n", f":charset={points}"],
                                       stdout=subprocess.PIPE, check=True).stdout.decode().split()
                self.assertTrue(found, f"no installed font draws every {code} character")


if __name__ == "__main__":
    contentcheck.main(sys.modules[__name__])
