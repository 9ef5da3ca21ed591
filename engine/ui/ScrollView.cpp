/*
 * Scrolls a container node by setting its position, driven by a finger, a decelerating flick or a
 * timed slide. Touch handlers turn finger movement into offsets and record samples; letGo derives
 * a speed from them and picks the motion that follows. One scheduled tick advances whichever
 * motion _motion names, and a new touch stops it. Drags, motions and direct offset changes all end
 * in moveContainer, which also informs the delegate.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kAnimatedOffsetSeconds = 0.15f;
constexpr float kBounceBackSeconds = 0.2f;
// Speed kept per 1/60 s of free flight, and inside the bounce zone past an end.
constexpr float kDecelerationPerFrame = 0.95f;
// Much stronger than in free flight, so content soon stops beyond an end: at 60 frames a second,
// 1000 points per second falls below kStopSpeed in 9 frames here.
constexpr float kOutsideDampingPerFrame = 0.6f;
constexpr float kStopSpeed = 15.0f;     // points per second
constexpr float kMaxFlickSpeed = 5000;  // points per second
constexpr double kFlickWindow = 0.1;    // seconds of finger movement that set the flick
constexpr float kDragResistance = 0.5f; // share of the finger's move applied past an end
const char* const kMotionKey = "eng.scroll";

float easeOut(float t) {
    // Fast at first, then slowing: half the time covers 0.75 of the way.
    return 1 - (1 - t) * (1 - t);
}

} // namespace

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
    // The listener's callbacks hold a plain pointer to this view, so they must not outlive it.
    removeListener();
}

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init() {
    return init(Director::getInstance()->getWinSize(), nullptr);
}

bool ScrollView::init(Size viewSize, Node* container) {
    if (!Node::init()) return false;
    _viewSize = viewSize;
    setContainer(container ? container : Node::create());
    // A container without a size takes the view's, which leaves nothing to scroll until a content
    // size is set.
    if (_container->getContentSize() == Size{}) setContentSize(viewSize);
    replaceTouchListener(createTouchListener(true));
    return true;
}

// --- Geometry -------------------------------------------------------------------

void ScrollView::setViewSize(Size size) {
    _viewSize = size;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == _container.get()) return;
    if (_container) removeChild(_container, true);
    _container = container;
    // With the anchor at the origin, the container's position is the content offset itself; the
    // range calculations depend on this.
    _container->setAnchorPoint({0, 0});
    _container->setPosition({0, 0});
    addChild(_container);
    Node::setContentSize(_container->getContentSize());
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // There is no container until init has reached setContainer.
    if (_container) _container->setContentSize(size);
}

// --- Offsets ----------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const {
    return _container->getPosition();
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated)
        startSlide(offset, kAnimatedOffsetSeconds);
    else {
        // A motion still running would overwrite the new offset on its next tick. The offset
        // itself is not clamped, so callers may place content past an end.
        stopMotion();
        moveContainer(offset);
    }
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (seconds <= 0)
        setContentOffset(offset, false);
    else
        startSlide(offset, seconds);
}

Vec2 ScrollView::minContainerOffset() const {
    Size content = _container->getContentSize();
    // A view 300 wide over content 1000 wide gives -700 at scale 1. At scale 0.2 the content is
    // 200 wide, the difference is +100, and the result is 0.
    return {std::min(0.0f, _viewSize.width - content.width * _container->getScaleX()),
            std::min(0.0f, _viewSize.height - content.height * _container->getScaleY())};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

Vec2 ScrollView::clampToOffsets(Vec2 offset) const {
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // std::clamp requires low <= high, which holds because the minimum is never above 0.
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

bool ScrollView::isOutside(Vec2 offset) const {
    return !(clampToOffsets(offset) == offset);
}

Vec2 ScrollView::restrictToDirection(Vec2 delta) const {
    if (_direction == ScrollDirection::Horizontal) delta.y = 0;
    if (_direction == ScrollDirection::Vertical) delta.x = 0;
    return delta;
}

void ScrollView::moveContainer(Vec2 offset) {
    // The position is set first, so the delegate reads the new offset.
    _container->setPosition(offset);
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

// --- Zoom -------------------------------------------------------------------------

void ScrollView::setZoomScale(float scale) {
    // This changes the scroll range, since minContainerOffset uses the scale, but leaves the
    // offset as it is.
    _container->setScale(scale);
    if (_delegate) _delegate->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const {
    return _container->getScaleX();
}

// --- Touches ------------------------------------------------------------------------

bool ScrollView::containsWorldPoint(Vec2 worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _viewSize.width, _viewSize.height).containsPoint(local);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // One finger drives the view at a time; further touches are refused while it is down.
    if (!_touchEnabled || !isRunning() || _dragging) return false;
    // A hidden ancestor hides this view too, so the whole chain is checked.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    if (!containsWorldPoint(touch->getLocation())) return false;
    stopMotion();
    _dragging = true;
    _touchMoved = false;
    _touchId = touch->getId();
    _lastTouchPoint = convertToNodeSpace(touch->getLocation());
    // Content may be caught in the bounce zone. Undoing the resistance gives the matching finger
    // offset, so the first move does not make it jump: content shown 20 points past an end starts
    // from a finger offset of 40.
    _fingerOffset = unresisted(getContentOffset());
    _samples.assign(1, {now(), getContentOffset()});
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!_dragging || touch->getId() != _touchId) return;
    Vec2 point = convertToNodeSpace(touch->getLocation());
    Vec2 delta = restrictToDirection(point - _lastTouchPoint);
    // Updated even when the move is dropped below, so movement across the allowed direction does
    // not build up.
    _lastTouchPoint = point;
    if (delta == Vec2{}) return;
    // Resistance is applied to the running total, not to each step, so a finger going back
    // retraces the same positions. Without bounce, a finger 30 points past an end must return
    // those 30 before the content moves.
    _fingerOffset += delta;
    Vec2 target = resisted(_fingerOffset);
    _touchMoved = true;
    moveContainer(target);
    double t = now();
    _samples.push_back({t, target});
    // Drops the oldest sample once the next one is old enough to mark the start of the flick
    // window, so the samples still reach back across the whole window.
    while (_samples.size() > 2 && _samples[1].time <= t - kFlickWindow)
        _samples.erase(_samples.begin());
}

Vec2 ScrollView::resisted(Vec2 fingerOffset) const {
    // Past an end the content follows the finger at a fraction of its speed.
    Vec2 inside = clampToOffsets(fingerOffset);
    if (!_bounceable) return inside;
    return inside + (fingerOffset - inside) * kDragResistance;
}

Vec2 ScrollView::unresisted(Vec2 offset) const {
    Vec2 inside = clampToOffsets(offset);
    if (!_bounceable) return inside;
    // The exact inverse of resisted while bouncing is on.
    return inside + (offset - inside) * (1 / kDragResistance);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!_dragging || touch->getId() != _touchId) return;
    letGo(true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (!_dragging || touch->getId() != _touchId) return;
    letGo(false);
}

void ScrollView::letGo(bool withFlick) {
    _dragging = false;
    _touchMoved = false;
    _touchId = -1;
    _velocity = {};
    if (withFlick && !_samples.empty()) {
        // Displacement over the last moments of the drag: a finger that stopped
        // before lifting gives no flick.
        double t = now();
        // Picks the newest sample from before the window, or the oldest one if the drag was
        // shorter. If the finger has rested for the whole window, that sample holds the current
        // offset and the speed is zero.
        const Sample* from = &_samples.front();
        for (const Sample& sample : _samples)
            if (sample.time <= t - kFlickWindow) from = &sample;
        // An older sample's offset held until the next sample, inside the window, so the movement
        // is spread over at most 0.1 s: 50 points give 500 points per second. The lower bound
        // prevents division by zero.
        double elapsed = std::clamp(t - from->time, 1e-3, kFlickWindow);
        Vec2 moved = getContentOffset() - from->offset;
        _velocity = restrictToDirection(moved * static_cast<float>(1.0 / elapsed));
        float speed = _velocity.length();
        if (speed > kMaxFlickSpeed) _velocity = _velocity * (kMaxFlickSpeed / speed);
    }
    _samples.clear();
    // A fast enough flick decelerates even from past an end; decelerate then starts the slide back
    // itself.
    if (_velocity.length() >= kStopSpeed)
        startMotion(Motion::Decelerating);
    else if (isOutside(getContentOffset()))
        startSlide(clampToOffsets(getContentOffset()), kBounceBackSeconds);
}

EventListenerTouchOneByOne* ScrollView::createTouchListener(bool swallow) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // Calls go through the virtual handlers, so a subclass's overrides receive the touches.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return listener;
}

void ScrollView::replaceTouchListener(EventListenerTouchOneByOne* listener, int fixedPriority) {
    // The new listener may be the current one, and removeListener drops the view's reference to
    // it, so it is held here until it is stored again.
    RefPtr<EventListenerTouchOneByOne> keep(listener);
    removeListener();
    _listener = listener;
    if (!listener) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (fixedPriority == 0)
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    else
        dispatcher->addEventListenerWithFixedPriority(listener, fixedPriority);
}

void ScrollView::removeListener() {
    if (!_listener) return;
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->removeEventListener(_listener);
    _listener.reset();
}

// --- Motion -------------------------------------------------------------------------

void ScrollView::startSlide(Vec2 target, float seconds) {
    _slideFrom = getContentOffset();
    _slideTo = target;
    _slideTime = 0;
    _slideDuration = seconds;
    startMotion(Motion::Sliding);
}

void ScrollView::startMotion(Motion motion) {
    _motion = motion;
    // All motions share one scheduled callback. Switching from one to another must not add a
    // second, which would advance time twice.
    if (!isScheduled(kMotionKey)) schedule([this](float dt) { tick(dt); }, 0, kMotionKey);
}

void ScrollView::stopMotion() {
    _motion = Motion::None;
    _velocity = {};
    unschedule(kMotionKey);
}

void ScrollView::tick(float dt) {
    if (_motion == Motion::Decelerating)
        decelerate(dt);
    else if (_motion == Motion::Sliding)
        slide(dt);
    // Checked after the step, because decelerate may have switched to a slide, or a delegate may
    // have started one, and that still needs ticks.
    if (_motion == Motion::None) unschedule(kMotionKey);
}

void ScrollView::decelerate(float dt) {
    Vec2 offset = getContentOffset() + _velocity * dt;
    float frames = dt * 60.0f;
    if (!_bounceable) {
        Vec2 inside = clampToOffsets(offset);
        // Without bounce, reaching an end finishes the flight in this same step.
        if (!(inside == offset)) _velocity = {};
        offset = inside;
    }
    bool outside = isOutside(offset);
    float keep = outside ? kOutsideDampingPerFrame : kDecelerationPerFrame;
    // Raising to the number of 1/60 s frames makes slowing independent of the frame rate: a step
    // of 1/30 s keeps 0.95 squared, or 0.9025.
    _velocity = _velocity * std::pow(keep, frames);
    moveContainer(offset);
    if (_velocity.length() >= kStopSpeed) return;
    _motion = Motion::None;
    if (outside) startSlide(clampToOffsets(offset), kBounceBackSeconds);
}

void ScrollView::slide(float dt) {
    _slideTime += dt;
    if (_slideTime >= _slideDuration) {
        // Cleared before the move, so a slide started by the delegate during that call is kept.
        // The last step lands exactly on the target, and a zero duration never reaches the
        // division below.
        _motion = Motion::None;
        moveContainer(_slideTo);
        return;
    }
    moveContainer(_slideFrom.lerp(_slideTo, easeOut(_slideTime / _slideDuration)));
}

double ScrollView::now() const {
    return Director::getInstance()->getClock().now();
}

// --- Drawing and life cycle -----------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       bool parentVisibleOnly) {
    if (!isVisible()) return;
    if (!_clipping) {
        Node::visit(renderer, parentToWorld, parentVisibleOnly);
        return;
    }
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // The scissor is given in world coordinates, hence the separate transform. Each push needs its
    // pop after the children are drawn.
    renderer.pushScissor(toWorld.apply(Rect(0, 0, _viewSize.width, _viewSize.height)));
    Node::visit(renderer, parentToWorld, parentVisibleOnly);
    renderer.popScissor();
}

void ScrollView::cleanup() {
    // Ends the tick, drag and listener that refer to this view before the base class cleans up.
    stopMotion();
    _dragging = false;
    removeListener();
    Node::cleanup();
}

} // namespace eng
