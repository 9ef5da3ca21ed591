"""The game's strings files: one "key" = "value"; pair per line.

parse() reads a file exactly the way the game does; lint() is stricter and
is what our own sources must pass, so that every line we write means what
it looks like (no line the game would skip by accident)."""

import re

BLANKS = " \t"
COMMENT_MARKS = ("/*", "//", "*/")
CLEAN_LINE = re.compile(r'^"([A-Za-z0-9_]+)" = "(.*)";$')


def _strip_key(text):
    # The character just before "=" (normally a space) is not part of the key.
    return text[:-1].strip(BLANKS).strip('"')


def _strip_value(text):
    value = text.strip(BLANKS).lstrip('"').rstrip(";").rstrip('"')
    return value.replace("\\n", "\n")


def parse(text):
    """Key -> value, as the game reads it; a later key replaces an earlier one."""
    table = {}
    for line in text.split("\n"):
        if any(mark in line for mark in COMMENT_MARKS) or "=" not in line:
            continue
        key, _, value = line.partition("=")
        table[_strip_key(key)] = _strip_value(value)
    return table


def lint(text):
    """Problems of a source file, as (line number, message); empty when clean."""
    problems = []
    if text.startswith("\ufeff"):
        problems.append((1, "starts with a byte-order mark"))
    seen = {}
    for number, line in enumerate(text.split("\n"), 1):
        if "\r" in line:
            problems.append((number, "carriage return (use line feeds only)"))
        if not line.strip(BLANKS):
            continue
        if line.lstrip(BLANKS).startswith("/*") and line.rstrip(BLANKS).endswith("*/"):
            continue
        match = CLEAN_LINE.match(line)
        if not match:
            problems.append((number, 'not of the form "key" = "value";'))
            continue
        key, value = match.groups()
        if any(mark in value for mark in COMMENT_MARKS):
            problems.append((number, f"{key}: the value holds a comment mark, the game would skip the line"))
        if value != value.strip(BLANKS) or value.endswith(('"', ";")):
            problems.append((number, f"{key}: the value starts or ends with a character the game trims"))
        if key in seen:
            problems.append((number, f"{key}: already given on line {seen[key]}"))
        seen[key] = number
    return problems
