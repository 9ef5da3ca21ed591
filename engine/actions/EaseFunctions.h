#pragma once
// Easing curves: each maps progress t (0..1) to eased progress, with
// f(0) = 0 and f(1) = 1. Back and elastic curves leave 0..1 on the way.
// The second argument is the curve's parameter (rate, period, overshoot);
// curves without one ignore it.

namespace eng::easing {

/// t^rate: starts slowly.
float rateIn(float t, float rate);
/// t^(1/rate): ends slowly.
float rateOut(float t, float rate);
/// rateIn over the first half, mirrored over the second.
float rateInOut(float t, float rate);

float sineIn(float t, float unused);
float sineOut(float t, float unused);
float sineInOut(float t, float unused);

/// Springs: oscillations that decay by a factor 2^10 over the curve; period in units of t.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

/// Pulls back by overshoot before going (1.70158 gives a 10 % pull).
float backIn(float t, float overshoot);
float backOut(float t, float overshoot);
float backInOut(float t, float overshoot);

/// A ball dropped on the floor: four bounces of decreasing height.
float bounceOut(float t, float unused);
float bounceIn(float t, float unused);
float bounceInOut(float t, float unused);

constexpr float kDefaultElasticPeriod = 0.3f;
constexpr float kDefaultBackOvershoot = 1.70158f;

} // namespace eng::easing
