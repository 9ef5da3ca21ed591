/*
 * Lays text out in points and renders it into a texture in screen pixels, which the sprite base
 * then draws. Setters store their value and call relayout, which updates the lines and the content
 * size at once but only marks the picture as stale. The next draw calls updateTexture, which sizes
 * the texture for box and shadow, has rasterize fill it and wraps it in a sprite frame. The pixel
 * density is taken once, in initWithFont, and ties the font size, layout and texture together.
 */
#include "engine/ui/Label.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// The small tolerance keeps float noise from adding a pixel: 24.0004 stays 24, while 24.2 becomes
// 25.
int roundUp(float value) {
    return static_cast<int>(std::ceil(value - 0.001f));
}

// Pixels of the screen per point, so that text is rendered sharp on dense
// screens (1 in tests and on ordinary windows).
float screenPixelsPerPoint() {
    Director* director = Director::getInstance();
    int x = 0, y = 0, width = 0, height = 0;
    director->letterbox(x, y, width, height);
    float scale = director->getWinSize().width > 0 ? width / director->getWinSize().width : 1;
    // Written as a negation so that a NaN scale also ends up as 1.
    if (!(scale > 1)) return 1;
    // Quarter steps keep small changes in window size from asking for a new face size each time:
    // 1.6 becomes 1.5 and 1.7 becomes 1.75. The cap of 4 bounds the texture size.
    return std::min(4.0f, std::round(scale * 4) / 4);
}

Label* createLabel(const std::string& text, const std::string& path, float size, Size dimensions,
                   TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    if (!label->initWithFont(text, path, size, dimensions, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

} // namespace

Label::Label() = default;
Label::~Label() = default;

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                            Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) {
        ENG_LOGE("label: font file %s not found", fontFile.c_str());
        return nullptr;
    }
    return createLabel(text, path, size, dimensions, hAlign, vAlign);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float size,
                                   Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    std::string path;
    // A name that is not an existing file is no error; the path stays empty and the system font
    // takes over.
    if (!fontName.empty() && FileUtils::getInstance().isFileExist(fontName))
        path = FileUtils::getInstance().fullPathForFilename(fontName);
    if (path.empty()) path = Font::systemFontPath();
    if (path.empty()) {
        ENG_LOGE("label: no system font installed");
        return nullptr;
    }
    Label* label = createLabel(text, path, size, dimensions, hAlign, vAlign);
    if (label) label->_systemFont = true;
    return label;
}

bool Label::initWithFont(const std::string& text, const std::string& fontPath, float size,
                         Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    _pixelsPerPoint = screenPixelsPerPoint();
    // The face is opened in pixels: 12 points at a density of 1.5 give a face of 18. The lower
    // bound of 1 matters because Font::get refuses sizes of zero or less.
    _font = Font::get(fontPath, std::max(1, static_cast<int>(std::lround(size * _pixelsPerPoint))));
    if (!_font || !Sprite::init()) return false;
    _fontPath = fontPath;
    _fontSize = size;
    _text = text;
    _dimensions = dimensions;
    _hAlign = hAlign;
    _vAlign = vAlign;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again costs neither a layout nor a new texture.
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    _dimensions = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment align) {
    _hAlign = align;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment align) {
    _vAlign = align;
    relayout();
}

void Label::setTextColor(Color4B color) {
    _textColor = color;
    // The colour does not affect the layout, but it is baked into the texture, and relayout is
    // what marks that as stale.
    relayout();
}

void Label::enableShadow(Color4B color, Size offset, int) {
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = offset;
    relayout();
}

void Label::disableShadow() {
    _shadow = false;
    relayout();
}

void Label::relayout() {
    // Without a font there is nothing to measure with. Setters called before initWithFont only
    // store their values.
    if (!_font) return;
    // The face works in pixels; the layout is in points.
    float toPoints = 1 / _pixelsPerPoint;
    // Font measurements are divided by the density, so wrapping and alignment work in the same
    // points as _dimensions. When the height is free, the last line also gets room for its full
    // box: 30 pixels of box against 28 of spacing, at density 2, add 1 point.
    TextLayoutDef def{_dimensions, _font->lineHeight() * toPoints, _hAlign, _vAlign};
    _layout = layoutText(_text, def, [this, toPoints](const std::string& run) {
        return _font->measure(run) * toPoints;
    });
    // Lines are a little taller than the line spacing of some faces.
    if (!_layout.lines.empty() && _dimensions.height <= 0)
        _layout.size.height +=
            std::max(0.0f, (_font->lineBoxHeight() - _font->lineHeight()) * toPoints);
    setContentSize(_layout.size);
    // The picture is made when the label is next drawn, once for any number of changes.
    _textureDirty = true;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_textureDirty) updateTexture();
    Sprite::draw(renderer, nodeToWorld);
}

