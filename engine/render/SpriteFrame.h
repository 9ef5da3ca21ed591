#pragma once
// A sprite frame: a texture and the rectangle of it a sprite shows, possibly
// trimmed (offset of the trimmed centre, untrimmed size) and stored rotated
// 90 degrees clockwise in a sheet. Rectangles are in points of the texture,
// origin top-left, as in an image editor.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace eng {

class SpriteFrame : public Ref {
  public:
    /// Returns an autoreleased frame of a whole texture or a rectangle of it, or nullptr.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    /// As above with trimming: rect as stored (unrotated width and height),
    /// offset of the trimmed centre (points, y up), untrimmed size.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          Vec2 offset, Size originalSize);
    /// Returns an autoreleased frame of a picture file (through the texture cache), or nullptr.
    static SpriteFrame* create(const std::string& file, const Rect& rect);

    SpriteFrame();
    ~SpriteFrame() override;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    /// The rectangle in the texture (points, origin top-left; unrotated width and height).
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    /// The rectangle in texture pixels.
    Rect getRectInPixels() const;
    /// True when the picture is stored turned 90 degrees clockwise.
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    /// Offset of the trimmed rectangle's centre from the untrimmed centre (points, y up).
    Vec2 getOffset() const { return _offset; }
    void setOffset(Vec2 offset) { _offset = offset; }
    /// The untrimmed size (points): the content size of a sprite showing the frame.
    Size getOriginalSize() const { return _originalSize; }
    void setOriginalSize(Size size) { _originalSize = size; }

    /// Returns an autoreleased copy.
    SpriteFrame* clone() const;

  private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace eng
