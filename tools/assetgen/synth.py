"""A small synthesiser for the game's sounds, standard library only.

A sound is a list of layers mixed into one mono buffer of floats at SR
samples per second. A layer is a tone (additive partials or two-operator
FM), a filtered noise, a note sequence played on one of those, or a spoken
phrase (espeak-ng, shaped by sox). The recipes in art/sounds/ describe
layers as plain tables; this module turns them into samples, measures
their loudness and writes WAV files.
"""

import io
import math
import random
import struct
import subprocess
import tempfile
import wave

SR = 44100
TWO_PI = 2.0 * math.pi

# Harmonic amplitudes of the wave shapes. Few partials keep every tone soft:
# nothing here has the buzzy top end of a raw square or saw.
WAVES = {
    "sine": [1.0],
    "triangle": [1.0, 0.0, -1 / 9, 0.0, 1 / 25],
    "square": [1.0, 0.0, 1 / 3, 0.0, 1 / 5, 0.0, 1 / 7],
    "saw": [1.0, 1 / 2, 1 / 3, 1 / 4, 1 / 5, 1 / 6],
    "organ": [1.0, 0.5, 0.0, 0.25],
    "reed": [1.0, 0.6, 0.4, 0.2, 0.1],
    "brass": [1.0, 0.8, 0.6, 0.45, 0.3, 0.2, 0.1],
}

# Every sound ends with a gentle low-pass at this frequency (Hz) unless its
# recipe names its own "lowpass": it rounds off clicks and hiss.
DEFAULT_LOWPASS = 7000.0

NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


class RecipeError(ValueError):
    """A recipe that cannot be rendered; the message names the problem."""


def note_hz(name):
    """Frequency in Hz of a note name such as "A4", "C#5" or "Bb3"."""
    try:
        letter = name[0].upper()
        rest = name[1:]
        shift = 0
        while rest and rest[0] in "#b":
            shift += 1 if rest[0] == "#" else -1
            rest = rest[1:]
        octave = int(rest)
        steps = NOTE_STEPS[letter] + shift + 12 * (octave - 4)
    except (KeyError, ValueError, IndexError):
        raise RecipeError(f"unknown note {name!r}") from None
    return 440.0 * 2.0 ** (steps / 12.0)


def hz(value):
    """A pitch given as Hz (number) or as a note name."""
    return note_hz(value) if isinstance(value, str) else float(value)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def gain_to_db(gain):
    return 20.0 * math.log10(gain) if gain > 1e-12 else -240.0


# --------------------------------------------------------------------------
# Envelopes and pitch curves


def envelope(n, table):
    """Amplitude per sample: linear attack, exponential decay towards the
    sustain level, then a short linear release so that the layer ends at 0."""
    attack = max(1, int(table.get("attack", 0.005) * SR))
    decay = table.get("decay")
    sustain = table.get("sustain", 0.0 if decay else 1.0)
    release = max(1, min(n, int(table.get("release", 0.02) * SR)))
    k = math.exp(-1.0 / (decay * SR)) if decay else 1.0
    env = [0.0] * n
    level = 1.0
    for i in range(n):
        if i < attack:
            a = i / attack
        else:
            level = sustain + (level - sustain) * k
            a = level
        if i >= n - release:
            a *= (n - i) / release
        env[i] = a
    return env


def pitch_curve(n, table, base):
    """Frequency per sample. "pitch" is a value, [start, end] (an exponential
    glide over "glide" seconds, the whole layer by default) or a list of
    [time, value] points joined by exponential glides."""
    pitch = table.get("pitch", base if base is not None else 440)
    if isinstance(pitch, list) and pitch and isinstance(pitch[0], list):
        points = [(float(t), hz(v)) for t, v in pitch]
    elif isinstance(pitch, list):
        if len(pitch) != 2:
            raise RecipeError("a pitch glide needs [start, end]")
        glide = table.get("glide", n / SR)
        points = [(0.0, hz(pitch[0])), (glide, hz(pitch[1]))]
    else:
        points = [(0.0, hz(pitch))]
    freqs = [0.0] * n
    index = 0
    for (t0, f0), (t1, f1) in zip(points, points[1:] + [(n / SR + 1.0, points[-1][1])]):
        i1 = min(n, int(t1 * SR))
        span = max(1, i1 - int(t0 * SR))
        ratio = (f1 / f0) ** (1.0 / span) if f0 > 0 and f1 > 0 else 1.0
        f = f0 * ratio ** max(0, index - int(t0 * SR))
        while index < i1:
            freqs[index] = f
            f *= ratio
            index += 1
    vibrato = table.get("vibrato")
    if vibrato:
        rate, depth = vibrato[0], vibrato[1] / 12.0 * math.log(2.0)
        w = TWO_PI * rate / SR
        freqs = [f * math.exp(depth * math.sin(w * i)) for i, f in enumerate(freqs)]
    return freqs


