// Timelines in virtual time: actions end on the frame their durations name,
// sequences hand leftover time on, repeats count, for-ever actions keep going.

#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;
using capecrew::test::BootDef;
using capecrew::test::Harness;

namespace {

// A running scene with one node on it, stepped at 60 fps without drawing.
class ActionTimeline : public ::testing::Test {
  protected:
    // No graphics and no assets are needed, because the tests read only node properties and action
    // counts.
    ActionTimeline() : harness(BootDef{.graphics = false, .assets = false}) {
        Scene* scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        harness.run(scene);
    }
    // Frames of 1/60 s until done() holds (at most limit); -1 when it never does.
    int framesUntil(const std::function<bool()>& done, int limit = 2000) {
        // Steps before it asks, so the smallest answer is 1, even for an action without any
        // duration. The default limit of 2000 frames is about 33 s of virtual time.
        for (int frame = 1; frame <= limit; ++frame) {
            harness.step();
            if (done()) return frame;
        }
        return -1;
    }
    Harness harness;
    Node* node = nullptr;
};

TEST_F(ActionTimeline, OneSecondMoveEndsExactlyOnFrameSixty) {
    node->setPosition(10, 20);
    node->runAction(MoveTo::create(1.0f, {110.3f, -40.7f}));
    // At 59/60 of the second the move must still be short of its target and still registered,
    // which rules out ending a frame early through rounding.
    harness.step(59);
    EXPECT_NE(node->getPosition(), Vec2(110.3f, -40.7f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness.step();
    EXPECT_EQ(node->getPosition(), Vec2(110.3f, -40.7f)); // exact, not approximately
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimeline, HalfWayValuesFollowTheClock) {
    node->setPosition(0, 0);
    // Four actions share the node without conflict because each changes a different property.
    // Half-way, x is 60 of 120, the angle 45 of 90, the scale 2 between 1 and 3, and the opacity
    // 255 - 200 / 2 = 155.
    node->runAction(Spawn::create(MoveBy::create(1.0f, {120, 0}), RotateBy::create(1.0f, 90),
                                  ScaleTo::create(1.0f, 3.0f), FadeTo::create(1.0f, 55)));
    harness.step(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    EXPECT_NEAR(node->getScale(), 2, 1e-4);
    EXPECT_EQ(node->getOpacity(), 155);
}

// The curtain of a page switch: 0.01 s into place, 1.0 s covering, the
// switch, 1.0 s uncovering.
TEST_F(ActionTimeline, CurtainTimelineFiresTheSwitchOnFrameSixtyOne) {
    // Stays -1 until the callback runs, so the check after frame 60 can tell "not fired yet" from
    // any real frame number.
    int switchFrame = -1;
    // The callback is due at 0.01 + 1.0 = 1.01 s, which is 60.6 frames and so falls in frame 61.
    // The last move ends at 2.01 s, 120.6 frames, in frame 121.
    node->runAction(Sequence::create(
        MoveTo::create(0.01f, {270, -300}),
        EaseInOut::create(MoveTo::create(1.0f, {270, 480}), 2.0f), CallFunc::create([&] {
            switchFrame = static_cast<int>(Director::getInstance()->getTotalFrames());
        }),
        MoveTo::create(1.0f, {270, 1260})));
    unsigned start = Director::getInstance()->getTotalFrames();
    harness.step();
    // The 0.01 s step ended in the first frame; the rest of it went to the covering move.
    EXPECT_EQ(node->getPositionX(), 270);
    // The first frame lasts 0.0167 s, so 0.0067 s are left for the covering move. Had they been
    // dropped, y would be exactly -300. Without the ease, 0.67 % of the 780 units would already
    // bring it to about -294.8, so the upper bound shows that the ease applies.
    EXPECT_GT(node->getPositionY(), -300.0f);
    EXPECT_LT(node->getPositionY(), -299.0f);
    harness.step(59);
    EXPECT_EQ(switchFrame, -1) << "1.0 s have passed, 1.01 s have not";
    harness.step();
    // The difference is 60 rather than 61 because the callback runs before the frame it fires in
    // has been added to the total.
    EXPECT_EQ(switchFrame - static_cast<int>(start), 60) << "fired in the 61st frame";
    // The covering move ended on its end value in the frame the switch fired.
    EXPECT_GT(node->getPositionY(), 480.0f) << "the leftover 0.0067 s went to the uncovering move";
    // Counting starts after the 61 frames already stepped, so 60 more make frame 121.
    int end = framesUntil([&] { return node->getNumberOfRunningActions() == 0; });
    EXPECT_EQ(end, 60) << "ends at 2.01 s, on frame 121";
    EXPECT_EQ(node->getPosition(), Vec2(270, 1260));
}

TEST_F(ActionTimeline, ZeroDurationActionsCompleteInTheirFirstFrame) {
    std::vector<std::string> order;
    node->setOpacity(255);
    // A zero duration must not end in a division by zero: the end value has to be set outright in
    // the first frame.
    node->runAction(FadeTo::create(0, 0));
    // Five actions without duration have to follow one another within a single step. The order
    // vector shows that both callbacks ran once and in sequence, and the second also checks which
    // node it is handed.
    node->runAction(Sequence::create(
        Place::create({5, 6}), Hide::create(), CallFunc::create([&] { order.push_back("call"); }),
        ScaleTo::create(0, 2.5f), CallFuncN::create([&](Node* n) {
            order.push_back(n == node ? "callN on node" : "wrong node");
        })));
    harness.step();
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getScale(), 2.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"call", "callN on node"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One row of the table below. The duration is what the action itself reports; the frame count is
// how long it really takes on the node, so a wrong sum and a wrong run show up separately.
struct DurationCase {
    const char* name;
    // A factory rather than a finished action, so each action is created just before it is run.
    std::function<FiniteTimeAction*()> make;
    float duration; // seconds
    int frames;     // frames until done at 60 fps
};

TEST_F(ActionTimeline, NestedDurationsAddUpAndEndOnTheirFrame) {
    const std::vector<DurationCase> cases = {
        {"sequence of spawn and repeat",
         [] {
             // A spawn lasts as long as its longest part, here 1.0 s; four rounds of 0.25 s add
             // another 1.0 s.
             return Sequence::create(
                 Spawn::create(MoveBy::create(0.5f, {1, 0}), DelayTime::create(1.0f)),
                 Repeat::create(DelayTime::create(0.25f), 4));
         },
         2.0f, 120},
        {"twelve rocks",
         [] {
             // Twelve rounds of 0.2 s make 2.4 s. These are 24 steps of 0.1f, so rounding errors
             // that pile up must not cost a 145th frame.
             return Repeat::create(
                 Sequence::create(RotateTo::create(0.1f, 10), RotateTo::create(0.1f, 0)), 12);
         },
         2.4f, 144},
        {"spawn of sequences",
         [] {
             // The first sequence takes 0.6 s and the second 1.0 s, the callback at its end adding
             // nothing, so the spawn takes 1.0 s.
             return Spawn::create(
                 Sequence::create(DelayTime::create(0.3f), FadeOut::create(0.3f)),
                 Sequence::create(DelayTime::create(1.0f), CallFunc::create([] {})));
         },
         1.0f, 60},
        {"eased repeat",
         [] {
             // An ease bends the progress inside the action but leaves its length alone: 3 x 0.25
             // s = 0.75 s.
             return EaseSineInOut::create(Repeat::create(MoveBy::create(0.25f, {0, 4}), 3));
         },
         0.75f, 45},
        {"instants only", [] { return Sequence::create(Show::create(), Hide::create()); }, 0.0f, 1},
        {"repeat of nothing",
         [] {
             // Zero rounds give a duration of 0 whatever the inner action lasts, and the action is
             // still removed after one frame.
             return Repeat::create(MoveBy::create(1.0f, {1, 1}), 0);
         },
         0.0f, 1},
    };
    // The cases share one node, and what they leave behind, such as its position or visibility, is
    // not reset. That does not matter here, since only time is measured. Each case must end before
    // the next begins, because the count of running actions covers the whole node.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FiniteTimeAction* action = c.make();
        EXPECT_NEAR(action->getDuration(), c.duration, 1e-5);
        node->runAction(action);
        EXPECT_EQ(framesUntil([&] { return node->getNumberOfRunningActions() == 0; }), c.frames);
    }
}

TEST_F(ActionTimeline, RepeatRunsItsRoundsAndRelativeMovesAddUp) {
    int calls = 0;
    node->setPosition(0, 0);
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; })), 3));
    // One round takes 6 frames. The callback has to run in the same frame as the end of its move,
    // and the next move has to start from where this one ended, so x reads 10 after one round and
    // 30 after three.
    harness.step(6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPositionX(), 10);
    harness.step(12);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getPositionX(), 30);
    harness.step(30);
    EXPECT_EQ(calls, 3) << "no fourth round";
}

