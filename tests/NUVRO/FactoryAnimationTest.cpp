// The ready-made effects in virtual time: the confetti burst, the sway, the
// drop-in and the delayed call.

#include "NUVRO/NUVRO_FactoryAnimation.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteBatchNode.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace {

using capecrew::test::BootDef;
using capecrew::test::Harness;
using Factory = NUVRO_FactoryAnimation;

// Runs each effect on nodes below a running scene and looks at positions, actions and children
// after exact stretches of virtual time. The harness is declared first because members are
// initialised in that order, so it exists before the scene and the page are created. Effects go on
// page, which lets a test remove them all at once; batches() then finds the confetti by type, in
// child order, with the older burst first.
struct Effects : ::testing::Test {
    Harness harness{BootDef{.graphics = false}};
    Factory& factory = *Factory::sharedInstance();
    eng::Scene* scene = eng::Scene::create();
    eng::Node* page = eng::Node::create();
    void SetUp() override {
        scene->addChild(page);
        harness.run(scene);
    }
    std::vector<eng::SpriteBatchNode*> batches() const {
        std::vector<eng::SpriteBatchNode*> found;
        for (const auto& child : page->getChildren())
            if (auto* batch = dynamic_cast<eng::SpriteBatchNode*>(child.get()))
                found.push_back(batch);
        return found;
    }
};

TEST_F(Effects, GlitterDrops200ConfettiInTheirBandsFromAboveTheScreen) {
    factory.runGlitter(page);
    ASSERT_EQ(batches().size(), 1u);
    eng::SpriteBatchNode* batch = batches()[0];
    EXPECT_EQ(batch->getLocalZOrder(), Factory::kConfettiZOrder);
    ASSERT_EQ(batch->getChildrenCount(), 200u);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    int index = 0;
    for (const auto& child : batch->getChildren()) {
        auto* confetto = static_cast<eng::Sprite*>(child.get());
        // The band follows from the place among the children, so index must advance exactly once
        // per confetto.
        const Factory::ConfettoBand band = Factory::confettoBand(index);
        SCOPED_TRACE(index);
        EXPECT_NEAR(confetto->getTextureRect().getMinX(), band.cellLeft, 1e-3);
        EXPECT_EQ(confetto->getTextureRect().size, (eng::Size{32, 27}));
        // The vertical scale is 1.5 times the confetto's size; dividing gives back the random
        // size, which must lie above baseSize - sizeSpread and at most at baseSize.
        const float size = confetto->getScaleY() / 1.5f;
        EXPECT_LE(size, band.baseSize + 1e-4);
        EXPECT_GT(size, band.baseSize - band.sizeSpread - 1e-4);
        EXPECT_GE(confetto->getPositionY(), window.height - 1);
        EXPECT_LE(confetto->getPositionY(), 3.5f * window.height + 1);
        EXPECT_GE(confetto->getPositionX(), -21);
        EXPECT_NE(confetto->getActionByTag(Factory::kTagFlutter), nullptr);
        ++index;
    }
    // The three bands are the last third, the middle and the first cell of the picture.
    EXPECT_NEAR(Factory::confettoBand(79).cellLeft, 85.333f, 1e-3);
    // Places 79 and 80 lie on either side of a band border. The cells are 42.667 wide, a third of
    // 128.
    EXPECT_NEAR(Factory::confettoBand(80).cellLeft, 42.667f, 1e-3);
    EXPECT_NEAR(Factory::confettoBand(160).cellLeft, 0.0f, 1e-3);
}

TEST_F(Effects, ConfettiLeaveWhenTheyLandAndASecondBurstGetsItsOwnBatch) {
    factory.runGlitter(page);
    harness.advance(3.0);
    factory.runGlitter(page);
    EXPECT_EQ(batches().size(), 2u);
    // The first burst is now 6.1 seconds old, past its longest fall. The second is 3.1 seconds
    // old, short of the shortest, so it must still have confetti.
    harness.advance(3.1); // every fall of the first burst lasts 4 to 6 s
    ASSERT_EQ(batches().size(), 2u);
    EXPECT_EQ(batches()[0]->getChildrenCount(), 0u); // the empty batch stays
    EXPECT_GT(batches()[1]->getChildrenCount(), 0u);
}

TEST_F(Effects, GlitterGoesWithItsNode) {
    factory.runGlitter(page);
    // These references keep the batch and one confetto alive after the page is gone, so that they
    // can still be examined.
    eng::RefPtr<eng::SpriteBatchNode> batch(batches()[0]);
    eng::RefPtr<eng::Node> confetto(batch->getChildren().front().get());
    page->removeFromParentAndCleanup(true);
    // The fixture held a plain pointer to the page, which must not be used after the removal.
    page = nullptr;
    harness.step();
    EXPECT_EQ(confetto->getNumberOfRunningActions(), 0u); // no fall, no flutter, no late call
    // Seven seconds outlast the longest fall. All 200 still being there shows that no landing
    // removed a confetto after the node left.
    harness.advance(7);
    EXPECT_EQ(batch->getChildrenCount(), 200u);
}

