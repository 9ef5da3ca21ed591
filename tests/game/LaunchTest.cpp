// The launch of the game: stored settings on a first run, a new version and
// an ordinary launch, the catalogue check, and the background/foreground pair.

#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Notifications.h"
#include "NUVRO/NUVRO_Splash.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "game/shell/AppDelegate.h"
#include "game/shell/GameManager.h"
#include "host/AssetRoots.h"
#include "tests/harness/Harness.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

/// A platform whose version and protected settings the test chooses.
class ChosenPlatform : public NUVRO_Bridge {
  public:
    std::string version = "1.0";
    std::map<std::string, std::string> hostStore;
    // Counts every question put to the host, also those answered with the default, so a test can
    // show that a launch did not ask.
    int hostReads = 0;
    std::string getAppVersion() override { return version; }
    std::string getHostStoredString(const std::string& key,
                                    const std::string& defaultValue) override {
        ++hostReads;
        auto found = hostStore.find(key);
        return found == hostStore.end() ? defaultValue : found->second;
    }
};

// 1.8e9 s since 1970 is exactly minute 30,000,000.
constexpr double kLaunchSecond = 1.8e9;
constexpr int kLaunchMinute = 30'000'000;

// Each test launches the game on a platform and a clock it controls. The harness is declared
// first, so it is set up before the settings are fetched and the delegate is made.
struct Launch : ::testing::Test {
    Harness harness{BootDef{.graphics = false}};
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    ChosenPlatform* platform = nullptr;
    AppDelegate game;

    void SetUp() override {
        auto owned = std::make_unique<ChosenPlatform>();
        // Ownership moves to the bridge below. This plain pointer lets tests change the platform's
        // answers and is valid only until TearDown removes it.
        platform = owned.get();
        NUVRO_Bridge::setSharedBridge(std::move(owned));
        // With virtual time the launch falls on a known minute, so the stored times can be
        // compared exactly.
        eng::Director::getInstance()->getClock().useVirtualTime(kLaunchSecond);
    }
    void TearDown() override {
        // Removes the chosen platform; the platform pointer must not be used after this.
        NUVRO_Bridge::setSharedBridge(nullptr);
        // Later tests rely on the game's real catalogue being loaded.
        useAssetRoot(CAPECREW_TEST_ASSETS);
        // This has to follow the asset root: the broken catalogue test leaves the search path on
        // its own folder, and loading before the switch would read from there.
        GameManager::sharedInstance()->initDressUpModelPackConfig();
    }
};

