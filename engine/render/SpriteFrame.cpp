/*
 * Creates sprite frames, which tie a texture to a rectangle in points plus rotation and trimming.
 * The factories funnel into one overload that refuses a null texture, so a picture that fails to
 * load yields nullptr.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame::SpriteFrame() = default;
SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An offset of zero and an original size equal to the rectangle mean untrimmed.
    return createWithTexture(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            Vec2 offset, Size originalSize) {
    if (!texture) return nullptr;
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    return createWithTexture(Director::getInstance()->getTextureCache()->addImage(file), rect);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                       Size originalSize) {
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

Rect SpriteFrame::getRectInPixels() const {
    // Without a texture, points count as pixels.
    float scale = _texture ? _texture->getContentScale() : 1;
    return {_rect.origin * scale, _rect.size * scale};
}

SpriteFrame* SpriteFrame::clone() const {
    // Goes past the null check of createWithTexture, so a frame without a texture can be cloned
    // too. The copy shares the texture.
    return createAutoreleased<SpriteFrame>(_texture.get(), _rect, _rotated, _offset, _originalSize);
}

} // namespace eng
