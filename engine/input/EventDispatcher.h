#pragma once
// Delivers touches and keys to listeners. Listeners of nodes that are not
// running, or whose node (or an ancestor's listeners) is paused, or that are
// disabled, hear nothing. Adding and removing listeners while dispatching is
// safe: additions take effect with the next event, removals at once.

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/input/EventListener.h"

#include <map>
#include <vector>

namespace eng {

class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    /// Adds a listener heard in the order of its node in the scene graph.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Adds a listener with a fixed priority (not 0): negative before the scene graph.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    /// Removes the listeners of node (and, with recursive, of its descendants).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    /// The global on/off switch: while off, no touch or key is delivered.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    std::size_t listenerCount() const;

    /// Entry points for the host and the test harness (view coordinates).
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& touches);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    /// Touches currently down (id -> touch).
    const std::map<int, RefPtr<Touch>>& activeTouches() const { return _touches; }

private:
    struct Impl;
    Impl* _impl;
    bool _enabled = true;
    std::map<int, RefPtr<Touch>> _touches;
};

} // namespace eng
