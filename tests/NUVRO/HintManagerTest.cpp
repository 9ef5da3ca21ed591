// The hint hand in virtual time: when it shows, how touches hide it, the drag
// gesture, the silent mode and the shared animation sheets.

#include "NUVRO/NUVRO_HintManager.h"
#include "engine/actions/Action.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using capecrew::test::BootDef;
using capecrew::test::Harness;
using HM = NUVRO_HintManager;

constexpr eng::Vec2 kFrom{120, 300};
constexpr eng::Vec2 kTo{400, 700};

struct HintFixture : ::testing::Test {
    explicit HintFixture(bool graphics = false) : harness(BootDef{.graphics = graphics}) {}
    Harness harness;
    eng::Scene* scene = nullptr;

    HM* addManager(HM* manager) {
        if (!scene) {
            scene = eng::Scene::create();
            harness.run(scene);
        }
        EXPECT_NE(manager, nullptr);
        if (manager) scene->addChild(manager, 91);
        return manager;
    }
    /// Virtual seconds from now until the hand starts a hint (nullopt within limit).
    std::optional<double> secondsUntilHint(HM* hints, double limit) {
        double waited = 0;
        while (waited < limit) {
            if (hints->getAnimatedSprite()) return waited;
            harness.step();
            waited += Harness::kFrame;
        }
        return std::nullopt;
    }
    static float hintLength(HM* hints) {
        auto* hint =
            static_cast<eng::FiniteTimeAction*>(hints->getHand()->getActionByTag(HM::kTagHint));
        return hint ? hint->getDuration() : -1;
    }
};

constexpr double kFrameSlack = 2.5 * Harness::kFrame;

TEST_F(HintFixture, FirstHintAfterTheShortWaitThenEveryLongWaitPlusItsLength) {
    HM* hints = addManager(HM::create(HM::HINT_CLICK, kFrom, {}, nullptr));
    const auto first = secondsUntilHint(hints, 5);
    ASSERT_TRUE(first);
    EXPECT_NEAR(*first, 2.0, kFrameSlack);
    EXPECT_EQ(hints->getHand()->getPosition(), kFrom);
    const float length = hintLength(hints);
    // Fade in, the click animation (six frames of 0.08 s), a second's hold, fade out.
    EXPECT_NEAR(length, 1.0 + 0.48 + 1.0 + 1.0, 1e-3);

    double sinceFirst = 0; // until the hint is over, then until the next one starts
    while (hints->getAnimatedSprite() && sinceFirst < 10) {
        harness.step();
        sinceFirst += Harness::kFrame;
    }
    EXPECT_NEAR(sinceFirst, length, kFrameSlack);
    const auto second = secondsUntilHint(hints, 40);
    ASSERT_TRUE(second);
    EXPECT_NEAR(sinceFirst + *second, length + 15.0, kFrameSlack);
}

TEST_F(HintFixture, ANewHintComesAfterTheShortWaitAndForgetsThePressedCallback) {
    HM* hints = addManager(HM::create(HM::HINT_CLICK, kFrom, {}, nullptr));
    ASSERT_TRUE(secondsUntilHint(hints, 5)); // one hint shown: the waits are long now
    int pressed = 0;
    hints->setSelectorPressed(NUVRO_Selector([&](eng::Ref* sender) {
        EXPECT_EQ(sender, hints);
        ++pressed;
    }));
    hints->setCurrentHint(HM::HINT_MOVE_TAP, kFrom, kTo, nullptr);
    EXPECT_EQ(hints->getAnimatedSprite(), nullptr); // the playing hint was cut
    const auto next = secondsUntilHint(hints, 20);
    ASSERT_TRUE(next);
    EXPECT_NEAR(*next, 2.0, kFrameSlack);

    harness.advance(0.5);
    harness.tapNode(hints->getHand());
    EXPECT_EQ(pressed, 0);

    // Set again after the change, the callback hears a touch on the visible hand.
    hints->setSelectorPressed(NUVRO_Selector([&](eng::Ref*) { ++pressed; }));
    ASSERT_TRUE(secondsUntilHint(hints, 20));
    harness.advance(0.5);
    harness.tapNode(hints->getHand());
    EXPECT_EQ(pressed, 1);
}