TEST_F(Effects, OneSwayCycleEndsWhereItStarted) {
    eng::Node* card = eng::Node::create();
    card->setPosition(100, 200);
    // Starting away from zero shows that the sway adds to the current pose: 4 + 6 = 10 degrees
    // after a quarter of the 2 seconds, 200 + 12 = 212 points at the half.
    card->setRotation(4);
    page->addChild(card);
    factory.runLittleRotationAnimation(card, 6, 12, 2.0f, false);
    ASSERT_NE(card->getActionByTag(Factory::kTagSway), nullptr);
    harness.advance(0.5);
    EXPECT_NEAR(card->getRotation(), 10, 0.05); // rocked once to the side
    harness.advance(0.5);
    EXPECT_NEAR(card->getPositionY(), 212, 0.05); // lifted at the half
    EXPECT_NEAR(card->getRotation(), 4, 0.05);
    // The extra frame lets the finished action be removed before its tag is looked up.
    harness.advance(1.0 + Harness::kFrame);
    EXPECT_EQ(card->getActionByTag(Factory::kTagSway), nullptr);
    EXPECT_NEAR(card->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(card->getPositionY(), 200, 1e-3);
    EXPECT_NEAR(card->getRotation(), 4, 1e-3);
}

TEST_F(Effects, AnEndlessSwayHasAShortRandomCycleAndStopsByItsTag) {
    eng::Node* card = eng::Node::create();
    page->addChild(card);
    factory.runLittleRotationAnimation(card, 2, 10, true);
    // Thirty seconds cover at least six cycles of up to 4.9 seconds, so an action that is still
    // there really repeats.
    harness.advance(30);
    eng::Action* sway = card->getActionByTag(Factory::kTagSway);
    ASSERT_NE(sway, nullptr);
    auto* repeat = dynamic_cast<eng::RepeatForever*>(sway);
    ASSERT_NE(repeat, nullptr);
    const float cycle = repeat->getInnerAction()->getDuration();
    EXPECT_GE(cycle, 4.60f - 1e-4);
    EXPECT_LE(cycle, 4.90f + 1e-4);
    card->stopActionByTag(Factory::kTagSway);
    EXPECT_EQ(card->getNumberOfRunningActions(), 0u);
}

TEST_F(Effects, DropInStartsAboveTheTopAndLandsOnItsPlace) {
    eng::Sprite* panel = eng::Sprite::create("demo_next.png");
    ASSERT_NE(panel, nullptr);
    page->addChild(panel);
    // Even with ANIM_LEFT the panel starts in the horizontal middle, above the top edge by its own
    // height, so it has to move sideways as well as down to land.
    factory.runAnimIn(panel, Factory::ANIM_LEFT, {200, 300});
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    EXPECT_EQ(panel->getPosition(),
              (eng::Vec2{window.width / 2, window.height + panel->getBoundingBox().size.height}));
    harness.advance(0.2);
    EXPECT_EQ(panel->getPositionX(), window.width / 2); // still waiting
    // The waiting and the drop are over after 0.9 seconds. The end position is compared exactly,
    // so the drop must finish on the target itself and not merely near it.
    harness.advance(0.7 + Harness::kFrame);
    EXPECT_EQ(panel->getPosition(), (eng::Vec2{200, 300}));
}

// It has to be a node, since the delayed call is tied to its target and must end when that target
// leaves the scene.
struct Counter : eng::Node {
    int calls = 0;
    void bump() { ++calls; }
};

TEST_F(Effects, ADelayedCallFiresOnceUnlessItsNodeStopsFirst) {
    eng::RefPtr<Counter> kept(new Counter());
    kept->release(); // RefPtr holds the only reference
    eng::RefPtr<Counter> dropped(new Counter());
    dropped->release();
    page->addChild(kept.get());
    page->addChild(dropped.get());
    factory.runFunctionAfter(1.0f, &Counter::bump, kept.get());
    factory.runFunctionAfter(1.0f, &Counter::bump, dropped.get());
    harness.advance(0.5);
    // The RefPtr keeps the object alive, so its count can still be read and a late call would show
    // up in it.
    dropped->removeFromParentAndCleanup(true);
    // This stops two frames short of the full second, when the call must not have happened yet.
    harness.advance(0.5 - 2 * Harness::kFrame);
    EXPECT_EQ(kept->calls, 0);
    // Three frames lead just past the second; the 2 further seconds would reveal a call that
    // repeats.
    harness.advance(3 * Harness::kFrame + 2);
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(dropped->calls, 0);
}

} // namespace
