"""The position files the mini-games read their places from: one key a point,
in the pixels of the picture the places belong to (origin bottom-left, y up)."""


def positions_xml(points):
    """The text of a position file listing points (x, y) in order."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<positions>"]
    for x, y in points:
        lines.append(f"\t<key>\n\t\t<xValue>{x}</xValue>\n\t\t<yValue>{y}</yValue>\n\t</key>")
    lines.append("</positions>")
    return "\n".join(lines) + "\n"
