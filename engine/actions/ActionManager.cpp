#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/core/Assert.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENG_ASSERT(action != nullptr, "addAction of a null action");
    ENG_ASSERT(target != nullptr, "addAction on a null target");
    Entry* entry = find(target);
    if (!entry) {
        auto fresh = std::make_unique<Entry>();
        fresh->target = target;
        fresh->paused = paused;
        entry = fresh.get();
        _entries.push_back(std::move(fresh));
        _byTarget[target] = entry;
    }
    for (const auto& running : entry->actions)
        ENG_ASSERT(running.get() != action, "the action already runs on this node");
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, std::size_t index) {
    RefPtr<Action> action = std::move(entry.actions[index]);
    if (_updating) {
        entry.actions[index] = nullptr; // the update loop walks this vector by index
        entry.hasHoles = true;
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (action.get() == _currentAction) {
        // Still inside its own step: the update loop stops it once the step returns.
        _currentActionRemoved = true;
    } else {
        action->stop();
    }
    retireIfEmpty(entry);
}

void ActionManager::retireIfEmpty(Entry& entry) {
    if (entry.dead) return;
    bool empty = std::none_of(entry.actions.begin(), entry.actions.end(),
                              [](const RefPtr<Action>& a) { return a != nullptr; });
    if (!empty) return;
    entry.dead = true;
    _byTarget.erase(entry.target.get());
    _listHasDead = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].get() == action) {
            removeAt(*entry, i);
            break;
        }
    }
    compactList();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    RefPtr<Node> keep = entry->target; // stop() callbacks must not free the node under us
    // Stop from the last to the first so that erasing keeps the indices valid.
    for (std::size_t i = entry->actions.size(); i-- > 0;) {
        if (entry->dead) break;
        if (i < entry->actions.size() && entry->actions[i]) removeAt(*entry, i);
    }
    compactList();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
            break;
        }
    }
    compactList();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    RefPtr<Node> keep = entry->target;
    for (std::size_t i = entry->actions.size(); i-- > 0;) {
        if (entry->dead) break;
        if (i < entry->actions.size() && entry->actions[i] && entry->actions[i]->getTag() == tag)
            removeAt(*entry, i);
    }
    compactList();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const auto& action : entry->actions)
        if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(),
                      [](const RefPtr<Action>& a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t total = 0;
    for (const auto& [target, entry] : _byTarget)
        total += getNumberOfRunningActionsInTarget(target);
    return total;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::stepEntry(Entry& entry, float dt) {
    RefPtr<Node> keepTarget = entry.target; // a callback may remove the node from its parent
    // Walk by index and re-read the size: callbacks may append actions (they
    // run this frame) or null out slots (they never run again).
    for (std::size_t i = 0; i < entry.actions.size() && !entry.dead; ++i) {
        RefPtr<Action> action = entry.actions[i];
        if (!action || entry.paused) continue;
        _currentAction = action.get();
        _currentActionRemoved = false;
        action->step(dt);
        bool removed = _currentActionRemoved;
        _currentAction = nullptr;
        _currentActionRemoved = false;
        if (removed) {
            action->stop();
            continue;
        }
        if (action->isDone()) {
            // The slot may have moved only if it was nulled; it is still at i here.
            entry.actions[i] = nullptr;
            entry.hasHoles = true;
            action->stop();
            retireIfEmpty(entry);
        }
    }
    compactEntry(entry);
}

void ActionManager::compactEntry(Entry& entry) {
    if (!entry.hasHoles) return;
    std::erase_if(entry.actions, [](const RefPtr<Action>& a) { return a == nullptr; });
    entry.hasHoles = false;
}

void ActionManager::compactList() {
    if (!_listHasDead || _updating) return;
    // Move the dead entries out first: releasing their targets may run node
    // destructors, which may start or stop actions.
    std::vector<std::unique_ptr<Entry>> graveyard;
    for (auto& entry : _entries)
        if (entry->dead) graveyard.push_back(std::move(entry));
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e == nullptr; });
    _listHasDead = false;
    graveyard.clear();
}

void ActionManager::update(float dt) {
    ENG_ASSERT(!_updating, "ActionManager::update called from inside an action");
    _updating = true;
    // By index: targets that start their first action during the update are
    // appended and stepped in the same frame.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry* entry = _entries[i].get();
        if (entry->dead || entry->paused) continue;
        stepEntry(*entry, dt);
    }
    _updating = false;
    compactList();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    targets.reserve(_byTarget.size());
    for (const auto& entry : _entries)
        if (!entry->dead) targets.push_back(entry->target.get());
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
    compactList();
}

} // namespace eng
