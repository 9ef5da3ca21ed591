/*
 * Turns the touches of one finger into press, hold, release and cancel callbacks. The constructor
 * wires a listener to the touch handlers, and onEnter() registers it in node-tree order or with a
 * fixed priority. onTouchBegan() claims a finger by storing its id in _currTouchId, where -1 means
 * idle, and finishTouch() gives it back. If kNotifyDisablePropagateEvent arrives during the press,
 * _propagate turns false and the touch ends without release or cancel callbacks.
 */
#include "NUVRO/NUVRO_TouchObject.h"

#include "NUVRO/NUVRO_Notifications.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

eng::EventDispatcher& dispatcher() {
    return *eng::Director::getInstance()->getEventDispatcher();
}

// All four channels must be zero, as in a cleared render target. The (1, 1, 1, 1) that pixelAt()
// returns for an unreadable picture therefore counts as solid, and the object still takes the
// touch.
bool isFullyTransparent(eng::Color4B c) {
    return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}

} // namespace

NUVRO_TouchObject* NUVRO_TouchObject::create(const std::string& file) {
    return build<NUVRO_TouchObject>(
        [&](NUVRO_TouchObject* o) { return o->initWithFileName(file); });
}

NUVRO_TouchObject* NUVRO_TouchObject::createWithSpriteFrame(eng::SpriteFrame* frame) {
    return build<NUVRO_TouchObject>([&](NUVRO_TouchObject* o) { return o->initWithFrame(frame); });
}

NUVRO_TouchObject* NUVRO_TouchObject::createWithTexture(eng::Texture2D* texture) {
    return build<NUVRO_TouchObject>(
        [&](NUVRO_TouchObject* o) { return texture && o->initWithTexture(texture); });
}

// Made here and not in onEnter(), because setNotPassThrough() and the destructor use the listener
// without a null check, even on an object that was never on stage. The lambdas hold a bare this
// and call virtual handlers, so a subclass's overrides are reached.
NUVRO_TouchObject::NUVRO_TouchObject() {
    _listener = eng::EventListenerTouchOneByOne::create();
    _listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
}

NUVRO_TouchObject::~NUVRO_TouchObject() {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    // A fixed-priority listener does not follow the node: it must not outlive it.
    if (_listener->isRegistered()) dispatcher().removeEventListener(_listener);
}

bool NUVRO_TouchObject::initWithFileName(const std::string& file) {
    if (!initWithFile(file)) return false;
    _filename = file;
    return true;
}

bool NUVRO_TouchObject::initWithFrame(eng::SpriteFrame* frame) {
    if (!frame || !initWithSpriteFrame(frame)) return false;
    _fromSpriteFrame = true;
    return true;
}

bool NUVRO_TouchObject::initWithFrameName(const std::string& name) {
    // A null frame from the cache is refused by initWithFrame(), and the name is then not
    // recorded.
    if (!initWithFrame(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name)))
        return false;
    _filename = name;
    return true;
}

// --- Stage ------------------------------------------------------------------------

void NUVRO_TouchObject::registerListener(bool sceneGraph) {
    _listener->setSwallowTouches(_notPassThrough);
    if (sceneGraph)
        dispatcher().addEventListenerWithSceneGraphPriority(_listener, this);
    else
        dispatcher().addEventListenerWithFixedPriority(_listener, _priorityTouch);
}

void NUVRO_TouchObject::onEnter() {
    Sprite::onEnter();
    if (!_disableDispatcher) registerListener(_priorityTouch == 0);
    eng::NotificationCenter::getInstance().addObserver(this, kNotifyDisablePropagateEvent,
                                                       [this](eng::Ref*) { _propagate = false; });
}

void NUVRO_TouchObject::onExit() {
    eng::NotificationCenter::getInstance().removeObserver(this, kNotifyDisablePropagateEvent);
    // Taken off by hand, or it would go on hearing touches for an object that has left the stage.
    if (_priorityTouch != 0 && _listener->isRegistered())
        dispatcher().removeEventListener(_listener);
    Sprite::onExit();
}

void NUVRO_TouchObject::setNotPassThrough(bool block) {
    // The field serves the next registerListener() and the answer of a disabled object; the line
    // after it updates the listener already in use.
    _notPassThrough = block;
    _listener->setSwallowTouches(block);
}

void NUVRO_TouchObject::removeFromDispatcher() {
    // The flag also keeps a later onEnter() from registering the listener again.
    _disableDispatcher = true;
    if (_listener->isRegistered()) dispatcher().removeEventListener(_listener);
    dispatcher().removeEventListenersForTarget(this, true);
}

void NUVRO_TouchObject::addToDispatcher() {
    _disableDispatcher = false;
    registerListener(true);
}

// An unregistered listener takes the stored value at the next onEnter(). One in node-tree order
// keeps its place for now, whatever the number; only a fixed one changes at once, for example from
// -10 to -20.
void NUVRO_TouchObject::updatePriorityTouch(int priority) {
    _priorityTouch = priority;
    if (!_listener->isRegistered()) return;
    const bool fixed = _listener->getAssociatedNode() == nullptr;
    if (fixed && priority != 0)
        dispatcher().setPriority(_listener, priority);
    else if (fixed)
        registerListener(true); // 0 means the order of the node tree again
}

// --- Hit test ---------------------------------------------------------------------

