#pragma once
// Listeners of touches and keys. A listener belongs either to a node (scene-
// graph priority: the front-most node hears first) or to a fixed priority
// (negative before the scene graph, positive after, lower first).

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Event;
class Node;
class Touch;

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };
    Type getType() const { return _type; }
    /// A disabled listener stays registered but hears nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Paused by the dispatcher for its node (pauseEventListenersForTarget).
    bool isPaused() const { return _paused; }
    /// The node of a scene-graph listener; nullptr for fixed priorities or once removed.
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    /// True while the dispatcher holds the listener.
    bool isRegistered() const { return _registered; }

  protected:
    explicit EventListener(Type type) : _type(type) {}
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr; // not owned
    int _fixedPriority = 0;
    unsigned _registration = 0; // which registration a dispatch in progress saw
    unsigned _arrival = 0;      // ties between equal priorities go to the earlier one
};

/// Hears one touch at a time: onTouchBegan answering true claims the touch,
/// and only a claimed touch reaches moved/ended/cancelled. With swallowing on,
/// a claimed touch reaches no listener after this one.
class EventListenerTouchOneByOne : public EventListener {
  public:
    /// Returns an autoreleased listener with no handlers, not swallowing.
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    friend class EventDispatcher;
    bool _swallow = false;
    std::vector<Touch*> _claimed; // not owned: the dispatcher keeps touches alive
};

/// Hears every touch of an event together: those no one-touch listener swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
  public:
    /// Returns an autoreleased listener with no handlers.
    static EventListenerTouchAllAtOnce* create();
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

  private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

/// Hears key presses and releases (the back key is KeyCode::Back).
class EventListenerKeyboard : public EventListener {
  public:
    /// Returns an autoreleased listener with no handlers.
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventCustom;

/// Hears the custom events posted under one name (dispatchCustomEvent).
class EventListenerCustom : public EventListener {
  public:
    /// Returns an autoreleased listener of the events named eventName.
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return _eventName; }
    std::function<void(EventCustom*)> onEvent;

  private:
    EventListenerCustom() : EventListener(Type::Custom) {}
    std::string _eventName;
};

/// What a listener receives with each call; stopPropagation ends the dispatch.
class Event {
  public:
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        Custom
    };
    explicit Event(Kind kind) : _kind(kind) {}
    virtual ~Event() = default;
    Kind getKind() const { return _kind; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    /// The node of the listener being called (scene-graph listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

  private:
    Kind _kind;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

/// A named event with an optional pointer the sender and listeners agree on.
class EventCustom : public Event {
  public:
    EventCustom(std::string name, void* userData)
        : Event(Kind::Custom), _name(std::move(name)), _userData(userData) {}
    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }

  private:
    std::string _name;
    void* _userData;
};

} // namespace eng
