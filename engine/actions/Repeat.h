#pragma once
// Repeats an action: a number of times (Repeat, itself a finite action that
// can sit in a sequence or under an ease) or for ever (RepeatForever, which
// never ends on its own). Each round restarts the action, so a relative
// action (move by, rotate by) goes on from where the last round left the node.

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace eng {

class Repeat : public ActionInterval {
  public:
    /// Returns an autoreleased repeat of action, times rounds (0 rounds do nothing).
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    unsigned getTimes() const { return _times; }

  private:
    void applyTime(double seconds);
    void nextRound();
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 0;
    unsigned _round = 0; // index of the round in progress
};

class RepeatForever : public Action {
  public:
    /// Returns an autoreleased endless repeat of action, or nullptr for a null action.
    static RepeatForever* create(ActionInterval* action);
    /// Waits delay seconds, then repeats action for ever ("wait, then for ever ...").
    static RepeatForever* createAfterDelay(float delay, ActionInterval* action);
    bool init(ActionInterval* action, float delay);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RepeatForever* clone() const override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

  private:
    RefPtr<ActionInterval> _inner;
    float _delay = 0;
    double _delayLeft = 0;
    bool _innerStarted = false;
};

} // namespace eng