# --------------------------------------------------------------------------
# Sources


def render_tone(table, length, base=None):
    """An additive or FM tone with its envelope and pitch curve."""
    n = max(1, int(length * SR))
    freqs = pitch_curve(n, table, base)
    env = envelope(n, table)
    out = [0.0] * n
    phase = 0.0
    inv = 1.0 / SR
    fm = table.get("fm")
    if fm:
        ratio, index = float(fm[0]), float(fm[1])
        index_decay = table.get("fm_decay")
        kd = math.exp(-1.0 / (index_decay * SR)) if index_decay else 1.0
        sin = math.sin
        for i in range(n):
            phase += freqs[i] * inv
            p = TWO_PI * phase
            out[i] = env[i] * sin(p + index * sin(ratio * p))
            index *= kd
        return out
    partials = table.get("partials") or WAVES.get(table.get("wave", "sine"))
    if partials is None:
        raise RecipeError(f"unknown wave {table.get('wave')!r}")
    partials = [(h + 1, a) for h, a in enumerate(partials) if a]
    norm = 1.0 / sum(abs(a) for _, a in partials)
    nyquist = 0.45 * SR
    sin = math.sin
    for i in range(n):
        f = freqs[i]
        phase += f * inv
        p = TWO_PI * phase
        s = 0.0
        for h, a in partials:
            if h * f < nyquist:
                s += a * sin(h * p)
        out[i] = env[i] * s * norm
    return out


def svf(samples, cutoff, q, mode):
    """State-variable filter; cutoff is one value or a per-sample list."""
    low = band = 0.0
    damp = 1.0 / max(0.5, q)
    limit = SR / 6.5
    out = [0.0] * len(samples)
    constant = not isinstance(cutoff, list)
    if constant:
        f = 2.0 * math.sin(math.pi * min(cutoff, limit) / SR)
    for i, x in enumerate(samples):
        if not constant:
            f = 2.0 * math.sin(math.pi * min(cutoff[i], limit) / SR)
        low += f * band
        high = x - low - damp * band
        band += f * high
        out[i] = low if mode == "lowpass" else band if mode == "bandpass" else high
    return out


def grain_envelope(n, table, rng):
    """Sparse bursts: at random times (about "grains" per second) a burst
    that decays in "grain_decay" seconds, with a random strength."""
    rate = float(table["grains"])
    decay = table.get("grain_decay", 0.01)
    k = math.exp(-1.0 / (decay * SR))
    chance = rate / SR
    env = [0.0] * n
    level = 0.0
    for i in range(n):
        if rng.random() < chance:
            level = max(level, 0.3 + 0.7 * rng.random())
        env[i] = level
        level *= k
    return env


def render_noise(table, length, rng):
    """Filtered noise: white, or brown (integrated) for rumbles."""
    n = max(1, int(length * SR))
    colour = table.get("noise", "white")
    if colour == "white":
        raw = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    elif colour == "brown":
        raw, y = [0.0] * n, 0.0
        for i in range(n):
            y = 0.995 * y + 0.1 * rng.uniform(-1.0, 1.0)
            raw[i] = y
    else:
        raise RecipeError(f"unknown noise colour {colour!r}")
    mode = table.get("filter")
    if mode:
        cutoff = table.get("cutoff", 1000)
        if isinstance(cutoff, list):
            cutoff = pitch_curve(n, {"pitch": cutoff, "glide": table.get("glide", n / SR)}, None)
        raw = svf(raw, cutoff, table.get("q", 0.7), mode)
    env = envelope(n, table)
    if "grains" in table:
        grains = grain_envelope(n, table, rng)
        env = [a * g for a, g in zip(env, grains)]
    peak = max(1e-9, max(abs(x) for x in raw))
    return [a * x / peak for a, x in zip(env, raw)]


