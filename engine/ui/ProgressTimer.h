#pragma once
// Shows part of a sprite's picture by a percentage (0..100): as a bar that
// grows from its midpoint along the axes of its change rate, or as a radial
// sweep clockwise from twelve o'clock around its midpoint. The progress
// actions drive it through setPercentage and getPercentage.

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace eng {

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node {
  public:
    /// Returns an autoreleased timer showing sprite (radial, 0 %), or nullptr for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    ~ProgressTimer() override;
    bool init(Sprite* sprite);

    /// The shown share of the picture, clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }

    void setType(ProgressTimerType type);
    ProgressTimerType getType() const { return _type; }
    /// Where the bar grows from, or the centre of the sweep, as a fraction of the picture.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return _midpoint; }
    /// Bar only: how much each axis takes part (1, 0) = grows along x only.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return _barChangeRate; }
    /// Radial: sweeps counter-clockwise; bar: grows from the opposite side.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return _reverse; }

    /// The sprite whose picture, rectangle and colour the timer shows.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    void onColorOrOpacityChanged() override { _dirty = true; }

  private:
    void rebuild();
    void buildBar();
    void buildRadial();
    /// A vertex at (s, t) of the picture (fractions from its bottom-left).
    Vertex vertexAt(Vec2 st) const;

    RefPtr<Sprite> _sprite;
    ProgressTimerType _type = ProgressTimerType::Radial;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverse = false;
    bool _dirty = true;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
};

} // namespace eng
