// The skeleton node on the stage in virtual time, with the test figure made
// by tools/make_test_skeleton.py: keyed bones and slots, tracks, completion
// listeners, skins, and what a screenshot of it shows.

#include "engine/skeleton/SkeletonNode.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using capecrew::test::BootDef;
using capecrew::test::Harness;
using eng::SkeletonNode;
using eng::TrackEntry;

namespace {

class SkeletonNodeTest : public ::testing::Test {
  protected:
    explicit SkeletonNodeTest(BootDef boot = {.graphics = false, .assets = false})
        : harness(boot) {}

    void SetUp() override {
        eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/skeleton");
        eng::Scene* scene = eng::Scene::create();
        figure = SkeletonNode::create("test_figure.json", "test_figure.atlas", 2.0f);
        ASSERT_NE(figure, nullptr);
        scene->addChild(figure);
        harness.run(scene);
    }

    const eng::BonePose& bone(const char* name) {
        return figure->getPose().bones()[figure->getData().findBone(name)];
    }
    const eng::SlotPose& slot(const char* name) {
        return figure->getPose().slots()[figure->getData().findSlot(name)];
    }

    Harness harness;
    SkeletonNode* figure = nullptr;
};

TEST_F(SkeletonNodeTest, KeyedRotationIsInterpolatedOverTime) {
    figure->setAnimation(0, "turn", false);
    harness.step(30); // 0.5 s of a 0 -> 90 degree key pair over 1 s
    EXPECT_NEAR(bone("arm").rotation, 45.0f, 1e-3f);
    // The arm's world direction turned counter-clockwise by the same angle.
    eng::Vec2 along = bone("arm").world.applyVector({1, 0});
    EXPECT_NEAR(eng::radiansToDegrees(along.angle()), 45.0f, 1e-3f);
    harness.step(15);
    EXPECT_NEAR(bone("arm").rotation, 67.5f, 1e-3f);
    EXPECT_FLOAT_EQ(bone("head").rotation, 0.0f); // not keyed: setup pose
}

TEST_F(SkeletonNodeTest, SteppedKeyChangesExactlyAtItsTime) {
    figure->setAnimation(0, "hop", false);
    harness.step(29);
    EXPECT_FLOAT_EQ(bone("head").y, 60.0f);
    harness.step(1); // 0.5 s: the key's time
    EXPECT_FLOAT_EQ(bone("head").y, 70.0f);
}

TEST_F(SkeletonNodeTest, SlotColourAndAttachmentFollowTheirKeys) {
    figure->setAnimation(0, "blink", false);
    EXPECT_EQ(figure->getSlotAttachment("badge"), nullptr);
    harness.step(15); // 0.25 s
    ASSERT_NE(figure->getSlotAttachment("badge"), nullptr);
    EXPECT_EQ(figure->getSlotAttachment("badge")->region, "star");
    harness.step(15); // 0.5 s
    EXPECT_NEAR(slot("head").color.a, 0.5f, 1e-3f);
    harness.step(15); // 0.75 s: the badge is emptied again
    EXPECT_EQ(figure->getSlotAttachment("badge"), nullptr);
}

TEST_F(SkeletonNodeTest, NonLoopingAnimationCompletesOnceOnItsLastFrameAndHoldsItsPose) {
    std::vector<unsigned> entryFrames, nodeCalls;
    TrackEntry* entry = figure->setAnimation(3, "turn", false);
    ASSERT_NE(entry, nullptr);
    unsigned start = eng::Director::getInstance()->getTotalFrames();
    entry->setCompleteListener([&](TrackEntry& done) {
        EXPECT_EQ(done.getTrackIndex(), 3);
        EXPECT_EQ(done.getAnimationName(), "turn");
        entryFrames.push_back(eng::Director::getInstance()->getTotalFrames() - start);
    });
    figure->setCompleteListener(
        [&](TrackEntry& done) { nodeCalls.push_back(done.getTrackIndex()); });
    harness.step(59);
    EXPECT_TRUE(entryFrames.empty());
    harness.step(1);
    EXPECT_EQ(entryFrames, std::vector<unsigned>{59}); // counted before the 60th frame ended
    EXPECT_EQ(nodeCalls, std::vector<unsigned>{3});
    harness.step(120);
    EXPECT_EQ(entryFrames.size(), 1u);
    EXPECT_TRUE(figure->getCurrent(3)->isComplete());
    EXPECT_FLOAT_EQ(bone("arm").rotation, 90.0f);
}

TEST_F(SkeletonNodeTest, AnimationStartedDuringAFrameCompletesAFullDurationLater) {
    // The hub starts its missions from actions, in the middle of a frame.
    int completions = 0;
    double startedAt = 0, completedAt = 0;
    auto& clock = eng::Director::getInstance()->getClock();
    figure->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1f), eng::CallFunc::create([&] {
            startedAt = clock.now();
            figure->setAnimation(1, "turn", false)->setCompleteListener([&](TrackEntry&) {
                ++completions;
                completedAt = clock.now();
            });
        })));
    harness.advance(1.2);
    ASSERT_EQ(completions, 1);
    EXPECT_NEAR(completedAt - startedAt, 1.0, 1e-4);
}

