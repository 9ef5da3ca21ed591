// Pages: the curtain between two pages, input while it runs, the engine
// transitions, a scene type without a page, touch modes and the back key.

#include "NUVRO/NUVRO_GameManager.h"
#include "NUVRO/NUVRO_Notifications.h"
#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/actions/TransitionScene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/Sprite.h"
#include "tests/NUVRO/ToolkitTestSupport.h"

namespace {

using namespace capecrew::test;

/// A page that counts the touches and notifications it gets.
class CountingPage : public NUVRO_PageLayer {
  public:
    bool init() override {
        if (!NUVRO_PageLayer::init()) return false;
        enableSingleTouch();
        return true;
    }
    // The comma counts the touch and then returns true, which claims it.
    bool onTouchBegan(eng::Touch*, eng::Event*) override { return ++touches, true; }
    void onEnterBackground(eng::Ref*) override { ++backgrounds; }
    int touches = 0, backgrounds = 0;
};

constexpr int kPageType = 1;
constexpr int kNoPageType = 2;

/// A game manager that knows one page type.
class OnePageManager : public NUVRO_GameManager {
  public:
    // The previous manager is stored before this one takes its place, and the destructor puts it
    // back, so the replacement lasts only as long as the fixture.
    OnePageManager() : _previous(current()) { setCurrent(this); }
    ~OnePageManager() override { setCurrent(_previous); }
    eng::Scene* getScene(int sceneType, bool animateOnEnter) override {
        // Counted before the type is checked, so refused requests are included.
        ++asked;
        if (sceneType != kPageType) return nullptr;
        return NUVRO_PageLayer::createScene<CountingPage>(animateOnEnter);
    }
    int getMainScene() const override { return kPageType; }
    int asked = 0;

  private:
    NUVRO_GameManager* _previous;
};

struct Pages : ::testing::Test {
    // Members are built in this order: the harness has to boot the engine before the manager can
    // be installed and the dispatcher fetched.
    Harness harness{BootDef{.graphics = false}};
    OnePageManager manager;
    eng::EventDispatcher& dispatcher = *eng::Director::getInstance()->getEventDispatcher();

    void SetUp() override {
        NUVRO_AudioEngine::sharedInstance()->reset();
        harness.run(manager.getScene(kPageType, false));
        harness.step(2);
        // Forgets what was played while the first page was set up, so the tests count from zero.
        eng::AudioEngine::getInstance()->clearLog();
    }
    CountingPage* page() const { return harness.findByType<CountingPage>(); }
    double now() { return eng::Director::getInstance()->getClock().now(); }
};

TEST_F(Pages, APageWithoutEntranceTakesInputAtOnce) {
    EXPECT_TRUE(dispatcher.isEnabled());
    EXPECT_TRUE(page()->isKeyBackButtonEnabled());
    EXPECT_EQ(page()->getCurtain(), nullptr);
    harness.tap({100, 100});
    EXPECT_EQ(page()->touches, 1);
}

TEST_F(Pages, TheCurtainCoversBothPagesAndInputWaitsUntilItHasLeft) {
    // The switch drops the old page from the stage; this reference keeps it alive for the
    // comparisons.
    eng::RefPtr<CountingPage> old = page();
    const double start = now();
    old->runScene(kPageType, true, NUVRO_PageLayer::TRANSITION_CURTAIN);
    // Input is switched off within the call itself, before a single frame has run.
    EXPECT_FALSE(dispatcher.isEnabled());
    EXPECT_EQ(playCount("vela.mp3"), 1u);
    ASSERT_NE(old->getCurtain(), nullptr);
    EXPECT_EQ(old->getCurtain()->getLocalZOrder(), NUVRO_PageLayer::kCurtainZOrder);

    harness.advance(0.5);
    harness.tap({100, 100});
    harness.pressBack(); // would start another switch
    EXPECT_EQ(old->touches, 0);
    EXPECT_EQ(playCount("vela.mp3"), 1u);

    // The switch happens once the old page is covered, and the new page starts covered.
    ASSERT_TRUE(harness.stepUntil([&] { return page() != old.get(); }, 1.2));
    // Covering the old page takes about a second, and uncovering the new one about another, which
    // gives the 2.01 checked further down.
    EXPECT_NEAR(now() - start, 1.01, 0.05);
    CountingPage* fresh = page();
    ASSERT_NE(fresh->getCurtain(), nullptr);
    const auto geometry =
        NUVRO_PageLayer::curtainGeometry({540, 960}, fresh->getCurtain()->getContentSize());
    // The slack of 10 points allows for the curtain having started to move away.
    EXPECT_NEAR(fresh->getCurtain()->getPositionY(), geometry.centre.y, 10);
    EXPECT_FALSE(dispatcher.isEnabled());

    harness.tap({100, 100}); // during the uncovering: ignored
    EXPECT_EQ(fresh->touches, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return dispatcher.isEnabled(); }, 1.5));
    EXPECT_NEAR(now() - start, 2.01, 0.06);
    EXPECT_EQ(fresh->getCurtain(), nullptr);
    EXPECT_TRUE(fresh->isKeyBackButtonEnabled());
    harness.tap({100, 100});
    EXPECT_EQ(fresh->touches, 1);
    // One sound serves the whole switch; the new page does not play it again when it uncovers.
    EXPECT_EQ(playCount("vela.mp3"), 1u);

    harness.pressBack(); // back to the main page, behind the curtain again
    EXPECT_EQ(playCount("vela.mp3"), 2u);
    // The back key leads to the manager's main scene, which here has the same type as the running
    // page, so a page may be followed by another of its own type.
    EXPECT_EQ(fresh->getNextSceneType(), kPageType);
}

