/*
 * Turns elapsed seconds into progress for update(); the end test and the progress share one
 * tolerance, so the step that sends 1 also makes the action done.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/core/Ref.h"

namespace eng {

bool ActionInterval::initWithDuration(float seconds) {
    // NaN also fails the comparison and becomes 0.
    _duration = seconds > 0 ? seconds : 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

bool ActionInterval::isDone() const {
    return _elapsed >= _duration - kActionTimeEpsilon;
}

float ActionInterval::progressAt(double seconds) const {
    // Also keeps duration 0 from the division: at 0 elapsed, 0 >= -0.00001 returns 1.
    if (seconds >= _duration - kActionTimeEpsilon) return 1;
    return static_cast<float>(seconds / _duration);
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    update(progressAt(_elapsed));
}

DelayTime* DelayTime::create(float seconds) {
    return createAutoreleased<DelayTime>(seconds);
}

DelayTime* DelayTime::clone() const {
    return create(_duration);
}

DelayTime* DelayTime::reverse() const {
    return create(_duration);
}

} // namespace eng
