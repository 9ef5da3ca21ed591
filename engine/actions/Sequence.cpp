/*
 * Plays its parts in order on one time line. init lays out the start time of each part, and both
 * step and update turn their input into seconds for applyTime, which finishes the parts passed,
 * starts the one reached and sets its progress. _starts and _started run parallel to _actions, and
 * _current remembers where the last call ended.
 */
#include "engine/actions/Sequence.h"

#include <cmath>

namespace eng {

float partProgress(double seconds, double start, double duration) {
    if (duration <= kActionTimeEpsilon) return seconds >= start - kActionTimeEpsilon ? 1.0f : 0.0f;
    // Gives exactly 1 despite rounding in the times. Elsewhere the value is unclamped: for a part
    // from 1.0 s lasting 0.5 s, 1.2 s gives 0.4 and 0.9 s gives -0.2.
    if (std::fabs(seconds - (start + duration)) <= kActionTimeEpsilon) return 1.0f;
    return static_cast<float>((seconds - start) / duration);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        _actions.emplace_back(action);
        // Parts of 0.01 s, 1.0 s and 0 s start at 0, 0.01 and 1.01.
        _starts.push_back(total);
        total += action->getDuration();
    }
    _started.assign(_actions.size(), false);
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _started.assign(_actions.size(), false);
    _current = 0;
}

void Sequence::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i)
        if (_started[i]) _actions[i]->stop();
    ActionInterval::stop();
}

void Sequence::step(float dt) {
    _elapsed += dt;
    applyTime(isDone() ? _duration : _elapsed);
}

void Sequence::update(float t) {
    applyTime(static_cast<double>(t) * _duration);
}

void Sequence::startPart(std::size_t index) {
    // A part starts once per run, so one that was rewound and is reached again keeps its first
    // start values.
    if (_started[index]) return;
    _started[index] = true;
    _actions[index]->startWithTarget(_target);
}

void Sequence::applyTime(double seconds) {
    if (_actions.empty() || !_target) return;
    std::size_t i = _current;
    // Time went back (an ease that overshoots): rewind the parts passed.
    while (i > 0 && seconds < _starts[i] - kActionTimeEpsilon) {
        if (_started[i]) _actions[i]->update(0);
        --i;
    }
    // Finish every part that ends before this time, in order.
    const std::size_t last = _actions.size() - 1;
    while (i < last && seconds >= _starts[i] + _actions[i]->getDuration() - kActionTimeEpsilon) {
        // Even a part skipped within one frame is started first, so that its end is computed from
        // the state its predecessors left.
        startPart(i);
        _actions[i]->update(1);
        if (stopRequested() || !_target) return;
        ++i;
    }
    _current = i;
    // The last part always gets here instead of being finished above, so an overshooting ease can
    // push it past 1.
    startPart(i);
    _actions[i]->update(partProgress(seconds, _starts[i], _actions[i]->getDuration()));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions)
        copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        // One part without a reverse makes the whole sequence irreversible.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace eng
