#pragma once
// A GL texture with premultiplied alpha and linear filtering. Its size is
// known in pixels and in points (pixels / content scale; 1 unless set).
// Texture rows are stored top row first (v = 0 is the top of the picture),
// except for render targets, whose rows run bottom-up (isFlippedVertically).

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {

class Image;

class Texture2D : public Ref {
  public:
    /// Returns an autoreleased texture of image (premultiplied on upload), or nullptr.
    static Texture2D* createWithImage(Image* image);
    /// Returns an autoreleased texture of width x height RGBA pixels (top row first), or nullptr.
    static Texture2D* createWithData(const uint8_t* rgba, int width, int height,
                                     bool premultiplied);

    Texture2D();
    ~Texture2D() override;
    bool init() { return true; }

    /// Uploads image (a straight-alpha image is premultiplied on the way); false on failure.
    bool initWithImage(Image* image);
    /// Uploads raw RGBA pixels (top row first); data may be null for an uninitialised texture.
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied);
    /// Replaces the pixels of the whole texture (same size, top row first, premultiplied).
    void updateWithData(const uint8_t* premultipliedRgba);

    /// Size in pixels.
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSizeInPixels() const {
        return {static_cast<float>(_width), static_cast<float>(_height)};
    }
    /// Size in points.
    Size getContentSize() const { return getContentSizeInPixels() * (1.0f / _contentScale); }
    /// Pixels per point of this texture (2 for a double-resolution picture).
    void setContentScale(float pixelsPerPoint) { _contentScale = pixelsPerPoint; }
    float getContentScale() const { return _contentScale; }

    /// Always true: our textures hold premultiplied alpha.
    bool hasPremultipliedAlpha() const { return true; }
    /// True when row 0 of the texture is the bottom of the picture (render targets).
    bool isFlippedVertically() const { return _flippedVertically; }
    void setFlippedVertically(bool flipped) { _flippedVertically = flipped; }

    /// Nearest-pixel sampling (pixel art, exact read-back tests).
    void setAliasTexParameters();
    /// Linear sampling: the default.
    void setAntiAliasTexParameters();

    /// The GL texture name (0 when nothing is uploaded: no GL context in logic-only runs).
    uint32_t getName() const { return _name; }

  private:
    uint32_t _name = 0;
    int _width = 0, _height = 0;
    float _contentScale = 1;
    bool _flippedVertically = false;
};

} // namespace eng
