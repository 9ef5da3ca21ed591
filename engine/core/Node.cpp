/*
 * Implements the scene tree: parents hold references to their children, while children point back
 * with a bare pointer. Entering, leaving, cleanup, colour, opacity and drawing all travel from a
 * node down to its children, whereas world transforms are built by walking up. A node's actions
 * and timers live in the Director's managers, filed under the node as target, and are paused
 * whenever it is paused or not running. Child order and the local transform are computed lazily
 * behind dirty flags, so code that changes their inputs must set the matching flag.
 */
#include "engine/core/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"

#include <algorithm>

namespace eng {
namespace {

// Shared by all nodes and increased on each add or reorder; it breaks ties between siblings of
// equal z-order.
unsigned g_nextArrival = 1;

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}

} // namespace

Node::Node() = default;

// A child may outlive its parent when something else holds a reference, so its back pointer is
// cleared before it can dangle.
Node::~Node() {
    for (auto& child : _children)
        child->_parent = nullptr;
    // A node freed without cleanup (never on the stage, or removed without
    // it) must not leave listeners that point at it.
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->removeEventListenersForTarget(this);
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

// --- Geometry ---------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

// The anchor is stored as a fraction of the content size: (0.5, 0.5) on a 100 by 40 node is (50,
// 20).
Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(Size size) {
    // Resizing moves the anchor in points, and with it the translation part of the transform,
    // hence the dirty mark.
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    _scaleX = _scaleY = scale;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    _scaleX = sx;
    _scaleY = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    _scaleX = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    _scaleY = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

// --- Visibility and colour -----------------------------------------------------

void Node::setVisible(bool visible) {
    _visible = visible;
}

// Keeps the node's own opacity apart from the displayed one, so the product can be worked out
// again when an ancestor changes. The parent contributes only when it cascades; otherwise 255
// leaves the value as it is.
void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    uint8_t parentOpacity = 255;
    if (_parent && _parent->isCascadeOpacityEnabled())
        parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int and so doesn't overflow a byte; the division rounds down. Own
    // 128 under parent 128 gives 16384 / 255 = 64.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    onColorOrOpacityChanged();
    if (!_cascadeOpacity) return;
    for (auto& child : _children)
        child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // Switching the cascade off hands the children 255, which brings them back to their own
    // opacity. Without this pass they would keep the last dimmed value.
    uint8_t mine = enabled ? _displayedOpacity : 255;
    for (auto& child : _children)
        child->updateDisplayedOpacity(mine);
}

void Node::setColor(Color3B color) {
    _realColor = color;
    Color3B parentColor = Color3B::white();
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(Color3B parentColor) {
    // Each channel is multiplied separately, so a white parent changes nothing and a black one
    // turns the child black.
    _displayedColor = {static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                       static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                       static_cast<uint8_t>(_realColor.b * parentColor.b / 255)};
    onColorOrOpacityChanged();
    if (!_cascadeColor) return;
    for (auto& child : _children)
        child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    Color3B mine = enabled ? _displayedColor : Color3B::white();
    for (auto& child : _children)
        child->updateDisplayedColor(mine);
}

// --- Children --------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z-order the child already has. A null child is let through here so that the
    // assertion in addChildImpl() reports it.
    addChildImpl(child, child ? child->_localZOrder : 0, kInvalidTag, "");
}

void Node::addChild(Node* child, int localZOrder) {
    addChildImpl(child, localZOrder, kInvalidTag, "");
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    addChildImpl(child, localZOrder, tag, "");
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChildImpl(child, localZOrder, kInvalidTag, name);
}

// Links the child completely before any callback runs, so its onEnter() can already rely on its
// parent, z-order, tag, name and displayed colour. A child has one parent at a time and must be
// removed from the old one first.
void Node::addChildImpl(Node* child, int localZOrder, int tag, const std::string& name) {
    ENG_ASSERT(child != nullptr, "addChild of a null node");
    ENG_ASSERT(child->_parent == nullptr, "addChild of a node that already has a parent");
    ENG_ASSERT(child != this, "a node cannot be its own child");
    _children.emplace_back(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = g_nextArrival++;
    // The default tag and the empty name mean "not given", and the child keeps the ones it had.
    if (tag != kInvalidTag) child->_tag = tag;
    if (!name.empty()) child->_name = name;
    // Sorting waits until the list is next asked for, so adding many children costs one sort.
    _childrenNeedSort = true;
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::white());
    // A child joining a running parent enters at once, with both callbacks in a row. Otherwise it
    // enters later, together with the parent.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The exit callbacks and cleanup run while the child is still linked, so they can still reach the
// parent. The index is only a hint, checked again before erasing.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    RefPtr<Node> keep(child); // the child must outlive its own exit callbacks
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, the actions and timers of a child that was running stay registered but
    // paused, and onEnter() resumes them if the child is added again.
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    // The callbacks above may have changed the list: find the child again.
    if (index >= _children.size() || _children[index].get() != child) {
        auto it = std::find_if(_children.begin(), _children.end(),
                               [child](const RefPtr<Node>& c) { return c.get() == child; });
        // A callback has already taken the child out, so there is nothing left to erase.
        if (it == _children.end()) return;
        index = static_cast<std::size_t>(it - _children.begin());
    }
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
}

// A null pointer or a node that isn't a direct child is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find_if(_children.begin(), _children.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == _children.end()) return;
    detachChild(child, static_cast<std::size_t>(it - _children.begin()), cleanup);
}

