/*
 * Builds and draws a single textured quad. The init and setter methods store a texture, a
 * rectangle in points and trimming data, then rebuild a cached quad in the node's own space.
 * Geometry and colour are rebuilt separately, so a change of tint leaves positions and texture
 * coordinates alone. Drawing only transforms a copy of that quad and hands it to the renderer with
 * the sprite's draw state. Code that changes the texture, rectangle, trimming or flips must
 * rebuild the geometry afterwards, because drawing never does.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace eng {

namespace {

Texture2D* textureOfFile(const std::string& file) {
    return Director::getInstance()->getTextureCache()->addImage(file);
}

Rect wholeTexture(const Texture2D* texture) {
    return texture ? Rect{Vec2{}, texture->getContentSize()} : Rect{};
}

} // namespace

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

// --- Creation -------------------------------------------------------------------

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

// Shared tail of the factories: the member pointer picks which init overload runs. Callers spell
// out Args, since the overloaded name alone would not settle the types. A sprite whose init fails
// is deleted here, before autorelease, so no pool ever holds it.
template <class... Args> static Sprite* makeSprite(bool (Sprite::*init)(Args...), Args... args) {
    auto* sprite = new Sprite();
    if (!(sprite->*init)(args...)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    return makeSprite<const std::string&>(&Sprite::initWithFile, file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return makeSprite<const std::string&, const Rect&>(&Sprite::initWithFile, file, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite<Texture2D*>(&Sprite::initWithTexture, texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite<Texture2D*, const Rect&, bool>(&Sprite::initWithTexture, texture, rect,
                                                     rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite<SpriteFrame*>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        ENG_LOGE("sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// With no rectangle set yet the quad collapses to a point, and draw skips it.
bool Sprite::init() {
    _anchorPoint = {0.5f, 0.5f};
    updateQuadColor();
    updateQuadGeometry();
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = textureOfFile(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = textureOfFile(file);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return texture && initWithTexture(texture, wholeTexture(texture), false);
}

// A null texture is refused before init runs, so a failed call leaves the node untouched.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !init()) return false;
    // Must come before setTextureRect, which works out texture coordinates from the current
    // texture's scale and pixel size.
    _texture = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture() || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

// --- Picture -----------------------------------------------------------------------

void Sprite::setTexture(Texture2D* texture) {
    _texture = texture;
    // A sprite that never had a rectangle takes the whole texture. Otherwise the rectangle stays
    // and only its texture coordinates are recomputed, as the new texture may differ in size or
    // scale.
    if (texture && _rect.size == Size{}) {
        setTextureRect(wholeTexture(texture));
        return;
    }
    updateQuadGeometry();
}

bool Sprite::setTexture(const std::string& file) {
    Texture2D* texture = textureOfFile(file);
    if (!texture) return false;
    _texture = texture;
    setTextureRect(wholeTexture(texture));
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    // Clears trimming left by an earlier frame, which would otherwise shift the new rectangle off
    // centre.
    _frameOffset = {};
    _untrimmedSize = untrimmedSize;
    setContentSize(untrimmedSize);
    updateQuadGeometry();
}

// Copies the frame's values instead of keeping the frame, so later edits to the frame, or its
// removal from the cache, do not change this sprite.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    _texture = frame->getTexture();
    _rect = frame->getRect();
    _rectRotated = frame->isRotated();
    _frameOffset = frame->getOffset();
    _untrimmedSize = frame->getOriginalSize();
    setContentSize(_untrimmedSize);
    updateQuadGeometry();
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        ENG_LOGE("sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

// Returns nullptr while the sprite has no texture, because createWithTexture refuses one. Flips
// are not part of a frame and are lost here.
SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _frameOffset,
                                          _untrimmedSize);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares values, not frame identity, so an equal frame made elsewhere also matches. Trimming
    // offset and untrimmed size are not compared.
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated;
}

// --- Look ----------------------------------------------------------------------------

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    updateQuadGeometry();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuadGeometry();
}

const Quad& Sprite::getQuad() const {
    return _quad;
}

void Sprite::onColorOrOpacityChanged() {
    updateQuadColor();
}

void Sprite::updateQuadColor() {
    // Vertex colours are premultiplied like the textures: tint x opacity.
    unsigned a = _displayedOpacity;
    // The product is computed as unsigned, so it cannot overflow a byte before the division. With
    // opacity 128, a red of 200 gives 200 * 128 / 255 = 100, rounded down.
    Color4B c{static_cast<uint8_t>(_displayedColor.r * a / 255),
              static_cast<uint8_t>(_displayedColor.g * a / 255),
              static_cast<uint8_t>(_displayedColor.b * a / 255), static_cast<uint8_t>(a)};
    _quad.bl.color = _quad.br.color = _quad.tl.color = _quad.tr.color = c;
}

void Sprite::updateQuadGeometry() {
    // Where the (possibly trimmed) rectangle sits inside the untrimmed content.
    Vec2 offset{_flippedX ? -_frameOffset.x : _frameOffset.x,
                _flippedY ? -_frameOffset.y : _frameOffset.y};
    // Centres the rectangle in the untrimmed size, then shifts it by the offset. For 100x80
    // untrimmed, a 60x40 rectangle and offset (5, -10), x0 = 20 + 5 = 25 and y0 = 20 - 10 = 10, so
    // the quad spans (25, 10) to (85, 50). Flipped in x, the offset turns to -5 and x0 becomes 15,
    // so the trimmed margins mirror too.
    float x0 = (_untrimmedSize.width - _rect.size.width) * 0.5f + offset.x;
    float y0 = (_untrimmedSize.height - _rect.size.height) * 0.5f + offset.y;
    float x1 = x0 + _rect.size.width, y1 = y0 + _rect.size.height;
    _quad.bl.position = {x0, y0};
    _quad.br.position = {x1, y0};
    _quad.tl.position = {x0, y1};
    _quad.tr.position = {x1, y1};

    // Returns before the texture is read below. The positions are already set, so a sprite with a
    // rectangle but no texture still draws in plain colour.
    if (!_texture) {
        for (Vertex* v : {&_quad.bl, &_quad.br, &_quad.tl, &_quad.tr})
            v->u = v->v = 0;
        return;
    }
    // The rectangle is in points while the texture size is in pixels. At scale 2 in a 256 pixel
    // wide texture, an origin x of 32 gives 32 * 2 / 256 = 0.25.
    float scale = _texture->getContentScale();
    float width = static_cast<float>(_texture->getPixelsWide());
    float height = static_cast<float>(_texture->getPixelsHigh());
    float left = _rect.origin.x * scale / width;
    float top = _rect.origin.y * scale / height;
    // A rotated frame occupies height x width pixels of the sheet.
    float across = (_rectRotated ? _rect.size.height : _rect.size.width) * scale / width;
    float down = (_rectRotated ? _rect.size.width : _rect.size.height) * scale / height;
    float right = left + across, bottom = top + down;
    using UV = std::pair<float, float>;
    UV bl, br, tl, tr;
    if (_rectRotated) {
        // Stored turned 90 degrees clockwise: the picture's top edge is the sheet's right edge.
        bl = {left, top};
        // Along the picture's bottom edge, left to right, the sheet is read downwards. A 60x40
        // picture stored at the origin of a 100x100 sheet at scale 1 has across = 0.4 and down =
        // 0.6, so bl is (0, 0), br (0, 0.6) and tl (0.4, 0).
        br = {left, bottom};
        tl = {right, top};
        tr = {right, bottom};
    } else {
        bl = {left, bottom};
        br = {right, bottom};
        tl = {left, top};
        tr = {right, top};
    }
    // Flips swap the corners after rotation is resolved, so they mirror the picture as seen, not
    // as stored. With both set, the two swaps together turn it by 180 degrees.
    if (_flippedX) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (_flippedY) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    // The v values so far count from the picture's top. For a texture stored the other way up they
    // are mirrored, so 0.25 becomes 0.75.
    bool bottomUp = _texture->isFlippedVertically();
    auto set = [bottomUp](Vertex& vertex, UV uv) {
        vertex.u = uv.first;
        vertex.v = bottomUp ? 1.0f - uv.second : uv.second;
    };
    set(_quad.bl, bl);
    set(_quad.br, br);
    set(_quad.tl, tl);
    set(_quad.tr, tr);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_rect.size.width <= 0 || _rect.size.height <= 0) return;
    // Works on a copy so that _quad stays in node space for the next draw and for getQuad.
    // Transforming the corners here gives the renderer target points, which lets sprites with
    // different transforms share a batch.
    Quad world = _quad;
    world.bl.position = nodeToWorld.apply(_quad.bl.position);
    world.br.position = nodeToWorld.apply(_quad.br.position);
    world.tl.position = nodeToWorld.apply(_quad.tl.position);
    world.tr.position = nodeToWorld.apply(_quad.tr.position);
    renderer.drawQuads(_texture.get(), &world, 1, _state);
}

} // namespace eng
