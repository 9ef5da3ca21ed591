/*
 * Queues no events: a host call runs the listeners' callbacks before it returns. A dispatch copies
 * the listeners of one type into a sorted snapshot, then rechecks each entry just before its call,
 * so callbacks may add, remove or pause listeners midway. Touch entry points first update the
 * table of touches that are down, then offer each touch to the one-touch listeners and pass what
 * is left to the all-touches listeners. Claims stored in the listeners link a touch's begin to its
 * later moves and end, and must be released before the touch itself goes.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace eng {

namespace {

// One listener as a dispatch saw it when the event started. The registration
// number tells a listener that was removed and added again meanwhile (it then
// waits for the next event) from the one the snapshot holds.
struct Entry {
    // Owning reference: a listener removed by an earlier callback stays alive until the dispatch
    // is over, so canHear can still look at it.
    RefPtr<EventListener> listener;
    unsigned registration;
};

using Points = std::vector<std::pair<int, Vec2>>;

// Numbers every node of the running scene in drawing order: negative
// z-order children first, then the node, then its other children.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, unsigned>& order) {
    // The split relies on the children being sorted by z-order: the first loop stops at the first
    // child that is not negative, and the second takes all the rest.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i].get(), order);
    // The right side is evaluated before the new element is inserted, so the first node gets 0. A
    // node with children at z -1 and 2 yields 0 for the first child, 1 for itself and 2 for the
    // last.
    order[node] = static_cast<unsigned>(order.size());
    for (; i < children.size(); ++i)
        numberInDrawingOrder(children[i].get(), order);
}

bool isSelfOrDescendant(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

} // namespace

// Holds the registrations and does the dispatching. Being nested in EventDispatcher, it shares the
// friendship that opens the listeners' private fields.
struct EventDispatcher::Impl {
    explicit Impl(EventDispatcher& dispatcher) : owner(dispatcher) {}
    EventDispatcher& owner;
    std::vector<RefPtr<EventListener>> listeners; // in order of registration
    // Counts the registered listeners of each node and has no entry for a node without any, so
    // removal by node can skip the scan of the whole list.
    std::unordered_map<const Node*, int> listenersPerNode;
    std::set<const Node*> pausedTrees; // paused with recursive: covers later listeners too
    // Starts at 1, leaving 0 to listeners that were never registered.
    unsigned nextRegistration = 1;

    void add(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    bool isPaused(const EventListener* listener) const;
    void setPaused(const Node* node, bool recursive, bool paused);
    std::vector<Entry> snapshot(EventListener::Type type) const;
    static bool claims(const EventListenerTouchOneByOne* listener, const Touch* touch);
    bool claimedBySwallower(const Touch* touch) const;
    void releaseClaims(const Touch* touch);
    bool canHear(const Entry& entry) const;
    bool dispatchOneTouch(const std::vector<Entry>& entries, Touch* touch, Event& event);
    void dispatchTouches(Event::Kind kind, const std::vector<RefPtr<Touch>>& touches);
    void dispatchKey(Event::Kind kind, KeyCode key);
    void finishTouches(Event::Kind kind, const Points& points);
};

void EventDispatcher::Impl::add(EventListener* listener, Node* node, int fixedPriority) {
    ENG_ASSERT(listener != nullptr, "adding a null event listener");
    // Leaving first keeps the listener from being listed twice and drops its old claims. The new
    // number below also makes a dispatch in progress skip it, since its snapshot holds the old
    // one.
    if (listener->_registered) unregister(listener); // registering again moves it
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    listener->_registered = true;
    // A pause set on the listener earlier does not carry over, but isPaused still finds a
    // recursively paused tree above the new node.
    listener->_paused = false;
    listener->_registration = nextRegistration++;
    listener->_arrival = listener->_registration;
    if (node) ++listenersPerNode[node];
    listeners.emplace_back(listener);
}

void EventDispatcher::Impl::unregister(EventListener* listener) {
    auto it =
        std::find_if(listeners.begin(), listeners.end(),
                     [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners.end()) return;
    RefPtr<EventListener> keep = *it; // erasing may drop the last reference
    listeners.erase(it);
    if (Node* node = listener->_node) {
        auto count = listenersPerNode.find(node);
        if (count != listenersPerNode.end() && --count->second <= 0) listenersPerNode.erase(count);
    }
    listener->_registered = false;
    listener->_node = nullptr;
    // Without this, a listener added again would still receive moves of a touch it claimed in its
    // earlier registration. Removing a swallowing claimer also lets later events of that touch
    // through to the all-touches listeners.
    if (listener->_type == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimed.clear();
}

bool EventDispatcher::Impl::isPaused(const EventListener* listener) const {
    if (listener->_paused) return true;
    if (pausedTrees.empty()) return false;
    // Walks up from the node because a listener added after a recursive pause has no flag of its
    // own. Fixed-priority listeners have no node, so the loop does not run for them.
    for (const Node* n = listener->_node; n; n = n->getParent())
        if (pausedTrees.count(n)) return true;
    return false;
}

// The listeners of one type in the order they hear an event.
std::vector<Entry> EventDispatcher::Impl::snapshot(EventListener::Type type) const {
    std::vector<Entry> entries;
    bool anySceneGraph = false;
    for (const auto& listener : listeners) {
        if (listener->_type != type) continue;
        entries.push_back({listener, listener->_registration});
        anySceneGraph = anySceneGraph || listener->_node != nullptr;
    }
    std::unordered_map<const Node*, unsigned> drawOrder;
    // The walk covers the whole scene tree, so it is skipped when no listener of this type belongs
    // to a node.
    if (anySceneGraph)
        if (const Scene* scene = Director::getInstance()->getRunningScene())
            numberInDrawingOrder(scene, drawOrder);
    // Sort key: band (fixed below 0, scene graph, fixed from 0), then the
    // position inside the band, then arrival.
    auto key = [&drawOrder](const EventListener* l) {
        struct Key {
            int band;
            long long position;
            unsigned arrival;
        };
        // Priority -5 gives band 0, position -5; priority 3 gives band 2, position 3.
        if (!l->_node) return Key{l->_fixedPriority < 0 ? 0 : 2, l->_fixedPriority, l->_arrival};
        auto found = drawOrder.find(l->_node);
        // Front-most first; running nodes outside the scene's tree come last.
        long long position =
            found == drawOrder.end() ? 0 : -1 - static_cast<long long>(found->second);
        // Negating the drawing number reverses the order: the node drawn first has number 0 and
        // position -1, the one with number 4 has position -5 and is heard before it. Nodes outside
        // the tree get 0, behind them all.
        return Key{1, position, l->_arrival};
    };
    // Arrival numbers differ between listeners, so no two keys are equal and the unstable sort
    // still gives a fixed order.
    std::sort(entries.begin(), entries.end(), [&key](const Entry& a, const Entry& b) {
        auto ka = key(a.listener.get()), kb = key(b.listener.get());
        if (ka.band != kb.band) return ka.band < kb.band;
        if (ka.position != kb.position) return ka.position < kb.position;
        return ka.arrival < kb.arrival;
    });
    return entries;
}

bool EventDispatcher::Impl::claims(const EventListenerTouchOneByOne* listener, const Touch* touch) {
    return std::find(listener->_claimed.begin(), listener->_claimed.end(), touch) !=
           listener->_claimed.end();
}

// Looks at every registered one-touch listener, not at a snapshot, and ignores whether it is
// enabled or paused: the claim counts even while its owner is silent.
bool EventDispatcher::Impl::claimedBySwallower(const Touch* touch) const {
    for (const auto& listener : listeners) {
        if (listener->_type != EventListener::Type::TouchOneByOne) continue;
        auto* oneByOne = static_cast<const EventListenerTouchOneByOne*>(listener.get());
        if (oneByOne->_swallow && claims(oneByOne, touch)) return true;
    }
    return false;
}

// Claims are plain pointers, so they must go before the last reference to the touch does; a later
// touch at the same address would otherwise look claimed.
void EventDispatcher::Impl::releaseClaims(const Touch* touch) {
    for (const auto& listener : listeners) {
        if (listener->_type != EventListener::Type::TouchOneByOne) continue;
        auto& claimed = static_cast<EventListenerTouchOneByOne*>(listener.get())->_claimed;
        claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
    }
}

// --- Registration --------------------------------------------------------------

EventDispatcher::EventDispatcher() : _impl(new Impl(*this)) {}

EventDispatcher::~EventDispatcher() {
    // Listeners may be referenced elsewhere and outlive the dispatcher; this resets their
    // registered flag and node.
    removeAllEventListeners();
    delete _impl;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENG_ASSERT(node != nullptr, "a scene-graph listener needs a node");
    _impl->add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    ENG_ASSERT(priority != 0, "fixed priority 0 is the scene graph's; use a node instead");
    _impl->add(listener, nullptr, priority);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->_registered) _impl->unregister(listener);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->_registered || listener->_node) return;
    // The arrival number stays, so among equal priorities the listener keeps its rank by
    // registration. A dispatch in progress has already sorted its snapshot and is not affected.
    listener->_fixedPriority = fixedPriority;
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Done before the listener count is checked, because a recursive pause records the node even
    // when it has no listeners.
    _impl->pausedTrees.erase(node);
    if (_impl->listenersPerNode.count(node)) {
        // Collected first because unregister erases from the list this loop walks.
        std::vector<RefPtr<EventListener>> doomed;
        for (const auto& listener : _impl->listeners)
            if (listener->_node == node) doomed.push_back(listener);
        for (const auto& listener : doomed)
            _impl->unregister(listener.get());
    }
    if (!recursive) return;
    for (const auto& child : node->getChildren())
        removeEventListenersForTarget(child.get(), true);
}

void EventDispatcher::removeAllEventListeners() {
    // A copy, since unregister shrinks the original list during the loop.
    std::vector<RefPtr<EventListener>> all = _impl->listeners;
    for (const auto& listener : all)
        _impl->unregister(listener.get());
    _impl->pausedTrees.clear();
}

// Changes only the flags of listeners registered now. A pause without recursive leaves no other
// trace, so a listener added to the same node afterwards is heard.
void EventDispatcher::Impl::setPaused(const Node* node, bool recursive, bool paused) {
    for (const auto& listener : listeners) {
        const Node* target = listener->_node;
        if (target && (target == node || (recursive && isSelfOrDescendant(target, node))))
            listener->_paused = paused;
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    _impl->setPaused(node, recursive, true);
    if (recursive) _impl->pausedTrees.insert(node);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    _impl->setPaused(node, recursive, false);
    auto& trees = _impl->pausedTrees;
    for (auto it = trees.begin(); it != trees.end();) {
        // Lifts the pauses recorded for the node and, with recursive, for trees below it. A tree
        // paused at an ancestor stays recorded, so resuming only a child leaves the child's
        // listeners silent.
        bool covered = *it == node || (recursive && isSelfOrDescendant(*it, node));
        it = covered ? trees.erase(it) : std::next(it);
    }
}

std::size_t EventDispatcher::listenerCount() const {
    return _impl->listeners.size();
}

// --- Dispatch -------------------------------------------------------------------

namespace {

using TouchHandler = std::function<void(Touch*, Event*)>;
using TouchesHandler = std::function<void(const std::vector<Touch*>&, Event*)>;

// TouchBegan does not come here: its handler returns a bool and dispatchOneTouch calls it
// directly. The default therefore serves cancellation.
const TouchHandler& handlerFor(const EventListenerTouchOneByOne& l, Event::Kind kind) {
    switch (kind) {
    case Event::Kind::TouchMoved:
        return l.onTouchMoved;
    case Event::Kind::TouchEnded:
        return l.onTouchEnded;
    default:
        return l.onTouchCancelled;
    }
}

const TouchesHandler& handlerFor(const EventListenerTouchAllAtOnce& l, Event::Kind kind) {
    switch (kind) {
    case Event::Kind::TouchBegan:
        return l.onTouchesBegan;
    case Event::Kind::TouchMoved:
        return l.onTouchesMoved;
    case Event::Kind::TouchEnded:
        return l.onTouchesEnded;
    default:
        return l.onTouchesCancelled;
    }
}

} // namespace

// A listener may hear the event when it is still the registration the
// snapshot saw, enabled, not paused, and its node (if any) is on the stage.
// Checked just before each call: an earlier callback may have changed any of it.
bool EventDispatcher::Impl::canHear(const Entry& entry) const {
    const EventListener* l = entry.listener.get();
    // If the snapshot saw registration 3 and a callback added the listener again as 7, the numbers
    // differ and it waits for the next event.
    if (!owner._enabled || !l->_registered || l->_registration != entry.registration) return false;
    if (!l->_enabled || isPaused(l)) return false;
    return !l->_node || l->_node->isRunning();
}

// One touch through the one-touch listeners; true when it was swallowed.
bool EventDispatcher::Impl::dispatchOneTouch(const std::vector<Entry>& entries, Touch* touch,
                                             Event& event) {
    Event::Kind kind = event.getKind();
    // A touch claimed by a swallowing listener stays hidden from the others
    // for its whole life, even while that listener cannot hear.
    bool swallowed = kind != Event::Kind::TouchBegan && claimedBySwallower(touch);
    for (const Entry& entry : entries) {
        if (!canHear(entry)) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(entry.listener.get());
        event.setCurrentTarget(l->_node);
        if (kind == Event::Kind::TouchBegan) {
            // Without a begin handler nothing can be claimed, so the listener's other touch
            // handlers stay unused.
            if (!l->onTouchBegan) continue;
            auto began = l->onTouchBegan; // the callback may replace its own handler
            if (!began(touch, &event)) {
                if (event.isStopped()) return swallowed;
                continue;
            }
            // The callback may have removed its own listener or added it again; a claim is stored
            // only for the registration that answered.
            if (l->_registered && l->_registration == entry.registration)
                l->_claimed.push_back(touch);
            // Swallowing ends the walk even if the callback has just removed the listener.
            if (l->_swallow) return true;
        } else {
            if (!claims(l, touch)) continue;
            // The handler is copied so that it survives being replaced from inside its own call. A
            // missing handler does not cancel the swallowing below.
            if (auto handler = handlerFor(*l, kind)) handler(touch, &event);
            if (l->_swallow) return true;
        }
        if (event.isStopped()) return swallowed;
    }
    // Still true when a swallowing claimer was disabled or paused: other claimers were heard
    // above, but the touch is withheld from the all-touches listeners.
    return swallowed;
}

void EventDispatcher::Impl::dispatchTouches(Event::Kind kind,
                                            const std::vector<RefPtr<Touch>>& touches) {
    if (!owner._enabled || touches.empty()) return;
    // Both snapshots are taken before any callback runs, so a listener added by a one-touch
    // callback does not join the all-touches round of the same event.
    std::vector<Entry> oneByOne = snapshot(EventListener::Type::TouchOneByOne);
    std::vector<Entry> allAtOnce = snapshot(EventListener::Type::TouchAllAtOnce);
    // One event serves the whole batch. If a callback stops it on the second of three touches, the
    // third reaches nobody and the all-touches listeners hear nothing, not even of the first.
    Event event(kind);
    std::vector<Touch*> left;
    for (const auto& touch : touches) {
        bool swallowed = dispatchOneTouch(oneByOne, touch.get(), event);
        if (event.isStopped()) return;
        if (!swallowed) left.push_back(touch.get());
    }
    if (left.empty()) return;
    for (const Entry& entry : allAtOnce) {
        if (!canHear(entry)) continue;
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(entry.listener.get());
        event.setCurrentTarget(l->_node);
        if (auto handler = handlerFor(*l, kind)) handler(left, &event);
        if (event.isStopped()) return;
    }
}

void EventDispatcher::Impl::dispatchKey(Event::Kind kind, KeyCode key) {
    if (!owner._enabled) return;
    Event event(kind);
    for (const Entry& entry : snapshot(EventListener::Type::Keyboard)) {
        if (!canHear(entry)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(entry.listener.get());
        event.setCurrentTarget(l->_node);
        // There is no claiming or swallowing for keys: each listener that can hear is called until
        // one stops the event.
        auto handler = kind == Event::Kind::KeyPressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) return;
    }
}

// Ends (or cancels) touches: the claimers hear it, then the touches are gone.
void EventDispatcher::Impl::finishTouches(Event::Kind kind, const Points& points) {
    // These references keep the touches alive through the callbacks, even if a nested call takes
    // them out of the table.
    std::vector<RefPtr<Touch>> finished;
    for (const auto& [id, point] : points) {
        auto found = owner._touches.find(id);
        if (found == owner._touches.end()) continue; // never began: nothing to end
        // Moved before the dispatch so that the handlers see the final position.
        found->second->moveTo(point);
        finished.push_back(found->second);
    }
    dispatchTouches(kind, finished);
    for (const auto& touch : finished) {
        // Runs even when the dispatcher is disabled or the event was stopped, so neither claims
        // nor table entries outlast the finger.
        releaseClaims(touch.get());
        auto found = owner._touches.find(touch->getId());
        // A callback may already have started a new touch under the same id.
        if (found != owner._touches.end() && found->second.get() == touch.get())
            owner._touches.erase(found);
    }
}

void EventDispatcher::touchesBegan(const Points& points) {
    std::vector<RefPtr<Touch>> began;
    for (const auto& [id, point] : points) {
        // A second begin for a finger that is still down: the old touch is
        // cancelled so that no listener keeps following it.
        auto old = _touches.find(id);
        // With id 4 down at (10, 20) and a new begin at (50, 60), listeners hear a cancel at (10,
        // 20), then a begin at (50, 60).
        if (old != _touches.end())
            _impl->finishTouches(Event::Kind::TouchCancelled,
                                 {{id, old->second->getLocationInView()}});
        RefPtr<Touch> touch = Touch::create(id, point);
        // Stored before the dispatch, and also while disabled, so that later moves and ends find
        // the touch and callbacks see it among the active ones.
        _touches[id] = touch;
        began.push_back(touch);
    }
    _impl->dispatchTouches(Event::Kind::TouchBegan, began);
}

void EventDispatcher::touchesMoved(const Points& points) {
    std::vector<RefPtr<Touch>> moved;
    for (const auto& [id, point] : points) {
        auto found = _touches.find(id);
        // An id that is not down is ignored; a move does not start a touch.
        if (found == _touches.end()) continue;
        found->second->moveTo(point);
        moved.push_back(found->second);
    }
    _impl->dispatchTouches(Event::Kind::TouchMoved, moved);
}

void EventDispatcher::touchesEnded(const Points& points) {
    _impl->finishTouches(Event::Kind::TouchEnded, points);
}

void EventDispatcher::touchesCancelled(const Points& points) {
    _impl->finishTouches(Event::Kind::TouchCancelled, points);
}

void EventDispatcher::keyPressed(KeyCode key) {
    _impl->dispatchKey(Event::Kind::KeyPressed, key);
}

void EventDispatcher::keyReleased(KeyCode key) {
    _impl->dispatchKey(Event::Kind::KeyReleased, key);
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // The global switch silences custom events too.
    if (!_enabled) return;
    // The event lives on the stack, so handlers must not keep its pointer after they return.
    EventCustom event(name, userData);
    for (const Entry& entry : _impl->snapshot(EventListener::Type::Custom)) {
        auto* l = static_cast<EventListenerCustom*>(entry.listener.get());
        // The snapshot holds custom listeners of all names in priority order; the name is filtered
        // here.
        if (l->getEventName() != name || !_impl->canHear(entry)) continue;
        event.setCurrentTarget(l->_node);
        if (auto handler = l->onEvent) handler(&event);
        if (event.isStopped()) return;
    }
}

} // namespace eng
