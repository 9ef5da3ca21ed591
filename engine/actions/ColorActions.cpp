/*
 * Interval actions that animate a node's opacity, colour or visibility. Each one stores its goal
 * at creation, reads the node's current state in startWithTarget and derives every update from
 * that state and t, so the start must come before the first update. Fades and tints pass their
 * channels through lerpChannel. Clones carry only the creation arguments, so a copy takes its
 * start state from its own target.
 */
#include "engine/actions/ColorActions.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

uint8_t lerpChannel(float from, float to, float t) {
    // The clamp must come before the cast, because converting an out-of-range float to uint8_t is
    // undefined. From 0 to 255 at t = 1.1 the value is about 280 and becomes 255.
    float value = std::round(lerpExact(from, to, t));
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// --- Fades ----------------------------------------------------------------------

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    return createAutoreleased<FadeTo>(seconds, opacity);
}

bool FadeTo::init(float seconds, uint8_t opacity) {
    _end = opacity;
    return initWithDuration(seconds);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpChannel(_start, _end, t));
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _end);
}

FadeIn* FadeIn::create(float seconds) {
    return createAutoreleased<FadeIn>(seconds);
}
FadeIn* FadeIn::clone() const {
    return create(_duration);
}
// The reverse runs to 0, not back to the opacity the fade began with: a FadeIn from 100 goes up to
// 255, and its reverse goes down to 0.
FiniteTimeAction* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float seconds) {
    return createAutoreleased<FadeOut>(seconds);
}
FadeOut* FadeOut::clone() const {
    return create(_duration);
}
FiniteTimeAction* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

// --- Tints ----------------------------------------------------------------------

TintTo* TintTo::create(float seconds, Color3B color) {
    return createAutoreleased<TintTo>(seconds, color);
}

bool TintTo::init(float seconds, Color3B color) {
    _end = color;
    return initWithDuration(seconds);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor({lerpChannel(_start.r, _end.r, t), lerpChannel(_start.g, _end.g, t),
                       lerpChannel(_start.b, _end.b, t)});
}

TintTo* TintTo::clone() const {
    return create(_duration, _end);
}

TintBy* TintBy::create(float seconds, int dr, int dg, int db) {
    return createAutoreleased<TintBy>(seconds, dr, dg, db);
}

bool TintBy::init(float seconds, int dr, int dg, int db) {
    _dr = dr;
    _dg = dg;
    _db = db;
    return initWithDuration(seconds);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    // The sum is made in int and may leave 0..255; only the interpolated result is clamped. With
    // from = 200 and delta = 100, t = 0.5 gives 250 and t = 0.75 gives 275, held at 255.
    auto channel = [t](uint8_t from, int delta) {
        return lerpChannel(from, static_cast<float>(from + delta), t);
    };
    _target->setColor({channel(_start.r, _dr), channel(_start.g, _dg), channel(_start.b, _db)});
}

TintBy* TintBy::clone() const {
    return create(_duration, _dr, _dg, _db);
}

TintBy* TintBy::reverse() const {
    return create(_duration, -_dr, -_dg, -_db);
}

// --- Blink ----------------------------------------------------------------------

Blink* Blink::create(float seconds, unsigned times) {
    return createAutoreleased<Blink>(seconds, times);
}

bool Blink::init(float seconds, unsigned times) {
    // At least one blink, since with zero the phase would stay 0 and hide the node until the end.
    _times = times > 0 ? times : 1;
    return initWithDuration(seconds);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::stop() {
    // A blink cut short in its hidden half would otherwise leave the node invisible.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!_target) return;
    // At t = 1 the phase wraps to 0, which would hide the node, so the end is handled apart.
    if (t >= 1) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink is hidden for its first half and shown for its second.
    float phase = std::fmod(t * static_cast<float>(_times), 1.0f);
    _target->setVisible(phase >= 0.5f);
}

Blink* Blink::clone() const {
    return create(_duration, _times);
}

} // namespace eng
