// The splash: picture and logo by screen shape, its timeline up to the
// hand-over, the music switch and what it leaves behind.

#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_GameManager.h"
#include "NUVRO/NUVRO_Splash.h"
#include "engine/actions/Transitions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace {

using capecrew::test::BootDef;
using capecrew::test::Harness;

// The picture depends on the long side divided by the short one, so 768 x 1024 and 1024 x 768
// share theirs. Several windows sit right at a change of picture: 1000 x 1690 (1.69) already takes
// the 16:9 one and 1000 x 1920 (1.92) the 18:9 one.
TEST(SplashShape, PictureAndLogoScaleFollowTheWindowsShape) {
    struct Case {
        eng::Size window;
        const char* picture;
        float logoFactor; // of W / 532
    };
    const Case cases[] = {
        {{768, 1024}, "splash_4_3.jpg", 0.3f},    {{1024, 768}, "splash_4_3.jpg", 0.3f},
        {{1000, 1430}, "splash_16_10.jpg", 0.4f}, // exactly 1.43 is no longer 4:3
        {{600, 960}, "splash_16_10.jpg", 0.4f},   {{1000, 1690}, "splash_16_9.jpg", 0.4f},
        {{540, 960}, "splash_16_9.jpg", 0.4f},    {{1000, 1920}, "splash_18_9.jpg", 0.4f},
        {{540, 1080}, "splash_18_9.jpg", 0.4f},   {{2160, 1080}, "splash_18_9.jpg", 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
        EXPECT_EQ(NUVRO_Splash::pictureFor(c.window), c.picture);
        // The logo follows the width and not the short side: 768 x 1024 gives 768 / 532 * 0.3 =
        // 0.433, while the same window on its side gives 0.577.
        EXPECT_FLOAT_EQ(NUVRO_Splash::logoScaleFor(c.window), c.window.width / 532 * c.logoFactor);
    }
}

/// A platform that reports a chosen API level.
class LevelPlatform : public NUVRO_Bridge {
  public:
    explicit LevelPlatform(int level) : _level(level) {}
    int getSdkLevel() override { return _level; }

  private:
    int _level;
};

/// A game whose first page exists: it notes when and how it was asked.
class ReadyGame : public NUVRO_GameManager {
  public:
    // The previous manager is read in the initialiser, before the body installs this one; the
    // other way round the game would remember itself. Tests declare the game after the Harness, so
    // it hands its place back before the Harness is destroyed.
    ReadyGame() : _previous(current()) { setCurrent(this); }
    ~ReadyGame() override { setCurrent(_previous); }
    // Notes the clock and both arguments before it answers, so a request that gets no scene is
    // recorded too.
    eng::Scene* getScene(int sceneType, bool animateOnEnter) override {
        askedAt = eng::Director::getInstance()->getClock().now();
        askedType = sceneType;
        askedAnimation = animateOnEnter;
        hub = hasHub ? eng::Scene::create() : nullptr;
        return hub;
    }
    int getMainScene() const override { return 42; }

    // -1 means not asked yet; runUntilHandOver() waits for this to reach 0 or more.
    double askedAt = -1;
    int askedType = -1;
    // Starts as true so that the false expected later can only come from the call itself.
    bool askedAnimation = true;
    bool hasHub = true; // false: the first page does not exist (yet)
    // A plain pointer, used just to compare with the running scene.
    eng::Scene* hub = nullptr;

  private:
    NUVRO_GameManager* _previous;
};

// The bridge and the audio engine are shared and outlive the Harness, which is local to each test
// body and already gone when TearDown runs. Without this reset a chosen platform level or the
// looping theme would carry over into the next test.
struct SplashRun : ::testing::Test {
    void TearDown() override {
        NUVRO_Bridge::setSharedBridge(nullptr);
        eng::AudioEngine::getInstance()->stopAll();
    }
    /// Runs the splash until the game is asked for its first page; the
    /// seconds that took (or -1).
    static double runUntilHandOver(Harness& harness, ReadyGame& game, NUVRO_Splash*& splash) {
        // Taken before the scene runs, so the result includes the wait before the logo.
        const double start = eng::Director::getInstance()->getClock().now();
        harness.run(NUVRO_Splash::scene());
        splash = harness.findByType<NUVRO_Splash>();
        // The limit of 20 keeps a splash that never asks from hanging the test; the caller then
        // gets -1, which fails its check.
        harness.stepUntil([&] { return game.askedAt >= 0; }, 20);
        return game.askedAt < 0 ? -1 : game.askedAt - start;
    }
};

TEST_F(SplashRun, HandsOverAfterTheLogoAndThePictureAtEveryShape) {
    for (eng::Size window :
         {eng::Size{768, 1024}, eng::Size{600, 960}, eng::Size{540, 960}, eng::Size{540, 1080}}) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        // Booted afresh in each pass, because the window size is fixed by the boot definition.
        Harness harness{BootDef{.window = window, .graphics = false}};
        ReadyGame game;
        const double start = eng::Director::getInstance()->getClock().now();
        harness.run(NUVRO_Splash::scene());
        auto* splash = harness.findByType<NUVRO_Splash>();
        ASSERT_NE(splash, nullptr);
        ASSERT_NE(splash->getLogo(), nullptr);
        EXPECT_EQ(splash->getPictureName(), NUVRO_Splash::pictureFor(window));
        EXPECT_FLOAT_EQ(splash->getLogo()->getSkeletonScale(), NUVRO_Splash::logoScaleFor(window));
        // The picture covers the window exactly; the logo waits hidden.
        const eng::Rect box = splash->getPicture()->getBoundingBox();
        EXPECT_NEAR(box.size.width, window.width, 0.5f);
        EXPECT_NEAR(box.size.height, window.height, 0.5f);
        EXPECT_EQ(splash->getPicture()->getOpacity(), 0);
        EXPECT_FALSE(splash->getLogo()->isVisible());

        // Just past the 0.5 s wait: the logo's animation has begun, so its length can be read from
        // track 0 and the expected time needs no fixed number for it.
        harness.advance(0.55);
        ASSERT_NE(splash->getLogo()->getCurrent(0), nullptr);
        const double logo = splash->getLogo()->getCurrent(0)->getDuration();
        EXPECT_TRUE(splash->getLogo()->isVisible());

        harness.stepUntil([&] { return game.askedAt >= 0; }, 20);
        ASSERT_GE(game.askedAt, 0);
        // The wait, the logo's own length, then three further stages. A logo of 2 s would give 0.5
        // + 2 + 1.0 + 0.3 + 4.5 = 8.3 s. Three frames of slack cover stages that end between two
        // frames.
        EXPECT_NEAR(game.askedAt - start, 0.5 + logo + 1.0 + 0.3 + 4.5, 3 * Harness::kFrame);
        EXPECT_EQ(game.askedType, 42); // the game's own first page
        EXPECT_FALSE(game.askedAnimation);
    }
}

