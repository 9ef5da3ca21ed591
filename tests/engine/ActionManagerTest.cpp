// The action manager: stopping by tag, clean-up, pause with the node, and
// actions started or stopped from inside another action's callback.

#include "engine/actions/Actions.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <string>
#include <vector>

using namespace eng;
using capecrew::test::BootDef;
using capecrew::test::Harness;

namespace {

// Each test gets a running scene with one node in it and plays actions on that node frame by
// frame. The director keeps the scene and the scene keeps the node, so plain pointers do. Sixty
// steps make a second, which lets the tests name the exact frame in which something should happen.
class ActionManagerTest : public ::testing::Test {
  protected:
    // The harness is built first, as the engine must be up before a scene or node is created. The
    // scene has to be running, since actions on a node off the stage are paused.
    ActionManagerTest() : harness(BootDef{.graphics = false, .assets = false}) {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        harness.run(scene);
    }
    Harness harness;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionManagerTest, StopByTagMidWayLeavesTheNodeWhereItWas) {
    node->setPosition(0, 0);
    Action* move = MoveTo::create(1.0f, {100, 0});
    move->setTag(5);
    node->runAction(move);
    Action* spin = RotateBy::create(1.0f, 60);
    spin->setTag(6);
    node->runAction(spin);
    // Half a second, so the one-second move is at 50 of 100 when it is stopped.
    harness.step(30);
    EXPECT_EQ(node->getActionByTag(5), move);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    Vec2 stoppedAt = node->getPosition();
    EXPECT_NEAR(stoppedAt.x, 50, 1e-3);
    // Reaches 1.5 s in all, past the end of both actions: the spin completes, and the move would
    // have too if it were still alive.
    harness.step(60);
    EXPECT_EQ(node->getPosition(), stoppedAt) << "a stop does not jump to the end";
    EXPECT_NEAR(node->getRotation(), 60, 1e-4) << "the other action ran on";
}

TEST_F(ActionManagerTest, StopAllByTagStopsOnlyThatTag) {
    for (int i = 0; i < 3; ++i) {
        Action* a = DelayTime::create(5);
        // The tags run 12, 8, 12, so the action to keep sits between two that are removed.
        a->setTag(i == 1 ? 8 : 12);
        node->runAction(a);
    }
    node->stopAllActionsByTag(12);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NE(node->getActionByTag(8), nullptr);
}

TEST_F(ActionManagerTest, NodeRemovedWithCleanUpFiresNoneOfItsPendingCalls) {
    int calls = 0;
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { ++calls; })));
    child->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    // 0.05 s, before the first repeat is due at 0.1 s, so any call counted later must have come
    // after the removal.
    harness.step(3);
    node->removeChild(child, true);
    harness.advance(2.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(child),
              0u);
}

TEST_F(ActionManagerTest, NodeRemovedWithoutCleanUpWaitsOffStageAndGoesOnWhenBack) {
    int calls = 0;
    // Removing the child drops the parent's hold on it; this reference keeps it alive while it is
    // off the stage.
    RefPtr<Node> child = Node::create();
    node->addChild(child);
    child->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    // 0.25 s of the 0.5 s delay. The 14 steps after the return stop one frame short of the end,
    // and the last step completes it.
    harness.step(15);
    node->removeChild(child, false);
    harness.advance(2.0);
    EXPECT_EQ(calls, 0) << "off the stage its actions are paused";
    node->addChild(child);
    harness.step(14);
    EXPECT_EQ(calls, 0);
    harness.step(1);
    EXPECT_EQ(calls, 1) << "the remaining 0.25 s ran after it came back";
}

TEST_F(ActionManagerTest, RemoveSelfEndsTheSequenceItIsIn) {
    std::vector<std::string> calls;
    RefPtr<Node> child = Node::create();
    node->addChild(child);
    // Removal with clean-up stops the node's actions, including the sequence that is running at
    // this moment, so its last call is never reached.
    child->runAction(Sequence::create(CallFunc::create([&] { calls.push_back("before"); }),
                                      RemoveSelf::create(true),
                                      CallFunc::create([&] { calls.push_back("after"); })));
    harness.step(3);
    EXPECT_EQ(calls, std::vector<std::string>{"before"});
    EXPECT_EQ(child->getParent(), nullptr);

    RefPtr<Node> kept = Node::create();
    node->addChild(kept);
    kept->runAction(Sequence::create(RemoveSelf::create(false),
                                     CallFunc::create([&] { calls.push_back("kept"); })));
    // One step is enough: neither action takes any time, so the call follows the removal within
    // the same frame.
    harness.step();
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(calls.back(), "kept") << "without clean-up the rest of the sequence still runs";
}

