// The button strip: how it lays out the buttons it is given (the lab's
// settings), tells a tap from a scroll, follows one finger, fires the long
// press and ticks while it scrolls.

#include "NUVRO/NUVRO_ScrollViewLayer.h"
#include "tests/NUVRO/ToolkitTestSupport.h"

namespace capecrew::test {
namespace {

// Drives one 500 by 80 point strip with simulated fingers and compares the tags that its callbacks
// record with the expected ones. SetUp() registers the pictures and connects the callbacks, load()
// fills the strip, and then a test touches it through the harness or calls the strip directly.
// Tags start at 1, so buttons[1] reports 2 in taps and holds. The buttons vector holds plain
// pointers without a reference of its own; load() refills it.
struct Strip : StageTest {
    Strip() : StageTest({.window = {560, 1000}, .graphics = false}) {}
    eng::Rect rect{20, 900, 500, 80};
    NUVRO_ScrollViewLayer* strip = nullptr;
    std::vector<NUVRO_ScrollTouchObject*> buttons;
    std::vector<int> taps, holds;

    void SetUp() override {
        StageTest::SetUp();
        addSolidPicture("square.png", 100, 100);
        addSolidPicture("tall.png", 50, 120);
        strip = NUVRO_ScrollViewLayer::create(rect, eng::ScrollDirection::Horizontal);
        strip->setPosition(rect.origin);
        // The lab's settings.
        strip->setDistanza(0.01f * 560);
        // The border takes 0.15 of the height, which leaves buttons of 0.85 * 80 = 68 points.
        strip->setPercBordo(0.15f);
        strip->setEnableSound(true);
        strip->setSelectorRelease([this](eng::Ref* b) { taps.push_back(tagOf(b)); });
        strip->setSelectorHold([this](eng::Ref* b) { holds.push_back(tagOf(b)); });
        stage->addChild(strip);
    }
    static int tagOf(eng::Ref* sender) { return dynamic_cast<eng::Node*>(sender)->getTag(); }
    // Even places get the square picture, odd ones the tall one. At 68 points high they are 68 and
    // 50 * 68 / 120 = 28.33 points wide, so the layout has to cope with mixed widths.
    void load(int count) {
        buttons.clear();
        for (int i = 0; i < count; ++i) {
            auto* button = NUVRO_ScrollTouchObject::create(i % 2 ? "tall.png" : "square.png");
            button->setNotPassThrough(false);
            button->setTag(i + 1);
            buttons.push_back(button);
        }
        strip->loadObjects(buttons);
    }
    // The conversion to world space includes the button's scale and the current scroll, so a
    // centre taken before a scroll is stale after it.
    eng::Vec2 centreOf(const NUVRO_ScrollTouchObject* button) const {
        const eng::Size size = button->getContentSize();
        return button->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Moves about 2 points per frame and ends exactly on start + delta; -60 points take 30 frames.
    // At least one step is made, which keeps a delta under 2 points from dividing by zero.
    // Pressing and lifting are left to the caller.
    void slide(eng::Vec2 start, eng::Vec2 delta, int id = 0) {
        const int steps = std::max(1, static_cast<int>(delta.length() / 2));
        for (int i = 1; i <= steps; ++i) {
            harness.touchMove(start + delta * (static_cast<float>(i) / steps), id);
            harness.step();
        }
    }
};

TEST_F(Strip, TheLabsSettingsGiveButtonsOf85PercentStartingATenthIn) {
    load(3);
    // Traced for three buttons: they start at 50, 123.6 and 157.53, the last ends at 225.53, and
    // the end margin brings the content to 275.53 points. After the loop, left is one gap too far,
    // hence the - 5.6 below.
    float left = 0.1f * rect.size.width;
    for (NUVRO_ScrollTouchObject* button : buttons) {
        const eng::Rect box = button->getBoundingBox(); // in the container
        EXPECT_NEAR(box.size.height, 0.85f * rect.size.height, 1e-3f);
        EXPECT_NEAR(box.getMinX(), left, 1e-3f);
        EXPECT_NEAR(box.getMidY(), rect.size.height / 2, 1e-3f);
        EXPECT_EQ(button->getLocalZOrder(), 10);
        left = box.getMaxX() + 5.6f;
    }
    // The end margin equals the start margin.
    EXPECT_NEAR(strip->getContentSize().width, left - 5.6f + 0.1f * rect.size.width, 1e-3f);
    EXPECT_EQ(strip->getContentOffset(), eng::Vec2{});
    // The tick distance follows the first button.
    EXPECT_NEAR(strip->getDeltaSound(), 68 + 5.6f, 1e-3f);
}

TEST_F(Strip, AnEmptyListEmptiesTheStripAndKeepsTheContentSize) {
    load(3);
    const eng::Size size = strip->getContentSize();
    strip->loadObjects({});
    EXPECT_TRUE(strip->getImages().empty());
    EXPECT_EQ(strip->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(strip->getContentSize(), size);
}

TEST_F(Strip, ATapMovesLessThanTwoPercentOfTheLength) {
    // Twelve buttons need 739.6 points with gaps and margins, more than the 500 visible, so there
    // is room to scroll.
    load(12);
    const eng::Vec2 start = centreOf(buttons[1]);
    harness.touchDown(start);
    harness.step();
    EXPECT_EQ(strip->getCurrentObject(), buttons[1]->getIdObject());
    // Two percent of 500 points is 10: a slide of 9 stays below it, the later one of 40 does not.
    slide(start, {9, 0});
    harness.touchUp(start + eng::Vec2{9, 0});
    harness.step();
    EXPECT_EQ(taps, std::vector<int>{2});

    // Any movement left from the first gesture gets a second to settle before the offset and the
    // centre are read afresh.
    harness.advance(1);
    const float offset = strip->getContentOffset().x;
    const eng::Vec2 second = centreOf(buttons[1]);
    harness.touchDown(second);
    harness.step();
    slide(second, {-40, 0});
    harness.touchUp(second + eng::Vec2{-40, 0});
    harness.step();
    EXPECT_EQ(taps, std::vector<int>{2}) << "a scroll is not a tap";
    EXPECT_LT(strip->getContentOffset().x, offset - 20);
}

TEST_F(Strip, WithoutMultitouchASecondFingerNeitherScrollsNorTaps) {
    load(12);
    const eng::Vec2 start = centreOf(buttons[2]);
    harness.touchDown(start, 1);
    harness.step();
    slide(start, {-60, 0}, 1);
    EXPECT_EQ(strip->getContentOffset(), eng::Vec2{});
    harness.touchUp(start + eng::Vec2{-60, 0}, 1);
    harness.step();
    harness.tap(start); // the tap of finger 0 moves nothing either; it is a tap
    EXPECT_EQ(taps, std::vector<int>{3});
    // A press without any movement shows that the finger's id is what rules it out, not the slide
    // made before.
    harness.touchDown(start, 1);
    harness.step();
    harness.touchUp(start, 1);
    harness.step();
    EXPECT_EQ(taps, std::vector<int>{3});
}

TEST_F(Strip, AHoldFiresOnceAndStopsScrollingUntilTheFingerLifts) {
    load(12);
    const eng::Vec2 start = centreOf(buttons[0]);
    harness.touchDown(start);
    harness.step();
    // Together with the next advance this brackets the hold delay between about 1.2 and 1.35
    // seconds.
    harness.advance(1.2);
    EXPECT_TRUE(holds.empty());
    harness.advance(0.15);
    EXPECT_EQ(holds, std::vector<int>{1});
    EXPECT_TRUE(strip->getHoldActive());
    // Without the hold, this same slide would be long enough to scroll.
    slide(start, {-60, 0});
    EXPECT_EQ(strip->getContentOffset(), eng::Vec2{});
    harness.touchUp(start + eng::Vec2{-60, 0});
    harness.step();
    EXPECT_EQ(holds.size(), 1u);
}

TEST_F(Strip, ScrollingTicksEveryButtonWidthAndGap) {
    load(12);
    strip->setContentOffset({-70, 0});
    EXPECT_EQ(playCount("pong.mp3"), 0u);
    strip->setContentOffset({-74, 0}); // 74 > 73.6 points scrolled
    EXPECT_EQ(playCount("pong.mp3"), 1u);
    strip->setEnableSound(false);
    // This asks for several tick distances at once, so silence can only come from the switched-off
    // sound.
    strip->setContentOffset({-300, 0});
    EXPECT_EQ(playCount("pong.mp3"), 1u);
}

TEST_F(Strip, SelectObjectActsAsATapAndCrossMovesEndTheTouchWhenAsked) {
    load(4);
    // The argument is a place counted from 0, so 2 means the third button, whose tag is 3.
    strip->selectObject(2);
    EXPECT_EQ(taps, std::vector<int>{3});
    strip->selectObject(9); // outside the list: nothing
    EXPECT_EQ(taps.size(), 1u);

    int dragouts = 0;
    strip->setSelectorDragout([&](eng::Ref*) { ++dragouts; });
    const eng::Vec2 start = centreOf(buttons[0]);
    harness.touchDown(start);
    harness.step();
    // Five points up from the centre is still well inside the 80-point strip: the direction ends
    // the touch, not leaving the rectangle.
    harness.touchMove(start + eng::Vec2{0, 5}); // straight up
    harness.step();
    EXPECT_EQ(dragouts, 1);
    EXPECT_TRUE(strip->getTouchExit());
    harness.touchUp(start + eng::Vec2{0, 5});
    harness.step();
    EXPECT_EQ(taps.size(), 1u) << "a touch that left the strip taps nothing";
}

} // namespace
} // namespace capecrew::test
