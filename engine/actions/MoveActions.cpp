/*
 * Moves a node along a straight line or in hops, either by a relative offset or to an absolute
 * point. The relative moves share MoveBy::applyOffset, and JumpBy changes only the offset it asks
 * for through offsetAt. The absolute moves write a position computed from their own start and end,
 * so they overwrite changes made by others while they run.
 */
#include "engine/actions/MoveActions.h"

#include "engine/core/Node.h"

#include <cmath>

namespace eng {

float jumpHeightAt(float t, float height, unsigned jumps) {
    if (jumps == 0) return 0;
    float phase = std::fmod(t * static_cast<float>(jumps), 1.0f);
    // fmod keeps the sign of t, so progress below 0 gives a negative phase. Adding 1 keeps the
    // height from turning negative: -0.1 becomes 0.9.
    if (phase < 0) phase += 1;
    // The parabola 4p(1 - p) peaks at 1 for p = 0.5. Two jumps of height 50 reach 50 at t = 0.25
    // and land at t = 0.5.
    return height * 4 * phase * (1 - phase);
}

// --- MoveBy -------------------------------------------------------------------

MoveBy* MoveBy::create(float seconds, Vec2 delta) {
    return createAutoreleased<MoveBy>(seconds, delta);
}

bool MoveBy::init(float seconds, Vec2 delta) {
    _delta = delta;
    return initWithDuration(seconds);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // _previous must start equal to the position, or the first update would take the difference
    // for someone else's move.
    _start = _previous = target->getPosition();
}

void MoveBy::applyOffset(float t) {
    // With start (0, 0) and delta (100, 0), t = 0.5 puts the node at (50, 0). If it is then moved
    // to (50, 10), the start becomes (0, 10) and the move ends at (100, 10).
    Vec2 now = _target->getPosition();
    // Someone else moved the node since our last update: keep their change.
    if (now != _previous) _start += now - _previous;
    Vec2 next = _start + offsetAt(t);
    _target->setPosition(next);
    _previous = next;
}

void MoveBy::update(float t) {
    if (_target) applyOffset(t);
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

// --- MoveTo -------------------------------------------------------------------

MoveTo* MoveTo::create(float seconds, Vec2 position) {
    return createAutoreleased<MoveTo>(seconds, position);
}

bool MoveTo::init(float seconds, Vec2 position) {
    _end = position;
    return initWithDuration(seconds);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (_target) _target->setPosition(lerpExact(_start, _end, t));
}

MoveTo* MoveTo::clone() const {
    return create(_duration, _end);
}

// --- JumpBy -------------------------------------------------------------------

JumpBy* JumpBy::create(float seconds, Vec2 delta, float height, unsigned jumps) {
    return createAutoreleased<JumpBy>(seconds, delta, height, jumps);
}

bool JumpBy::init(float seconds, Vec2 delta, float height, unsigned jumps) {
    _height = height;
    _jumps = jumps;
    return MoveBy::init(seconds, delta);
}

Vec2 JumpBy::offsetAt(float t) const {
    return {_delta.x * t, _delta.y * t + jumpHeightAt(t, _height, _jumps)};
}

JumpBy* JumpBy::clone() const {
    return create(_duration, _delta, _height, _jumps);
}

// Only the travel is negated; the height keeps its sign, so the way back hops in the same
// direction.
JumpBy* JumpBy::reverse() const {
    return create(_duration, -_delta, _height, _jumps);
}

// --- JumpTo -------------------------------------------------------------------

JumpTo* JumpTo::create(float seconds, Vec2 position, float height, unsigned jumps) {
    return createAutoreleased<JumpTo>(seconds, position, height, jumps);
}

bool JumpTo::init(float seconds, Vec2 position, float height, unsigned jumps) {
    _end = position;
    _height = height;
    _jumps = jumps;
    return initWithDuration(seconds);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpTo::update(float t) {
    if (!_target) return;
    Vec2 onLine = lerpExact(_start, _end, t);
    _target->setPosition(onLine.x, onLine.y + jumpHeightAt(t, _height, _jumps));
}

JumpTo* JumpTo::clone() const {
    return create(_duration, _end, _height, _jumps);
}

} // namespace eng
