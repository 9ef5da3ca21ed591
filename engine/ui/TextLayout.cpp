/*
 * Turns one text into placed lines. layoutText cuts the text at '\n' and hands each paragraph to
 * one Wrapper, which appends finished lines to a shared vector. The Wrapper splits a paragraph
 * into pieces and fills its current line until the next piece no longer fits. Only once the lines
 * are known can the box size be settled, and alignment depends on that size, so positions are
 * filled in last.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng {
namespace {

// Needs one element from splitUtf8, 1 to 4 bytes long. The lead byte's length bits are masked off
// and each following byte adds six bits: E4 B8 AD gives 0x4000 + 0xE00 + 0x2D = 0x4E2D.
uint32_t decodeCodepoint(const std::string& ch) {
    auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(ch[i])); };
    switch (ch.size()) {
    case 1:
        return byte(0);
    case 2:
        return ((byte(0) & 0x1f) << 6) | (byte(1) & 0x3f);
    case 3:
        return ((byte(0) & 0x0f) << 12) | ((byte(1) & 0x3f) << 6) | (byte(2) & 0x3f);
    default:
        return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3f) << 12) | ((byte(2) & 0x3f) << 6) |
               (byte(3) & 0x3f);
    }
}

// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(const std::string& ch) {
    // Two UTF-8 bytes reach only 0x7FF, below the first range, so shorter characters need no
    // decoding.
    if (ch.size() < 3) return false;
    uint32_t c = decodeCodepoint(ch);
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// A unit that wrapping never splits unless it alone is too wide: a word, a
// run of spaces, or one CJK character.
struct Piece {
    std::string text;
    bool space = false;
};

std::vector<Piece> splitPieces(const std::string& paragraph) {
    std::vector<Piece> pieces;
    for (const std::string& ch : splitUtf8(paragraph)) {
        bool space = ch == " " || ch == "\t";
        bool alone = breaksAnywhere(ch);
        // A character joins the last piece only if both are spaces or both are not, and neither
        // may break anywhere. The last character of the piece is tested too, so a Latin letter
        // after a CJK character starts its own piece.
        if (!pieces.empty() && !alone && pieces.back().space == space &&
            !breaksAnywhere(splitUtf8(pieces.back().text).back()))
            pieces.back().text += ch;
        else
            pieces.push_back({ch, space});
    }
    return pieces;
}

std::string trimTrailingSpaces(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

class Wrapper {
  public:
    Wrapper(float maxWidth, const TextMeasure& measure, std::vector<std::string>& out)
        : _maxWidth(maxWidth), _measure(measure), _out(out) {}

    void paragraph(const std::string& text) {
        if (_maxWidth <= 0) {
            _out.push_back(text);
            return;
        }
        for (const Piece& piece : splitPieces(text)) {
            if (piece.space) {
                // Spaces at the start of a line are dropped; others are added unmeasured, since
                // endLine trims them if the line breaks there.
                if (!_line.empty()) _line += piece.text;
                continue;
            }
            if (fits(_line + piece.text)) {
                _line += piece.text;
                continue;
            }
            // An empty line is not ended here, so a word too wide for the box at the start of a
            // paragraph leaves no blank line above it.
            if (!trimTrailingSpaces(_line).empty()) endLine();
            if (fits(piece.text))
                _line = piece.text;
            else
                splitLongWord(piece.text);
        }
        // Runs even when there were no pieces, so an empty paragraph keeps its blank line, and
        // _line is empty for the next paragraph.
        endLine();
    }

  private:
    bool fits(const std::string& text) const {
        // Trailing spaces do not count towards the width. The small allowance keeps float rounding
        // from wrapping a line that fits exactly.
        return _measure(trimTrailingSpaces(text)) <= _maxWidth + 0.01f;
    }

    void endLine() {
        _out.push_back(trimTrailingSpaces(_line));
        _line.clear();
    }

    // Expects _line to be empty. The last part stays in _line, so the pieces that follow can
    // continue on it.
    void splitLongWord(const std::string& word) {
        for (const std::string& ch : splitUtf8(word)) {
            // A line takes at least one character even if that is wider than the box; otherwise
            // empty lines would be put out.
            if (!_line.empty() && !fits(_line + ch)) endLine();
            _line += ch;
        }
    }

    float _maxWidth;
    // Both references must outlive the Wrapper; it keeps no copies.
    const TextMeasure& _measure;
    std::vector<std::string>& _out;
    std::string _line;
};

} // namespace

std::vector<std::string> splitUtf8(const std::string& text) {
    std::vector<std::string> chars;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<uint8_t>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xe  ? 3
                             : (lead >> 3) == 0x1e ? 4
                                                   : 1;
        // Checked before the loop so that no byte past the end is read. A sequence cut short falls
        // back to one byte, and reading resumes at the next: E4 B8 at the end of the text comes
        // out as two elements.
        bool valid = i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<uint8_t>(text[i + k]) & 0xc0) == 0x80;
        if (!valid) length = 1;
        chars.push_back(text.substr(i, length));
        i += length;
    }
    return chars;
}

TextLayoutResult layoutText(const std::string& text, const TextLayoutDef& def,
                            const TextMeasure& measure) {
    std::vector<std::string> lines;
    Wrapper wrapper(def.dimensions.width, measure, lines);
    std::size_t start = 0;
    // Runs at least once, so an empty text gives one empty line, and "a\n" gives two lines.
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        wrapper.paragraph(paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }

    TextLayoutResult result;
    float widest = 0;
    for (const std::string& line : lines) {
        TextLine placed{line, line.empty() ? 0.0f : measure(line)};
        widest = std::max(widest, placed.width);
        result.lines.push_back(placed);
    }
    float textHeight = def.lineHeight * static_cast<float>(result.lines.size());
    result.size.width = def.dimensions.width > 0 ? def.dimensions.width : widest;
    result.size.height = def.dimensions.height > 0 ? def.dimensions.height : textHeight;

    float top = 0;
    // Two lines of height 30 in a box of 100 start at 20 and 50. Text taller than the box gets a
    // negative top and sticks out equally above and below.
    if (def.vAlign == TextVAlignment::Center) top = (result.size.height - textHeight) * 0.5f;
    if (def.vAlign == TextVAlignment::Bottom) top = result.size.height - textHeight;
    for (TextLine& line : result.lines) {
        // Negative when a single character is wider than the box; centred and right-aligned lines
        // then start left of it.
        float room = result.size.width - line.width;
        line.x = def.hAlign == TextHAlignment::Left     ? 0
                 : def.hAlign == TextHAlignment::Center ? room * 0.5f
                                                        : room;
        line.top = top;
        top += def.lineHeight;
    }
    return result;
}

} // namespace eng
