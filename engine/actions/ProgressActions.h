#pragma once
// Actions that drive a progress timer's percentage (0..100). On any other
// node they do nothing.

#include "engine/actions/ActionInterval.h"

namespace eng {

class ProgressTimer;

/// Moves the percentage from its start value to percent.
class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(float seconds, float percent);
    bool init(float seconds, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

  private:
    float _from = 0, _to = 0;
    ProgressTimer* _timer = nullptr; // the target when it is a progress timer
};

/// Moves the percentage from from to to, whatever the timer showed before.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float seconds, float fromPercent, float toPercent);
    bool init(float seconds, float fromPercent, float toPercent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

  private:
    float _from = 0, _to = 0;
    ProgressTimer* _timer = nullptr;
};

} // namespace eng
