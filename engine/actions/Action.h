#pragma once
// The base of every action. An action runs on one target node: the action
// manager calls step(dt) every frame until isDone(). Interval actions map
// their elapsed time to update(t) with t from 0 to 1.

#include "engine/core/Ref.h"

namespace eng {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    /// Binds the action to target and resets its progress.
    virtual void startWithTarget(Node* target);
    /// Called when the action is removed from its target (done or stopped).
    virtual void stop();
    virtual bool isDone() const { return true; }
    /// Advances the action by dt seconds.
    virtual void step(float dt);
    /// Sets the action's progress, t from 0 to 1.
    virtual void update(float t);
    /// A fresh copy that has not started (autoreleased).
    virtual Action* clone() const = 0;

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;
    Node* _target = nullptr;         // not owned: the manager keeps the target alive
    Node* _originalTarget = nullptr; // not owned
    int _tag = kActionTagInvalid;
};

/// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }
    /// The action played backwards (autoreleased), or nullptr when it has none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float _duration = 0;
};

} // namespace eng
