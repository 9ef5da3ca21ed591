/*
 * Interval actions that scale or turn a node. Each stores its goal in init(), reads the node's
 * current value in startWithTarget() and then sets an interpolated value for each progress.
 * Because the start is read when the action begins, one action can be started again from wherever
 * the node then is. Clones are built from the requested values, never from the captured start.
 */
#include "engine/actions/TransformActions.h"

#include "engine/core/Node.h"

#include <cmath>

namespace eng {

// --- ScaleTo / ScaleBy --------------------------------------------------------

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::init(float seconds, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(seconds);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(lerpExact(_startX, _endX, t), lerpExact(_startY, _endY, t));
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}

ScaleBy* ScaleBy::create(float seconds, float factor) {
    return create(seconds, factor, factor);
}

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(seconds, factorX, factorY);
}

bool ScaleBy::init(float seconds, float factorX, float factorY) {
    _factorX = factorX;
    _factorY = factorY;
    return ScaleTo::init(seconds, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The factors that init() passed as end scales are replaced here by real ones: start 2 with
    // factor 1.5 ends at 3. The base call must come first, since it reads the start scale.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

ScaleBy* ScaleBy::clone() const {
    // Uses the factors, because after a start _endX and _endY hold absolute scales.
    return create(_duration, _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no inverse, so callers must be ready for nullptr.
    if (_factorX == 0 || _factorY == 0) return nullptr;
    return create(_duration, 1 / _factorX, 1 / _factorY);
}

// --- RotateTo -------------------------------------------------------------------

float rotateToEndAngle(float start, float target, float* reducedStart) {
    // From 350 to 10 the difference is -340, so the end becomes 370 and the node turns 20 forward.
    // A difference of exactly 180 is left alone. Only one turn is ever added or removed, so larger
    // targets can still spin.
    float from = std::fmod(start, 360.0f);
    float end = target;
    if (end - from > 180)
        end -= 360;
    else if (end - from < -180)
        end += 360;
    if (reducedStart) *reducedStart = from;
    return end;
}

RotateTo* RotateTo::create(float seconds, float degrees) {
    return createAutoreleased<RotateTo>(seconds, degrees);
}

bool RotateTo::init(float seconds, float degrees) {
    _targetAngle = degrees;
    return initWithDuration(seconds);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The reduced start goes into _start, so the first update may set an angle whole turns away
    // from the node's old one, which looks the same.
    _end = rotateToEndAngle(target->getRotation(), _targetAngle, &_start);
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(lerpExact(_start, _end, t));
}

RotateTo* RotateTo::clone() const {
    return create(_duration, _targetAngle);
}

// --- RotateBy -------------------------------------------------------------------

RotateBy* RotateBy::create(float seconds, float degrees) {
    return createAutoreleased<RotateBy>(seconds, degrees);
}

bool RotateBy::init(float seconds, float degrees) {
    _angle = degrees;
    return initWithDuration(seconds);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from the fixed start each time, so rounding does not build up over the frames.
    if (_target) _target->setRotation(lerpExact(_start, _start + _angle, t));
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _angle);
}

RotateBy* RotateBy::reverse() const {
    return create(_duration, -_angle);
}

} // namespace eng
