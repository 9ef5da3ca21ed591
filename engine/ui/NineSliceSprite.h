#pragma once
// A picture cut into a 3 x 3 grid by four insets: the corners keep their
// size, the edges stretch along one axis and the middle along both, so a
// panel can take any content size without distorting its rounded corners.
// Anchor (0.5, 0.5); the content size starts as the picture's size.

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

#include <array>
#include <string>

namespace eng {

/// Widths of the borders that do not stretch, in points of the picture.
struct NineSliceInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const NineSliceInsets&) const = default;
};

class NineSliceSprite : public Node {
  public:
    /// Returns an autoreleased nine-slice sprite of a picture file with insets of
    /// a third of each side, or nullptr (logged) when the picture cannot be loaded.
    static NineSliceSprite* create(const std::string& file);
    /// The same with explicit insets.
    static NineSliceSprite* create(const std::string& file, const NineSliceInsets& insets);
    /// Returns an autoreleased nine-slice sprite of a frame of the sprite-frame cache, or nullptr.
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name);
    /// Returns an autoreleased nine-slice sprite of a frame, or nullptr for a null frame.
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame);

    NineSliceSprite();
    ~NineSliceSprite() override;
    bool initWithSpriteFrame(SpriteFrame* frame);

    /// Sets the insets; values that do not fit in the picture are clamped.
    void setInsets(const NineSliceInsets& insets);
    const NineSliceInsets& getInsets() const { return _insets; }
    /// The picture's own size in points.
    Size getOriginalSize() const;
    /// Any size; the corners shrink (evenly) only when the size is smaller than two corners.
    void setContentSize(Size size) override;

    void setBlendFunc(const BlendFunc& blend) { _state.blend = blend; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    void onColorOrOpacityChanged() override { _dirty = true; }

  private:
    void rebuild();
    /// Texture coordinates of a point of the picture (points from its top-left).
    Vec2 uvOf(float px, float py) const;

    RefPtr<SpriteFrame> _frame;
    NineSliceInsets _insets;
    DrawState _state;
    std::array<Quad, 9> _quads;
    bool _dirty = true;
};

} // namespace eng