TEST_F(Launch, StoredSettingsOnFirstRunNewVersionAndOrdinaryLaunch) {
    struct Case {
        const char* name;
        std::function<void(eng::SettingsStore&)> before;
        bool newVersionWrites;
    };
    // Builds the settings of an earlier install. The values 3, 123 and true all differ from what a
    // new version writes, so each check can tell a kept value from a rewritten one.
    const auto installed = [](const char* version) {
        return [version](eng::SettingsStore& store) {
            store.setBool("UDEF_FIRSTRUN", false);
            store.setString("LAST_VERSION_INSTALLED", version);
            store.setInt("ACTIONS_GAME_LEFT_TOTAL", 3);
            store.setInt("MINUTES_NEXT_POPUP_VOTE", 123);
            store.setBool("ISVOTED", true);
            // Written out now, so these writes fall before the count taken ahead of the launch.
            store.flush();
        };
    };
    const Case cases[] = {
        {"first launch", [](eng::SettingsStore&) {}, true},
        {"same version", installed("1.0"), false},
        {"after an update", installed("0.9"), true},
        {"versions compare as text", installed("1.0.0"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by all cases, and keys left from the case before would make a first
        // launch look like an ordinary one.
        settings.clear();
        c.before(settings);
        const int writesBefore = settings.writeCount();
        ASSERT_TRUE(game.applicationDidFinishLaunching()) << game.launchError();

        // The default is the opposite of the expected value, so a missing key fails too.
        EXPECT_FALSE(settings.getBool("UDEF_FIRSTRUN", true));
        EXPECT_EQ(settings.getString("LAST_VERSION_INSTALLED"), "1.0");
        if (c.newVersionWrites) {
            // Times are stored in minutes: 1440 is one day, 4320 three days and 2880 two. The vote
            // is therefore due at minute 30,001,440.
            EXPECT_EQ(settings.getInt("MINUTES_NEXT_POPUP_VOTE"), kLaunchMinute + 1440);
            EXPECT_EQ(settings.getInt("MINUTES_NEXT_POPUP_PROMO"), kLaunchMinute + 4320);
            EXPECT_EQ(settings.getInt("TIME_SHOW_POPUP_PERSONAGGI"), kLaunchMinute + 2880);
            EXPECT_EQ(settings.getInt("ACTIONS_GAME_LEFT_TOTAL"), 8);
            EXPECT_EQ(settings.getInt("ACTIONS_GAME_LEFT_SESSION"), 2);
            // Zero must really be stored; with -1 as the default, a key that was never written
            // would show.
            EXPECT_EQ(settings.getInt("TIME_LAST_POPUP", -1), 0);
            EXPECT_EQ(settings.getInt("ID_NEXT_POPUP", -1), 0);
            EXPECT_FALSE(settings.getBool("ISVOTED", true));
            EXPECT_GT(settings.writeCount(), writesBefore);
        } else {
            EXPECT_EQ(settings.getInt("MINUTES_NEXT_POPUP_VOTE"), 123);
            EXPECT_EQ(settings.getInt("ACTIONS_GAME_LEFT_TOTAL"), 3);
            EXPECT_TRUE(settings.getBool("ISVOTED"));
            // This key was not part of the earlier install, so its absence shows that an ordinary
            // launch does not add it.
            EXPECT_FALSE(settings.hasKey("ACTIONS_GAME_LEFT_SESSION"));
            EXPECT_EQ(settings.writeCount(), writesBefore); // nothing written at all
        }
        // Drops the scene this launch started, so the next case begins with a clean director.
        eng::Director::getInstance()->reset();
    }
}

TEST_F(Launch, SetsTheFrameRateAndRunsTheSplash) {
    // A value far from the expected one, so that 1/60 can only come from the launch.
    eng::Director::getInstance()->setAnimationInterval(0.5);
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    EXPECT_DOUBLE_EQ(eng::Director::getInstance()->getAnimationInterval(), 1.0 / 60.0);
    // The splash is looked up after one step, which lets the director take up the scene it was
    // given.
    harness.step();
    EXPECT_NE(harness.findByType<NUVRO_Splash>(), nullptr);
    EXPECT_TRUE(game.launchError().empty());
}

TEST_F(Launch, TheCampaignAnswerNoneIsClearedOnTheFirstRunOnly) {
    platform->hostStore["UDEF_CAMPAIGN_ID"] = "-1";
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    // hasKey separates an answer that was stored and cleared from one that was never stored.
    EXPECT_TRUE(settings.hasKey("UDEF_CAMPAIGN_ID"));
    EXPECT_EQ(settings.getString("UDEF_CAMPAIGN_ID", "unset"), "");
    EXPECT_EQ(platform->hostReads, 1);

    // The settings are kept while the director starts anew, which makes this a second launch and
    // not a first run.
    eng::Director::getInstance()->reset();
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    EXPECT_EQ(platform->hostReads, 1); // read once, at the first launch

    // Clearing the settings makes the next launch a first run again, this time with a real
    // campaign as the answer. In that case the launch leaves the key alone.
    settings.clear();
    eng::Director::getInstance()->reset();
    platform->hostStore["UDEF_CAMPAIGN_ID"] = "campaign-7";
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    EXPECT_FALSE(settings.hasKey("UDEF_CAMPAIGN_ID"));
}

TEST_F(Launch, BackgroundAndForegroundAnnounceThemselvesAfterTheirWork) {
    eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/audio");
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    eng::Director* director = eng::Director::getInstance();
    eng::AudioEngine& audio = *eng::AudioEngine::getInstance();
    const int sound = audio.play("tone_1s_22k_stereo.wav", true);
    // Without a live sound, the paused checks below would say nothing.
    ASSERT_NE(sound, eng::kInvalidAudioId);

    // A snapshot taken inside the observer. It shows the state at the moment of the announcement,
    // which a check after the call could not tell from work done later.
    struct Seen {
        int count = 0;
        bool animating = false, paused = false, objectGiven = false;
        int session = -1;
    };
    Seen background, foreground;
    // The observers write into the Seen given here and use other locals by reference, so all of
    // these must outlive the registration.
    auto watch = [&](Seen& seen) {
        return [&](eng::Ref* object) {
            ++seen.count;
            seen.animating = director->isAnimating();
            seen.paused = audio.isPaused(sound);
            seen.objectGiven = object != nullptr;
            seen.session = settings.getInt("ACTIONS_GAME_LEFT_SESSION", -1);
        };
    };
    auto& centre = eng::NotificationCenter::getInstance();
    centre.addObserver(this, kNotifyEnterBackground, watch(background));
    centre.addObserver(this, kNotifyEnterForeground, watch(foreground));

    // The second round shows that the pair can be repeated and that each change is announced
    // exactly once.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Set to zero so that the 2 expected later must be written again in each round.
        settings.setInt("ACTIONS_GAME_LEFT_SESSION", 0);
        game.applicationDidEnterBackground();
        EXPECT_EQ(background.count, round);
        // Animation and sound had already stopped when observers were told.
        EXPECT_FALSE(background.animating);
        EXPECT_TRUE(background.paused);
        EXPECT_TRUE(background.objectGiven);

        game.applicationWillEnterForeground();
        EXPECT_EQ(foreground.count, round);
        EXPECT_TRUE(foreground.animating);
        EXPECT_FALSE(foreground.paused);
        EXPECT_TRUE(foreground.objectGiven);
        // The session count was already restored when the announcement came, so observers can rely
        // on it.
        EXPECT_EQ(foreground.session, 2);
        // Written to the file, not only to memory: a reload reads it back.
        settings.load(harness.dataDir() + eng::SettingsStore::kFileName);
        EXPECT_EQ(settings.getInt("ACTIONS_GAME_LEFT_SESSION", -1), 2);
    }
    // Must happen before the function returns, because the observers refer to its locals.
    centre.removeAllObservers(this);
    audio.stop(sound);
}

TEST_F(Launch, AMissingOrBrokenCatalogueStopsTheLaunchNamingTheFile) {
    struct Case {
        const char* name;
        const char* content; // nullptr: no file at all
        // A file that exists is reported with its path, hence the leading slash; a missing one is
        // expected by name alone. The last case supplies members 1, 2 and 4, so the error has to
        // name 3.
        const char* named;   // what the error must name
    };
    const Case cases[] = {
        {"missing", nullptr, "imageData.xml"},
        {"not XML", "<configuration id='1'><pack", "/imageData.xml"},
        {"empty", "", "/imageData.xml"},
        {"no family member", "<configuration id='1'><pack id='1'/></configuration>",
         "/imageData.xml"},
        {"a member missing",
         "<configuration id='1'><pack id='1'><character id='1'/><character id='2'/>"
         "<character id='4'/></pack></configuration>",
         "member(s) 3"},
    };
    const std::string folder = harness.dataDir() + "assets/";
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears any running scene, so the last check of the loop can only find one started by
        // this launch.
        eng::Director::getInstance()->reset();
        std::filesystem::remove(folder + "imageData.xml");
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the launch reads it.
        if (c.content) std::ofstream(folder + "imageData.xml") << c.content;
        // With the other paths gone, the real catalogue cannot be found in place of the missing or
        // broken one.
        eng::FileUtils::getInstance().clearSearchPaths();
        eng::FileUtils::getInstance().addSearchPath(folder);

        EXPECT_FALSE(game.applicationDidFinishLaunching());
        EXPECT_NE(game.launchError().find(c.named), std::string::npos) << game.launchError();
        // The check has to stop the launch before any scene is started, not merely report the
        // error.
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), nullptr);
    }
}

} // namespace
} // namespace capecrew