TEST_F(ActionManagerTest, ActionsStartedFromACallbackRunInTheSameFrame) {
    node->setOpacity(255);
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->runAction(FadeTo::create(0, 0));
                                         node->runAction(MoveBy::create(1.0f, {60, 0}));
                                     })));
    // The delay of 0.1 s ends in the sixth frame, and that is when the callback starts both
    // actions.
    harness.step(6);
    EXPECT_EQ(node->getOpacity(), 0) << "a zero-length fade from a call shows at once";
    // 60 points in a second is 1 point a frame, so exactly 1 means the move was advanced in the
    // very frame that started it.
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3) << "the new move got the whole frame";
}

TEST_F(ActionManagerTest, StoppingEverythingFromACallbackStopsTheRestOfTheSequence) {
    std::vector<std::string> calls;
    Action* other = MoveBy::create(1.0f, {100, 0});
    node->runAction(other);
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         calls.push_back("stop all");
                                         // This also stops the sequence whose callback is running.
                                         // What is started after it belongs to the new set and
                                         // survives, so the order of these two calls decides what
                                         // runs on.
                                         node->stopAllActions();
                                         node->runAction(Sequence::create(
                                             DelayTime::create(0.05f),
                                             CallFunc::create([&] { calls.push_back("new"); })));
                                     }),
                                     CallFunc::create([&] { calls.push_back("after the stop"); })));
    harness.step();
    // Whatever the move covered before the stop is kept as the reference; only further movement
    // would be wrong.
    float x = node->getPositionX();
    // Five frames are about 0.083 s, enough for the new 0.05 s delay to end and its call to run.
    harness.step(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"stop all", "new"}));
    EXPECT_EQ(node->getPositionX(), x) << "the move was stopped too";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackCanStopAnotherNodesActionsBeforeTheyRun) {
    Node* other = Node::create();
    scene->addChild(other);
    int otherCalls = 0;
    // Started first and so run first: the stop arrives in the same frame, before the other node's
    // call has its turn. With the two lines swapped the call would already have been counted.
    node->runAction(CallFunc::create([&] { other->stopAllActions(); }));
    other->runAction(CallFunc::create([&] { ++otherCalls; }));
    harness.step(2);
    EXPECT_EQ(otherCalls, 0);
}

TEST_F(ActionManagerTest, PausingANodePausesItsOwnActionsNotItsChildren) {
    Node* child = Node::create();
    node->addChild(child);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    child->runAction(MoveBy::create(1.0f, {0, 60}));
    harness.step(30);
    node->pause();
    // The paused node stays at 30 while the child goes on to 60. The child's position is relative
    // to its parent, so the parent's movement doesn't enter into it.
    harness.step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(child->getPositionY(), 60, 1e-3);
    node->runAction(RotateBy::create(0.5f, 90)); // started while paused: waits too
    harness.step(10);
    EXPECT_EQ(node->getRotation(), 0);
    node->resume();
    // Both actions need exactly these 30 frames: the move has half of its second left, and the
    // rotation of 0.5 s hasn't begun.
    harness.step(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
}

TEST_F(ActionManagerTest, FinishedActionsAreReleased) {
    // Counted before any action exists. The longer sequence takes 0.2 s, or 12 frames, so after 20
    // frames every action, inner ones included, must be gone for the count to match.
    std::size_t before = Ref::liveObjectCount();
    node->runAction(Sequence::create(MoveBy::create(0.1f, {1, 1}),
                                     EaseBackOut::create(DelayTime::create(0.1f))));
    node->runAction(
        Spawn::create(CallFunc::create([] {}), Repeat::create(FadeIn::create(0.05f), 2)));
    harness.step(20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(ActionManagerTest, RunningTheSameActionTwiceIsAProgrammerMistake) {
    // Turning the assertion into an exception lets the test catch it and go on.
    setAssertHandler([](const char*, const char* message, const char*, int) {
        throw std::logic_error(message);
    });
    Action* wait = DelayTime::create(1);
    node->runAction(wait);
    EXPECT_THROW(node->runAction(wait), std::logic_error);
    // The handler is global, so it is taken out again before other tests run.
    setAssertHandler(nullptr);
}

} // namespace