TEST(HintTouches, ATouchHidesTheHintAndTheNextWaitFollowsWhatWasShown) {
    struct Case {
        const char* name;
        double touchAt;      // seconds after creation
        double expectedWait; // after the finger is lifted
    };
    for (const Case& c : {Case{"before any hint", 1.0, 2.0}, Case{"during a hint", 2.5, 15.0}}) {
        SCOPED_TRACE(c.name);
        Harness local{BootDef{.graphics = false}};
        eng::Scene* stage = eng::Scene::create();
        local.run(stage);
        HM* hints = HM::create(HM::HINT_MOVE, kFrom, kTo, nullptr);
        stage->addChild(hints, 91);
        local.advance(c.touchAt);
        const bool wasShowing = hints->getAnimatedSprite() != nullptr;
        EXPECT_EQ(wasShowing, c.touchAt > 2.0);

        local.touchDown({10, 10});
        local.step();
        EXPECT_TRUE(hints->isStopped());
        EXPECT_FALSE(hints->isWaiting());
        EXPECT_EQ(hints->getAnimatedSprite(), nullptr);
        EXPECT_EQ(hints->getHand()->getOpacity(), 0);
        EXPECT_EQ(hints->getHand()->getPosition(), HM::kParked);
        local.advance(20); // nothing comes back while the finger is down
        EXPECT_EQ(hints->getAnimatedSprite(), nullptr);

        local.touchUp({10, 10});
        double waited = 0;
        while (!hints->getAnimatedSprite() && waited < 30) {
            local.step();
            waited += Harness::kFrame;
        }
        EXPECT_NEAR(waited, c.expectedWait, kFrameSlack);
    }
}

TEST_F(HintFixture, Drag121CarriesThePictureThereBackAndThereAgain) {
    eng::Sprite* piece = eng::Sprite::create("demo_next.png");
    ASSERT_NE(piece, nullptr);
    HM* hints = addManager(HM::create(HM::HINT_DRAG_121, kFrom, kTo, piece));
    hints->setemitterEnabled(false);
    ASSERT_TRUE(secondsUntilHint(hints, 5));
    eng::Sprite* hand = hints->getHand();
    // Fade in (1 s), press (1 s: the press sound waits for the fade time), then the moves.
    harness.advance(2.0 - Harness::kFrame);
    EXPECT_EQ(hand->getPosition(), kFrom);
    EXPECT_EQ(piece->getParent(), hand);
    EXPECT_EQ(piece->getOpacity(), 125);
    struct Stop {
        double after; // seconds into the moves
        eng::Vec2 at;
    };
    double elapsed = 0;
    for (const Stop& stop : {Stop{1.5, kTo}, Stop{3.0, kFrom}, Stop{4.5, kTo}}) {
        harness.advance(stop.after - elapsed);
        elapsed = stop.after;
        EXPECT_NEAR(hand->getPositionX(), stop.at.x, 0.5) << stop.after;
        EXPECT_NEAR(hand->getPositionY(), stop.at.y, 0.5) << stop.after;
    }
    harness.advance(0.1 + 0.3 + 0.05);
    EXPECT_EQ(piece->getOpacity(), 0); // released at the destination
    EXPECT_EQ(hand->getPosition(), kTo);
}

TEST_F(HintFixture, AKindThatCarriesAPictureButGetsNonePlaysTheHandAlone) {
    HM* hints = addManager(HM::create(HM::HINT_DRAG_DROP, kFrom, kTo, nullptr));
    ASSERT_TRUE(secondsUntilHint(hints, 5));
    harness.advance(1.0 + 1.0 + 1.5);
    EXPECT_NEAR(hints->getHand()->getPositionX(), kTo.x, 0.5);
    EXPECT_EQ(hints->getDragObject(), nullptr);
}

