#pragma once
// Runs actions one after the other. The sequence works in time, not in
// steps: the part of a frame left over when one action ends goes to the
// next, so a timeline of 0.01 s + 1.0 s + call fires the call on the first
// frame at or after 1.01 s. Each action starts (takes its start values) when
// the sequence reaches it; several short actions can pass in one frame, in order.

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace eng {

class Sequence : public ActionInterval {
  public:
    /// Returns an autoreleased sequence of the actions (null entries are skipped).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More> static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create({first, static_cast<FiniteTimeAction*>(more)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    Sequence* clone() const override;
    /// The actions reversed, in reverse order; nullptr when one has no reverse.
    Sequence* reverse() const override;
    std::size_t getActionCount() const { return _actions.size(); }

  private:
    /// Brings the sequence to time seconds since its start.
    void applyTime(double seconds);
    void startPart(std::size_t index);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<double> _starts; // start time of each part in seconds
    std::vector<bool> _started;
    std::size_t _current = 0;
};

/// Where time `seconds` falls in a part that starts at `start` and lasts
/// `duration`: 1 exactly at (or within the epsilon of) its end; zero-length
/// parts are 1 once reached. May leave 0..1 (eases that overshoot).
float partProgress(double seconds, double start, double duration);

} // namespace eng