TEST_F(ActionTimeline, RepeatForeverKeepsGoing) {
    node->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    harness.advance(10.0);
    // Ten seconds hold 20 rounds of 90°, and the angle is expected to add up to 1800 without being
    // wrapped at 360.
    EXPECT_NEAR(node->getRotation(), 1800, 0.01);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// "rotate to 720° in 2 s, repeated": the bomb must not stop after its first round.
TEST_F(ActionTimeline, RotateToSevenTwentyRepeatedSpinsForEver) {
    node->runAction(RepeatForever::create(RotateTo::create(2.0f, 720)));
    std::vector<float> quarterTurns;
    for (int round = 0; round < 4; ++round) {
        // Samples 30 frames into each round of 120. A reading of 90° after a quarter of the round
        // fits a turn of 360° per round; a full 720° would read 180°. The fmod makes it irrelevant
        // whether whole turns pile up between rounds.
        harness.step(30);
        quarterTurns.push_back(std::fmod(node->getRotation(), 360.0f));
        harness.step(90);
    }
    for (float angle : quarterTurns)
        EXPECT_NEAR(angle, 90, 0.01) << "a quarter turn 0.5 s into every round";
}

// "rotate to 30°, then to −20°", again and again: a rock of 50°, never a spin.
TEST_F(ActionTimeline, RotateToRocksBetweenTwoAngles) {
    node->setRotation(-20);
    node->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.1f, 30), RotateTo::create(0.1f, -20))));
    // Both start at 0, inside the expected range, so they can only reach -20 and 30 if the node
    // really did. The 120 frames hold ten rocks of 12 frames each.
    float lowest = 0, highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        harness.step();
        lowest = std::min(lowest, node->getRotation());
        highest = std::max(highest, node->getRotation());
    }
    EXPECT_NEAR(lowest, -20, 1e-3);
    EXPECT_NEAR(highest, 30, 1e-3);
}

