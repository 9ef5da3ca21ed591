"""Sound effects and music: renders the recipes of art/sounds/*.toml with
our synthesiser, evens out their loudness and encodes them as MP3 with lame.

[instrument.NAME] tables are shared layer settings, [sound.NAME] tables are
effects, [music.NAME] tables are tunes (with loop = true the tune is made
exactly bars long and circular, so that it repeats without a seam).
Results are cached on the recipe, the synthesiser's source and the tools'
versions, and rendered on a process pool.
"""

import concurrent.futures
import multiprocessing
import pathlib
import subprocess
import tempfile
import tomllib

from . import synth

# Every sound is brought to this active loudness (dBFS RMS, see
# synth.loudness) unless its peak would pass PEAK_DB first.
TARGET_RMS_DB = -18.0
PEAK_DB = -1.5
LAME_ARGS = ["lame", "--quiet", "--noreplaygain", "-V", "4", "-m", "m"]

HERE = pathlib.Path(__file__).resolve().parent


class Recipes:
    """Every table of every recipe file, by kind and name."""

    def __init__(self, folder):
        self.instrument, self.sound, self.music = {}, {}, {}
        self.origin = {}
        for path in sorted(pathlib.Path(folder).glob("*.toml")):
            try:
                data = tomllib.loads(path.read_text(encoding="utf-8"))
            except tomllib.TOMLDecodeError as error:
                raise synth.RecipeError(f"{path}: {error}") from None
            for kind, tables in data.items():
                target = getattr(self, kind, None) if kind in ("instrument", "sound", "music") else None
                if target is None:
                    raise synth.RecipeError(f"{path}: unknown section [{kind}]")
                for name, table in tables.items():
                    where = self.origin.get((kind == "instrument", name))
                    if where:
                        raise synth.RecipeError(f"{path}: {name} is also defined in {where}")
                    target[name] = table
                    self.origin[(kind == "instrument", name)] = path.name

    def outputs(self):
        """(file name, kind, table, recipe file) of every sound file to make."""
        for kind, tables in (("sound", self.sound), ("music", self.music)):
            for name, table in sorted(tables.items()):
                yield name + ".mp3", kind, table, self.origin[(False, name)]


def loop_seconds(table):
    """Length of a looping tune: a whole number of bars at its tempo."""
    return table["bars"] * table.get("beats", 4) * 60.0 / table["tempo"]


def render(name, kind, table, instruments):
    """Samples of one sound or tune, normalised."""
    renderer = synth.Renderer(instruments, seed=name)
    if kind == "music":
        layers = [dict(layer, tempo=layer.get("tempo", table["tempo"])) for layer in table["layers"]]
        recipe = dict(table, layers=layers)
        samples = renderer.sound(recipe, loop_seconds(table) if table.get("loop") else None)
    else:
        samples = renderer.sound(table)
    return synth.normalise(samples, TARGET_RMS_DB, PEAK_DB)


def encode_mp3(samples):
    # lame writes the header that tells decoders its start delay and end
    # padding (what makes the loop gapless) only into a file it can seek.
    with tempfile.TemporaryDirectory() as folder:
        wav, mp3 = pathlib.Path(folder, "in.wav"), pathlib.Path(folder, "out.mp3")
        wav.write_bytes(synth.wav_bytes(samples))
        result = subprocess.run(LAME_ARGS + [str(wav), str(mp3)], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, check=False)
        if result.returncode != 0:
            raise RuntimeError("lame failed: " + result.stderr.decode(errors="replace"))
        return mp3.read_bytes()


def make(job):
    """Worker: (file, kind, table, instruments, recipe file) -> MP3 bytes."""
    file_name, kind, table, instruments, origin = job
    try:
        return encode_mp3(render(file_name[:-4], kind, table, instruments))
    except (synth.RecipeError, KeyError, TypeError, ValueError, OSError,
            subprocess.CalledProcessError, RuntimeError) as error:
        raise synth.RecipeError(f"art/sounds/{origin}: {file_name}: {error!r}") from None


def tool_versions():
    versions = []
    for args in (["lame", "--version"], ["espeak-ng", "--version"], ["sox", "--version"]):
        out = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False).stdout
        versions.append(out.decode(errors="replace").splitlines()[0] if out else "")
    return versions


def build(ctx):
    recipes = Recipes(ctx.art / "sounds")
    code = [(HERE / "synth.py").read_text(), (HERE / "sounds.py").read_text()]
    stamp = [code, tool_versions(), LAME_ARGS, TARGET_RMS_DB, PEAK_DB]
    jobs = []
    for file_name, kind, table, origin in recipes.outputs():
        key = ["sound", file_name, kind, table, recipes.instrument, stamp]
        jobs.append((key, (file_name, kind, table, recipes.instrument, origin)))
    # Tunes first: they take longest, and the pool then fills in with effects.
    missing = sorted((job for key, job in jobs if not ctx.is_cached(key)), key=lambda job: job[1] != "music")
    made = {}
    if missing:
        print(f"[sounds] rendering {len(missing)} of {len(jobs)} sounds", flush=True)
        # Fresh interpreters rather than forks: other generators' threads may be running.
        spawn = multiprocessing.get_context("spawn")
        with concurrent.futures.ProcessPoolExecutor(max_workers=ctx.jobs, mp_context=spawn) as pool:
            for job, data in zip(missing, pool.map(make, missing)):
                made[job[0]] = data
    for key, job in jobs:
        data = ctx.cached(key, lambda name=job[0]: made[name])
        ctx.write("sounds/" + job[0], data)
