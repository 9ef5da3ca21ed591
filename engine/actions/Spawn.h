#pragma once
// Runs actions together; lasts as long as the longest. Shorter actions end
// at their own duration and hold their end value.

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace eng {

class Spawn : public ActionInterval {
  public:
    /// Returns an autoreleased spawn of the actions (null entries are skipped).
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More> static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create({first, static_cast<FiniteTimeAction*>(more)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

  private:
    void applyTime(double seconds);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
};

} // namespace eng