TEST_F(HintFixture, DisabledManagerShowsNothingAndTouchesDoNotStopItsWaiting) {
    HM* hints = addManager(HM::create(HM::HINT_CLICK, kFrom, {}, nullptr));
    hints->setIsEnabled(false);
    EXPECT_FALSE(secondsUntilHint(hints, 40));
    EXPECT_EQ(hints->getHand()->getOpacity(), 0);
    EXPECT_TRUE(hints->isWaiting());
    harness.touchDown(kFrom);
    harness.step();
    EXPECT_FALSE(hints->isStopped());
    EXPECT_TRUE(hints->isWaiting());
    harness.touchUp(kFrom);
    hints->setIsEnabled(true); // switched on, the cycle shows the hint at its next turn
    EXPECT_TRUE(secondsUntilHint(hints, 3));
}

TEST_F(HintFixture, TheSheetsStayWhileAnyManagerLives) {
    HM* first = addManager(HM::create(HM::HINT_CLICK, kFrom, {}, nullptr));
    HM* second = addManager(HM::create(HM::HINT_CLICK, kFrom, {}, nullptr));
    ASSERT_NE(eng::AnimationCache::getInstance().getAnimation("click"), nullptr);
    first->removeFromParentAndCleanup(true);
    harness.step();
    EXPECT_NE(eng::AnimationCache::getInstance().getAnimation("click"), nullptr);
    second->removeFromParentAndCleanup(true);
    harness.step();
    EXPECT_EQ(eng::AnimationCache::getInstance().getAnimation("click"), nullptr);
}

TEST_F(HintFixture, EveryKindPlaysOnItsOwnPictureAndReturnsToWaiting) {
    // Kinds without a carried picture drop it: the test keeps its own reference.
    const eng::RefPtr<eng::Sprite> piece(eng::Sprite::create("demo_next.png"));
    HM* hints = addManager(HM::create(HM::HINT_NONE, kFrom, kTo, nullptr));
    hints->setSoundEnabled(false);
    for (int type = HM::HINT_CLICK; type <= HM::HINT_BALOON_BEDROOM; ++type) {
        SCOPED_TRACE(type);
        hints->setCurrentHint(type, kFrom, kTo, piece.get());
        eng::Sprite* expected = type >= HM::HINT_BALOON_EMPTY ? hints->getBaloon()
                                : type >= HM::HINT_POINTING
                                    ? hints->getIcon(type - HM::HINT_POINTING)
                                    : hints->getHand();
        ASSERT_TRUE(secondsUntilHint(hints, 3));
        EXPECT_EQ(hints->getAnimatedSprite(), expected);
        harness.advance(0.5);
        EXPECT_GT(expected->getOpacity(), 0);
        ASSERT_TRUE(harness.stepUntil([&] { return !hints->getAnimatedSprite(); }, 15));
        EXPECT_TRUE(hints->isWaiting());
        EXPECT_EQ(expected->getOpacity(), 0);
        EXPECT_EQ(expected->getPosition(), HM::kParked);
    }
    // An unknown kind shows nothing and keeps waiting.
    hints->setCurrentHint(99, kFrom, kTo, nullptr);
    EXPECT_FALSE(secondsUntilHint(hints, 20));
    EXPECT_TRUE(hints->isWaiting());
}

struct HintPixels : HintFixture {
    HintPixels() : HintFixture(true) {}
};

TEST_F(HintPixels, OnlyATouchOnThePaintedHandCountsAsAPress) {
    HM* hints = addManager(HM::create(HM::HINT_CLICK, {270, 600}, {}, nullptr));
    hints->setemitterEnabled(false); // only the hand's own picture under the finger
    int pressed = 0;
    hints->setSelectorPressed(NUVRO_Selector([&](eng::Ref*) { ++pressed; }));
    ASSERT_TRUE(secondsUntilHint(hints, 5));
    harness.advance(0.5);
    eng::Sprite* hand = hints->getHand();
    const eng::Size size = hand->getContentSize();
    // The top-right corner of the hand's picture is empty; its palm is painted.
    harness.tap(hand->convertToWorldSpace({0.92f * size.width, 0.97f * size.height}));
    EXPECT_EQ(pressed, 0);
    ASSERT_TRUE(secondsUntilHint(hints, 20));
    harness.advance(0.5);
    harness.tap(hand->convertToWorldSpace({0.5f * size.width, 0.3f * size.height}));
    EXPECT_EQ(pressed, 1);
}

} // namespace
