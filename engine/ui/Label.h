#pragma once
// A text label: text in a TrueType font (or the system font) rendered into a
// texture with premultiplied alpha and drawn as a sprite. Anchor (0.5, 0.5).
// Fixed dimensions wrap the text inside a width and align it in the box;
// "\n" breaks lines. The node's colour tints the whole label, shadow included.

#include "engine/render/Sprite.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace eng {

class Font;

class Label : public Sprite {
  public:
    /// Returns an autoreleased label in a TrueType file (asset name or path)
    /// at size points, or nullptr (logged) when the font cannot be loaded.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                Size dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    /// The same in the device's system font; fontName may name a font file,
    /// anything else (for example "dummy") selects the default face.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float size, Size dimensions = {},
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);

    Label();
    ~Label() override;
    bool initWithFont(const std::string& text, const std::string& fontPath, float size,
                      Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    /// Replaces the text and lays it out again.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    float getFontSize() const { return _fontSize; }
    /// The font file in use (full path).
    const std::string& getFontPath() const { return _fontPath; }
    bool isSystemFont() const { return _systemFont; }

    /// The box: 0 on an axis fits the text (no wrapping when the width is 0).
    void setDimensions(Size dimensions);
    Size getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextHAlignment align);
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    void setVerticalAlignment(TextVAlignment align);
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    /// The colour of the letters themselves (white by default), below the node's tint.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return _textColor; }
    /// A copy of the text behind it in color (alpha counts), moved by offset
    /// points (y up). Only blur 0 is drawn; a larger blur is drawn sharp.
    void enableShadow(Color4B color, Size offset, int blur = 0);
    void disableShadow();
    bool isShadowEnabled() const { return _shadow; }

    /// The lines as laid out last (text, placement inside the box).
    const TextLayoutResult& getLayout() const { return _layout; }
    std::size_t getLineCount() const { return _layout.lines.size(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    void relayout();
    void updateTexture();
    /// The shadow's shift in texture pixels: right, and down the rows.
    int shadowShiftX() const;
    int shadowShiftDown() const;
    std::vector<uint8_t> rasterize(int width, int height, int marginLeft, int marginTop) const;

    std::string _text;
    std::string _fontPath;
    Font* _font = nullptr; // owned by the font cache
    float _fontSize = 0;
    /// Screen pixels per point when the label was made (the texture's density).
    float _pixelsPerPoint = 1;
    bool _systemFont = false;
    Size _dimensions;
    TextHAlignment _hAlign = TextHAlignment::Left;
    TextVAlignment _vAlign = TextVAlignment::Top;
    Color4B _textColor{255, 255, 255, 255};
    bool _shadow = false;
    Color4B _shadowColor{0, 0, 0, 255};
    Size _shadowOffset;
    TextLayoutResult _layout;
    bool _textureDirty = true;
};

} // namespace eng
