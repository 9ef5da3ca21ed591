/*
 * Animates the percentage of a ProgressTimer between two values. ProgressTo reads its first value
 * from the timer when it starts, while ProgressFromTo is given both and can therefore be reversed
 * by swapping them. Both look up the timer type once in startWithTarget, and update relies on that
 * result.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/ui/ProgressTimer.h"

namespace eng {

ProgressTo* ProgressTo::create(float seconds, float percent) {
    return createAutoreleased<ProgressTo>(seconds, percent);
}

bool ProgressTo::init(float seconds, float percent) {
    _to = percent;
    return initWithDuration(seconds);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for any other kind of node; the action then runs out its duration without effect.
    _timer = dynamic_cast<ProgressTimer*>(target);
    _from = _timer ? _timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    // The percentage is not clamped here: from 20 to 80, an ease that reaches t = 1.1 passes on
    // 86.
    if (_timer && _target) _timer->setPercentage(lerpExact(_from, _to, t));
}

ProgressTo* ProgressTo::clone() const {
    return create(_duration, _to);
}

ProgressFromTo* ProgressFromTo::create(float seconds, float fromPercent, float toPercent) {
    return createAutoreleased<ProgressFromTo>(seconds, fromPercent, toPercent);
}

bool ProgressFromTo::init(float seconds, float fromPercent, float toPercent) {
    _from = fromPercent;
    _to = toPercent;
    return initWithDuration(seconds);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _timer = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    if (_timer && _target) _timer->setPercentage(lerpExact(_from, _to, t));
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(_duration, _from, _to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(_duration, _to, _from);
}

} // namespace eng
