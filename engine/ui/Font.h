#pragma once
// A TrueType face at one pixel size (SDL2_ttf). Faces are opened once per
// file and size and kept for the life of the process.

#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

/// Glyph coverage of one line of text: 0..255 per pixel, top row first.
struct CoverageBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

class Font {
  public:
    /// The face of a font file (full path) at size pixels, or nullptr (logged
    /// once per file) when it cannot be opened.
    static Font* get(const std::string& fullPath, int size);
    /// The device font standing in for scripts our own fonts lack (a CJK-capable
    /// face); "" when none is installed.
    static std::string systemFontPath();
    /// Overrides the system font file (hosts that know better; "" restores the search).
    static void setSystemFontPath(const std::string& fullPath);

    /// Width of a run of UTF-8 text in pixels.
    float measure(const std::string& text) const;
    /// Distance from one baseline to the next, in pixels.
    float lineHeight() const;
    /// Height of a rendered line, in pixels.
    int lineBoxHeight() const;
    /// Renders one line of text into coverage (empty bitmap for empty text).
    CoverageBitmap render(const std::string& text) const;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

  private:
    explicit Font(TTF_Font* face) : _face(face) {}
    TTF_Font* _face; // owned by the process-wide cache
};

} // namespace eng
