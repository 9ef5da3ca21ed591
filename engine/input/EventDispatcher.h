#pragma once
// Delivers touches and keys to listeners. Listeners of nodes that are not
// running, or whose node (or an ancestor's listeners) is paused, or that are
// disabled, hear nothing. Adding and removing listeners while dispatching is
// safe: additions take effect with the next event, removals at once.
//
// Order: fixed priorities below 0 (lowest first), then the scene graph (the
// front-most node first: the reverse of drawing order), then fixed priorities
// from 0 up. One-touch listeners hear a touch before all-touches listeners,
// which get only the touches no one-touch listener swallowed.

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/input/EventListener.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class Node;
class Touch;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();

    // Adding keeps a reference to the listener; adding one that is already
    // registered moves it to the new place.

    /// Adds a listener heard in the order of its node in the scene graph.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Adds a listener with a fixed priority (not 0): negative before the scene graph.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// Removes the listener (safe from inside its own callback).
    void removeEventListener(EventListener* listener);
    /// Changes a fixed-priority listener's priority; scene-graph listeners are left alone.
    void setPriority(EventListener* listener, int fixedPriority);
    /// Removes the listeners of node (and, with recursive, of its descendants).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    /// Listeners of node hear nothing until resumed; with recursive, neither do
    /// those of its descendants, including listeners added to them later.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    /// The global on/off switch: while off, no touch or key is delivered.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Number of registered listeners.
    std::size_t listenerCount() const;

    /// Entry points for the host and the test harness (view coordinates).
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& touches);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    /// Calls the custom listeners of name, in priority order.
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    /// Touches currently down (id -> touch).
    const std::map<int, RefPtr<Touch>>& activeTouches() const { return _touches; }

  private:
    struct Impl;
    Impl* _impl;
    bool _enabled = true;
    std::map<int, RefPtr<Touch>> _touches;
};

} // namespace eng