def render_speech(table):
    """A phrase spoken by espeak-ng, resampled and shaped by sox."""
    args = ["espeak-ng", "-v", table.get("voice", "en"), "-p", str(table.get("voice_pitch", 50)),
            "-s", str(table.get("speed", 150)), "-a", "100", "--stdout", table["say"]]
    spoken = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True).stdout
    with tempfile.NamedTemporaryFile(suffix=".wav") as handle:
        handle.write(spoken)
        handle.flush()
        shaped = subprocess.run(
            ["sox", handle.name, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1",
             "-r", str(SR), "-"] + [str(a) for a in table.get("sox", [])] + ["rate", str(SR)],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True).stdout
    samples = list(struct.unpack(f"<{len(shaped) // 4}f", shaped))
    samples = trim_silence(samples, -45.0, keep_start=False)
    peak = max(1e-9, max(abs(x) for x in samples))
    return [x / peak for x in samples]


# --------------------------------------------------------------------------
# Note sequences

def parse_notes(text, beat):
    """ "C5:1 E5:0.5 r:0.5 C4+E4+G4:2 x:1" -> [(start s, length s, [Hz or None])].
    A note lasts its number of beats (1 when omitted); "r" rests; "x" is a
    hit that keeps the instrument's own pitch; "+" joins a chord."""
    events, t = [], 0.0
    for token in text.split():
        name, _, beats = token.partition(":")
        length = float(beats or 1) * beat
        if name != "r":
            pitches = [None if part == "x" else note_hz(part) for part in name.split("+")]
            events.append((t, length, pitches))
        t += length
    return events, t


# --------------------------------------------------------------------------
# Mixing


def mix_into(out, start, samples, gain, wrap):
    """Adds samples at index start; with wrap the buffer is a circle."""
    n = len(out)
    if wrap:
        for i, x in enumerate(samples):
            out[(start + i) % n] += gain * x
        return
    end = min(n, start + len(samples))
    for i in range(max(0, start), end):
        out[i] += gain * samples[i - start]


