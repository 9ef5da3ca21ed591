#!/usr/bin/env python3
"""Every sound the game plays exists in the built assets, decodes, starts at
once, is neither too loud, too quiet nor harsh, and the main theme loops
without a seam. Run: test_sounds.py --assets DIR"""

import concurrent.futures
import pathlib
import subprocess
import sys
import tempfile
import tomllib
import unittest

import contentcheck
from assetgen import sounds, synth
from contentcheck import ROOT

ASSETS = None

# Every sound file the game asks for, including the names it builds from a
# prefix and a random number.
NAMED = """
tap2_fase1 tap2_fase2 tap tap2 tap_hint vela in out pop pong attach detach trash
pezzo_ok pezzo_ko wow trombe applausi boing folder_card card_out peel goccia
tappo_open tappo_insert cancel baloon_in baloon_out
macchinina vulcano robottino statua laboratorio palazzina banca razzo prigione
martello martello_pers1 martello_pers2 martello_pers3 bomba LifeLose
Laser1 Laser2 PersonaggioColpito1 PersonaggioColpito2 PersonaggioColpito3
Explosion1 Explosion2 NavAlarm Bomba1 Razzo1 BigLaser SuperPower
BancaManina1 BancaManina2 BancaSacco BancaBomba BancaCash EsplosioneVagone
BancaRisata1 BancaRisata2 Rullo4 Trenino1 StartRullo2
Fiamme_lose1 Fiamme_lose2 Fiamme_lose3 Fiamme_lose4 fuoco_loop
Fiamme_boing1 Fiamme_boing2 Fiamme_boing3 Fiamme_boing4
Fiamme_rimbalzo1 Fiamme_rimbalzo2 Fiamme_rimbalzo3
risata_1 risata_2 risata_3 risata_4 risata_5
logoSoundTrack maintheme
""".split()

# Loudness bounds (active RMS, see synth.loudness) and limits, in dBFS.
RMS_RANGE = (-21.0, -15.0)
PEAK_MAX = -0.5
BRIGHTNESS_MAX_HZ = 4000.0
START_WITHIN = 0.03  # seconds before a sound is heard
# Sounds that answer a finger must be short; the long ones fill a repeat.
MAX_SECONDS = {"tap2_fase1": 0.2, "tap2_fase2": 0.2, "pong": 0.2, "pop": 0.2, "tap": 0.5,
               "logoSoundTrack": 4.0, "fuoco_loop": 5.5, "Rullo4": 7.5, "Trenino1": 9.5}
DEFAULT_MAX_SECONDS = 3.0


