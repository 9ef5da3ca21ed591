"""The per-language strings files: art/texts/<code>.strings become
texts/Localized_<code>. English is the reference: every other language must
hold exactly its keys. A bad file stops the build with its name and line."""

from . import stringsfile

REFERENCE = "en"


def load(folder):
    """Language code -> (source text, table); raises ValueError on any problem."""
    languages = {}
    for path in sorted(folder.glob("*.strings")):
        text = path.read_bytes().decode("utf-8")
        problems = stringsfile.lint(text)
        if problems:
            line, message = problems[0]
            raise ValueError(f"{path}:{line}: {message}")
        languages[path.stem] = (text, stringsfile.parse(text))
    if REFERENCE not in languages:
        raise ValueError(f"{folder}: no {REFERENCE}.strings, the reference language")
    keys = set(languages[REFERENCE][1])
    for code, (_, table) in languages.items():
        missing, extra = keys - set(table), set(table) - keys
        if missing or extra:
            raise ValueError(f"{folder / (code + '.strings')}: missing keys {sorted(missing)}, "
                             f"unknown keys {sorted(extra)}")
    return languages


def build(ctx):
    for code, (text, _) in load(ctx.art / "texts").items():
        ctx.write(f"texts/Localized_{code}", text)
