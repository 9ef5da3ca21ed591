#pragma once
// Runs the actions of every node, frame by frame. Adding and removing
// actions from inside an action's step (a call action, say) is safe.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/RefPtr.h"

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    /// Starts action on target (retaining both while it runs).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    /// Steps every running action of every unpaused target by dt.
    void update(float dt);
    /// Drops everything (director reset).
    void removeAllActions();

private:
    struct Entry {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    Entry* find(const Node* target) const;
    std::unordered_map<const Node*, std::unique_ptr<Entry>> _entries;
    std::vector<const Node*> _order; // targets in the order they first ran an action
    Action* _currentAction = nullptr;
    bool _currentActionRemoved = false;
};

} // namespace eng
