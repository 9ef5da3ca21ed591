#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets (fuzz/corpus/<target>/seed_*)
from the generated assets and the test fixtures, trimmed to a few small
files each. Inputs the fuzzers found (crash_*, slow_*) are left alone.

    python3 fuzz/make_corpus.py --assets build-X/assets
"""

import argparse
import pathlib
import re
import shutil
import subprocess
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT / "tests" / "fixtures"
CORPUS = ROOT / "fuzz" / "corpus"


def find_asset(assets, name):
    """The first file of that name under the assets folder."""
    found = sorted(assets.rglob(name))
    if not found:
        raise SystemExit(f"make_corpus: no {name} under {assets}")
    return found[0]


def trim_catalogue(text):
    """Each configuration (the catalogue holds them side by side, with no root
    around them) cut to one pack, two characters of three categories of three
    pieces."""
    body = re.sub(r"^\s*<\?xml[^>]*\?>", "", text)
    configurations = ET.fromstring("<catalogue>" + body + "</catalogue>")
    for pack in configurations.iter("pack"):
        for character in pack.findall("character")[2:]:
            pack.remove(character)
        for character in pack.findall("character"):
            for category in character.findall("category")[3:]:
                character.remove(category)
            for category in character.findall("category"):
                for piece in category.findall("object")[3:]:
                    category.remove(piece)
    for configuration in configurations:
        for pack in configuration.findall("pack")[1:]:
            configuration.remove(pack)
    parts = [ET.tostring(configuration, encoding="unicode") for configuration in configurations]
    return '<?xml version="1.0" encoding="utf-8"?>\n' + "\n".join(parts) + "\n"


def trim_sheet(text, keep):
    """A sheet plist cut down to its first frames, with no picture name (so the
    fuzz target's own picture is used)."""
    frames = re.findall(r"<key>[^<]*</key><dict>.*?</dict>", text.split("<key>frames</key><dict>", 1)[1])
    body = "".join(frames[:keep])
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>'
            f"<key>frames</key><dict>{body}</dict></dict></plist>\n")


def without_picture_name(text):
    return re.sub(r"<key>textureFileName</key>\s*<string>[^<]*</string>", "", text)


COLLECTION = """<?xml version="1.0"?>
<collection>
\t<character id="1" idType="1" puntiEsperienza="12.5" positionX="120" positionY="340" color="255,200,180" deleted="false">
\t\t<object idobj="201" idcat="2" zorder="16" x="0" y="674" />
\t\t<object idobj="100" idcat="100" zorder="1" x="0" y="0" />
\t</character>
\t<character id="2" idType="3" puntiEsperienza="0" positionX="0" positionY="0" color="90,60,40" deleted="true" />
</collection>
"""

SETTINGS = """<?xml version="1.0"?>
<settings>
\t<entry key="AUDIO_LANGUAGE " value="it" />
\t<entry key="LAST_VERSION_INSTALLED" value="1.0" />
\t<entry key="MUSIC_DISABLED" value="false" />
\t<entry key="UDEF_FIRSTRUN" value="true" />
\t<entry key="a" value="-12.75" />
</settings>
"""

RECORDS = """<?xml version="1.0"?>
<record>
\t<minigioco id="3" score="1200" />
\t<minigioco id="5" score="77" />
</record>
"""


def seeds(assets):
    """(target, seed name, bytes) for every seed."""
    read = lambda path: pathlib.Path(path).read_bytes()
    text = lambda path: pathlib.Path(path).read_text(encoding="utf-8")
    catalogue = text(find_asset(assets, "imageData.xml"))
    hint_sheet = text(find_asset(assets, "HintManager_SheetAnimations.plist"))
    fixture_sheet = text(FIXTURES / "render" / "sheet.plist")
    figure_atlas = read(FIXTURES / "skeleton" / "test_figure.atlas")
    logo_atlas = read(find_asset(assets, "LogoSpine.atlas"))
    yield "catalogue", "seed_imageData.xml", trim_catalogue(catalogue).encode()
    yield "collection", "seed_collection.xml", COLLECTION.encode()
    yield "collection", "seed_truncated.xml", COLLECTION[: COLLECTION.index("<character id=\"2\"") + 30].encode()
    yield "settings", "seed_settings.xml", SETTINGS.encode()
    yield "settings", "seed_truncated.xml", SETTINGS[:120].encode()
    for code in ("en", "ja", "ru"):
        yield "strings", f"seed_Localized_{code}", read(find_asset(assets, f"Localized_{code}"))
    yield "plist", "seed_sheet.plist", fixture_sheet.encode()
    yield "plist", "seed_wave.plist", read(FIXTURES / "render" / "wave.plist")
    yield "plist", "seed_particles.plist", read(FIXTURES / "ui" / "radius_swirl.plist")
    yield "sheet", "seed_sheet.plist", without_picture_name(fixture_sheet).encode()
    yield "sheet", "seed_unnamed.plist", read(FIXTURES / "render" / "unnamed.plist")
    yield "sheet", "seed_hint.plist", trim_sheet(hint_sheet, 3).encode()
    yield "animations", "seed_wave.plist", read(FIXTURES / "render" / "wave.plist")
    yield "animations", "seed_hint.plist", hint_sheet.encode()
    yield "particles", "seed_radius_swirl.plist", read(FIXTURES / "ui" / "radius_swirl.plist")
    yield "particles", "seed_not_a_dict.plist", read(FIXTURES / "ui" / "not_a_dict.plist")
    yield "atlas", "seed_test_figure.atlas", figure_atlas
    yield "atlas", "seed_LogoSpine.atlas", logo_atlas
    yield "atlas", "seed_corpo.atlas", read(find_asset(assets, "corpo.atlas"))
    yield "skeleton", "seed_test_figure", figure_atlas + b"\0" + read(FIXTURES / "skeleton" / "test_figure.json")
    yield "skeleton", "seed_LogoSpine", logo_atlas + b"\0" + read(find_asset(assets, "LogoSpine.json"))
    yield "image", "seed_test_figure.png", read(FIXTURES / "skeleton" / "test_figure.png")
    yield "script", "seed_tour.script", read(ROOT / "examples" / "tour.script")
    yield "records", "seed_record.xml", RECORDS.encode()
    yield "records", "seed_truncated.xml", read(FIXTURES / "minigames" / "record_broken.xml")
    yield "positions", "seed_PositionsMartello_9.xml", read(find_asset(assets, "PositionsMartello_9.xml"))
    yield "positions", "seed_odd.xml", read(FIXTURES / "minigames" / "positions_odd.xml")
    yield "positions", "seed_truncated.xml", read(FIXTURES / "minigames" / "positions_broken.xml")
    for scene in ("full.json", "full_hex.json", "node.json", "bad/speck_far_from_body.json"):
        yield "rube", "seed_" + scene.replace("/", "_"), read(FIXTURES / "rube" / scene)
    if shutil.which("convert"):  # a tiny JPEG beside the PNG (ImageMagick)
        jpeg = subprocess.run(["convert", "-size", "4x4", "xc:#e03020", "-strip", "jpeg:-"],
                              check=True, capture_output=True).stdout
        yield "image", "seed_red_4x4.jpg", jpeg


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    args = parser.parse_args()
    for target, name, data in seeds(args.assets):
        folder = CORPUS / target
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)
        print(f"{target}/{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