TEST_F(Pages, AFlipShowsTheNewPageAtOnceWithoutCurtain) {
    eng::RefPtr<CountingPage> old = page();
    old->runScene(kPageType, false, NUVRO_PageLayer::TRANSITION_FLIP);
    harness.step();
    // Both pages are inside a transition scene while the flip runs, and input stays off until it
    // ends, between 0.3 and 0.6 seconds after the first step.
    EXPECT_TRUE(eng::Director::getInstance()->getRunningScene()->isTransition());
    EXPECT_EQ(playCount("vela.mp3"), 0u);
    harness.advance(0.3);
    EXPECT_FALSE(dispatcher.isEnabled());
    harness.advance(0.3);
    EXPECT_TRUE(dispatcher.isEnabled());
    CountingPage* fresh = page();
    ASSERT_NE(fresh, old.get());
    EXPECT_EQ(fresh->getCurtain(), nullptr);
    harness.tap({100, 100});
    EXPECT_EQ(fresh->touches, 1);
}

TEST_F(Pages, ASceneTypeWithoutAPageKeepsTheRunningPage) {
    eng::RefPtr<CountingPage> old = page();
    for (int transition :
         {NUVRO_PageLayer::TRANSITION_CURTAIN, NUVRO_PageLayer::TRANSITION_SLIDE_TOP}) {
        SCOPED_TRACE(transition);
        old->runScene(kNoPageType, true, transition);
        // Long enough for a curtain to cover the page, which takes about a second, and for input
        // to return.
        harness.advance(1.5);
        EXPECT_EQ(page(), old.get());
        EXPECT_TRUE(dispatcher.isEnabled()); // no frozen page: input comes back
    }
    EXPECT_EQ(manager.asked, 3); // the first page and one question per switch
}

TEST_F(Pages, EveryTransitionOfTheTableReachesTheNewPage) {
    // Each pass starts from the page the previous one reached. The 42 lies outside the run from 1
    // to 9 and must still lead to a page.
    for (int transition : {1, 2, 3, 4, 5, 6, 7, 8, 9, 42}) {
        SCOPED_TRACE(transition);
        eng::RefPtr<CountingPage> old = page();
        old->runScene(kPageType, false, transition);
        // This relies on runScene switching input off at once; otherwise the wait would end
        // immediately, with the old page still there.
        ASSERT_TRUE(harness.stepUntil([&] { return dispatcher.isEnabled(); }, 2.0));
        EXPECT_NE(page(), old.get());
    }
}

TEST_F(Pages, TheCurtainIsScaledFromItsWidthAndStopsJustOffTheScreen) {
    const auto g = NUVRO_PageLayer::curtainGeometry({540, 960}, {480, 800});
    EXPECT_FLOAT_EQ(g.scale.x, 540.0f / 480.0f);
    EXPECT_FLOAT_EQ(g.scale.y, 960.0f / 716.0f);
    // The scale is 960 / 716, about 1.341, so a picture 800 high becomes about 1072.6. Its centre
    // then rests at about -536.3 below and 1496.3 above, with its edge exactly on the edge of the
    // screen.
    const float h = 800 * g.scale.y;
    EXPECT_FLOAT_EQ(g.below.y, -0.5f * h);
    EXPECT_FLOAT_EQ(g.above.y, 960 + 0.5f * h);
    EXPECT_EQ(g.centre, (eng::Vec2{270, 480}));
    // Half the width doubles both scales, so a picture 400 high is again shown about 1072.6 high.
    const auto narrow = NUVRO_PageLayer::curtainGeometry({540, 960}, {240, 400});
    EXPECT_FLOAT_EQ(narrow.scale.x, 2 * g.scale.x); // both scales use the width
    EXPECT_FLOAT_EQ(narrow.scale.y, 2 * g.scale.y);
}

TEST_F(Pages, PagesHearTheBackgroundNotification) {
    eng::NotificationCenter::getInstance().postNotification(kNotifyEnterBackground, page());
    // The count is checked without advancing time, so the notification has to be delivered within
    // the post.
    EXPECT_EQ(page()->backgrounds, 1);
}

/// A layer that claims every touch, swallowing or not.
class ClaimingLayer : public NUVRO_Layer {
  public:
    static ClaimingLayer* create(bool swallow) {
        auto* layer = eng::createAutoreleased<ClaimingLayer>();
        // The choice is made before the touch listener is installed.
        layer->setnotPassThrough(swallow);
        layer->enableSingleTouch();
        layer->enableSingleTouch(); // a second call installs nothing
        return layer;
    }
    bool onTouchBegan(eng::Touch*, eng::Event*) override { return ++touches, true; }
    int touches = 0;
};

TEST_F(Pages, ALayerThatPassesTouchesThroughLetsTheLayerBelowHearThem) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow);
        // The lower layer swallows in both passes, so the page under it hears nothing even when
        // the upper layer lets the touch through.
        auto* below = ClaimingLayer::create(true);
        auto* above = ClaimingLayer::create(swallow);
        page()->addChild(below, 1);
        page()->addChild(above, 2);
        harness.tap({100, 100});
        EXPECT_EQ(above->touches, 1);
        EXPECT_EQ(below->touches, swallow ? 0 : 1);
        EXPECT_EQ(page()->touches, 0);
        // Both layers are removed so that the next pass has just its own two, with counts starting
        // from zero.
        below->removeFromParent();
        above->removeFromParent();
    }
}

} // namespace
