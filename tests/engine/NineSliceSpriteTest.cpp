// Nine-slice sprites: at any size the corners are the picture's corners,
// pixel for pixel; only the edges and the middle stretch.

#include "engine/ui/NineSliceSprite.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/SpriteFrame.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew::test {
namespace {

constexpr eng::Color4B kGrey{128, 128, 128, 255};
constexpr eng::Color4B kMagenta{255, 0, 255, 255};

// 30 x 30: four 10 x 10 corners of their own colour, white edges, a grey
// middle, and one magenta pixel marking the inside of the top-left corner.
eng::Texture2D* panelTexture() {
    return makeTexture(30, 30, [](int x, int y) {
        bool left = x < 10, right = x >= 20, top = y < 10, bottom = y >= 20;
        if (x == 7 && y == 7) return kMagenta;
        if (left && top) return kRed;
        if (right && top) return kGreen;
        if (left && bottom) return kBlue;
        if (right && bottom) return kYellow;
        if (left || right || top || bottom) return kWhite;
        return kGrey;
    });
}

TEST(NineSlice, CornersStayUnchangedAtEverySize) {
    for (eng::Size size : {eng::Size{100, 60}, eng::Size{260, 200}, eng::Size{30, 30}}) {
        SCOPED_TRACE(size.width);
        Harness h{BootDef{.assets = false}};
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(kBlack));
        eng::Texture2D* texture = panelTexture();
        eng::NineSliceSprite* panel = eng::NineSliceSprite::createWithSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, {0, 0, 30, 30}));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->getInsets(), (eng::NineSliceInsets{10, 10, 10, 10})); // thirds
        panel->setContentSize(size);
        panel->setAnchorPoint({0, 0});
        panel->setPosition(100, 100);
        scene->addChild(panel);
        h.run(scene);

        float x0 = 100, y0 = 100, x1 = 100 + size.width, y1 = 100 + size.height;
        // Every pixel of each corner, in world points (y up; the picture's top is y1).
        for (int dy = 0; dy < 10; ++dy)
            for (int dx = 0; dx < 10; ++dx) {
                float px = dx + 0.5f, py = dy + 0.5f;
                bool mark = dx == 7 && dy == 7;
                EXPECT_EQ(h.pixel({x0 + px, y1 - py}), mark ? kMagenta : kRed);
                EXPECT_EQ(h.pixel({x1 - 10 + px, y1 - py}), kGreen);
                EXPECT_EQ(h.pixel({x0 + px, y0 + 10 - py}), kBlue);
                EXPECT_EQ(h.pixel({x1 - 10 + px, y0 + 10 - py}), kYellow);
            }
        // The edges and middle fill the rest.
        EXPECT_EQ(h.pixel({x0 + size.width / 2, y1 - 5}), kWhite);
        EXPECT_EQ(h.pixel({x0 + 5, y0 + size.height / 2}), kWhite);
        EXPECT_EQ(h.pixel({x0 + size.width / 2, y0 + size.height / 2}), kGrey);
        EXPECT_EQ(h.pixel({x1 + 1, y0 + 5}), kBlack);
        if (size.width > 200) {
            EXPECT_TRUE(h.screenshot(Harness::outputDir() + "widgets_nineslice.png"));
        }
    }
}

TEST(NineSlice, InsetsCanBeSetAndCornersShrinkOnlyWhenTheyMustFit) {
    Harness h{BootDef{.assets = false}};
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(kBlack));
    eng::NineSliceSprite* panel = eng::NineSliceSprite::createWithSpriteFrame(
        eng::SpriteFrame::createWithTexture(panelTexture(), {0, 0, 30, 30}));
    panel->setInsets({5, 5, 5, 5});
    panel->setContentSize({120, 120});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    scene->addChild(panel);
    // A panel smaller than two corners: the corners shrink to half.
    eng::NineSliceSprite* small = eng::NineSliceSprite::createWithSpriteFrame(
        eng::SpriteFrame::createWithTexture(panelTexture(), {0, 0, 30, 30}));
    small->setContentSize({10, 10});
    small->setAnchorPoint({0, 0});
    small->setPosition(300, 100);
    scene->addChild(small);
    h.run(scene);
    // With 5-point insets the 5 x 5 corner is red and the next row is already stretched.
    EXPECT_EQ(h.pixel({102, 218}), kRed);
    EXPECT_EQ(h.pixel({108, 218}), kRed); // top edge: the red corner's rows stretched
    EXPECT_EQ(h.pixel({160, 218}), kWhite);
    EXPECT_EQ(h.pixel({102, 102}), kBlue);
    EXPECT_EQ(h.pixel({302, 108}), kRed);
    EXPECT_EQ(h.pixel({308, 108}), kGreen);
    EXPECT_EQ(h.pixel({302, 102}), kBlue);
    EXPECT_EQ(h.pixel({308, 102}), kYellow);
    // Insets larger than the picture are clamped.
    panel->setInsets({50, 0, 50, 0});
    EXPECT_FLOAT_EQ(panel->getInsets().left + panel->getInsets().right, 30);
}

TEST(NineSlice, AMissingPictureGivesNoSpriteAndALogLine) {
    Harness h{BootDef{.assets = false}};
    LogCapture log;
    EXPECT_EQ(eng::NineSliceSprite::create("no_panel.png"), nullptr);
    EXPECT_GE(log.count("no_panel.png"), 1);
    EXPECT_EQ(eng::NineSliceSprite::createWithSpriteFrameName("no_frame.png"), nullptr);
}

} // namespace
} // namespace capecrew::test
