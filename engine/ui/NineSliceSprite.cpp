/*
 * Draws a picture as a grid of three by three quads, so that it can be resized while its corners
 * keep their size and only edges and middle stretch. Every factory ends in initWithSpriteFrame,
 * which starts with insets of a third of the picture. Changes to insets or size only set _dirty;
 * the next draw then rebuilds the quads in node space and moves a copy of them to world space.
 */
#include "engine/ui/NineSliceSprite.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace eng {
namespace {

NineSliceInsets thirds(Size size) {
    return {size.width / 3, size.height / 3, size.width / 3, size.height / 3};
}

NineSliceSprite* createFromFrame(SpriteFrame* frame) {
    auto* sprite = new NineSliceSprite();
    // The sprite is not yet in the autorelease pool here, so a failed init has to delete it
    // directly.
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

NineSliceSprite::NineSliceSprite() = default;
NineSliceSprite::~NineSliceSprite() = default;

NineSliceSprite* NineSliceSprite::create(const std::string& file) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = cache ? cache->addImage(file) : nullptr;
    if (!texture) {
        ENG_LOGE("nine-slice sprite: picture %s cannot be loaded", file.c_str());
        return nullptr;
    }
    Size size = texture->getContentSize();
    // The whole picture becomes a single frame, so files and sheet frames share one path from here
    // on.
    return createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)));
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const NineSliceInsets& insets) {
    NineSliceSprite* sprite = create(file);
    if (sprite) sprite->setInsets(insets);
    return sprite;
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        ENG_LOGE("nine-slice sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createFromFrame(frame);
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture() || !Node::init()) return false;
    // The frame has to be set before the calls below, since getOriginalSize reads it and would
    // otherwise give an empty size and zero insets.
    _frame = frame;
    setAnchorPoint({0.5f, 0.5f});
    setInsets(thirds(getOriginalSize()));
    setContentSize(getOriginalSize());
    return true;
}

Size NineSliceSprite::getOriginalSize() const {
    return _frame ? _frame->getRect().size : Size{};
}

void NineSliceSprite::setInsets(const NineSliceInsets& insets) {
    Size size = getOriginalSize();
    NineSliceInsets clamped{
        std::clamp(insets.left, 0.0f, size.width), std::clamp(insets.top, 0.0f, size.height),
        std::clamp(insets.right, 0.0f, size.width), std::clamp(insets.bottom, 0.0f, size.height)};
    // Left and top take precedence, and the opposite side gets what remains: in a picture 30 wide,
    // insets of 20 and 20 become 20 and 10. The middle part can shrink to zero but not turn
    // negative.
    clamped.right = std::min(clamped.right, size.width - clamped.left);
    clamped.bottom = std::min(clamped.bottom, size.height - clamped.top);
    _insets = clamped;
    _dirty = true;
}

void NineSliceSprite::setContentSize(Size size) {
    Node::setContentSize({std::max(0.0f, size.width), std::max(0.0f, size.height)});
    _dirty = true;
}

// Maps a point of the upright picture, measured from its top-left, to texture coordinates. The
// frame's rect holds the upright size even when the picture is stored turned. For a turned frame
// at (100, 50) of size 30 by 20, the top-left (0, 0) lands on (120, 50) and the bottom-right (30,
// 20) on (100, 80).
Vec2 NineSliceSprite::uvOf(float px, float py) const {
    const Rect& rect = _frame->getRect();
    Texture2D* texture = _frame->getTexture();
    Size whole = texture->getContentSize();
    // A frame stored turned clockwise in its sheet: the picture's top-left is
    // the stored region's top-right.
    Vec2 inTexture = _frame->isRotated()
                         ? Vec2{rect.origin.x + rect.size.height - py, rect.origin.y + px}
                         : Vec2{rect.origin.x + px, rect.origin.y + py};
    float u = whole.width > 0 ? inTexture.x / whole.width : 0;
    float v = whole.height > 0 ? inTexture.y / whole.height : 0;
    if (texture->isFlippedVertically()) v = 1 - v;
    return {u, v};
}

void NineSliceSprite::rebuild() {
    _dirty = false;
    Size picture = getOriginalSize();
    Size size = getContentSize();
    // Columns and rows: picture edges (from the top-left) and node edges (from the bottom-left).
    float sx = 1, sy = 1;
    float cornersX = _insets.left + _insets.right, cornersY = _insets.top + _insets.bottom;
    // A node smaller than its corners shrinks them in proportion instead of letting them overlap:
    // insets of 15 and 15 in a width of 20 give sx = 2/3, so each corner is 10 wide and the middle
    // column has no width.
    if (cornersX > size.width && cornersX > 0) sx = size.width / cornersX;
    if (cornersY > size.height && cornersY > 0) sy = size.height / cornersY;
    const float picX[4] = {0, _insets.left, picture.width - _insets.right, picture.width};
    const float picY[4] = {0, _insets.top, picture.height - _insets.bottom, picture.height};
    const float nodeX[4] = {0, _insets.left * sx, size.width - _insets.right * sx, size.width};
    // Listed from top to bottom like picY, so one row index picks matching edges although node y
    // runs up.
    const float nodeY[4] = {size.height, size.height - _insets.top * sy, _insets.bottom * sy, 0};

    float opacity = getDisplayedOpacity() / 255.0f;
    Color3B tint = getDisplayedColor();
    // Colour is multiplied by opacity (premultiplied alpha): at opacity 128, a tint of 200 becomes
    // 100, and 255 gives the alpha of 128. Both are baked into the vertices, so a change of either
    // shows only after the next rebuild.
    auto channel = [&](uint8_t c) { return static_cast<uint8_t>(c * opacity + 0.5f); };
    Color4B color{channel(tint.r), channel(tint.g), channel(tint.b), channel(255)};

    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            auto vertex = [&](int c, int r) {
                Vec2 uv = uvOf(picX[c], picY[r]);
                return Vertex{{nodeX[c], nodeY[r]}, color, uv.x, uv.y};
            };
            // Row 0 is the top, so the right-hand edge of the middle row is quad 5. Neighbours
            // take their shared corners from the same array entries, which leaves no gaps between
            // them.
            Quad& q = _quads[static_cast<std::size_t>(row * 3 + col)];
            q.tl = vertex(col, row);
            q.tr = vertex(col + 1, row);
            q.bl = vertex(col, row + 1);
            q.br = vertex(col + 1, row + 1);
        }
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_frame) return;
    if (_dirty) rebuild();
    // The transform is applied to a copy, so _quads stays in node space and a node that only moves
    // needs no rebuild.
    std::array<Quad, 9> world = _quads;
    for (Quad& q : world)
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
            v->position = nodeToWorld.apply(v->position);
    renderer.drawQuads(_frame->getTexture(), world.data(), world.size(), _state);
}

} // namespace eng
