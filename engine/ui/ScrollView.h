#pragma once
// A window onto a larger container that the finger drags. The view has a
// fixed size (its visible rectangle, from its origin); the container is a
// child whose position is the content offset. A flick decelerates; a drag
// past an end is resisted and springs back inside the offsets when let go.
//
// Touch handling is four public virtual handlers that a subclass may call
// or override, fed by a one-touch listener that the subclass may replace
// with its own (for example one with a fixed priority).

#include "engine/core/Node.h"
#include "engine/ui/ScrollViewDelegate.h"

#include <vector>

namespace eng {

class Event;
class EventListenerTouchOneByOne;
class Touch;

enum class ScrollDirection { Horizontal = 0, Vertical = 1, Both = 2 };

class ScrollView : public Node {
  public:
    /// Returns an autoreleased view of viewSize points; with no container one is made.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    ScrollView();
    ~ScrollView() override;
    bool init() override;
    bool init(Size viewSize, Node* container);

    // --- Geometry ---------------------------------------------------------------
    /// The visible rectangle's size, from the view's origin, in points.
    void setViewSize(Size size);
    Size getViewSize() const { return _viewSize; }
    /// The scrolled node (owned as a child).
    Node* getContainer() const { return _container.get(); }
    /// Replaces the container (the old one is removed with cleanup).
    void setContainer(Node* container);
    /// Sets the container's content size (what there is to scroll); the view's own follows it.
    void setContentSize(Size size) override;

    void setDirection(ScrollDirection direction) { _direction = direction; }
    ScrollDirection getDirection() const { return _direction; }

    // --- Offsets ------------------------------------------------------------------
    /// The container's position in the view, in points.
    Vec2 getContentOffset() const;
    /// Moves the container; animated: over a short ease-out slide.
    void setContentOffset(Vec2 offset, bool animated = false);
    /// Slides the container to offset over seconds (ease-out); 0 moves at once.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    /// The smallest offset that keeps the far end of the content inside the
    /// view (at most 0 on each axis, so min <= max even for small content).
    Vec2 minContainerOffset() const;
    /// The largest offset: the container's origin at the view's origin, (0, 0).
    Vec2 maxContainerOffset() const;

    // --- Zoom ---------------------------------------------------------------------
    /// Scales the container (1 = natural size) and tells the delegate.
    void setZoomScale(float scale);
    float getZoomScale() const;

    // --- Behaviour ------------------------------------------------------------------
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    /// Clips the container to the view rectangle when drawing (on by default).
    void setClippingToBounds(bool clipping) { _clipping = clipping; }
    bool isClippingToBounds() const { return _clipping; }
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    /// A finger is on the view and drives the content.
    bool isDragging() const { return _dragging; }
    /// The content moved under the current finger.
    bool isTouchMoving() const { return _touchMoved; }
    /// Deceleration or an animated offset change is running.
    bool isScrolling() const { return _motion != Motion::None; }
    /// While off, the view claims no touches.
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }

    // --- Touches ------------------------------------------------------------------
    /// True (claimed) when the touch starts inside the visible rectangle.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    /// Scrolls by the finger's move (along the allowed direction).
    virtual void onTouchMoved(Touch* touch, Event* event);
    /// Lets go: a flick decelerates, content past an end springs back.
    virtual void onTouchEnded(Touch* touch, Event* event);
    /// As a release without a flick: the content returns inside the offsets.
    virtual void onTouchCancelled(Touch* touch, Event* event);

    /// Returns an autoreleased one-touch listener calling this view's four handlers.
    EventListenerTouchOneByOne* createTouchListener(bool swallow);
    /// Replaces the view's listener: fixedPriority 0 registers it with the view's
    /// scene-graph priority, any other value with that fixed priority.
    void replaceTouchListener(EventListenerTouchOneByOne* listener, int fixedPriority = 0);
    EventListenerTouchOneByOne* getTouchListener() const { return _listener.get(); }

    /// True when the world point lies inside the visible rectangle.
    bool containsWorldPoint(Vec2 worldPoint) const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               bool parentVisibleOnly = true) override;
    void cleanup() override;

  private:
    enum class Motion { None, Decelerating, Sliding };
    struct Sample {
        double time;
        Vec2 offset;
    };

    Vec2 clampToOffsets(Vec2 offset) const;
    bool isOutside(Vec2 offset) const;
    Vec2 restrictToDirection(Vec2 delta) const;
    /// Where the content shows for a finger-driven offset (resisted past the ends), and back.
    Vec2 resisted(Vec2 fingerOffset) const;
    Vec2 unresisted(Vec2 offset) const;
    void moveContainer(Vec2 offset);
    void letGo(bool withFlick);
    void startSlide(Vec2 target, float seconds);
    void startMotion(Motion motion);
    void stopMotion();
    void tick(float dt);
    void decelerate(float dt);
    void slide(float dt);
    void removeListener();
    double now() const;

    Size _viewSize;
    RefPtr<Node> _container;
    ScrollDirection _direction = ScrollDirection::Both;
    ScrollViewDelegate* _delegate = nullptr; // not owned
    RefPtr<EventListenerTouchOneByOne> _listener;
    bool _bounceable = true;
    bool _clipping = true;
    bool _touchEnabled = true;
    bool _dragging = false;
    bool _touchMoved = false;
    int _touchId = -1;
    Vec2 _lastTouchPoint; // in the view's space
    Vec2 _fingerOffset;   // the offset the finger alone would give
    std::vector<Sample> _samples;

    Motion _motion = Motion::None;
    Vec2 _velocity; // points per second
    Vec2 _slideFrom, _slideTo;
    float _slideTime = 0, _slideDuration = 0;
};

} // namespace eng
