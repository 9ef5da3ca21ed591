#pragma once
// Moves along a smooth curve through control points (points, in the
// parent's space). The curve passes through every point; each segment between
// two points takes the same share of the duration.

#include "engine/actions/ActionInterval.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {

/// A list of control points the owner can fill and change between moves.
class PointArray : public Ref {
  public:
    /// Returns an autoreleased empty array with room for capacity points.
    static PointArray* create(std::size_t capacity);
    bool init(std::size_t capacity);
    void addControlPoint(Vec2 point);
    /// Inserts before index (at the end when index is past it).
    void insertControlPoint(Vec2 point, std::size_t index);
    /// Replaces the point at index; does nothing when there is none.
    void replaceControlPoint(Vec2 point, std::size_t index);
    void removeControlPointAtIndex(std::size_t index);
    /// The point at index, clamped to the first and last (zero when empty).
    Vec2 getControlPointAtIndex(long index) const;
    std::size_t count() const { return _points.size(); }
    const std::vector<Vec2>& getControlPoints() const { return _points; }

  private:
    std::vector<Vec2> _points;
};

/// A cardinal spline: tension 0 is the Catmull-Rom curve, 1 straight lines.
/// The points are copied at creation, so changing the array later does not
/// disturb a running move.
class CardinalSplineTo : public ActionInterval {
  public:
    /// Returns an autoreleased move, or nullptr when points is null or empty.
    static CardinalSplineTo* create(float seconds, const PointArray* points, float tension);
    bool init(float seconds, const std::vector<Vec2>& points, float tension);
    void update(float t) override;
    CardinalSplineTo* clone() const override;
    /// The curve's position at progress t (0..1).
    Vec2 positionAt(float t) const;

  protected:
    std::vector<Vec2> _points;
    float _tension = 0;
};

/// The Catmull-Rom curve through the points (cardinal with tension 0).
class CatmullRomTo : public CardinalSplineTo {
  public:
    static CatmullRomTo* create(float seconds, const PointArray* points);
    bool init(float seconds, const std::vector<Vec2>& points) {
        return CardinalSplineTo::init(seconds, points, 0);
    }
    CatmullRomTo* clone() const override;
};

} // namespace eng