// Removes just the first match in the current list order; further children with the same tag stay.
void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> children;
    // Emptying the list first keeps the loop valid when callbacks add or remove children. A child
    // added during the loop goes into the new list and survives.
    children.swap(_children);
    for (auto& child : children) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
    }
}

// Does nothing without a parent. The parent may hold the last reference, so the node may be gone
// when this returns; callers that go on using it must keep their own.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& child : _children)
        if (child->_tag == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& child : _children)
        if (child->_name == name) return child.get();
    return nullptr;
}

// Orders by z-order and then by arrival. Children with (z, arrival) of (0, 5), (-1, 9) and (0, 3)
// end up as (-1, 9), (0, 3), (0, 5).
void Node::sortChildrenIfNeeded() const {
    if (!_childrenNeedSort) return;
    std::stable_sort(_children.begin(), _children.end(),
                     [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
                         if (a->_localZOrder != b->_localZOrder)
                             return a->_localZOrder < b->_localZOrder;
                         return a->_orderOfArrival < b->_orderOfArrival;
                     });
    _childrenNeedSort = false;
}

// Returns the live list, not a copy. Callers that run callbacks while looping must copy it, as the
// life cycle methods do.
const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return _children;
}

// Climbs to the topmost ancestor and returns null when that node isn't a Scene, as in a tree not
// yet on the stage.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->_parent)
        node = node->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// With a parent the change goes through reorderChild(), so that the parent knows to sort again.
// Without one the value is just stored, and addChild(child) uses it later.
void Node::setLocalZOrder(int z) {
    if (_parent) {
        _parent->reorderChild(this, z);
        return;
    }
    _localZOrder = z;
}

void Node::reorderChild(Node* child, int localZOrder) {
    ENG_ASSERT(child && child->_parent == this, "reorderChild of a node that is not a child");
    child->_localZOrder = localZOrder;
    // A fresh arrival number puts the child after its siblings of equal z-order, even when the
    // z-order itself hasn't changed.
    child->_orderOfArrival = g_nextArrival++;
    _childrenNeedSort = true;
}

// --- Life cycle ---------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are copied: a child added from a callback isn't in the copy, but
    // addChildImpl() sees the running flag and enters it.
    _running = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<RefPtr<Node>> children = getChildren();
    // The parent check skips children that an earlier callback removed or moved elsewhere.
    for (auto& child : children)
        if (child->_parent == this) child->onEnter();
    // A node paused by hand stays paused on entering, until resume() is called.
    if (!_paused) {
        scheduler().resumeTarget(this);
        actionManager().resumeTarget(this);
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> children = getChildren();
    for (auto& child : children)
        if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> children = getChildren();
    for (auto& child : children)
        if (child->_parent == this) child->onExitTransitionDidStart();
}

// Pauses rather than removes, so the node can enter again with its actions and timers intact;
// cleanup() is what drops them. The flag is cleared before the children exit, so a child added
// meanwhile isn't entered.
void Node::onExit() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    _running = false;
    std::vector<RefPtr<Node>> children = getChildren();
    for (auto& child : children)
        if (child->_parent == this) child->onExit();
}

