#pragma once
// The node that owns a Box2D world loaded from a RUBE scene file: it steps
// the world every frame (fixed 1/60 s), converts between view points and
// world units, lets a finger drag a dynamic body through a mouse joint and
// zooms with two fingers. The node's position is where the world's origin
// sits on the screen and its scale is screen points per world unit, so
// children placed in world units land where their bodies are.
// b2dRUBENode adds the scene's pictures; the physics games derive from that.

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <memory>
#include <string>
#include <vector>

class b2Body;
class b2Fixture;
class b2MouseJoint;
class b2World;

namespace eng {
class Event;
class RubeScene;
} // namespace eng

namespace capecrew {

/// World query that stops at the first fixture of a dynamic body containing the point.
class TouchDownQueryCallback : public b2QueryCallback {
  public:
    explicit TouchDownQueryCallback(const b2Vec2& point) : m_point(point) {}
    bool ReportFixture(b2Fixture* fixture) override;

    b2Vec2 m_point;                 // world coordinates
    b2Fixture* m_fixture = nullptr; // the fixture found, or nullptr
};

class b2dBasicRUBENode : public eng::Node {
  public:
    /// Returns an autoreleased node without a world.
    static b2dBasicRUBENode* create();
    b2dBasicRUBENode();
    ~b2dBasicRUBENode() override;

    /// Listens to all touches, anchors at (0, 0), scale 1 at (0, 0), schedules the step.
    bool init() override;

    // --- Loading -------------------------------------------------------------------
    /// The scene file loadWorld(offset, scale) opens ("" here).
    virtual std::string getFilename();
    /// Loads fileName with the world's origin at offset (points) and scale
    /// points per world unit; a file that cannot be loaded leaves no world.
    virtual void loadWorld(const std::string& fileName, eng::Vec2 offset, float scale);
    /// Loads getFilename().
    virtual void loadWorld(eng::Vec2 offset, float scale);
    /// Called once after a successful load, with the scene that built the world.
    virtual void afterLoadProcessing(eng::RubeScene& scene);
    /// Destroys the world with every body, fixture and joint, and forgets the grab.
    virtual void clear();

    // --- Coordinates -------------------------------------------------------------------
    /// World point under a view point (origin top-left, y down, points).
    virtual b2Vec2 screenToWorld(eng::Vec2 viewPoint);
    /// View point (origin top-left, y down) of a world point.
    virtual eng::Vec2 worldToScreen(b2Vec2 worldPoint);

    // --- Touches ---------------------------------------------------------------------
    /// Grabs the dynamic body under the first touch (when nothing is held).
    virtual void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    /// Drags the held body with its finger; two fingers pinch-zoom.
    virtual void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    /// Lets go when the holding finger lifts.
    virtual void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event);
    /// Whether two fingers may move and zoom the node (true here).
    virtual bool allowPinchZoom();

    // --- Settings --------------------------------------------------------------------
    /// Offset (points) and scale (points per world unit) of the last load.
    virtual eng::Vec2 getInitialWorldOffset();
    virtual float getInitialWorldScale();
    /// The grab's strength: the mouse joint pulls with up to this times the body's mass.
    virtual float getMaxTorque();
    virtual void setMaxTorque(float maxTorque);

    /// The fixture of a dynamic body under the touch, or nullptr (also without a world).
    b2Fixture* getTouchedFixture(eng::Touch* touch);

    /// The loaded world (owned by the node), or nullptr.
    b2World* getWorld() const { return _world.get(); }
    /// The joint dragging a body, or nullptr.
    b2MouseJoint* getMouseJoint() const { return _mouseJoint; }
    /// The static body every mouse joint hangs from, or nullptr without a world.
    b2Body* getMouseJointGroundBody() const { return _mouseJointGroundBody; }

    /// Steps the world by 1/60 s (8 velocity, 3 position iterations).
    void update(float dt) override;
    /// True once the world stopped because a body left the finite numbers
    /// (contradictory joints can make Box2D's solver diverge); logged once.
    bool isStalled() const { return _stalled; }
    void draw(eng::Renderer& renderer, const eng::AffineTransform& nodeToWorld) override;
    /// Draws every fixture, behind the pictures (a developer aid, off by default).
    void setDebugDrawEnabled(bool enabled) { _debugDraw = enabled; }

  protected:
    /// Forgets the mouse joint when Box2D destroys it along with its body.
    class JointWatcher : public b2DestructionListener {
      public:
        explicit JointWatcher(b2dBasicRUBENode& node) : _node(node) {}
        void SayGoodbye(b2Joint* joint) override;
        void SayGoodbye(b2Fixture*) override {}

      private:
        b2dBasicRUBENode& _node;
    };

    void releaseMouseJoint();
    void pinchZoom(const eng::Touch& first, const eng::Touch& second);

    std::unique_ptr<b2World> _world;
    b2MouseJoint* _mouseJoint = nullptr;
    b2Body* _mouseJointGroundBody = nullptr;
    eng::RefPtr<eng::Touch> _mouseJointTouch;
    eng::Vec2 _initialWorldOffset{0, 0};
    float _initialWorldScale = 1;
    float _maxTorque = 2500;
    JointWatcher _jointWatcher{*this};
    bool _debugDraw = false;
    bool _stalled = false;
    std::string _fileName; // of the last load, for the log
};

} // namespace capecrew
