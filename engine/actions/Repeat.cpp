/*
 * Runs an inner action round after round by stopping and restarting it. Repeat maps its own time,
 * from step or from an ease's update, to a round and a progress within it through applyTime.
 * RepeatForever instead steps its inner action and carries the time left over from a finished
 * round into the next. An inner action may stop the repeat during its own update, so both check
 * for that before they restart it.
 */
#include "engine/actions/Repeat.h"

#include "engine/actions/Sequence.h"
#include "engine/core/Assert.h"

namespace eng {

// --- Repeat -----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    // The action must not be null here, as its duration is read below; create filters that out.
    _inner = action;
    _times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _round = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    // Matches startWithTarget, which leaves the inner action unstarted when there are no rounds.
    if (_times > 0) _inner->stop();
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    _elapsed += dt;
    // Past the end the time is held at _duration, so the last round lands on its end, while
    // _elapsed keeps the excess.
    applyTime(isDone() ? _duration : _elapsed);
}

void Repeat::update(float t) {
    applyTime(static_cast<double>(t) * _duration);
}

void Repeat::nextRound() {
    _inner->stop();
    ++_round;
    _inner->startWithTarget(_target);
}

void Repeat::applyTime(double seconds) {
    if (_times == 0 || !_target) return;
    double length = _inner->getDuration();
    if (length <= kActionTimeEpsilon) {
        // Rounds of no length all happen at once.
        while (true) {
            _inner->update(1);
            if (stopRequested() || !_target || _round + 1 >= _times) return;
            nextRound();
        }
    }
    // Three rounds of 0.5 s at 1.2 s: rounds 0 and 1 are finished and the last gets (1.2 - 1.0) /
    // 0.5 = 0.4. The last round is never left here, and rounds are not undone when time goes back.
    while (_round + 1 < _times && seconds >= (_round + 1) * length - kActionTimeEpsilon) {
        _inner->update(1);
        if (stopRequested() || !_target) return;
        nextRound();
    }
    _inner->update(partProgress(seconds, _round * length, length));
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    return back ? create(back, _times) : nullptr;
}

// --- RepeatForever ------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAfterDelay(0, action);
}

RepeatForever* RepeatForever::createAfterDelay(float delay, ActionInterval* action) {
    if (!action) return nullptr;
    return createAutoreleased<RepeatForever>(action, delay);
}

bool RepeatForever::init(ActionInterval* action, float delay) {
    _inner = action;
    _delay = delay > 0 ? delay : 0;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _delayLeft = _delay;
    _innerStarted = false;
    // Without a wait the inner action takes its start values now rather than on the first step.
    if (_delayLeft <= kActionTimeEpsilon) {
        _inner->startWithTarget(target);
        _innerStarted = true;
    }
}

void RepeatForever::stop() {
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!_target) return;
    double time = dt;
    if (!_innerStarted) {
        _delayLeft -= time;
        if (_delayLeft > kActionTimeEpsilon) return;
        // With 0.1 s left to wait, a frame of 0.16 s gives the inner action its first 0.06 s.
        time = _delayLeft < 0 ? -_delayLeft : 0; // the part of the frame after the wait
        _inner->startWithTarget(_target);
        _innerStarted = true;
    }
    _inner->step(static_cast<float>(time));
    // A frame longer than a round finishes it and starts the next with the rest.
    for (int rounds = 0; _inner->isDone() && rounds < 1000; ++rounds) {
        if (stopRequested() || !_target) return;
        // Must be read before the restart. A 0.5 s round that has run 0.7 s leaves 0.2 s for the
        // next; the limit of 1000 restarts bounds the work of one frame.
        double leftover = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        if (_inner->getDuration() <= kActionTimeEpsilon) return; // one round per frame
        _inner->step(static_cast<float>(leftover > 0 ? leftover : 0));
    }
}

RepeatForever* RepeatForever::clone() const {
    return createAfterDelay(_delay, static_cast<ActionInterval*>(_inner->clone()));
}

} // namespace eng
