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

// The parameters an ease takes when none is given, as named constants so
// that every compiler accepts them as template arguments.
namespace easeDefault {
inline constexpr float kRate = 2.0f;
inline constexpr float kNone = 0.0f;
inline constexpr float kElasticPeriod = easing::kDefaultElasticPeriod;
inline constexpr float kBackOvershoot = easing::kDefaultBackOvershoot;
} // namespace easeDefault

/// An ease along Curve with parameter (rate, period or overshoot), Default when not given.
template <float (*Curve)(float, float), const float& Default> class EaseWith : public ActionEase {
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
using EaseIn = EaseWith<&easing::rateIn, easeDefault::kRate>;
using EaseOut = EaseWith<&easing::rateOut, easeDefault::kRate>;
using EaseInOut = EaseWith<&easing::rateInOut, easeDefault::kRate>;
using EaseSineIn = EaseWith<&easing::sineIn, easeDefault::kNone>;
using EaseSineOut = EaseWith<&easing::sineOut, easeDefault::kNone>;
using EaseSineInOut = EaseWith<&easing::sineInOut, easeDefault::kNone>;
// Periods in units of the action's progress (0.3 when not given).
using EaseElasticIn = EaseWith<&easing::elasticIn, easeDefault::kElasticPeriod>;
using EaseElasticOut = EaseWith<&easing::elasticOut, easeDefault::kElasticPeriod>;
using EaseElasticInOut = EaseWith<&easing::elasticInOut, easeDefault::kElasticPeriod>;
using EaseBackIn = EaseWith<&easing::backIn, easeDefault::kBackOvershoot>;
using EaseBackOut = EaseWith<&easing::backOut, easeDefault::kBackOvershoot>;
using EaseBackInOut = EaseWith<&easing::backInOut, easeDefault::kBackOvershoot>;
using EaseBounceIn = EaseWith<&easing::bounceIn, easeDefault::kNone>;
using EaseBounceOut = EaseWith<&easing::bounceOut, easeDefault::kNone>;
using EaseBounceInOut = EaseWith<&easing::bounceInOut, easeDefault::kNone>;

} // namespace eng
