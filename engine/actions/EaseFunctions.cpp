/*
 * Stateless curve functions that turn linear progress into eased progress. The In form of the
 * elastic, back and bounce families is tied to its Out form by the mirror 1 - f(1 - t), and their
 * InOut forms squeeze the two into half the time and half the height, meeting at 0.5. No result is
 * clamped, so callers must cope with values outside 0..1.
 */
#include "engine/actions/EaseFunctions.h"

#include "engine/core/Math.h"

#include <cmath>

namespace eng::easing {

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}

float rateOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}

// With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float rateInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t, float) {
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t, float) {
    return std::sin(t * kPi / 2);
}

float sineInOut(float t, float) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

namespace {

// A decaying sine: the spring of the elastic curves, seen from its end (u = t - 1 <= 0).
float spring(float u, float period) {
    float shift = period / 4; // starts the sine at a quarter period so that the spring ends at rest
    return std::exp2(10 * u) * std::sin((u - shift) * 2 * kPi / period);
}

} // namespace

float elasticIn(float t, float period) {
    // The spring is only down to 2^-10 at t = 0, not to zero, so the ends are returned as they
    // are. The period must not be 0.
    if (t <= 0 || t >= 1) return t;
    return -spring(t - 1, period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    return 1 - elasticIn(1 - t, period);
}

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    if (t < 0.5f) return 0.5f * elasticIn(2 * t, period);
    return 0.5f + 0.5f * elasticOut(2 * t - 1, period);
}

float backIn(float t, float overshoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}

float backOut(float t, float overshoot) {
    return 1 - backIn(1 - t, overshoot);
}

float backInOut(float t, float overshoot) {
    // Halving the curve would also halve its pull; the factor 1.525 makes up for that, keeping it
    // near 10 % at the default overshoot.
    if (t < 0.5f) return 0.5f * backIn(2 * t, overshoot * 1.525f);
    return 0.5f + 0.5f * backOut(2 * t - 1, overshoot * 1.525f);
}

float bounceOut(float t, float) {
    // Parabolas of one shape (7.5625 = 1 / (1/2.75)^2) landing at t = 1/2.75, 2/2.75, 2.5/2.75
    // and 1.
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        // Centres t on the arc's top. Halfway through this arc the value is 0.75, and at either
        // landing it is 0.25 higher, which is 1.
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

float bounceIn(float t, float) {
    return 1 - bounceOut(1 - t, 0);
}

float bounceInOut(float t, float) {
    if (t < 0.5f) return 0.5f * bounceIn(2 * t, 0);
    return 0.5f + 0.5f * bounceOut(2 * t - 1, 0);
}

} // namespace eng::easing