TEST_F(ActionTimeline, RotateToTakesTheShortWayRound) {
    node->setRotation(350);
    node->runAction(RotateTo::create(1.0f, 0));
    // The short way is +10°, so half-way is 355; the long way back would read 175.
    harness.step(30);
    EXPECT_NEAR(node->getRotation(), 355, 1e-3);
    harness.step(30);
    // The fmod accepts 360 as well as 0 for the final angle.
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 0, 1e-3);
}

TEST_F(ActionTimeline, ForEverAfterADelayStartsWithTheRestOfTheFrame) {
    node->runAction(RepeatForever::createAfterDelay(0.505f, RotateBy::create(1.0f, 360)));
    harness.step(30);
    EXPECT_EQ(node->getRotation(), 0) << "still waiting at 0.5 s";
    // If the 0.01167 s left over in frame 31 were lost, the node would have turned for only 0.5 s
    // and read 180° instead of about 184.2°, well outside the tolerance.
    harness.step(31);
    // 61 frames = 1.01667 s, of which 0.51167 s turning.
    EXPECT_NEAR(node->getRotation(), 360 * (61.0 / 60.0 - 0.505), 0.05);
}

TEST_F(ActionTimeline, JumpHopsAndLandsExactly) {
    node->setPosition(0, 0);
    node->runAction(JumpTo::create(0.6f, {300, 0}, 200, 1));
    // The hop takes 36 frames, so frame 18 is its middle: half of the 300 across and the full
    // height of 200.
    harness.step(18);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-2) << "top of the hop half-way";
    harness.step(18);
    EXPECT_EQ(node->getPosition(), Vec2(300, 0));

    node->runAction(JumpBy::create(1.0f, {-300, 0}, 50, 4));
    harness.step(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "four hops, back on the line";
}

