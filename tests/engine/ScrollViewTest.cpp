// The scroll view in virtual time: the content follows the finger, a flick
// glides and stops, a drag past an end springs back inside the offsets,
// animated offset changes land exactly, and the touch handling can be
// taken over by a subclass with a listener of its own.

#include "engine/ui/ScrollView.h"
#include "engine/core/Scene.h"
#include "engine/input/EventListener.h"
#include "engine/render/LayerColor.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew::test {
namespace {

// A 300 x 200 window at (100, 300) onto 900 x 200 of content: offsets -600..0.
constexpr eng::Vec2 kViewOrigin{100, 300};
constexpr eng::Size kViewSize{300, 200};
constexpr float kRowY = 400;

struct Counter : eng::ScrollViewDelegate {
    int scrolls = 0, zooms = 0;
    void scrollViewDidScroll(eng::ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(eng::ScrollView*) override { ++zooms; }
};

class ScrollViewFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Scene* scene = eng::Scene::create();
        view = eng::ScrollView::create(kViewSize);
        view->setDirection(eng::ScrollDirection::Horizontal);
        view->setContentSize({900, 200});
        view->setPosition(kViewOrigin);
        view->setDelegate(&delegate);
        scene->addChild(view);
        h.run(scene);
    }
    float offsetX() const { return view->getContentOffset().x; }

    Harness h{BootDef{.assets = false}};
    Counter delegate;
    eng::RefPtr<eng::ScrollView> view;
};

TEST_F(ScrollViewFixture, ADragMovesTheContentByTheDragAndAStillReleaseStaysPut) {
    h.touchDown({350, kRowY});
    h.step();
    h.touchMove({300, kRowY + 30}); // vertical part ignored: horizontal view
    h.step();
    h.touchMove({230, kRowY + 30});
    h.step();
    EXPECT_FLOAT_EQ(offsetX(), -120);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    EXPECT_TRUE(view->isDragging());
    EXPECT_GT(delegate.scrolls, 0);

    h.advance(0.3); // the finger rests before lifting: no flick
    h.touchUp({230, kRowY});
    h.advance(1.0);
    EXPECT_FLOAT_EQ(offsetX(), -120);
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewFixture, AFlickDeceleratesAndStopsInsideTheOffsets) {
    h.drag({380, kRowY}, {280, kRowY}, 0.1); // 1000 points per second to the left
    // The frame after the release already glides about 1000 / 60 points on.
    float atRelease = offsetX();
    EXPECT_NEAR(atRelease, -100 - 1000 / 60.0f, 3);
    h.step(5);
    float early = offsetX();
    EXPECT_LT(early, atRelease);
    h.step(5);
    float later = offsetX();
    // Still gliding, but slower than at first.
    EXPECT_LT(later, early);
    EXPECT_LT(early - later, atRelease - early);

    ASSERT_TRUE(h.stepUntil([&] { return !view->isScrolling(); }, 5.0));
    float stopped = offsetX();
    h.advance(0.5);
    EXPECT_FLOAT_EQ(offsetX(), stopped);
    EXPECT_LT(stopped, -200); // it glided well past the release point
    EXPECT_GE(stopped, view->minContainerOffset().x);
}

