#!/usr/bin/env python3
"""Turns the sources in art/ into the game's assets/ tree.

Every module in tools/assetgen/ that defines build(ctx) is one generator
(pictures, sheets, sounds, fonts, texts, catalogue, ...). Generators write
through ctx.write(), which leaves a file untouched when its bytes are the
same, so a second run changes nothing and takes little time.

Usage: build_assets.py --out DIR [--only NAME ...] [--jobs N]
"""

import argparse
import importlib
import os
import pathlib
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from assetgen import context  # noqa: E402


def generator_names():
    names = []
    for path in sorted((HERE / "assetgen").glob("*.py")):
        if path.stem.startswith("_") or path.stem == "context":
            continue
        names.append(path.stem)
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder that receives the assets")
    parser.add_argument("--only", action="append", help="run only these generators")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    ctx = context.Context(HERE.parent / "art", pathlib.Path(args.out), args.jobs)
    names = args.only or generator_names()
    started = time.time()
    for index, name in enumerate(names, 1):
        module = importlib.import_module("assetgen." + name)
        if not hasattr(module, "build"):
            continue
        print(f"[assets {index}/{len(names)}] {name}", flush=True)
        module.build(ctx)
    ctx.finish()
    print(f"[assets] done: {ctx.written} written, {ctx.unchanged} unchanged "
          f"in {time.time() - started:.1f} s", flush=True)


if __name__ == "__main__":
    main()
