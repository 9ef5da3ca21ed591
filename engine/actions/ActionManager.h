#pragma once
// Runs the actions of every node, frame by frame (the director steps it
// before the scheduler, so an action started from input or from another
// action's call moves in the same frame, one started from a timer in the
// next). Adding and removing actions from inside an action's step (a call
// action, say) is safe: actions added to a target during the update are
// stepped in the same frame unless the target was already stepped; removed
// ones never step again.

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
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts action on target (retaining both while it runs). paused only
    /// matters when the target has no running action yet.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops one action (its stop() is called; the node stays where it is).
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    /// Stops the first action of target with this tag.
    void removeActionByTag(int tag, Node* target);
    /// Stops every action of target with this tag.
    void removeAllActionsByTag(int tag, Node* target);
    /// The first running action of target with this tag, or nullptr.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    /// Steps every running action of every unpaused target by dt.
    void update(float dt);
    /// Drops everything (director reset).
    void removeAllActions();

    /// True while the action being stepped has been removed by its own
    /// callbacks: composite actions check it between their parts so that
    /// nothing after a stop (or a removal with clean-up) runs.
    bool isCurrentActionRemoved() const { return _currentActionRemoved; }
    /// Total number of running actions (benchmarks, leak checks).
    std::size_t getNumberOfRunningActions() const;

  private:
    struct Entry {
        RefPtr<Node> target;
        // Removed slots are nulled during the update and compacted after it.
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool dead = false; // no actions left; dropped at the next compaction
        bool hasHoles = false;
    };
    Entry* find(const Node* target) const;
    /// Removes slot index of entry (stopping the action unless it is being stepped).
    void removeAt(Entry& entry, std::size_t index);
    void stepEntry(Entry& entry, float dt);
    void compactEntry(Entry& entry);
    /// Forgets an entry with no actions (the target is released).
    void retireIfEmpty(Entry& entry);
    void compactList();

    std::unordered_map<const Node*, Entry*> _byTarget;
    std::vector<std::unique_ptr<Entry>> _entries; // in the order targets first ran an action
    Action* _currentAction = nullptr;
    bool _currentActionRemoved = false;
    bool _updating = false;
    bool _listHasDead = false;
};

} // namespace eng