TEST_F(SplashRun, RecentPlatformsFadeThroughWhiteOthersCutStraightToTheHub) {
    // 23 and 22 lie on either side of the limit; -1 counts as below it and gets the plain cut.
    for (int level : {30, 23, 22, -1}) {
        SCOPED_TRACE(level);
        Harness harness{BootDef{.graphics = false}};
        // Installed before the splash runs, so the level is in place when the way of leaving is
        // chosen.
        NUVRO_Bridge::setSharedBridge(std::make_unique<LevelPlatform>(level));
        ReadyGame game;
        NUVRO_Splash* splash = nullptr;
        ASSERT_GT(runUntilHandOver(harness, game, splash), 0);
        // One more frame lets the new scene take over before harness.scene() is read.
        harness.step();
        // Null when the running scene is no fade, so one cast serves both branches.
        auto* fade = dynamic_cast<eng::TransitionFade*>(harness.scene());
        if (level > 22)
            EXPECT_NE(fade, nullptr);
        else
            EXPECT_EQ(harness.scene(), game.hub);
    }
}

TEST_F(SplashRun, WithoutAHubTheSplashStaysOnItsPicture) {
    Harness harness{BootDef{.graphics = false}};
    ReadyGame game;
    game.hasHub = false;
    harness.run(NUVRO_Splash::scene());
    eng::Scene* splashScene = harness.scene();
    harness.advance(14);
    EXPECT_GE(game.askedAt, 0); // asked, and answered with no scene
    EXPECT_EQ(harness.scene(), splashScene);
    // Still fully opaque: the picture isn't faded away before there is a scene to replace it.
    EXPECT_EQ(harness.findByType<NUVRO_Splash>()->getPicture()->getOpacity(), 255);
}

