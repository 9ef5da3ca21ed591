// Progress timers on real frames: a bar filling from a side or from its
// midpoint, a radial sweep, and the percentage clamped to 0..100.

#include "engine/ui/ProgressTimer.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew::test {
namespace {

// A 100 x 20 green bar with its bottom-left corner at (100, 200).
struct BarScene {
    explicit BarScene(Harness& h, eng::Size size = {100, 20}) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(kBlack));
        // The texture is a square as wide as the bar, and the rectangle cuts the bar out of it:
        // for the default size, a 100 x 20 strip of a 100 x 100 picture. The black layer added
        // before it makes unfilled parts read as black.
        eng::Sprite* sprite = eng::Sprite::createWithTexture(
            solidTexture(kGreen, static_cast<int>(size.width)), {0, 0, size.width, size.height});
        timer = eng::ProgressTimer::create(sprite);
        timer->setPosition(100 + size.width / 2, 200 + size.height / 2); // anchor in the middle
        scene->addChild(timer);
        h.run(scene);
    }
    eng::RefPtr<eng::ProgressTimer> timer;
};

// The columns 0..99 of the bar that are green.
std::vector<int> greenColumns(Harness& h) {
    std::vector<int> columns;
    // Samples sit on pixel centres, along the middle of the 20-high bar. Each column is tested on
    // its own, so a gap or a fill from the wrong side changes the list, not just its length.
    for (int x = 0; x < 100; ++x)
        if (h.pixel({100 + x + 0.5f, 210}) == kGreen) columns.push_back(x);
    return columns;
}

// Half-open: range(0, 37) holds 0 to 36, and equal ends give the empty list expected of an empty
// bar.
std::vector<int> range(int from, int to) {
    std::vector<int> columns;
    for (int x = from; x < to; ++x)
        columns.push_back(x);
    return columns;
}

TEST(ProgressBar, FillsFromTheLeftAt0And37And100Percent) {
    Harness h{BootDef{.assets = false}};
    BarScene bar(h);
    bar.timer->setType(eng::ProgressTimerType::Bar);
    bar.timer->setMidpoint({0, 0});
    bar.timer->setBarChangeRate({1, 0});
    // One timer goes through all three values, so each later step also checks that a change after
    // an earlier frame reaches the screen.
    for (float percentage : {0.0f, 37.0f, 100.0f}) {
        SCOPED_TRACE(percentage);
        bar.timer->setPercentage(percentage);
        h.step();
        // The bar is 100 columns wide, so the percentage is also the number of green columns.
        EXPECT_EQ(greenColumns(h), range(0, static_cast<int>(percentage)));
        // The full height is shown: the change rate leaves y alone.
        if (percentage > 0) {
            EXPECT_EQ(h.pixel({100.5f, 200.5f}), kGreen);
            EXPECT_EQ(h.pixel({100.5f, 219.5f}), kGreen);
        }
    }
}

