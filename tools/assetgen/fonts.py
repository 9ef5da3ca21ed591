"""Fonts: copies the Debian faces named in art/fonts/fonts.toml under the
file names the game asks for, with a licence file for each
("<name without .ttf>.LICENSE.txt")."""

import gzip
import pathlib
import tomllib


def licence_name(font_name):
    return font_name.rsplit(".", 1)[0] + ".LICENSE.txt"


def read_source(path, package):
    path = pathlib.Path(path)
    if not path.exists():
        raise FileNotFoundError(f"fonts: {path} is missing; install {package} (bash scripts/setup)")
    data = path.read_bytes()
    return gzip.decompress(data) if path.suffix == ".gz" else data


def licence_text(name, entry):
    parts = [f"{name} is {pathlib.Path(entry['source']).name} from the Debian package "
             f"{entry['package']}, copied under the name the game uses.\n"
             "Its copyright and licence follow.\n"]
    for path in entry["licence"]:
        parts.append(f"\n===== {pathlib.Path(path).name} =====\n\n")
        parts.append(read_source(path, entry["package"]).decode("utf-8"))
    return "".join(parts)


def build(ctx):
    table = tomllib.loads((ctx.art / "fonts" / "fonts.toml").read_text(encoding="utf-8"))
    for name, entry in table["font"].items():
        ctx.write("fonts/" + name, read_source(entry["source"], entry["package"]))
        ctx.write("fonts/" + licence_name(name), licence_text(name, entry))
