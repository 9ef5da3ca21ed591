#pragma once
// One finger on the screen. Locations are in points, origin bottom-left;
// "in view" locations have the origin top-left, y down.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Touch : public Ref {
  public:
    /// Returns an autoreleased touch that started, and still is, at locationInView.
    static Touch* create(int id, Vec2 locationInView);
    int getId() const { return _id; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getLocationInView() const { return _point; }
    Vec2 getPreviousLocationInView() const { return _previousPoint; }
    Vec2 getStartLocationInView() const { return _startPoint; }
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }
    /// Moves the touch to a new view point, keeping the previous one.
    void moveTo(Vec2 locationInView);

  private:
    Touch() = default;
    int _id = 0;
    Vec2 _point, _previousPoint, _startPoint;
};

/// Converts between view points (top-left origin) and points (bottom-left).
Vec2 viewToPoints(Vec2 inView);
Vec2 pointsToView(Vec2 points);

} // namespace eng
