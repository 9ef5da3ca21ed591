#pragma once
// Breaks a text into lines and places them in a box: explicit line breaks,
// word wrap inside a width, horizontal and vertical alignment. Measuring is
// left to a callback so the layout can be tested without a font.

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// Width in points of a run of UTF-8 text in the font being laid out.
using TextMeasure = std::function<float(const std::string&)>;

struct TextLine {
    std::string text;
    float width = 0;
    /// Left edge of the line inside the box, in points.
    float x = 0;
    /// Top edge of the line, measured down from the top of the box, in points.
    float top = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    /// The box: the fixed dimensions, or the text's own extent where a dimension is 0.
    Size size;
};

struct TextLayoutDef {
    /// 0 on an axis: that side fits the text (no wrapping when the width is 0).
    Size dimensions;
    float lineHeight = 0;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

/// Lays out text; lines wrap at spaces, between CJK characters, or (for a word
/// wider than the box) between any two characters.
TextLayoutResult layoutText(const std::string& text, const TextLayoutDef& def,
                            const TextMeasure& measure);

/// Splits UTF-8 text into its characters (each a 1..4 byte string); bytes that
/// are not valid UTF-8 come out one per element.
std::vector<std::string> splitUtf8(const std::string& text);

} // namespace eng