class Renderer:
    """Turns recipe tables into samples. instruments: name -> layer table
    whose fields a layer inherits with "instrument"."""

    def __init__(self, instruments, seed):
        self.instruments = instruments
        self.rng = random.Random(seed)

    def resolve(self, table):
        name = table.get("instrument")
        if not name:
            return table
        if name not in self.instruments:
            raise RecipeError(f"unknown instrument {name!r}")
        merged = dict(self.resolve(self.instruments[name]))
        merged.update({k: v for k, v in table.items() if k != "instrument"})
        return merged

    def source(self, table, length, base=None):
        if "say" in table:
            return render_speech(table)
        if "noise" in table:
            return render_noise(table, length, self.rng)
        return render_tone(table, length, base)

    def layer(self, table):
        """One layer's samples, repeats included, starting at its own time 0."""
        table = self.resolve(table)
        if "notes" in table:
            samples = self.note_layer(table)
        else:
            samples = self.source(table, table.get("length", 0.5))
        repeat = int(table.get("repeat", 1))
        if repeat <= 1:
            return samples
        every = int(table.get("every", 0.2) * SR)
        fade = table.get("fade", 1.0)
        step = table.get("step", 0.0)
        out = [0.0] * (every * (repeat - 1) + len(samples) * 2)
        for r in range(repeat):
            if step and "pitch" in table:
                shifted = dict(table, pitch=transpose(table["pitch"], step * r))
                samples = self.source(shifted, table.get("length", 0.5))
            mix_into(out, r * every, samples, fade ** r, False)
        return trim_silence(out, -90.0, keep_start=True)

    def note_layer(self, table, loop_samples=None):
        beat = 60.0 / table.get("tempo", 120)
        events, total = parse_notes(table["notes"], beat)
        if loop_samples and total * SR > loop_samples + 1:
            raise RecipeError(f"a track of {total:.3f} s does not fit a loop of {loop_samples / SR:.3f} s")
        legato = table.get("legato", 0.9)
        ring = table.get("ring", 0.0)
        n = loop_samples or int((total + ring + table.get("release", 0.02)) * SR) + 1
        out = [0.0] * n
        cache = {}
        for start, length, pitches in events:
            for p in pitches:
                key = (p, length)
                if key not in cache or "noise" in table:
                    note_table = dict(table)
                    if p is not None:
                        note_table["pitch"] = p
                    cache[key] = self.source(note_table, length * legato + ring, p)
                gain = 1.0 / math.sqrt(len(pitches))
                mix_into(out, int(start * SR), cache[key], gain, loop_samples is not None)
        return out

    def sound(self, recipe, loop_seconds=None):
        """Mixes every layer of a recipe; with loop_seconds the result is
        exactly that long and circular (tails wrap round to the start)."""
        layers = recipe.get("layers", [])
        if not layers:
            raise RecipeError("a sound needs at least one layer")
        if loop_seconds:
            n = int(round(loop_seconds * SR))
            out = [0.0] * n
            for table in layers:
                table = self.resolve(table)
                if "notes" not in table:
                    raise RecipeError("a loop is made of note tracks only")
                track = self.note_layer(table, n)
                mix_into(out, int(table.get("at", 0.0) * SR), track, db_to_gain(table.get("level", 0.0)), True)
        else:
            parts = [(int(s.get("at", 0.0) * SR), self.layer(s), db_to_gain(s.get("level", 0.0))) for s in layers]
            n = max(start + len(samples) for start, samples, _ in parts)
            out = [0.0] * n
            for start, samples, gain in parts:
                mix_into(out, start, samples, gain, False)
        return self.finish(recipe, out, loop_seconds is not None)

    def finish(self, recipe, out, wrap):
        if "echo" in recipe:
            out = echo(out, *recipe["echo"], wrap=wrap)
        out = smooth(out, recipe.get("lowpass", DEFAULT_LOWPASS), wrap)
        out = dc_block(out, wrap)
        if not wrap:
            out = trim_silence(out, -70.0, keep_start=True)
            out = fade_edges(out, 0.002)
        return out


def transpose(pitch, semitones):
    ratio = 2.0 ** (semitones / 12.0)
    if isinstance(pitch, list) and pitch and isinstance(pitch[0], list):
        return [[t, hz(v) * ratio] for t, v in pitch]
    if isinstance(pitch, list):
        return [hz(v) * ratio for v in pitch]
    return hz(pitch) * ratio


# --------------------------------------------------------------------------
# Effects and clean-up


def echo(samples, delay, feedback, wet, wrap=False):
    """A feedback delay: repeats every delay seconds, each feedback times
    softer. With wrap the buffer is a circle and the echoes run round it."""
    d = max(1, int(delay * SR))
    n = len(samples)
    if wrap:
        echoes = [0.0] * n
        laps = int(math.log(1e-4) / math.log(max(1e-3, feedback)) * d / n) + 2
        for _ in range(laps):
            for i in range(n):
                j = (i - d) % n
                echoes[i] = samples[j] + feedback * echoes[j]
        return [x + wet * e for x, e in zip(samples, echoes)]
    tail = int(d * math.log(1e-3) / math.log(max(1e-3, feedback)))
    total = n + tail
    echoes = [0.0] * total
    for i in range(d, total):
        j = i - d
        echoes[i] = (samples[j] if j < n else 0.0) + feedback * echoes[j]
    return [(samples[i] if i < n else 0.0) + wet * echoes[i] for i in range(total)]


