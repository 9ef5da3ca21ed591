#pragma once
// The base of every action. An action runs on one target node: the action
// manager calls step(dt) every frame until isDone(). Interval actions map
// their elapsed time to update(t) with t from 0 to 1.

#include "engine/core/Ref.h"

namespace eng {

class Node;

constexpr int kActionTagInvalid = -1;
/// Times closer than this (seconds) count as equal, so that sums of frame
/// steps land on the frame a timeline names.
constexpr double kActionTimeEpsilon = 1e-5;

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
    /// True when the action being stepped was just stopped by one of its own
    /// callbacks; composite actions then leave their remaining parts alone.
    static bool stopRequested();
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
