#pragma once
// Actions with a duration. The elapsed time is summed exactly (in double) and
// the action ends on the first step that reaches its duration, with t = 1
// exactly, so a 1 s action ends on frame 60 at 60 fps. A zero-duration
// interval action completes in the first step it gets.

#include "engine/actions/Action.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    /// Seconds stepped since the start (may pass the duration by part of a frame).
    double getElapsed() const { return _elapsed; }
    ActionInterval* clone() const override = 0;

  protected:
    /// Sets the duration in seconds (negative counts as 0); always true.
    bool initWithDuration(float seconds);
    /// Progress from time in seconds since the start: 1 exactly once done.
    float progressAt(double seconds) const;
    double _elapsed = 0;
};

/// Waits: does nothing for its duration (sequences use it for pauses).
class DelayTime : public ActionInterval {
  public:
    /// Returns an autoreleased delay of seconds.
    static DelayTime* create(float seconds);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    bool init(float seconds) { return initWithDuration(seconds); }
};

/// The position of a linear interpolation that is exact at both ends.
inline float lerpExact(float from, float to, float t) {
    return from * (1 - t) + to * t;
}

} // namespace eng