TEST_F(SkeletonNodeTest, LoopingAnimationCompletesAtEveryLoopEnd) {
    int completions = 0;
    figure->setAnimation(0, "turn", true)->setCompleteListener([&](TrackEntry&) { ++completions; });
    harness.step(3 * 60 + 30);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(figure->getCurrent(0)->isComplete());
    EXPECT_NEAR(bone("arm").rotation, 45.0f, 1e-2f); // half way through the fourth pass
}

TEST_F(SkeletonNodeTest, TracksPlayTogetherAndTheHigherOneWinsWhereBothKey) {
    std::vector<int> completed;
    figure->setCompleteListener(
        [&](TrackEntry& done) { completed.push_back(done.getTrackIndex()); });
    figure->setAnimation(0, "turn", false);
    figure->setAnimation(2, "hop", false);
    harness.step(30);
    EXPECT_NEAR(bone("arm").rotation, 45.0f, 1e-3f); // track 0 moves the arm
    EXPECT_FLOAT_EQ(bone("head").y, 70.0f);          // track 2 moves the head at the same time

    figure->setAnimation(1, "wave", false); // also keys the arm
    harness.step(30);
    EXPECT_NEAR(bone("arm").rotation, -22.5f, 1e-3f);
    figure->clearTrack(1);
    EXPECT_NEAR(bone("arm").rotation, 90.0f, 1e-3f); // back to what track 0 says
    EXPECT_EQ(completed, (std::vector<int>{0, 2}));
}

TEST_F(SkeletonNodeTest, QueuedAnimationStartsAfterTheDelay) {
    figure->setAnimation(0, "turn", false);
    figure->addAnimation(0, "hop", false, 0.5f);
    harness.step(60 + 30 + 29); // turn ends at 1 s, hop starts at 1.5 s, its key is at 2 s
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "hop");
    EXPECT_FLOAT_EQ(bone("head").y, 60.0f);
    harness.step(1);
    EXPECT_FLOAT_EQ(bone("head").y, 70.0f);
}

TEST_F(SkeletonNodeTest, SkinsSwitchAttachmentsAndFallBackToTheDefault) {
    EXPECT_EQ(figure->getSkinName(), "default");
    EXPECT_EQ(figure->getSlotAttachment("body")->region, "body_red");
    ASSERT_TRUE(figure->setSkin("blue"));
    EXPECT_EQ(figure->getSlotAttachment("body")->region, "body_blue");
    EXPECT_EQ(figure->getSlotAttachment("arm")->region, "arm"); // blue has no arm of its own

    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(figure->setSkin("green"));
    EXPECT_EQ(figure->setAnimation(0, "dance", false), nullptr);
    eng::setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(figure->getSkinName(), "blue");
}

