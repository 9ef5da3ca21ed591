#pragma once
// The node tree: every visible thing is a Node with a transform, colour,
// children, actions and timers. Coordinates are points, y up; rotation is in
// degrees, clockwise positive.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;
class Scene;

constexpr int kInvalidTag = -1;
/// Repeat count for timers that never stop.
constexpr unsigned kRepeatForever = 0xffffffffu;

class Node : public Ref {
  public:
    /// Returns an autoreleased empty node.
    static Node* create();
    /// Prefer create(); the constructor is public so createAutoreleased can use it.
    Node();
    ~Node() override;

    virtual bool init();

    // --- Geometry -----------------------------------------------------------
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    /// Anchor as a fraction of the content size (0..1 on each axis).
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(Size size);
    Size getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    /// The x scale (asserts nothing; nodes scaled unevenly answer their x scale).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    /// Rotation in degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // --- Visibility and colour ---------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    /// Opacity after the parent's cascade (when the parent cascades).
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }

    virtual void setColor(Color3B color);
    Color3B getColor() const { return _realColor; }
    Color3B getDisplayedColor() const { return _displayedColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // --- Identity -------------------------------------------------------------
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    /// An optional object the node keeps a reference to.
    void setUserObject(Ref* object) { _userObject = object; }
    Ref* getUserObject() const { return _userObject.get(); }

    // --- Children -------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes the child; with cleanup its actions, timers and listeners stop.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Children in drawing order (z-order, then order of arrival).
    const std::vector<RefPtr<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    /// The scene this node is in, or nullptr.
    Scene* getScene() const;

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void reorderChild(Node* child, int localZOrder);
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

    // --- Life cycle -------------------------------------------------------------
    /// Called when the node (or an ancestor) joins the running scene.
    virtual void onEnter();
    /// Called once a transition into the node's scene has finished.
    virtual void onEnterTransitionDidFinish();
    /// Called when a transition away from the node's scene starts.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene.
    virtual void onExit();
    /// Stops every action, timer and event listener of the node and its children.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- Transforms -------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// As convertToNodeSpace, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    /// The content rectangle in the parent's space (axis-aligned).
    Rect getBoundingBox() const;
    /// The bounding box including every visible descendant, in the parent's space.
    Rect getCascadeBoundingBox() const;

    // --- Actions -------------------------------------------------------------
    /// Runs the action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Timers -------------------------------------------------------------
    /// Calls update(dt) every frame, lower priorities first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Calls callback every interval seconds (0 = every frame), repeat more
    /// times after the first (kRepeatForever for ever), the first after delay.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    /// Pauses this node's own actions and timers (not its children's).
    virtual void pause();
    virtual void resume();

    // --- Drawing -------------------------------------------------------------
    /// Draws the node and its children; parentToWorld maps the parent's space to the target.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       bool parentVisibleOnly = true);
    /// Draws this node only, with its node-to-target transform.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    /// Sorts the children by z-order and arrival if an add or reorder left them unsorted.
    void sortChildrenIfNeeded() const;

  protected:
    /// Recomputes displayed colour/opacity of this node and its cascading children.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);
    /// Called when colour or opacity changed (sprites rebuild vertex colours).
    virtual void onColorOrOpacityChanged() {}
    void markTransformDirty() { _transformDirty = true; }
    void addChildImpl(Node* child, int localZOrder, int tag, const std::string& name);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _skewX = 0, _skewY = 0;
    bool _visible = true;
    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacity = false, _cascadeColor = false;
    int _tag = kInvalidTag;
    std::string _name;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;
    Node* _parent = nullptr;
    mutable std::vector<RefPtr<Node>> _children;
    mutable bool _childrenNeedSort = false;
    bool _running = false;
    bool _paused = false;
    mutable bool _transformDirty = true;
    mutable AffineTransform _nodeToParent;
    RefPtr<Ref> _userObject;
};

} // namespace eng
