#!/usr/bin/env python3
"""Writes the short test sounds used by the audio engine tests.

Output (in --out, default tests/fixtures/audio/): sine tones of known length
as WAV files (standard library only), in two sample formats so the tests see
the engine measure length after conversion; an MP3 of one of them when the
`lame` encoder is installed; and a file that is not a sound at all.
"""

import argparse
import math
import os
import shutil
import struct
import subprocess
import wave

# file: (seconds, sample rate, channels, frequency in Hz)
TONES = {
    "tone_500ms.wav": (0.5, 44100, 1, 660.0),
    "tone_1s_22k_stereo.wav": (1.0, 22050, 2, 440.0),
    "tone_250ms.wav": (0.25, 44100, 1, 880.0),
}


def write_tone(path, seconds, rate, channels, frequency):
    frames = int(round(seconds * rate))
    data = bytearray()
    for i in range(frames):
        value = int(8000 * math.sin(2 * math.pi * frequency * i / rate))
        data += struct.pack("<h", value) * channels
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(data))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "tests", "fixtures", "audio"))
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    for name, spec in TONES.items():
        write_tone(os.path.join(out, name), *spec)
    with open(os.path.join(out, "not_a_sound.wav"), "wb") as f:
        f.write(b"RIFF this is text, not audio\n")
    if shutil.which("lame"):
        subprocess.run(["lame", "--quiet", "-b", "32", os.path.join(out, "tone_500ms.wav"),
                        os.path.join(out, "tone_500ms.mp3")], check=True)
    else:
        print("lame not installed: tone_500ms.mp3 left as it was")


if __name__ == "__main__":
    main()