TEST_F(SplashRun, TheMusicSwitchSilencesTheThemeButNotTheJingle) {
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        Harness harness{BootDef{.graphics = false}};
        // Written in both passes, false included, so the outcome doesn't rest on a stored value,
        // and before the splash starts.
        eng::SettingsStore::getInstance().setBool("MUSIC_DISABLED", disabled);
        ReadyGame game;
        NUVRO_Splash* splash = nullptr;
        ASSERT_GT(runUntilHandOver(harness, game, splash), 0);
        int jingles = 0, themes = 0;
        // Nothing clears the log here. Expecting exactly one jingle in the second pass too relies
        // on each new Harness starting with an empty log.
        for (const eng::AudioPlayRecord& played : eng::AudioEngine::getInstance()->getLog()) {
            if (played.file == "logoSoundTrack.mp3") {
                ++jingles;
                EXPECT_FALSE(played.loop);
                EXPECT_FLOAT_EQ(played.volume, 0.15f);
            } else if (played.file == "maintheme.mp3") {
                ++themes;
                EXPECT_TRUE(played.loop);
                EXPECT_FLOAT_EQ(played.volume, 0.15f);
            }
        }
        EXPECT_EQ(jingles, 1);
        EXPECT_EQ(themes, disabled ? 0 : 1);
    }
}

// The logo's length simply drops out of the sum. If the missing files broke the chain, the helper
// would return -1 and the check would fail.
TEST_F(SplashRun, WithoutItsFilesTheSplashStillMovesOn) {
    Harness harness{BootDef{.graphics = false, .assets = false}};
    ReadyGame game;
    NUVRO_Splash* splash = nullptr;
    // No logo to wait for: 0.5 s, then 1.0 + 0.3 + 4.5 s.
    EXPECT_NEAR(runUntilHandOver(harness, game, splash), 6.3, 3 * Harness::kFrame);
}

TEST_F(SplashRun, TheSplashPictureLeavesTheTextureCacheWithTheSplash) {
    Harness harness{BootDef{.graphics = false}};
    harness.run(NUVRO_Splash::scene());
    // A copy, since the splash that owns the name is gone by the time it is looked up again.
    const std::string picture = harness.findByType<NUVRO_Splash>()->getPictureName();
    eng::TextureCache& cache = *eng::Director::getInstance()->getTextureCache();
    // Makes sure the picture was cached at all; otherwise finding nothing at the end would prove
    // nothing.
    ASSERT_NE(cache.getTextureForKey(picture), nullptr);
    // Both pictures still in use elsewhere (the director drops only unused ones):
    // the splash takes its own out of the cache by name, and only that one.
    eng::RefPtr<eng::Texture2D> splashPicture = cache.getTextureForKey(picture);
    eng::RefPtr<eng::Texture2D> white = cache.addImage("bg_white.png");
    ASSERT_NE(white.get(), nullptr);
    // Replacing the scene is what ends the splash; the two frames after it let the change
    // complete.
    harness.run(eng::Scene::create());
    harness.step(2);
    EXPECT_EQ(cache.getTextureForKey(picture), nullptr);
    EXPECT_EQ(cache.getTextureForKey("bg_white.png"), white.get()); // only its own picture goes
}

} // namespace