def smooth(samples, cutoff, wrap=False):
    """Two one-pole low-passes in a row (12 dB per octave above cutoff Hz).
    With wrap the filters first run over the buffer's end, so that a loop
    starts in the state in which it ends."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / SR)
    y1 = y2 = 0.0
    if wrap:
        for x in samples[-SR // 10:]:
            y1 += a * (x - y1)
            y2 += a * (y1 - y2)
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        y1 += a * (x - y1)
        y2 += a * (y1 - y2)
        out[i] = y2
    return out


def dc_block(samples, wrap=False):
    """Removes a constant offset and the lowest rumble (below about 20 Hz);
    with wrap it starts in the state in which the loop ends."""
    r = 0.997
    prev_x = prev_y = 0.0
    if wrap:
        for x in samples[-SR:]:
            prev_y = x - prev_x + r * prev_y
            prev_x = x
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        prev_y = x - prev_x + r * prev_y
        prev_x = x
        out[i] = prev_y
    return out


def trim_silence(samples, threshold_db, keep_start):
    """Drops the silent tail (and the silent head unless keep_start)."""
    peak = max((abs(x) for x in samples), default=0.0)
    if peak <= 0.0:
        return samples[:1]
    limit = peak * db_to_gain(threshold_db)
    end = len(samples)
    while end > 1 and abs(samples[end - 1]) < limit:
        end -= 1
    begin = 0
    if not keep_start:
        while begin < end - 1 and abs(samples[begin]) < limit:
            begin += 1
    return samples[begin:end]


def fade_edges(samples, seconds):
    n = min(len(samples) // 2, int(seconds * SR))
    out = list(samples)
    for i in range(n):
        out[i] *= i / n
        out[-1 - i] *= i / n
    return out


# --------------------------------------------------------------------------
# Loudness


# Loudness is measured as heard through a small speaker: below about this
# frequency (Hz) a phone or tablet gives little, so lows count less.
SPEAKER_CORNER = 200.0


def speaker_weighted(samples):
    """Two one-pole high-passes at SPEAKER_CORNER (12 dB per octave below it)."""
    a = 1.0 - math.exp(-TWO_PI * SPEAKER_CORNER / SR)
    out = list(samples)
    for _ in range(2):
        low = 0.0
        for i, x in enumerate(out):
            low += a * (x - low)
            out[i] = x - low
    return out


def loudness(samples, window=0.02, spread_db=20.0):
    """(active RMS, peak) as linear values. The active RMS is taken, after
    speaker weighting, over the 20 ms windows within spread_db of the
    loudest window, so a short tap and a long tune with pauses are measured
    by the part one actually hears."""
    weighted = speaker_weighted(samples)
    size = max(1, int(window * SR))
    powers = []
    for start in range(0, len(weighted), size):
        chunk = weighted[start:start + size]
        powers.append(sum(x * x for x in chunk) / len(chunk))
    loudest = max(powers, default=0.0)
    if loudest <= 0.0:
        return 0.0, 0.0
    floor = loudest * 10.0 ** (-spread_db / 10.0)
    active = [p for p in powers if p >= floor]
    rms = math.sqrt(sum(active) / len(active))
    return rms, max(abs(x) for x in samples)


def brightness_hz(samples):
    """An energy-weighted frequency: a pure tone of f Hz gives about f.
    High values mean a hissy, harsh sound."""
    energy = sum(x * x for x in samples)
    if energy <= 0.0:
        return 0.0
    diff = sum((b - a) ** 2 for a, b in zip(samples, samples[1:]))
    ratio = min(2.0, math.sqrt(diff / energy))
    return SR / math.pi * math.asin(ratio / 2.0)


def normalise(samples, target_rms_db, peak_db):
    """Scales to the target active RMS, but never past the peak limit."""
    rms, peak = loudness(samples)
    if rms <= 0.0:
        raise RecipeError("the sound is silent")
    gain = min(db_to_gain(target_rms_db) / rms, db_to_gain(peak_db) / peak)
    return [x * gain for x in samples]


# --------------------------------------------------------------------------
# WAV files


def wav_bytes(samples):
    """16-bit mono WAV; values are clipped to [-1, 1]."""
    frames = struct.pack(f"<{len(samples)}h",
                         *(int(round(max(-1.0, min(1.0, x)) * 32767)) for x in samples))
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as handle:
        handle.setnchannels(1)
        handle.setsampwidth(2)
        handle.setframerate(SR)
        handle.writeframes(frames)
    return buffer.getvalue()


def read_wav(data):
    """Mono floats of a 16-bit WAV file's bytes (the first channel), and its rate."""
    with wave.open(io.BytesIO(data), "rb") as handle:
        if handle.getsampwidth() != 2:
            raise ValueError("only 16-bit WAV files are read")
        channels = handle.getnchannels()
        frames = handle.readframes(handle.getnframes())
        rate = handle.getframerate()
    values = struct.unpack(f"<{len(frames) // 2}h", frames)[::channels]
    return [v / 32768.0 for v in values], rate
