/*
 * Runs a Box2D world inside a scene node and turns touches into body drags and pinch zooms.
 * Loading clears the old world first, then sets up the ground body and the destruction listener
 * before the afterLoadProcessing hook runs. After that update steps the world, while the touch
 * handlers convert view points through the node's current position and scale, so a pinch also
 * changes later conversions. The mouse joint pointer is shared by the handlers, clear and the
 * destruction listener, and it must be nulled whenever the joint goes, because Box2D frees joints
 * together with their bodies.
 */
#include "game/physics/b2dBasicRUBENode.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/rube/RubeDebugDraw.h"
#include "engine/rube/RubeScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace capecrew {

namespace {

// The step does not grow with the frame time: 30 updates in a second advance the world by half a
// second.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// The grab's spring: 5 Hz, damping ratio 0.7.
constexpr float kGrabFrequency = 5.0f;
constexpr float kGrabDampingRatio = 0.7f;
// Half the side of the square searched for fixtures under a finger, world units.
constexpr float kTouchSlop = 0.001f;
// Fingers closer than this (points) say too little about a pinch to zoom by.
constexpr float kPinchMinDistance = 10.0f;

float windowHeight() {
    return eng::Director::getInstance()->getWinSize().height;
}

} // namespace

// QueryAABB reports fixtures whose bounding boxes overlap the search box, so a candidate may still
// miss the point; TestPoint checks the real shape. With no match m_fixture stays nullptr.
bool TouchDownQueryCallback::ReportFixture(b2Fixture* fixture) {
    b2Body* body = fixture->GetBody();
    if (body->GetType() == b2_dynamicBody && fixture->TestPoint(m_point)) {
        m_fixture = fixture;
        return false; // found: stop the query
    }
    return true;
}

// Box2D calls this while DestroyBody frees the joints attached to the body. Other joints of the
// scene arrive here too, hence the comparison. Without the reset, releaseMouseJoint would later
// destroy a joint that is already gone.
void b2dBasicRUBENode::JointWatcher::SayGoodbye(b2Joint* joint) {
    if (joint != _node._mouseJoint) return;
    _node._mouseJoint = nullptr;
    _node._mouseJointTouch = nullptr;
}

b2dBasicRUBENode* b2dBasicRUBENode::create() {
    return eng::createAutoreleased<b2dBasicRUBENode>();
}

b2dBasicRUBENode::b2dBasicRUBENode() = default;

b2dBasicRUBENode::~b2dBasicRUBENode() {
    unscheduleUpdate();
    // Virtual calls no longer reach a subclass at this point, so a subclass has to drop its own
    // records in its own destructor.
    b2dBasicRUBENode::clear();
}