def decode(path):
    """Samples of an MP3 decoded by lame (which honours the gapless header)."""
    wav = subprocess.run(["lame", "--quiet", "--decode", str(path), "-"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True).stdout
    samples, rate = synth.read_wav(wav)
    return samples, rate


def measure(name):
    samples, rate = decode(ASSETS / "sounds" / (name + ".mp3"))
    rms, peak = synth.loudness(samples)
    limit = peak * synth.db_to_gain(-40.0)
    first = next((i for i, x in enumerate(samples) if abs(x) >= limit), len(samples))
    return {"rate": rate, "seconds": len(samples) / rate, "rms_db": synth.gain_to_db(rms),
            "peak_db": synth.gain_to_db(peak), "bright": synth.brightness_hz(samples),
            "start": first / rate}


class NamedSoundsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        present = [n for n in NAMED if (ASSETS / "sounds" / (n + ".mp3")).is_file()]
        cls.missing = sorted(set(NAMED) - set(present))
        with concurrent.futures.ThreadPoolExecutor() as pool:
            cls.figures = dict(zip(present, pool.map(measure, present)))

    def test_every_named_sound_exists(self):
        self.assertEqual(self.missing, [])

    def test_loudness_is_even_and_nothing_clips(self):
        for name, f in self.figures.items():
            with self.subTest(name, **f):
                self.assertGreaterEqual(f["rms_db"], RMS_RANGE[0])
                self.assertLessEqual(f["rms_db"], RMS_RANGE[1])
                self.assertLessEqual(f["peak_db"], PEAK_MAX)

    def test_soft_short_and_immediate(self):
        for name, f in self.figures.items():
            with self.subTest(name, **f):
                self.assertEqual(f["rate"], synth.SR)
                self.assertLessEqual(f["bright"], BRIGHTNESS_MAX_HZ, "too hissy for small ears")
                if name != "maintheme":
                    self.assertLessEqual(f["seconds"], MAX_SECONDS.get(name, DEFAULT_MAX_SECONDS))
                self.assertLessEqual(f["start"], START_WITHIN, "silence before the sound")


class MainThemeLoopTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.samples, _ = decode(ASSETS / "sounds" / "maintheme.mp3")
        recipes = tomllib.loads((ROOT / "art" / "sounds" / "music.toml").read_text())
        cls.recipe = recipes["music"]["maintheme"]

    def test_length_is_a_whole_number_of_bars(self):
        expected = round(sounds.loop_seconds(self.recipe) * synth.SR)
        self.assertEqual(len(self.samples), expected)

    def test_end_joins_start_without_a_jump(self):
        s = self.samples
        steps = sorted(abs(b - a) for a, b in zip(s, s[1:]))
        typical = steps[int(len(steps) * 0.99)]
        self.assertLess(abs(s[0] - s[-1]), typical, "the loop clicks where it joins")
        # the slope carries on too: the second difference over the seam is ordinary
        curves = sorted(abs(s[i + 1] - 2 * s[i] + s[i - 1]) for i in range(1, len(s) - 1))
        self.assertLess(abs(s[0] - 2 * s[-1] + s[-2]), curves[int(len(curves) * 0.99)])

    def test_no_gap_or_fade_at_the_seam(self):
        quarter = synth.SR // 4
        head, _ = synth.loudness(self.samples[:quarter])
        tail, _ = synth.loudness(self.samples[-quarter:])
        whole, _ = synth.loudness(self.samples)
        for part in (head, tail):
            self.assertGreater(synth.gain_to_db(part), synth.gain_to_db(whole) - 10.0)


class RecipeToolTest(unittest.TestCase):
    """The synthesiser's own promises that the assets above rely on."""

    def test_loop_tails_wrap_round_to_the_start(self):
        renderer = synth.Renderer({}, seed="loop")
        recipe = {"layers": [{"notes": "r:3 A4:1", "tempo": 120, "ring": 0.3, "decay": 0.5}]}
        samples = renderer.sound(recipe, loop_seconds=2.0)
        self.assertEqual(len(samples), 2 * synth.SR)
        head, _ = synth.loudness(samples[: synth.SR // 10])
        self.assertGreater(head, 0.01, "the last note's tail must sound at the loop's start")

    def test_a_track_longer_than_its_loop_is_refused(self):
        renderer = synth.Renderer({}, seed="long")
        with self.assertRaises(synth.RecipeError):
            renderer.sound({"layers": [{"notes": "A4:5", "tempo": 120}]}, loop_seconds=2.0)

    def test_normalise_reaches_the_target_or_stops_at_the_peak(self):
        cases = [  # (samples, target rms dB, peak dB, expected rms dB or None, expected peak dB or None)
            ([0.01 * synth.math.sin(i / 10) for i in range(8000)], -18.0, -1.0, -18.0, None),
            ([0.5] + [0.001] * 8000, -18.0, -1.5, None, -1.5),
        ]
        for samples, target, peak_limit, want_rms, want_peak in cases:
            out = synth.normalise(samples, target, peak_limit)
            rms, peak = synth.loudness(out)
            self.assertLessEqual(synth.gain_to_db(peak), peak_limit + 1e-6)
            if want_rms is not None:
                self.assertAlmostEqual(synth.gain_to_db(rms), want_rms, places=3)
            if want_peak is not None:
                self.assertAlmostEqual(synth.gain_to_db(peak), want_peak, places=3)

    def test_bad_recipe_files_are_named_in_the_error(self):
        cases = {
            "broken.toml": "[sound.x\nlayers = []\n",
            "unknown.toml": "[noise.x]\nlayers = []\n",
            "twice.toml": "[sound.tap]\nlayers = [{ length = 0.1 }]\n[music.tap]\ntempo = 120\nlayers = []\n",
        }
        for file_name, text in cases.items():
            with self.subTest(file_name), tempfile.TemporaryDirectory() as folder:
                (pathlib.Path(folder) / file_name).write_text(text)
                with self.assertRaises(synth.RecipeError) as caught:
                    sounds.Recipes(folder)
                self.assertIn(file_name, str(caught.exception))

    def test_unknown_notes_and_instruments_are_refused(self):
        renderer = synth.Renderer({}, seed="bad")
        for layer in ({"notes": "H4:1"}, {"instrument": "kazoo", "length": 0.1}, {"wave": "buzz", "length": 0.1}):
            with self.subTest(layer), self.assertRaises(synth.RecipeError):
                renderer.sound({"layers": [layer]})


if __name__ == "__main__":
    contentcheck.main(sys.modules[__name__])
