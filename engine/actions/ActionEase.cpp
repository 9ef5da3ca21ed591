/*
 * Drives an inner action through its update() alone, on the wrapper's own clock, after bending the
 * progress along a curve.
 */
#include "engine/actions/ActionEase.h"

namespace eng {

bool ActionEase::initWithAction(ActionInterval* action, float parameter) {
    _inner = action;
    _parameter = parameter;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

float ActionEase::ease(float t) const {
    if (t == 0 || t == 1) return t; // the ends are exact whatever the curve's rounding
    return curve(t);
}

void ActionEase::update(float t) {
    // stop() clears the target, so later updates never reach the stopped inner action.
    if (_target) _inner->update(ease(t));
}

} // namespace eng