TEST_F(ActionTimeline, RelativeMovesCombineWithOtherMoves) {
    node->setPosition(100, 100);
    // Both moves change the position at once and must add their share to whatever is there. If
    // either wrote its start plus progress instead, it would wipe out the other move and the drag.
    // Together they give x = 100 + 40 + 1000 and y = 100 + 60.
    node->runAction(MoveBy::create(1.0f, {0, 60}));
    node->runAction(MoveBy::create(1.0f, {40, 0}));
    harness.step(30);
    node->setPosition(node->getPosition() + Vec2{1000, 0}); // a finger drags the node meanwhile
    harness.step(30);
    EXPECT_NEAR(node->getPositionX(), 1140, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 160, 1e-3);
}

TEST_F(ActionTimeline, TintsAndFadesStayInRangeUnderOvershootingEases) {
    node->setOpacity(200);
    // This ease swings past its target, and with only 5 between 250 and the top of the range, the
    // opacity would go beyond 255. A value of 260 wrapped into a byte would read 4.
    node->runAction(EaseElasticOut::create(FadeTo::create(1.0f, 250), 0.3f));
    node->runAction(Sequence::create(TintBy::create(0.05f, -100, -100, -100),
                                     TintBy::create(0.05f, 100, 100, 100)));
    int lowest = 255;
    for (int frame = 0; frame < 60; ++frame) {
        harness.step();
        lowest = std::min<int>(lowest, node->getOpacity());
        // The third step ends the first tint at 0.05 s: 255 - 100 = 155 in each channel. The
        // second tint then brings back white.
        if (frame == 2) {
            EXPECT_EQ(node->getColor(), Color3B(155, 155, 155));
        }
    }
    EXPECT_GE(lowest, 200) << "an overshoot past 255 must clamp, not wrap to a low value";
    EXPECT_EQ(node->getOpacity(), 250);
    EXPECT_EQ(node->getColor(), Color3B::white());
}

TEST_F(ActionTimeline, CatmullRomPassesEveryPointAndEndsOnTheLast) {
    PointArray* path = PointArray::create(20);
    for (Vec2 p : {Vec2{0, 0}, Vec2{100, 0}, Vec2{100, 100}, Vec2{0, 100}})
        path->addControlPoint(p);
    // Four points make three segments, so each gets 1 s, or 60 frames.
    node->runAction(CatmullRomTo::create(3.0f, path));
    path->replaceControlPoint({999, 999}, 3); // a running move keeps its own copy
    harness.step(30);
    // Half-way through the first segment: the Catmull-Rom curve with p0 = p1.
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // At the middle of a segment the outer points weigh -1/16 each and the inner ones 9/16. With
    // p3 = (100, 100) that gives y = -100 / 16 = -6.25, and x = 900 / 16 - 100 / 16 = 50.
    EXPECT_NEAR(node->getPositionY(), -6.25, 1e-3);
    harness.step(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    // The two remaining segments end on the original last point; reading 999 here would mean the
    // move had followed the later edit.
    harness.step(120);
    EXPECT_EQ(node->getPosition(), Vec2(0, 100));
}

TEST_F(ActionTimeline, BlinkTogglesAndRestoresVisibility) {
    node->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    for (int frame = 0; frame < 4; ++frame) {
        // Each blink lasts 0.5 s, so these samples fall right on the changes at 0.25, 0.5, 0.75
        // and 1.0 s. A sample on a change counts as the phase that begins there: 0.5 s is already
        // the hidden half of the second blink.
        harness.step(15);
        seen.push_back(node->isVisible());
    }
    // Each blink: hidden for its first half, shown for its second; visible at the end.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, true}));
    node->runAction(Blink::create(1.0f, 2));
    // Seven frames are 0.117 s, well inside the first hidden quarter second.
    harness.step(7);
    EXPECT_FALSE(node->isVisible());
    harness.step(53);
    EXPECT_TRUE(node->isVisible());
}

} // namespace
