/*
 * Runs its parts side by side, all started and stopped together, for as long as the longest one
 * lasts. Both step and update arrive at applyTime, which gives each part its own progress from the
 * common time. With no parts the duration is 0.
 */
#include "engine/actions/Spawn.h"

#include "engine/actions/Sequence.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        _actions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& action : _actions)
        action->startWithTarget(target);
}

void Spawn::stop() {
    for (auto& action : _actions)
        action->stop();
    ActionInterval::stop();
}

void Spawn::step(float dt) {
    _elapsed += dt;
    applyTime(isDone() ? _duration : _elapsed);
}

void Spawn::update(float t) {
    applyTime(static_cast<double>(t) * _duration);
}

void Spawn::applyTime(double seconds) {
    for (auto& action : _actions) {
        if (!_target) return;
        double length = action->getDuration();
        float t = partProgress(seconds, 0, length);
        // Actions shorter than the spawn hold their end once they are over.
        if (length < _duration - kActionTimeEpsilon && seconds >= length) t = 1;
        action->update(t);
        // A part may have stopped the spawn in its update; the remaining parts must then be left
        // alone.
        if (stopRequested()) return;
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions)
        copies.push_back(action->clone());
    return create(copies);
}

// The reversed parts still start together, so a short part runs at the beginning of the reversed
// spawn too, not at its end.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : _actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace eng