bool b2dBasicRUBENode::init() {
    if (!Node::init()) return false;
    auto* listener = eng::EventListenerTouchAllAtOnce::create();
    using Touches = const std::vector<eng::Touch*>&;
    listener->onTouchesBegan = [this](Touches t, eng::Event* e) { onTouchesBegan(t, e); };
    listener->onTouchesMoved = [this](Touches t, eng::Event* e) { onTouchesMoved(t, e); };
    listener->onTouchesEnded = [this](Touches t, eng::Event* e) { onTouchesEnded(t, e); };
    listener->onTouchesCancelled = [this](Touches t, eng::Event* e) { onTouchesCancelled(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    setAnchorPoint({0, 0});
    _initialWorldScale = 1;
    _initialWorldOffset = {0, 0};
    scheduleUpdate();
    return true;
}

// --- Loading ------------------------------------------------------------------------------

std::string b2dBasicRUBENode::getFilename() {
    return {};
}

void b2dBasicRUBENode::loadWorld(eng::Vec2 offset, float scale) {
    loadWorld(getFilename(), offset, scale);
}

void b2dBasicRUBENode::loadWorld(const std::string& fileName, eng::Vec2 offset, float scale) {
    // The call is virtual, so a subclass also drops whatever it built on the old bodies before
    // they are freed.
    clear();
    _fileName = fileName;
    _initialWorldOffset = offset;
    _initialWorldScale = scale;
    // Position and scale are applied before the file is read, so they hold even when loading fails
    // and no world results.
    setPosition(offset);
    setScale(scale);
    eng::RubeScene scene;
    _world = scene.readFromFile(fileName); // logs the file's name when refused
    if (!_world) return;
    b2BodyDef ground;
    // A default body definition gives a static body at the origin. It joins the world's body list
    // next to the scene's own bodies.
    _mouseJointGroundBody = _world->CreateBody(&ground);
    _world->SetDestructionListener(&_jointWatcher);
    afterLoadProcessing(scene);
}

void b2dBasicRUBENode::afterLoadProcessing(eng::RubeScene&) {}

// The held joint needs no DestroyJoint, since deleting the world frees it with the bodies. The
// pointers are nulled first so that none outlives its target, and resetting _stalled lets the next
// world step again.
void b2dBasicRUBENode::clear() {
    _mouseJoint = nullptr;
    _mouseJointTouch = nullptr;
    _mouseJointGroundBody = nullptr;
    _stalled = false;
    _world.reset();
}

// --- Coordinates -------------------------------------------------------------------------

b2Vec2 b2dBasicRUBENode::screenToWorld(eng::Vec2 viewPoint) {
    eng::Vec2 position = getPosition();
    float scale = getScale();
    // The view's y runs down and the node's runs up, so y is flipped before the node's offset is
    // taken off. With a window 768 high, the node at (512, 397) and scale 768, view point (896,
    // 179) gives x = 384 / 768 = 0.5 and y = (589 - 397) / 768 = 0.25.
    return {(viewPoint.x - position.x) / scale,
            ((windowHeight() - viewPoint.y) - position.y) / scale};
}

// Exact inverse of screenToWorld for the same position and scale: y 0.25 at scale 768 and offset
// 397 gives 589 from the bottom, which is 179 from the top of a 768 high window.
eng::Vec2 b2dBasicRUBENode::worldToScreen(b2Vec2 worldPoint) {
    eng::Vec2 position = getPosition();
    float scale = getScale();
    return {worldPoint.x * scale + position.x,
            windowHeight() - (worldPoint.y * scale + position.y)};
}

// --- Touches -----------------------------------------------------------------------------

b2Fixture* b2dBasicRUBENode::getTouchedFixture(eng::Touch* touch) {
    if (!_world || !touch) return nullptr;
    b2Vec2 point = screenToWorld(touch->getLocationInView());
    // A node scale of zero makes the division yield infinity or NaN, which must not reach the
    // world query.
    if (!point.IsValid()) return nullptr;
    b2AABB box;
    box.lowerBound = point - b2Vec2(kTouchSlop, kTouchSlop);
    box.upperBound = point + b2Vec2(kTouchSlop, kTouchSlop);
    TouchDownQueryCallback query(point);
    _world->QueryAABB(&query, box);
    return query.m_fixture;
}

void b2dBasicRUBENode::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    // One grab at a time: while a joint exists, further fingers are ignored, and of several
    // touches that begin together just the first is tried.
    if (_mouseJoint || !_world || !_mouseJointGroundBody || touches.empty()) return;
    eng::Touch* touch = touches.front();
    b2Fixture* fixture = getTouchedFixture(touch);
    if (!fixture) return;
    b2Body* body = fixture->GetBody();
    b2MouseJointDef def;
    def.bodyA = _mouseJointGroundBody;
    def.bodyB = body;
    def.collideConnected = false;
    // The joint takes its anchor on the body from this starting target, so the body is held at the
    // touched spot rather than by its centre.
    def.target = screenToWorld(touch->getLocationInView());
    // Scaling by mass lets light and heavy bodies follow the finger alike: at the default 2500, a
    // body of mass 2 is pulled with up to 5000.
    def.maxForce = _maxTorque * body->GetMass();
    b2LinearStiffness(def.stiffness, def.damping, kGrabFrequency, kGrabDampingRatio, def.bodyA,
                      def.bodyB);
    _mouseJoint = static_cast<b2MouseJoint*>(_world->CreateJoint(&def));
    // A sleeping body would not react to the new joint.
    body->SetAwake(true);
    _mouseJointTouch = touch;
}

void b2dBasicRUBENode::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.size() == 1) {
        if (_mouseJoint && touches.front() == _mouseJointTouch.get())
            _mouseJoint->SetTarget(screenToWorld(touches.front()->getLocationInView()));
        return;
    }
    // An event with two or more touches goes to the pinch and does not move the drag target, even
    // if the holding finger is among them.
    if (touches.size() >= 2 && allowPinchZoom()) pinchZoom(*touches[0], *touches[1]);
}