void Label::updateTexture() {
    // Cleared before the work, so a texture that cannot be made is not tried again on every draw,
    // only after the next relayout.
    _textureDirty = false;
    // The texture holds the box plus room for the shadow on the side it
    // falls, in screen pixels.
    float scale = _pixelsPerPoint;
    Size box = _layout.size;
    // At least one pixel each way, so that empty text still gives a texture of valid size.
    int boxWidth = std::max(1, roundUp(box.width * scale));
    int boxHeight = std::max(1, roundUp(box.height * scale));
    int dx = shadowShiftX(), dy = shadowShiftDown();
    // Only the side the shadow falls on gets a margin: a dx of 3 gives left 0 and right 3, a dx of
    // -2 gives left 2 and right 0.
    int left = std::max(0, -dx), right = std::max(0, dx);
    int top = std::max(0, -dy), bottom = std::max(0, dy);
    int width = boxWidth + left + right, height = boxHeight + top + bottom;

    std::vector<uint8_t> pixels = rasterize(width, height, left, top);
    RefPtr<Texture2D> texture = Texture2D::createWithData(pixels.data(), width, height, true);
    if (!texture) {
        ENG_LOGE("label: cannot make the picture of \"%s\"", _text.c_str());
        setTextureRect(Rect(), false, box); // draws nothing, keeps the size
        return;
    }
    texture->setContentScale(scale);
    // Where the texture's centre lies from the box's centre, in points (y up).
    Vec2 offset{((right - left) + (boxWidth - box.width * scale)) * 0.5f / scale,
                ((top - bottom) - (boxHeight - box.height * scale)) * 0.5f / scale};
    // The rectangle covers box and margins in points, while box is passed separately as the size
    // without the margins.
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(
        texture, Rect(0, 0, width / scale, height / scale), false, offset, box);
    setSpriteFrame(frame);
}

int Label::shadowShiftX() const {
    // Whole pixels, because rasterize shifts the coverage by array index. updateTexture takes its
    // margins from the same two functions, so the shadow and the room left for it agree.
    return _shadow ? static_cast<int>(std::lround(_shadowOffset.width * _pixelsPerPoint)) : 0;
}

int Label::shadowShiftDown() const {
    // Texture rows run down, the offset's y runs up.
    return _shadow ? -static_cast<int>(std::lround(_shadowOffset.height * _pixelsPerPoint)) : 0;
}

std::vector<uint8_t> Label::rasterize(int width, int height, int marginLeft, int marginTop) const {
    // Coverage of the letters at their place in the box, then shadow and text
    // are composed (premultiplied) from it.
    std::vector<uint8_t> coverage(static_cast<std::size_t>(width) * height, 0);
    // Copies one line's glyphs into the coverage, dropping pixels outside the texture. Where lines
    // overlap the stronger coverage wins, since adding them could overflow a byte.
    auto stamp = [&](const CoverageBitmap& glyphs, int x0, int y0) {
        for (int y = 0; y < glyphs.height; ++y) {
            int ty = y0 + y;
            if (ty < 0 || ty >= height) continue;
            for (int x = 0; x < glyphs.width; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= width) continue;
                uint8_t& cell = coverage[static_cast<std::size_t>(ty) * width + tx];
                cell = std::max(cell, glyphs.alpha[static_cast<std::size_t>(y) * glyphs.width + x]);
            }
        }
    };
    for (const TextLine& line : _layout.lines)
        stamp(_font->render(line.text),
              marginLeft + static_cast<int>(std::lround(line.x * _pixelsPerPoint)),
              marginTop + static_cast<int>(std::lround(line.top * _pixelsPerPoint)));

    int dx = shadowShiftX(), dy = shadowShiftDown();
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float text = coverage[static_cast<std::size_t>(y) * width + x] / 255.0f *
                         (_textColor.a / 255.0f);
            float shade = 0;
            // The shadow at a pixel is the text found dx to the left and dy above it.
            int sx = x - dx, sy = y - dy;
            if (_shadow && sx >= 0 && sy >= 0 && sx < width && sy < height)
                shade = coverage[static_cast<std::size_t>(sy) * width + sx] / 255.0f *
                        (_shadowColor.a / 255.0f) * (1 - text);
            uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            auto mix = [&](uint8_t textPart, uint8_t shadePart) {
                return static_cast<uint8_t>(std::lround(textPart * text + shadePart * shade));
            };
            p[0] = mix(_textColor.r, _shadowColor.r);
            p[1] = mix(_textColor.g, _shadowColor.g);
            p[2] = mix(_textColor.b, _shadowColor.b);
            p[3] = static_cast<uint8_t>(std::lround((text + shade) * 255));
        }
    return pixels;
}

} // namespace eng
