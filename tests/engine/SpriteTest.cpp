// What a sprite shows, read back from real frames: its texture rectangle,
// flips, tint and opacity; its content size and anchor; creation failures.

#include "engine/render/Sprite.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew::test {
namespace {

// A 2 x 2 picture: red top-left, green top-right, blue bottom-left, yellow bottom-right.
eng::Texture2D* quadrants() {
    // Picture rows count down from the top, while Harness::pixel has y growing upwards. The y == 0
    // colours therefore turn up at y 210 in showAndRead and the y == 1 colours at y 190.
    return makeTexture(2, 2, [](int x, int y) {
        if (y == 0) return x == 0 ? kRed : kGreen;
        return x == 0 ? kBlue : kYellow;
    });
}

// Shows sprite 40 times larger centred at (200, 200) and reads its four quarters.
struct Quarters {
    // showAndRead fills this by position, and the expected values in the cases do too, so the
    // order of the fields must not change.
    eng::Color4B topLeft, topRight, bottomLeft, bottomRight;
};
// With its centre anchor at (200, 200), a 2 x 2 sprite scaled by 40 covers 160 to 240 both ways.
// The four points lie 10 off the centre, one in each quarter, and still fall inside a 1 x 1
// sprite, which covers 180 to 220. The sprite must not have a parent yet, as it is added to a new
// scene here.
Quarters showAndRead(Harness& h, eng::Sprite* sprite) {
    sprite->setPosition(200, 200);
    sprite->setScale(40);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(sprite);
    h.run(scene);
    return {h.pixel({190, 210}), h.pixel({210, 210}), h.pixel({190, 190}), h.pixel({210, 190})};
}

TEST(Sprite, FlipsMirrorThePictureNotTheNode) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        Quarters expected;
    };
    const Case cases[] = {
        {"plain", false, false, {kRed, kGreen, kBlue, kYellow}},
        {"flip x", true, false, {kGreen, kRed, kYellow, kBlue}},
        {"flip y", false, true, {kBlue, kYellow, kRed, kGreen}},
        {"flip both", true, true, {kYellow, kBlue, kGreen, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case boots its own harness, and the texture and sprite are made after it, so no
        // scene or texture carries over from the case before.
        Harness h;
        eng::Sprite* sprite = eng::Sprite::createWithTexture(quadrants());
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        Quarters q = showAndRead(h, sprite);
        EXPECT_TRUE(nearRgb(q.topLeft, c.expected.topLeft)) << q.topLeft;
        EXPECT_TRUE(nearRgb(q.topRight, c.expected.topRight)) << q.topRight;
        EXPECT_TRUE(nearRgb(q.bottomLeft, c.expected.bottomLeft)) << q.bottomLeft;
        EXPECT_TRUE(nearRgb(q.bottomRight, c.expected.bottomRight)) << q.bottomRight;
        // 2 x 40 = 80 points a side, starting at 200 - 40 = 160. The box is the same in each case
        // because a flip changes only which texels are shown.
        EXPECT_EQ(sprite->getBoundingBox(), (eng::Rect{160, 160, 80, 80}));
    }
}

TEST(Sprite, TintAndOpacityMultiplyThePicture) {
    struct Case {
        eng::Color3B tint;
        uint8_t opacity;
        eng::Color4B expected; // over the black window
    };
    // Each channel is picture x tint / 255 x opacity / 255. For the second case green is 100 x 128
    // / 255 = 50; for the third red is 200 x 128 / 255 = 100. The tolerance of 2 used below takes
    // up the rounding.
    const Case cases[] = {{{255, 255, 255}, 255, {200, 100, 50, 255}},
                          {{255, 128, 0}, 255, {200, 50, 0, 255}},
                          {{255, 255, 255}, 128, {100, 50, 25, 255}},
                          {{0, 255, 255}, 0, {0, 0, 0, 255}}};
    for (const Case& c : cases) {
        Harness h;
        eng::Sprite* sprite = eng::Sprite::createWithTexture(solidTexture({200, 100, 50, 255}));
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        Quarters q = showAndRead(h, sprite);
        // One quarter is enough, as the picture is a single colour.
        EXPECT_TRUE(nearRgb(q.topLeft, c.expected, 2))
            << q.topLeft << " for opacity " << int(c.opacity);
    }
}

TEST(Sprite, TextureRectShowsPartOfThePictureAtItsSize) {
    Harness h;
    // The rectangle is measured from the top left of the picture, so x 1, y 1 picks the yellow
    // texel.
    eng::Sprite* sprite = eng::Sprite::createWithTexture(quadrants(), {1, 1, 1, 1});
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{1, 1}));
    EXPECT_EQ(sprite->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
    Quarters q = showAndRead(h, sprite); // all of it is the bottom-right pixel
    EXPECT_TRUE(nearRgb(q.topLeft, kYellow)) << q.topLeft;
    EXPECT_TRUE(nearRgb(q.bottomRight, kYellow)) << q.bottomRight;
    EXPECT_TRUE(nearRgb(h.pixel({200, 225}), kBlack)); // 1 x 40 points: ends at 220
}

TEST(Sprite, AMissingPictureGivesNoSpriteAndOneLogLine) {
    Harness h({.assets = false});
    LogCapture log;
    // Both calls have to fail, but the count below allows one log line for the pair: a name that
    // was missed once is not reported again.
    EXPECT_EQ(eng::Sprite::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(eng::Sprite::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(log.count("no_such_picture.png"), 1);
    // Null input is answered with null, so callers can pass on a failed lookup and test only the
    // final result.
    EXPECT_EQ(eng::Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("no_such_frame"), nullptr);
    EXPECT_EQ(log.count("no_such_frame"), 1);
    // An empty sprite is a valid node that draws nothing.
    eng::Sprite* empty = eng::Sprite::create();
    ASSERT_TRUE(empty);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(empty);
    h.run(scene);
    // The frame has run with the empty sprite in the scene, so zero quads shows that it was
    // visited without adding anything to draw.
    EXPECT_EQ(eng::Director::getInstance()->getRenderer()->lastFrameStats().quads, 0u);
}

} // namespace
} // namespace capecrew::test
