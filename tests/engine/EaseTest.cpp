// Every ease at key points against the curve's defining formula, and the
// wrappers driving real actions.

#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace eng;
using capecrew::test::BootDef;
using capecrew::test::Harness;

namespace {

// Holds the ease curves to formulas computed in double precision, through one table that pairs a
// factory wrapping an action with the formula it must follow. The first test calls the ease
// function directly at five points. The second walks the same table again with a move on a node,
// so that stepping and finishing are covered too. The last wraps a sequence, where a curve that
// swings back could repeat an instant action.
constexpr double kPiD = 3.14159265358979323846;

// The textbook forms, written independently of the engine's code.
double elasticOutRef(double t, double p) {
    // The end points bypass the formula because it misses them: at t = 1 with p = 0.3 it gives
    // 2^-10 * sin(30 degrees) + 1, about 1.0005.
    if (t == 0 || t == 1) return t;
    return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPiD / p) + 1;
}
double elasticInRef(double t, double p) {
    if (t == 0 || t == 1) return t;
    // Time now runs from -1 to 0, so the swing grows towards the end. For t = 0.5 and p = 0.5 the
    // power is 2^-5 and the sine is -1, which gives 0.03125.
    t -= 1;
    return -std::pow(2, 10 * t) * std::sin((t - p / 4) * 2 * kPiD / p);
}
double elasticInOutRef(double t, double p) {
    if (t == 0 || t == 1) return t;
    // Each half of the time gets its own unit range, -1 to 0 and 0 to 1. Both branches approach
    // 0.5 where they meet.
    t = 2 * t - 1;
    if (t < 0) return -0.5 * std::pow(2, 10 * t) * std::sin((t - p / 4) * 2 * kPiD / p);
    return 0.5 * std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPiD / p) + 1;
}
// Four parabolas of one shape, landing at 1/2.75, 2/2.75, 2.5/2.75 and 1.
double bounceOutRef(double t) {
    // Since 2.75 squared is 7.5625, the first parabola reaches exactly 1 at t = 1 / d. At t = 0.5
    // the second branch applies: 0.125 squared plus 0.75 is 0.765625.
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * std::pow(t - 1.5 / d, 2) + 0.75;
    if (t < 2.5 / d) return n * std::pow(t - 2.25 / d, 2) + 0.9375;
    return n * std::pow(t - 2.625 / d, 2) + 0.984375;
}

struct EaseCase {
    std::string name;
    std::function<ActionEase*(ActionInterval*)> make;
    std::function<double(double)> formula;
};

std::vector<EaseCase> easeCases() {
    // Sets how far the back curves overshoot: back in at t = 0.5 gives about -0.088. The lambdas
    // copy it because they outlive this call.
    const double s = 1.70158;
    return {
        {"in rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2); },
         [](double t) { return t * t; }},
        {"in rate 0.2", [](ActionInterval* a) { return EaseIn::create(a, 0.2f); },
         [](double t) { return std::pow(t, 0.2); }},
        {"out rate 3", [](ActionInterval* a) { return EaseOut::create(a, 3); },
         [](double t) { return std::cbrt(t); }},
        {"in-out rate 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); },
         [](double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
        {"in-out rate 1 is linear", [](ActionInterval* a) { return EaseInOut::create(a, 1); },
         [](double t) { return t; }},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); },
         [](double t) { return 1 - std::cos(t * kPiD / 2); }},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); },
         [](double t) { return std::sin(t * kPiD / 2); }},
        {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); },
         [](double t) { return (1 - std::cos(kPiD * t)) / 2; }},
        {"elastic in 0.5", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.5f); },
         [](double t) { return elasticInRef(t, 0.5); }},
        {"elastic out default", [](ActionInterval* a) { return EaseElasticOut::create(a); },
         [](double t) { return elasticOutRef(t, 0.3); }},
        {"elastic out 0.4", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.4f); },
         [](double t) { return elasticOutRef(t, 0.4); }},
        {"elastic in 10", [](ActionInterval* a) { return EaseElasticIn::create(a, 10); },
         [](double t) { return elasticInRef(t, 10); }},
        {"elastic in-out 1", [](ActionInterval* a) { return EaseElasticInOut::create(a, 1); },
         [](double t) { return elasticInOutRef(t, 1); }},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [s](double t) { return t * t * ((s + 1) * t - s); }},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); },
         [s](double t) {
             // Shifting time by one mirrors the back-in curve, so the overshoot comes near the
             // end: about 1.088 at t = 0.5.
             t -= 1;
             return t * t * ((s + 1) * t + s) + 1;
         }},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, bounceOutRef},
        {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); },
         [](double t) { return 1 - bounceOutRef(1 - t); }},
    };
}

TEST(Ease, EveryCurveMatchesItsFormulaAtKeyPoints) {
    Harness harness(BootDef{.graphics = false, .assets = false});
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        RefPtr<ActionEase> ease = c.make(DelayTime::create(1));
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
            EXPECT_NEAR(ease->ease(static_cast<float>(t)), c.formula(t), 2e-5) << "at t = " << t;
        // The tolerance above would hide a small miss, so the end points are also compared
        // exactly.
        EXPECT_EQ(ease->ease(0), 0.0f);
        EXPECT_EQ(ease->ease(1), 1.0f);
    }
}

TEST(Ease, WrappedMovesEndExactlyAndFollowTheCurve) {
    Harness harness(BootDef{.graphics = false, .assets = false});
    Scene* scene = Scene::create();
    harness.run(scene);
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(c.make(MoveTo::create(1.0f, {200, 0})));
        // Fifteen steps at 60 per second are a quarter of the move. For "in rate 2" the node
        // should stand at 200 * 0.0625 = 12.5.
        harness.step(15);
        EXPECT_NEAR(node->getPositionX(), 200 * c.formula(0.25), 2e-3);
        harness.step(45);
        EXPECT_EQ(node->getPosition(), Vec2(200, 0));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// An ease over a whole sequence: the call fires once even though the
// elastic curve swings back and forth across its point (three times at 60 fps).
TEST(Ease, EasedSequenceFiresItsCallOnce) {
    Harness harness(BootDef{.graphics = false, .assets = false});
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    harness.run(scene);
    int calls = 0;
    // The call sits at 0.05 of the whole. The eased progress is 0.125 at t = 0.7, falls to about
    // -0.35 at 0.85 and then climbs to 1.
    node->runAction(EaseElasticIn::create(Sequence::create(MoveBy::create(0.05f, {100, 0}),
                                                           CallFunc::create([&] { ++calls; }),
                                                           MoveBy::create(0.95f, {100, 0})),
                                          0.3f));
    harness.step(60);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
}

} // namespace