void b2dBasicRUBENode::pinchZoom(const eng::Touch& first, const eng::Touch& second) {
    eng::Vec2 p0 = first.getLocationInView(), p1 = second.getLocationInView();
    eng::Vec2 q0 = first.getPreviousLocationInView(), q1 = second.getPreviousLocationInView();
    eng::Vec2 middle = (p0 + p1) * 0.5f;
    eng::Vec2 previousMiddle = (q0 + q1) * 0.5f;
    eng::Vec2 position = getPosition();
    float scale = getScale();
    // Follow the fingers' midpoint (view y runs downwards).
    float x = position.x + (middle.x - previousMiddle.x);
    float y = position.y - (middle.y - previousMiddle.y);
    // Must be read before setScale, because screenToWorld uses the node's current scale.
    b2Vec2 underFingers = screenToWorld(middle);
    // Zoom by how far the fingers spread. Fingers brought (nearly) together
    // would zoom the world to nothing, so both distances must say something.
    float previousDistance = q0.distance(q1), distance = p0.distance(p1);
    if (previousDistance > kPinchMinDistance && distance > kPinchMinDistance)
        setScale(distance / previousDistance * scale);
    // Keep the world point that was under the midpoint under it.
    eng::Vec2 landed = worldToScreen(underFingers);
    // Scaling happens about the node's origin and so shifts the point under the fingers. With the
    // midpoint resting at x 300, node x 100 and scale 200, the world x is 1; spreading from 100 to
    // 150 points makes the scale 300, the point lands at 400, and moving the node to x 0 brings it
    // back to 300. The y correction has the opposite sign because view y runs down.
    x -= landed.x - middle.x;
    y += landed.y - middle.y;
    setPosition(x, y);
}

void b2dBasicRUBENode::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!_mouseJoint) return;
    for (eng::Touch* touch : touches)
        if (touch == _mouseJointTouch.get()) {
            releaseMouseJoint();
            return;
        }
}

void b2dBasicRUBENode::onTouchesCancelled(const std::vector<eng::Touch*>& touches,
                                          eng::Event* event) {
    onTouchesEnded(touches, event);
}

void b2dBasicRUBENode::releaseMouseJoint() {
    // DestroyJoint does not notify the destruction listener, so both members are reset here.
    if (_world && _mouseJoint) _world->DestroyJoint(_mouseJoint);
    _mouseJoint = nullptr;
    _mouseJointTouch = nullptr;
}

bool b2dBasicRUBENode::allowPinchZoom() {
    return true;
}

// --- Settings ------------------------------------------------------------------------------

eng::Vec2 b2dBasicRUBENode::getInitialWorldOffset() {
    return _initialWorldOffset;
}
float b2dBasicRUBENode::getInitialWorldScale() {
    return _initialWorldScale;
}
float b2dBasicRUBENode::getMaxTorque() {
    return _maxTorque;
}
void b2dBasicRUBENode::setMaxTorque(float maxTorque) {
    // Read when a grab starts; a joint that already exists keeps its force limit.
    _maxTorque = maxTorque;
}

// --- Frame ---------------------------------------------------------------------------------

void b2dBasicRUBENode::update(float) {
    // A stalled world stays frozen until clear runs, which every load does first.
    if (!_world || _stalled) return;
    // A fixed step whatever the frame took: the same inputs give the same world.
    _world->Step(kStep, kVelocityIterations, kPositionIterations);
    for (const b2Body* body = _world->GetBodyList(); body; body = body->GetNext())
        if (!body->GetPosition().IsValid() || !std::isfinite(body->GetAngle())) {
            // Pictures keep their last places rather than vanish into NaN.
            ENG_LOGE("physics: the world of %s left the finite numbers and stops",
                     _fileName.c_str());
            _stalled = true;
            return;
        }
}

void b2dBasicRUBENode::draw(eng::Renderer& renderer, const eng::AffineTransform& nodeToWorld) {
    Node::draw(renderer, nodeToWorld);
    if (_debugDraw && _world) eng::drawWorldShapes(*_world, renderer, nodeToWorld);
}

} // namespace capecrew
