// Stickers: creation from files and textures, the place test against the
// window height, mirroring with sprite children, and their touch set-up.

#include "game/stickers/Sticker.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace capecrew {
namespace {

// A bare name, found through the search path that Engine adds.
const std::string kPicture = "test_figure.png";

/// A headless engine without drawing, with the fixture pictures findable.
struct Engine {
    test::Harness harness{test::BootDef{.window = {1024, 768}, .graphics = false}};
    // The harness member is built before this body runs, so the path goes to an engine already
    // booted.
    Engine() { eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/skeleton"); }
};

TEST(Sticker, MissingPictureGivesNothingAndLeavesNothingBehind) {
    Engine engine;
    engine.harness.step();
    // Both counts follow a played frame, so what the frame itself creates or releases does not
    // pass for a leak.
    const std::size_t before = eng::Ref::liveObjectCount();
    EXPECT_EQ(Sticker::create("no_such_sticker.png"), nullptr);
    // The cast selects the texture form of create.
    EXPECT_EQ(Sticker::create(static_cast<eng::Texture2D*>(nullptr)), nullptr);
    engine.harness.step();
    EXPECT_EQ(eng::Ref::liveObjectCount(), before);
}

TEST(Sticker, FileAndTextureForms) {
    Engine engine;
    Sticker* fromFile = Sticker::create(kPicture);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getfilename(), kPicture);
    EXPECT_FLOAT_EQ(fromFile->getScale(), 1.0f);

    // Four bytes a pixel for 8 by 6 pixels, 192 in all; the sticker's width of 8 below comes from
    // the texture, one point a pixel.
    std::vector<uint8_t> pixels(4 * 8 * 6, 255);
    eng::Texture2D* texture = eng::Texture2D::createWithData(pixels.data(), 8, 6, true);
    Sticker* fromTexture = Sticker::create(texture);
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_TRUE(fromTexture->getfilename().empty());
    EXPECT_FLOAT_EQ(fromTexture->getContentSize().width, 8);

    // A sticker's touches go on to the scene below it, at the fixed priority 3.
    EXPECT_EQ(fromFile->getPriorityTouch(), 3);
    EXPECT_FALSE(fromFile->getNotPassThrough());
    EXPECT_FALSE(fromFile->getDiscardTouchOnAlphaChannel());
    EXPECT_FALSE(fromFile->getAnimating());
    // The old scale starts at 0 and is not copied from the scale of 1.
    EXPECT_FLOAT_EQ(fromFile->getOldScale(), 0);
}

TEST(Sticker, PlaceIsReachedStrictlyInsideNinePercentOfTheWindowHeight) {
    // 768 points high: the limit is 69.12 points.
    Engine engine;
    Sticker* sticker = Sticker::create(kPicture);
    ASSERT_NE(sticker, nullptr);
    // With the target at the origin, each position below is also its offset from the target.
    sticker->setFinalPosition({0, 0});
    // Worked out in float: the two cases exactly on the limit hang on rounding, and a double
    // product could tip them inside.
    const float limit = 768 * 0.09f;
    struct Case {
        eng::Vec2 position;
        bool inPlace;
    };
    // The diagonal pairs show that the straight distance counts, not each axis: 48.9 is far below
    // 69.12, yet 48.9 on both axes is 69.15 away and fails.
    const Case cases[] = {
        {{0, 0}, true},          {{69.1f, 0}, true},
        {{0, -69.0f}, true},     {{48.87f, 48.87f}, true}, // 69.11 diagonally
        {{48.9f, 48.9f}, false},                           // 69.15
        {{-60, 40}, false},                                // 72.1
        {{0, limit}, false},                               // exactly the limit
        {{-limit, 0}, false},
    };
    for (const Case& c : cases) {
        sticker->setPosition(c.position);
        EXPECT_EQ(sticker->HitFinalPosition(), c.inPlace) << c.position.x << "," << c.position.y;
    }
}

// All three pairs differ by 3 and 4, so the distance is 5; swapped ends and negative coordinates
// must not change it. The function is static and needs no engine.
TEST(Sticker, DistanceIsEuclidean) {
    EXPECT_FLOAT_EQ(Sticker::DistanceBetweenTwoPoints({1, 2}, {4, 6}), 5);
    EXPECT_FLOAT_EQ(Sticker::DistanceBetweenTwoPoints({4, 6}, {1, 2}), 5);
    EXPECT_FLOAT_EQ(Sticker::DistanceBetweenTwoPoints({-3, 0}, {0, -4}), 5);
}

TEST(Sticker, FlipMirrorsTheStickerAndItsSpriteChildren) {
    Engine engine;
    Sticker* sticker = Sticker::create(kPicture);
    ASSERT_NE(sticker, nullptr);
    eng::Sprite* badge = eng::Sprite::create(kPicture);
    // A child that is no sprite has nothing to mirror, and the flip must pass over it.
    eng::Node* plain = eng::Node::create();
    sticker->addChild(badge);
    sticker->addChild(plain);

    sticker->setFlipStickers(true);
    // The second call with true must leave both mirrored: the flag is set, not toggled.
    sticker->setFlipStickers(true);
    EXPECT_TRUE(sticker->isFlippedX());
    EXPECT_TRUE(badge->isFlippedX());
    sticker->setFlipStickers(false);
    EXPECT_FALSE(sticker->isFlippedX());
    EXPECT_FALSE(badge->isFlippedX());
}

TEST(Sticker, ShadowCallsDrawNothingAndEndAnimStopsTheAnimation) {
    Engine engine;
    Sticker* sticker = Sticker::create(kPicture);
    ASSERT_NE(sticker, nullptr);
    // Both calls can be made at any time, but no child is added and getShadow stays null, so
    // callers must not rely on a shadow node.
    sticker->ShowShadow();
    sticker->HideShadow();
    EXPECT_EQ(sticker->getChildrenCount(), 0u);
    EXPECT_EQ(sticker->getShadow(), nullptr);
    // The flag is raised by hand, with no animation running, so endAnim alone accounts for its
    // clearing.
    sticker->setAnimating(true);
    sticker->endAnim();
    EXPECT_FALSE(sticker->getAnimating());
}

} // namespace
} // namespace capecrew