// Removes everything registered under this node and its descendants, but leaves the tree links and
// the running flag alone. The child list is copied in case a cleanup changes it.
void Node::cleanup() {
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    if (director->getEventDispatcher())
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<RefPtr<Node>> children = _children;
    for (auto& child : children)
        child->cleanup();
}

// Affects this node alone; its children keep running. The flag also makes actions and timers added
// later start paused.
void Node::pause() {
    _paused = true;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    if (!_running) return; // resumes on enter
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- Transforms -----------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _nodeToParent;
    // parent <- translate(position) * rotate/skew/scale * translate(-anchor)
    float radians = degreesToRadians(_rotation);
    float cosR = std::cos(radians), sinR = std::sin(radians);
    // Without skew the product is written out directly. At rotation 90 and scale 1, a = 0, b = -1,
    // c = 1 and d = 0, so (1, 0) maps to (0, -1), a clockwise turn.
    AffineTransform t;
    // Clockwise rotation in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
    t.a = cosR * _scaleX;
    t.b = -sinR * _scaleX;
    t.c = sinR * _scaleY;
    t.d = cosR * _scaleY;
    // Scale is applied first, then skew, then rotation. A skewX of 45 has tangent 1 and shifts x
    // by the full y; at 90 degrees the tangent blows up.
    if (_skewX != 0 || _skewY != 0) {
        AffineTransform skew{
            1, std::tan(degreesToRadians(_skewY)), std::tan(degreesToRadians(_skewX)), 1, 0, 0};
        AffineTransform rotScale{cosR, -sinR, sinR, cosR, 0, 0};
        t = rotScale * skew * AffineTransform::scaling(_scaleX, _scaleY);
    }
    // The anchor point must land exactly on the position. For a 100 by 40 node with anchor (0.5,
    // 0.5), scale 2 and position (200, 100), the shift is (-100, -40) and the translation (100,
    // 60); the anchor (50, 20) then maps to (200, 100).
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 shifted = t.applyVector(-anchor);
    t.tx = _position.x + shifted.x;
    t.ty = _position.y + shifted.y;
    _nodeToParent = t;
    _transformDirty = false;
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left because its transform applies after those below it.
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    // Measures the result from the anchor instead of the lower-left corner; the subtraction comes
    // after the conversion because the anchor is in node space.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{0, 0, _contentSize.width, _contentSize.height});
}

// Gives the box in the parent's space. Each child's box comes back in this node's space and needs
// one more transform before joining. Hidden children are skipped with their subtrees, while this
// node's own visibility isn't checked.
Rect Node::getCascadeBoundingBox() const {
    Rect box = getBoundingBox();
    AffineTransform toParent = getNodeToParentTransform();
    for (auto& child : _children) {
        if (!child->isVisible()) continue;
        Rect childBox = child->getCascadeBoundingBox(); // in this node's space
        box = box.unionWith(toParent.apply(childBox));
    }
    return box;
}

// --- Actions ------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    ENG_ASSERT(action != nullptr, "runAction of a null action");
    // On a node that isn't running the action is added paused, and onEnter() starts it.
    actionManager().addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- Timers ---------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    // The callback captures a bare pointer to the node. Passing the node as target is what lets
    // unscheduleUpdate() and cleanup() find the entry again.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                               !_running || _paused);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !_running || _paused,
                         key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Zero repeats means a single call, made after the delay.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    // The cast is there because the scheduler call takes a non-const target; this method itself
    // changes nothing.
    return scheduler().isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

// --- Drawing ----------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool) {
    // Returning here hides the whole subtree, since the children are visited only from below.
    if (!_visible) return;
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // A reference to the live list, so draw() and the children's visits must not add, remove or
    // reorder this node's children.
    const auto& children = getChildren();
    std::size_t i = 0;
    // Children with a negative z-order are drawn behind the node.
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i)
        children[i]->visit(renderer, toWorld);
    // The index carries on from the first loop: with z-orders -1, 0 and 2, the order is -1, this
    // node, 0, 2.
    draw(renderer, toWorld);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace eng