TEST_F(SkeletonNodeTest, PausedNodeDoesNotAnimate) {
    figure->setAnimation(0, "turn", false);
    harness.step(30);
    figure->pause();
    harness.step(30);
    EXPECT_NEAR(bone("arm").rotation, 45.0f, 1e-3f);
    figure->resume();
    harness.step(15);
    EXPECT_NEAR(bone("arm").rotation, 67.5f, 1e-3f);
}

TEST_F(SkeletonNodeTest, ListenerMayRemoveTheNodeFromTheScene) {
    figure->setAnimation(0, "hop", false)->setCompleteListener([&](TrackEntry&) {
        figure->removeFromParent();
    });
    harness.step(61);
    EXPECT_EQ(harness.scene()->getChildrenCount(), 0u);
}

// Drawn headless: the figure's parts land where its bones put them.
class SkeletonDrawTest : public SkeletonNodeTest {
  protected:
    SkeletonDrawTest() : SkeletonNodeTest({.window = {300, 400}, .assets = false}) {}
};

TEST_F(SkeletonDrawTest, FigureMidAnimationIsDrawnWithItsParts) {
    figure->setPosition(150, 100);
    figure->setAnimation(0, "turn", false);
    figure->setAnimation(1, "blink", false);
    harness.step(30);
    ASSERT_TRUE(harness.screenshot(Harness::outputDir() + "skeleton_mid_animation.png"));

    // Body: bone at y 40, 40 x 80 units, scale 2 -> from y 100 to 260.
    eng::Color4B body = harness.pixel({150, 140});
    EXPECT_GT(body.r, 200);
    EXPECT_LT(body.b, 60);
    // Head at half alpha over black, 60 units above the body bone: (150, 300).
    eng::Color4B head = harness.pixel({150, 300});
    EXPECT_NEAR(head.r, 125, 8);
    EXPECT_NEAR(head.g, 105, 8);
    // The arm, turned 45 degrees about the shoulder (bone at (20, 70) units).
    eng::Vec2 shoulder{150 + 40, 100 + 140};
    eng::Color4B arm = harness.pixel(shoulder + eng::Vec2{1, 1} * (24 * 2 * 0.7071f));
    EXPECT_GT(arm.g, 150);
    EXPECT_LT(arm.r, 80);
    // Where the unturned arm would be, there is nothing.
    EXPECT_LT(harness.pixel(shoulder + eng::Vec2{80, 0}).g, 20);
    // The badge star shows between 0.25 s and 0.75 s of the blink.
    EXPECT_GT(harness.pixel({150, 200}).b, 200);

    figure->setSkin("blue");
    harness.step();
    EXPECT_GT(harness.pixel({150, 150}).b, 180);
    figure->setOpacity(0);
    harness.step();
    EXPECT_LT(harness.pixel({150, 150}).b, 10);
}

TEST_F(SkeletonDrawTest, MissingPagePictureDrawsNothingAndTheRestStillDraws) {
    // Same figure, atlas pointing at a picture that does not exist.
    std::string atlas = eng::FileUtils::getInstance().getStringFromFile("test_figure.atlas");
    std::string json = eng::FileUtils::getInstance().getStringFromFile("test_figure.json");
    atlas.replace(atlas.find("test_figure.png"), 15, "gone.png");
    std::string dir = harness.dataDir();
    ASSERT_TRUE(eng::FileUtils::writeStringAtomically(dir + "lost.atlas", atlas));
    ASSERT_TRUE(eng::FileUtils::writeStringAtomically(dir + "lost.json", json));
    SkeletonNode* lost = SkeletonNode::create(dir + "lost.json", dir + "lost.atlas", 2.0f);
    ASSERT_NE(lost, nullptr);
    lost->setPosition(150, 100);
    figure->setPosition(60, 100);
    harness.scene()->addChild(lost);
    lost->setAnimation(0, "turn", true);
    harness.step(10);
    EXPECT_LT(harness.pixel({150, 140}).r, 10); // the lost figure shows nothing
    EXPECT_GT(harness.pixel({60, 140}).r, 200); // the other one still draws
}

} // namespace