eng::Color4B NUVRO_TouchObject::pixelAt(eng::Vec2 localPoint) const {
    const eng::Color4B unreadable{1, 1, 1, 1};
    if (!eng::Director::getInstance()->hasRenderer()) return unreadable;
    // The picture alone, untransformed, shifted so that the point lands on the target's
    // only pixel: the object's children, tint and fading do not count.
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrame(getSpriteFrame());
    eng::RenderTexture* target = eng::RenderTexture::create(1, 1);
    if (!picture || !target) return unreadable;
    picture->setFlippedX(isFlippedX());
    picture->setFlippedY(isFlippedY());
    picture->setAnchorPoint({0, 0});
    // With the anchor at the bottom-left corner, a touch at (30, 12) puts the picture at (-30,
    // -12), which brings that point to the target's origin.
    picture->setPosition(eng::Vec2{-localPoint.x, -localPoint.y});
    // Cleared to zeros so that a spot where the picture draws nothing reads as fully transparent.
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(picture);
    target->end();
    eng::Image* image = target->readImage();
    if (!image || image->isEmpty()) return unreadable;
    const uint8_t* p = image->getData();
    return {p[0], p[1], p[2], p[3]};
}

// The point is converted to the object's own space, so its position, scale and rotation are
// accounted for, and the edges count as inside. A transparent pixel does not change the result: it
// only sets _lastTouchOnAlpha, which onTouchBegan() checks, so a release over a transparent spot
// still counts as inside.
bool NUVRO_TouchObject::containsTouchLocation(eng::Vec2 worldPoint) {
    const eng::Vec2 local = convertToNodeSpace(worldPoint);
    const eng::Size size = getContentSize();
    const bool inside =
        local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    _lastTouchOnAlpha = false;
    // The pixel is read last and only when needed, since it costs a draw and a read-back.
    if (inside && _discardOnAlpha) _lastTouchOnAlpha = isFullyTransparent(pixelAt(local));
    return inside;
}

// --- Touches ----------------------------------------------------------------------

bool NUVRO_TouchObject::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!isVisible()) return false;
    const bool hit = containsTouchLocation(touch->getLocation());
    // Set before the callbacks run, so that a box opened by _onPressed can still clear it for this
    // press.
    _propagate = true;
    if (!hit || _currTouchId != -1) return false;
    if (_lastTouchOnAlpha) return false;
    if (!_enabled) {
        // A disabled object reports nothing; it only blocks what lies below when asked to.
        _propagate = false;
        // Returning true claims the touch without storing its id. As _propagate is false,
        // finishTouch() then calls nothing and only resets the state.
        return _notPassThrough;
    }
    eng::RefPtr<NUVRO_TouchObject> keep(this); // a callback may remove the object
    _currTouchId = touch->getId();
    _onPressed(this);
    eventPressedInternal(touch);
    if (_onHold) startHoldTimer();
    _isPressed = true;
    return true;
}

void NUVRO_TouchObject::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (touch->getId() != _currTouchId) return;
    // Sliding out cancels the hold for good, as coming back does not set _isPressed again. The
    // release is unaffected: finishTouch() tests the final position afresh.
    if (!containsTouchLocation(touch->getLocation())) _isPressed = false;
}

void NUVRO_TouchObject::finishTouch(eng::Touch* touch, bool cancelled) {
    eng::RefPtr<NUVRO_TouchObject> keep(this); // a callback may remove the object
    if (_propagate) {
        if (touch->getId() != _currTouchId) return;
        if (cancelled) {
            _onCancelled(this);
            eventCancelledInternal(touch);
        } else {
            // A finger lifted outside skips _onRelease unless the inside check is off, but the
            // subclass hook below runs either way.
            if (_disableCheckInside || containsTouchLocation(touch->getLocation()))
                _onRelease(this);
            eventReleasedInternal(touch);
        }
    }
    // Also reached when _propagate is false; otherwise the old id would stay and block every later
    // press.
    _isPressed = false;
    _currTouchId = -1;
    stopActionByTag(kHoldActionTag);
}

void NUVRO_TouchObject::onTouchEnded(eng::Touch* touch, eng::Event*) {
    finishTouch(touch, false);
}

void NUVRO_TouchObject::onTouchCancelled(eng::Touch* touch, eng::Event*) {
    finishTouch(touch, true);
}

// --- Hold -------------------------------------------------------------------------

void NUVRO_TouchObject::setSelectorHold(NUVRO_Selector selector, float delay) {
    // A change during a press swaps the callback, which is read when the timer fires, but not the
    // delay, which was read when it started.
    _onHold = std::move(selector);
    _holdDelay = delay;
}

void NUVRO_TouchObject::startHoldTimer() {
    if (getActionByTag(kHoldActionTag)) return;
    eng::Action* timer =
        eng::Sequence::create(eng::DelayTime::create(_holdDelay),
                              eng::CallFunc::create(this, &NUVRO_TouchObject::fireHold));
    // The tag lets finishTouch() stop the timer, so a press shorter than the delay fires no hold,
    // and lets the check above prevent a second timer.
    timer->setTag(kHoldActionTag);
    runAction(timer);
}

void NUVRO_TouchObject::fireHold() {
    // With a delay of 1.3 s, a finger that slid out at 0.8 s and is still down gets no hold
    // callback.
    if (_isPressed) _onHold(this);
}
