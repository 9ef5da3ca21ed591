#pragma once
// Moves of the target's position (points, in its parent's space).
//
// The "to" moves are absolute: they go from where the node is when they
// start to the given point and end exactly on it. The "by" moves are
// relative and add up: each update applies only the change since the last
// one, so two of them (or a move and a finger dragging the node) combine;
// when nothing else moved the node they end exactly on start + delta.

#include "engine/actions/ActionInterval.h"
#include "engine/core/Math.h"

namespace eng {

class MoveBy : public ActionInterval {
  public:
    /// Returns an autoreleased move by delta (points) over seconds.
    static MoveBy* create(float seconds, Vec2 delta);
    bool init(float seconds, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    /// The offset from the start at progress t.
    virtual Vec2 offsetAt(float t) const { return _delta * t; }
    /// Sets the position start + offsetAt(t), shifted by any move made by others.
    void applyOffset(float t);
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

class MoveTo : public ActionInterval {
  public:
    /// Returns an autoreleased move to position (points) over seconds.
    static MoveTo* create(float seconds, Vec2 position);
    bool init(float seconds, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

  private:
    Vec2 _start;
    Vec2 _end;
};

/// Hops along a move by delta: jumps hops of height points (relative, adds up like MoveBy).
class JumpBy : public MoveBy {
  public:
    static JumpBy* create(float seconds, Vec2 delta, float height, unsigned jumps);
    bool init(float seconds, Vec2 delta, float height, unsigned jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

  protected:
    Vec2 offsetAt(float t) const override;
    float _height = 0;
    unsigned _jumps = 1;
};

/// Hops from the start position to position; ends exactly on it.
class JumpTo : public ActionInterval {
  public:
    static JumpTo* create(float seconds, Vec2 position, float height, unsigned jumps);
    bool init(float seconds, Vec2 position, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;

  private:
    Vec2 _start;
    Vec2 _end;
    float _height = 0;
    unsigned _jumps = 1;
};

/// Height above the straight line of a hop sequence at progress t (0 at every landing).
float jumpHeightAt(float t, float height, unsigned jumps);

/// Position between two points that is exact at both ends.
inline Vec2 lerpExact(Vec2 from, Vec2 to, float t) {
    return {lerpExact(from.x, to.x, t), lerpExact(from.y, to.y, t)};
}

} // namespace eng
