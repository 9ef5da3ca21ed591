#pragma once
// Eases: wrappers that run any interval action (a move, a sequence, a
// repeat...) along an easing curve. The wrapper has the inner action's
// duration; the inner action sees eased progress, exactly 0 and 1 at the ends.
//
//   EaseInOut::create(MoveTo::create(1.0f, centre), 2.0f)
//   EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.5f)
//   EaseSineInOut::create(MoveBy::create(0.5f, {0, lift}))

#include "engine/actions/ActionInterval.h"
#include "engine/actions/EaseFunctions.h"
#include "engine/core/RefPtr.h"

namespace eng {

class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner.get(); }
    /// The curve at t (0 and 1 map to exactly 0 and 1).
    float ease(float t) const;

  protected:
    bool initWithAction(ActionInterval* action, float parameter);
    virtual float curve(float t) const = 0;
    RefPtr<ActionInterval> _inner;
    float _parameter = 0;
};

/// An ease along Curve with parameter (rate, period or overshoot), Default when not given.
template <float (*Curve)(float, float), float Default> class EaseWith : public ActionEase {
  public:
    /// Returns an autoreleased ease of action, or nullptr for a null action.
    static EaseWith* create(ActionInterval* action, float parameter = Default) {
        if (!action) return nullptr;
        return createAutoreleased<EaseWith>(action, parameter);
    }
    bool init(ActionInterval* action, float parameter) { return initWithAction(action, parameter); }
    EaseWith* clone() const override {
        return create(static_cast<ActionInterval*>(_inner->clone()), _parameter);
    }
    float getParameter() const { return _parameter; }

  protected:
    float curve(float t) const override { return Curve(t, _parameter); }
};

// Rates: the curve is t^rate (in), t^(1/rate) (out); rate 1 is linear.
using EaseIn = EaseWith<&easing::rateIn, 2.0f>;
using EaseOut = EaseWith<&easing::rateOut, 2.0f>;
using EaseInOut = EaseWith<&easing::rateInOut, 2.0f>;
using EaseSineIn = EaseWith<&easing::sineIn, 0.0f>;
using EaseSineOut = EaseWith<&easing::sineOut, 0.0f>;
using EaseSineInOut = EaseWith<&easing::sineInOut, 0.0f>;
// Periods in units of the action's progress (0.3 when not given).
using EaseElasticIn = EaseWith<&easing::elasticIn, easing::kDefaultElasticPeriod>;
using EaseElasticOut = EaseWith<&easing::elasticOut, easing::kDefaultElasticPeriod>;
using EaseElasticInOut = EaseWith<&easing::elasticInOut, easing::kDefaultElasticPeriod>;
using EaseBackIn = EaseWith<&easing::backIn, easing::kDefaultBackOvershoot>;
using EaseBackOut = EaseWith<&easing::backOut, easing::kDefaultBackOvershoot>;
using EaseBackInOut = EaseWith<&easing::backInOut, easing::kDefaultBackOvershoot>;
using EaseBounceIn = EaseWith<&easing::bounceIn, 0.0f>;
using EaseBounceOut = EaseWith<&easing::bounceOut, 0.0f>;
using EaseBounceInOut = EaseWith<&easing::bounceInOut, 0.0f>;

} // namespace eng
