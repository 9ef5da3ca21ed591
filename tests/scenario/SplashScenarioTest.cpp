// The game from its entry point, headless: the white page, the studio logo
// with its jingle, the splash picture fading in with the main theme, and the
// hand-over to the hub, through white, at the time the splash promises.

#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Splash.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/shell/MainScene.h"
#include "host/GameEntry.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

/// Seconds on the director's clock.
double now() {
    return eng::Director::getInstance()->getClock().now();
}

const eng::AudioPlayRecord* played(const std::string& file) {
    for (const eng::AudioPlayRecord& record : eng::AudioEngine::getInstance()->getLog())
        if (record.file == file) return &record;
    return nullptr;
}

bool isWhite(eng::Color4B c) {
    return c.r > 245 && c.g > 245 && c.b > 245;
}

/// How many sampled points of a box around centre are not white.
int colouredPoints(Harness& harness, eng::Vec2 centre, float half) {
    int count = 0;
    for (float dx = -half; dx <= half; dx += half / 8)
        for (float dy = -half; dy <= half; dy += half / 8)
            count += isWhite(harness.pixel(centre + eng::Vec2{dx, dy})) ? 0 : 1;
    return count;
}

struct GameBoot : ::testing::TestWithParam<eng::Size> {
    void TearDown() override { NUVRO_Bridge::setSharedBridge(nullptr); }
};

TEST_P(GameBoot, TheSplashPlaysFromLogoToHandOver) {
    const eng::Size window = GetParam();
    const std::string shape = test::shapeText(window);
    Harness harness{BootDef{.window = window}};
    auto game = createGameApplication(Options{});
    const double start = now();
    ASSERT_TRUE(game->applicationDidFinishLaunching()) << launchFailure(*game);
    harness.step();
    auto* splash = harness.findByType<NUVRO_Splash>();
    ASSERT_NE(splash, nullptr);
    eng::Scene* splashScene = harness.scene();
    const eng::Vec2 centre{window.width * 0.5f, window.height * 0.5f};
    const eng::Vec2 logoAt{window.width * 0.5f, window.height * 0.4f};

    // A white page first, nothing on it yet.
    EXPECT_TRUE(isWhite(harness.pixel(centre)));
    EXPECT_EQ(colouredPoints(harness, logoAt, window.width * 0.3f), 0);
    EXPECT_EQ(played("logoSoundTrack.mp3"), nullptr);

    // Half a second later the logo animates to its jingle.
    ASSERT_TRUE(harness.stepUntil([] { return played("logoSoundTrack.mp3"); }, 1));
    EXPECT_NEAR(played("logoSoundTrack.mp3")->start - start, 0.5, 2 * Harness::kFrame);
    EXPECT_FALSE(played("logoSoundTrack.mp3")->loop);
    eng::TrackEntry* logo = splash->getLogo()->getCurrent(0);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getAnimationName(), "animation");
    EXPECT_FALSE(logo->getLoop());
    const double logoSeconds = logo->getDuration();
    harness.advance(logoSeconds * 0.8);
    EXPECT_GT(colouredPoints(harness, logoAt, window.width * 0.3f), 10);
    EXPECT_TRUE(harness.screenshot(Harness::outputDir() + "splash-logo-" + shape + ".png"));

    // A second after the logo ends: the theme, and the picture fades in.
    const double logoEnd = start + 0.5 + logoSeconds;
    ASSERT_TRUE(harness.stepUntil([] { return played("maintheme.mp3"); }, 3));
    EXPECT_NEAR(played("maintheme.mp3")->start, logoEnd + 1.0, 3 * Harness::kFrame);
    EXPECT_TRUE(played("maintheme.mp3")->loop);
    EXPECT_LT(splash->getPicture()->getOpacity(), 128);
    harness.advance(0.35);
    EXPECT_EQ(splash->getPicture()->getOpacity(), 255);
    // The top of the picture is sky, not the white page.
    EXPECT_FALSE(isWhite(harness.pixel({window.width * 0.5f, window.height * 0.97f})));
    EXPECT_TRUE(harness.screenshot(Harness::outputDir() + "splash-picture-" + shape + ".png"));

    // 4.5 s later the hub takes over through a white fade.
    ASSERT_TRUE(harness.stepUntil([&] { return harness.scene() != splashScene; }, 6));
    EXPECT_NEAR(now(), logoEnd + 1.0 + 0.3 + 4.5, 3 * Harness::kFrame);
    harness.advance(0.25); // halfway: the screen is white
    EXPECT_TRUE(isWhite(harness.pixel({window.width * 0.5f, window.height * 0.97f})));
    harness.advance(0.5);
    EXPECT_NE(harness.findByType<MainScene>(), nullptr);
    EXPECT_EQ(harness.findByType<NUVRO_Splash>(), nullptr);
    EXPECT_TRUE(harness.screenshot(Harness::outputDir() + "splash-hub-" + shape + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameBoot, ::testing::ValuesIn(test::kScreenShapes),
                         test::shapeName);

} // namespace
} // namespace capecrew