TEST(ProgressBar, MidpointAndChangeRateChooseWhereItGrowsFrom) {
    struct Case {
        const char* name;
        eng::Vec2 midpoint;
        bool reverse;
        std::vector<int> columns; // at 50 %
    };
    // Half of 100 columns is 50. Growing from the middle puts 25 on each side of column 50, hence
    // 25 to 74; reversing a left midpoint gives the same columns as a right one.
    const Case cases[] = {
        {"from the right", {1, 0}, false, range(50, 100)},
        {"from the middle", {0.5f, 0}, false, range(25, 75)},
        {"reversed left is right", {0, 0}, true, range(50, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h{BootDef{.assets = false}};
        BarScene bar(h);
        bar.timer->setType(eng::ProgressTimerType::Bar);
        bar.timer->setMidpoint(c.midpoint);
        bar.timer->setBarChangeRate({1, 0});
        bar.timer->setReverseDirection(c.reverse);
        bar.timer->setPercentage(50);
        h.step();
        EXPECT_EQ(greenColumns(h), c.columns);
    }
}

// The getter is read straight after the setter, with no frame between, so the clamp has to happen
// when the value is set or read, not while drawing.
TEST(ProgressBar, PercentageIsClampedToItsRange) {
    Harness h{BootDef{.assets = false}};
    BarScene bar(h);
    bar.timer->setPercentage(150);
    EXPECT_FLOAT_EQ(bar.timer->getPercentage(), 100);
    bar.timer->setPercentage(-5);
    EXPECT_FLOAT_EQ(bar.timer->getPercentage(), 0);
}

// No type or midpoint is set here, so the test relies on a new timer being a radial sweep around
// its centre.
TEST(ProgressRadial, SweepsClockwiseFromTwelveOClock) {
    struct Case {
        float percentage;
        bool reverse;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // Clockwise from the top, the quadrant middles lie at 12.5, 37.5, 62.5 and 87.5 %. So 70 %
    // (252 degrees) has passed the bottom-left middle at 225 but not the top-left one at 315.
    // Reversed, 25 % covers the top left first.
    const Case cases[] = {
        {0, false, false, false, false, false}, {25, false, true, false, false, false},
        {50, false, true, true, false, false},  {75, false, true, true, true, false},
        {100, false, true, true, true, true},   {25, true, false, false, false, true},
        {70, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        Harness h{BootDef{.assets = false}};
        BarScene square(h, {100, 100});
        square.timer->setReverseDirection(c.reverse);
        square.timer->setPercentage(c.percentage);
        h.step();
        // The middle of each quadrant; the bar's square spans (100..200, 200..300).
        auto shown = [&](float x, float y) { return h.pixel({x, y}) == kGreen; };
        EXPECT_EQ(shown(175, 275), c.topRight);
        EXPECT_EQ(shown(175, 225), c.bottomRight);
        EXPECT_EQ(shown(125, 225), c.bottomLeft);
        EXPECT_EQ(shown(125, 275), c.topLeft);
    }
}

TEST(ProgressScreenshot, BarsAndSweeps) {
    Harness h{BootDef{.assets = false}};
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({30, 30, 60, 255}));
    // Red rises with x and green falls from 200 to 83 down the rows, so a partly filled bar shows
    // which slice of the picture it kept. The three bars share this texture.
    eng::RefPtr<eng::Texture2D> picture = makeTexture(200, 40, [](int x, int y) {
        return eng::Color4B{static_cast<uint8_t>(x), static_cast<uint8_t>(200 - y * 3), 60, 255};
    });
    float y = 800;
    for (float percentage : {0.0f, 37.0f, 100.0f}) {
        eng::ProgressTimer* bar =
            eng::ProgressTimer::create(eng::Sprite::createWithTexture(picture));
        bar->setType(eng::ProgressTimerType::Bar);
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(percentage);
        bar->setPosition(270, y);
        scene->addChild(eng::LayerColor::create({80, 80, 80, 255}, 200, 40));
        // The layer is placed by its bottom-left corner and the bar by its centre, so the offset
        // is half of 200 x 40. This must run before the bar is added, while the grey backing is
        // still the last child.
        scene->getChildren().back()->setPosition(170, y - 20);
        scene->addChild(bar);
        y -= 80;
    }
    for (int i = 0; i < 3; ++i) {
        eng::ProgressTimer* sweep = eng::ProgressTimer::create(
            eng::Sprite::createWithTexture(solidTexture({255, 200, 0, 255}, 120)));
        sweep->setPercentage(30.0f + i * 30);
        // Centres at x 110, 270 and 430 leave 40 points between the 120-wide sweeps, which show
        // 30, 60 and 90 %.
        sweep->setPosition(110.0f + i * 160, 300);
        scene->addChild(sweep);
    }
    h.run(scene);
    // Only the success of the capture is checked; the picture itself is not compared with
    // anything.
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "widgets_progress.png"));
}

} // namespace
} // namespace capecrew::test