TEST_F(ScrollViewFixture, DraggingPastAnEndIsResistedAndSpringsBack) {
    struct Case {
        const char* name;
        float startOffset, from, to;
        bool flick;
        float expected;
    };
    const Case cases[] = {
        {"slow past the start", 0, 150, 350, false, 0},
        {"flick past the start", -50, 150, 380, true, 0},
        {"slow past the far end", -600, 350, 150, false, -600},
        {"flick past the far end", -550, 380, 120, true, -600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setContentOffset({c.startOffset, 0});
        if (c.flick) {
            h.drag({c.from, kRowY}, {c.to, kRowY}, 0.1);
        } else {
            h.touchDown({c.from, kRowY});
            h.step();
            h.touchMove({c.to, kRowY});
            h.step();
            float past = offsetX() - c.expected;
            // Past the end the content moves less than the finger.
            EXPECT_NE(past, 0);
            EXPECT_LT(std::abs(past),
                      std::abs(c.to - c.from) - std::abs(c.startOffset - c.expected));
            h.advance(0.3);
            h.touchUp({c.to, kRowY});
        }
        ASSERT_TRUE(h.stepUntil([&] { return !view->isScrolling(); }, 5.0));
        EXPECT_FLOAT_EQ(offsetX(), c.expected);
    }
}

TEST_F(ScrollViewFixture, ComingBackFromPastAnEndFollowsTheFingerAgain) {
    h.touchDown({200, kRowY});
    h.step();
    h.touchMove({300, kRowY}); // 100 past the start: shown half as far
    h.step();
    EXPECT_FLOAT_EQ(offsetX(), 50);
    h.touchMove({150, kRowY}); // back inside: 50 to the left of where it began
    h.step();
    EXPECT_FLOAT_EQ(offsetX(), -50);
    h.touchMove({100, kRowY});
    h.step();
    EXPECT_FLOAT_EQ(offsetX(), -100);
    h.advance(0.3);
    h.touchUp({100, kRowY});
}

TEST_F(ScrollViewFixture, AnimatedOffsetChangesArriveAtTheTarget) {
    int before = delegate.scrolls;
    view->setContentOffset({-250, 0}, true);
    h.step();
    EXPECT_LT(offsetX(), 0);
    EXPECT_GT(offsetX(), -250);
    h.advance(0.2);
    EXPECT_FLOAT_EQ(offsetX(), -250);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_GT(delegate.scrolls - before, 2); // told at every step of the slide

    view->setContentOffsetInDuration({-400, 0}, 0.5f);
    h.advance(0.25);
    EXPECT_LT(offsetX(), -250);
    EXPECT_GT(offsetX(), -400);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(offsetX(), -400);

    // A touch stops a slide where it is.
    view->setContentOffset({0, 0}, true);
    h.step(2);
    h.touchDown({200, kRowY});
    h.advance(0.5);
    float held = offsetX();
    EXPECT_LT(held, -100);
    EXPECT_GT(held, -400);
    h.touchUp({200, kRowY});
    h.advance(0.5);
    EXPECT_FLOAT_EQ(offsetX(), held);
}

TEST_F(ScrollViewFixture, OffsetsAndZoomFollowTheContent) {
    EXPECT_EQ(view->maxContainerOffset(), eng::Vec2(0, 0));
    EXPECT_EQ(view->minContainerOffset(), eng::Vec2(-600, 0));
    view->setZoomScale(2);
    EXPECT_EQ(delegate.zooms, 1);
    EXPECT_EQ(view->minContainerOffset(), eng::Vec2(-1500, -200));
    view->setZoomScale(1);
    // Content smaller than the view cannot scroll at all: both limits are 0.
    view->setContentSize({100, 50});
    EXPECT_EQ(view->minContainerOffset(), eng::Vec2(0, 0));
    h.drag({300, kRowY}, {150, kRowY}, 0.1);
    ASSERT_TRUE(h.stepUntil([&] { return !view->isScrolling(); }, 5.0));
    EXPECT_FLOAT_EQ(offsetX(), 0);
}

TEST_F(ScrollViewFixture, TouchesOutsideTheViewAreNotClaimed) {
    for (eng::Vec2 outside : {eng::Vec2{50, kRowY}, eng::Vec2{450, kRowY}, eng::Vec2{200, 250}}) {
        h.drag(outside, outside - eng::Vec2{40, 0}, 0.1);
        h.advance(0.5);
        EXPECT_FLOAT_EQ(offsetX(), 0);
    }
    view->setVisible(false);
    h.drag({350, kRowY}, {250, kRowY}, 0.1);
    EXPECT_FLOAT_EQ(offsetX(), 0);
}

// A subclass in the manner of the game's strips: its own non-swallowing
// listener with a fixed priority, handlers that add to the view's own.
class CountingStrip : public eng::ScrollView {
  public:
    static CountingStrip* create() {
        auto* strip = new CountingStrip();
        strip->init(kViewSize, nullptr);
        strip->autorelease();
        strip->replaceTouchListener(strip->createTouchListener(false), 1);
        return strip;
    }
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override {
        ++began;
        return eng::ScrollView::onTouchBegan(touch, event);
    }
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override {
        ++ended;
        eng::ScrollView::onTouchEnded(touch, event);
    }
    int began = 0, ended = 0;
};

TEST(ScrollViewSubclass, AReplacedListenerDrivesTheOverriddenHandlers) {
    Harness h{BootDef{.assets = false}};
    eng::Scene* scene = eng::Scene::create();
    eng::RefPtr<CountingStrip> strip = CountingStrip::create();
    strip->setDirection(eng::ScrollDirection::Vertical);
    strip->setContentSize({300, 700});
    strip->setPosition(kViewOrigin);
    strip->setContentOffset({0, -500}); // the top of the content in view
    scene->addChild(strip);
    h.run(scene);
    ASSERT_EQ(strip->getTouchListener()->getFixedPriority(), 1);
    EXPECT_FALSE(strip->getTouchListener()->isSwallowTouches());

    h.touchDown({200, 350});
    h.step();
    h.touchMove({260, 420});
    h.step();
    EXPECT_EQ(strip->getContentOffset(), eng::Vec2(0, -430)); // vertical only
    h.advance(0.3);
    h.touchUp({260, 420});
    h.step();
    EXPECT_EQ(strip->began, 1);
    EXPECT_EQ(strip->ended, 1);

    // Off the stage the fixed-priority listener hears nothing.
    strip->removeFromParentAndCleanup(true);
    h.tap({200, 350});
    EXPECT_EQ(strip->began, 1);
}

TEST(ScrollViewDrawing, ContentIsClippedToTheViewRectangle) {
    Harness h{BootDef{.assets = false}};
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(kBlack));
    eng::ScrollView* view = eng::ScrollView::create(kViewSize);
    view->setDirection(eng::ScrollDirection::Horizontal);
    view->setContentSize({900, 200});
    view->setPosition(kViewOrigin);
    // Content reaching well outside the view on every side.
    eng::LayerColor* content = eng::LayerColor::create(kRed, 1100, 400);
    content->setPosition(-100, -100);
    view->getContainer()->addChild(content);
    for (int i = 0; i < 9; ++i) {
        eng::LayerColor* stripe = eng::LayerColor::create(i % 2 ? kYellow : kBlue, 100, 200);
        stripe->setPosition(i * 100.0f, 0);
        view->getContainer()->addChild(stripe);
    }
    scene->addChild(view);
    h.run(scene);
    EXPECT_TRUE(nearRgb(h.pixel({150, 400}), kBlue));
    EXPECT_TRUE(nearRgb(h.pixel({250, 400}), kYellow));
    for (eng::Vec2 outside :
         {eng::Vec2{95, 400}, eng::Vec2{405, 400}, eng::Vec2{200, 295}, eng::Vec2{200, 505}})
        EXPECT_TRUE(nearRgb(h.pixel(outside), kBlack)) << outside.x << "," << outside.y;
    view->setContentOffset({-50, 0});
    h.step();
    EXPECT_TRUE(nearRgb(h.pixel({160, 400}), kYellow));
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "widgets_scrollview.png"));
}

} // namespace
} // namespace capecrew::test
