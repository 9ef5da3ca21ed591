/*
 * Runs one-shot effects through a shared gate: startWithTarget() arms the action, step() or a
 * parent's update(1) opens it, and the subclass's perform() then acts on the target. Each clone()
 * goes through create() with the stored arguments, so a copy carries no run state. The perform()
 * functions use the target without a test of their own, because the gate has already checked that
 * it is set.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
    _performed = false;
}

void ActionInstant::step(float) {
    // Marked done even when update() does nothing for lack of a target, so the manager drops the
    // action after one step.
    _done = true;
    update(1);
}

void ActionInstant::update(float t) {
    if (t < 1 || _performed || !_target) return;
    // Set before perform() so that a callback which leads back into update() cannot act twice; a
    // repeated update(1) is ignored until the next start.
    _performed = true;
    perform();
}

// --- Visibility -------------------------------------------------------------

Show* Show::create() {
    return createAutoreleased<Show>();
}
Show* Show::clone() const {
    return create();
}
FiniteTimeAction* Show::reverse() const {
    return Hide::create();
}
void Show::perform() {
    _target->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
Hide* Hide::clone() const {
    return create();
}
FiniteTimeAction* Hide::reverse() const {
    return Show::create();
}
void Hide::perform() {
    _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
void ToggleVisibility::perform() {
    // Reads the visibility at this moment, not at the start, so two toggles in a row restore it.
    _target->setVisible(!_target->isVisible());
}

// --- Place and flips ------------------------------------------------------------

Place* Place::create(Vec2 position) {
    return createAutoreleased<Place>(position);
}
bool Place::init(Vec2 position) {
    _position = position;
    return true;
}
Place* Place::clone() const {
    return create(_position);
}
void Place::perform() {
    _target->setPosition(_position);
}

FlipX* FlipX::create(bool flipped) {
    return createAutoreleased<FlipX>(flipped);
}
bool FlipX::init(bool flipped) {
    _flipped = flipped;
    return true;
}
FlipX* FlipX::clone() const {
    return create(_flipped);
}
FlipX* FlipX::reverse() const {
    // The opposite fixed state, not the earlier one: reversing FlipX(true) sets false even on a
    // sprite that was already flipped before.
    return create(!_flipped);
}
void FlipX::perform() {
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedX(_flipped);
}

FlipY* FlipY::create(bool flipped) {
    return createAutoreleased<FlipY>(flipped);
}
bool FlipY::init(bool flipped) {
    _flipped = flipped;
    return true;
}
FlipY* FlipY::clone() const {
    return create(_flipped);
}
FlipY* FlipY::reverse() const {
    return create(!_flipped);
}
void FlipY::perform() {
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedY(_flipped);
}

// --- Removal --------------------------------------------------------------------

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>(cleanup);
}
bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}
RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}
void RemoveSelf::perform() {
    // With clean-up this may remove the action being stepped; the manager then waits for the step
    // to return before calling stop().
    _target->removeFromParentAndCleanup(_cleanup);
}

// --- Calls ----------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createAutoreleased<CallFunc>(std::move(fn));
}
bool CallFunc::init(std::function<void()> fn) {
    _fn = std::move(fn);
    return true;
}
CallFunc* CallFunc::clone() const {
    // Copies the callable, so captured pointers still refer to the same objects.
    return create(_fn);
}
void CallFunc::perform() {
    if (_fn) _fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createAutoreleased<CallFuncN>(std::move(fn));
}
bool CallFuncN::init(std::function<void(Node*)> fn) {
    _fn = std::move(fn);
    return true;
}
CallFuncN* CallFuncN::clone() const {
    return create(_fn);
}
void CallFuncN::perform() {
    if (_fn) _fn(_target);
}

} // namespace eng
