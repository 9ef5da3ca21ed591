// The engine's sample scene played headless: its sprites come from the
// generated sheet, they turn as time passes, and the star follows a drag.

#include "engine/render/Sprite.h"
#include "host/SampleApp.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew::test {
namespace {

TEST(SpriteSample, ShapesTurnAndTheStarFollowsADrag) {
    Harness h({.window = {540, 960}});
    SampleApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    h.step();
    std::vector<eng::Sprite*> sprites = h.findAllByType<eng::Sprite>();
    ASSERT_GE(sprites.size(), 17u); // sixteen turning shapes and the star at least
    for (eng::Sprite* sprite : sprites)
        EXPECT_TRUE(sprite->getTexture());

    eng::Sprite* turning = sprites.front();
    float before = turning->getRotation();
    h.advance(0.5);
    EXPECT_NE(turning->getRotation(), before);

    auto* star = dynamic_cast<eng::Sprite*>(h.findByName("draggable"));
    ASSERT_TRUE(star);
    eng::Vec2 start = star->getPosition();
    h.drag(start, start + eng::Vec2{-120, 150}, 0.3);
    EXPECT_NEAR(star->getPositionX(), start.x - 120, 0.5f);
    EXPECT_NEAR(star->getPositionY(), start.y + 150, 0.5f);
    // The star is drawn where it now is: its warm yellow, not the background.
    eng::Color4B centre = h.pixel(star->getPosition());
    EXPECT_GT(centre.r, 150) << centre;
    EXPECT_GT(centre.g, 120) << centre;
    EXPECT_LT(centre.b, 120) << centre;

    // A drag that starts away from the star leaves it alone.
    eng::Vec2 now = star->getPosition();
    h.drag({20, 20}, {60, 60}, 0.2);
    EXPECT_EQ(star->getPosition(), now);
}

} // namespace
} // namespace capecrew::test
