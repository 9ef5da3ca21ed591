// The hub's random missions in virtual time: when the first one comes, which
// mission a step draws and how long it waits, no missions under a popup or on
// the first run, a mission still playing is not drawn twice, all nine at once,
// and the figure's completion freeing a mission again.

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

/// What the next two random numbers will give: the mission a step draws and its wait.
struct Draw {
    uint32_t seed;
    int mission;
    double pause;
};

/// Reseeds the engine so that the next step draws mission and waits at most maxPause
/// (searching seeds from start); returns the draw the step will make.
Draw seedFor(int mission, uint32_t start = 1, double maxPause = 4.0) {
    for (uint32_t seed = start;; ++seed) {
        eng::Random::seed(seed);
        const int drawn = static_cast<int>(eng::Random::next() % MainScene::kMissionCount) + 1;
        const double pause = 2.0 + 2.0 * (eng::Random::next() % 10000) / 9999.0;
        if (drawn != mission || pause > maxPause) continue;
        eng::Random::seed(seed);
        return {seed, drawn, pause};
    }
}

struct Missions : test::HubFixture {
    void SetUp() override {
        HubFixture::SetUp();
        NUVRO_AudioEngine::sharedInstance()->reset();
        eng::AudioEngine::getInstance()->clearLog();
    }
    void openHub(int tutorialState) {
        settings.setInt("TUTORIAL_STATE", tutorialState);
        ASSERT_NO_FATAL_FAILURE(showHub());
        ASSERT_NE(hub->getStatua(), nullptr);
    }
    /// A hub whose own loop is stopped, so that a test drives the steps itself.
    void openQuietHub() {
        openHub(MainScene::kTutorialDone);
        hub->stopAllActions();
        eng::AudioEngine::getInstance()->clearLog();
    }
    double now() const { return eng::Director::getInstance()->getClock().now(); }
    std::vector<int> playing() const { return hub->getMissioniInCorso(); }
    /// The mission sounds played so far, in order.
    std::vector<std::string> missionSounds() const {
        std::set<std::string> names;
        for (int m = 1; m <= MainScene::kMissionCount; ++m)
            names.insert(MainScene::missionSound(m));
        std::vector<std::string> played;
        for (const eng::AudioPlayRecord& record : eng::AudioEngine::getInstance()->getLog())
            if (names.count(record.file)) played.push_back(record.file);
        return played;
    }
};

TEST_F(Missions, TheTableNamesEveryMissionsAnimationAndSound) {
    struct Row {
        int mission;
        const char* animation;
        const char* sound;
    };
    const Row rows[] = {
        {1, "macchinina_END_2", "macchinina.mp3"},
        {2, "grotta_END", "vulcano.mp3"},
        {3, "stickers_END", "robottino.mp3"},
        {4, "supereroe_END", "statua.mp3"},
        {5, "laboratorio_END", "laboratorio.mp3"},
        {6, "palazzina_END", "palazzina.mp3"},
        {7, "banca_END", "banca.mp3"},
        {8, "razzo_END", "razzo.mp3"},
        {9, "prigione_END", "prigione.mp3"},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(MainScene::missionAnimation(row.mission), row.animation);
        EXPECT_STREQ(MainScene::missionSound(row.mission), row.sound);
    }
    EXPECT_EQ(MainScene::missionAnimation(0), nullptr);
    EXPECT_EQ(MainScene::missionAnimation(10), nullptr);
}

TEST_F(Missions, TheFirstMissionComesFourToSixSecondsAfterTheHubAndOthersFollow) {
    openHub(MainScene::kTutorialDone);
    const double opened = now();
    ASSERT_TRUE(harness.stepUntil([&] { return !playing().empty(); }, 7.0));
    const double first = now() - opened;
    EXPECT_GE(first, 4.0 - Harness::kFrame);
    EXPECT_LE(first, 6.0 + 2 * Harness::kFrame);

    const int mission = playing().front();
    eng::TrackEntry* entry = hub->getStatua()->getCurrent(mission);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getAnimationName(), MainScene::missionAnimation(mission));
    EXPECT_FALSE(entry->getLoop());
    EXPECT_EQ(missionSounds(), std::vector<std::string>{MainScene::missionSound(mission)});

    // The loop goes on: a minute of the hub brings many missions, never closer than 2 s.
    harness.advance(60);
    const auto& log = eng::AudioEngine::getInstance()->getLog();
    std::vector<double> starts;
    for (const eng::AudioPlayRecord& record : log)
        for (int m = 1; m <= MainScene::kMissionCount; ++m)
            if (record.file == MainScene::missionSound(m)) starts.push_back(record.start);
    EXPECT_GE(starts.size(), 15u);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], 2.0 - Harness::kFrame) << "mission " << i;
}

TEST_F(Missions, AStepPlaysTheDrawnMissionOnItsOwnTrackAndWaitsTwoToFourSeconds) {
    openQuietHub();
    const Draw draw = seedFor(6, 1, 2.8); // the next step comes before this mission ends
    hub->setRandomMission();
    EXPECT_EQ(playing(), std::vector<int>{6});
    eng::TrackEntry* entry = hub->getStatua()->getCurrent(6);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getAnimationName(), "palazzina_END");
    EXPECT_EQ(entry->getTrackIndex(), 6);
    EXPECT_EQ(missionSounds(), std::vector<std::string>{"palazzina.mp3"});
    ASSERT_EQ(hub->getNumberOfRunningActions(), 1u); // the wait for the next step

    // Just before the wait ends nothing new has started; just after it, the next step has.
    harness.advance(draw.pause - 3 * Harness::kFrame);
    seedFor(2, draw.seed + 1);
    EXPECT_EQ(playing(), std::vector<int>{6});
    harness.step(5);
    EXPECT_EQ(playing(), (std::vector<int>{6, 2}));
    EXPECT_NE(hub->getStatua()->getCurrent(2), nullptr);
    EXPECT_NE(hub->getStatua()->getCurrent(6), nullptr); // both play together
}

TEST_F(Missions, AMissionStillPlayingIsNotDrawnTwiceTheStepRetriesHalfASecondLater) {
    openQuietHub();
    seedFor(3);
    hub->setRandomMission();
    ASSERT_EQ(playing(), std::vector<int>{3});
    eng::TrackEntry* first = hub->getStatua()->getCurrent(3);
    hub->stopAllActions(); // forget the step that mission scheduled

    const Draw again = seedFor(3, 100);
    hub->setRandomMission();
    EXPECT_EQ(playing(), std::vector<int>{3});
    EXPECT_EQ(hub->getStatua()->getCurrent(3), first); // the same copy plays on
    EXPECT_EQ(missionSounds().size(), 1u);

    harness.advance(0.5 - 3 * Harness::kFrame);
    seedFor(8, again.seed + 1);
    harness.step(5);
    EXPECT_EQ(playing(), (std::vector<int>{3, 8}));
}

TEST_F(Missions, AllNinePlayingRetriesUntilTheFigureCompletesOne) {
    openQuietHub();
    for (int m = 1; m <= MainScene::kMissionCount; ++m) {
        seedFor(m, 1000 * static_cast<uint32_t>(m));
        hub->setRandomMission();
    }
    std::vector<int> all = playing();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(missionSounds().size(), 9u);
    hub->stopAllActions();

    hub->setRandomMission(); // every draw is playing: only a retry
    EXPECT_EQ(playing().size(), 9u);
    EXPECT_EQ(missionSounds().size(), 9u);
    EXPECT_EQ(hub->getNumberOfRunningActions(), 1u);

    // The statue mission is the shortest; when it completes it leaves the list.
    eng::TrackEntry* statue = hub->getStatua()->getCurrent(4);
    ASSERT_NE(statue, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] {
            const auto list = playing();
            return std::find(list.begin(), list.end(), 4) == list.end();
        },
        4.0));
    EXPECT_TRUE(hub->getStatua()->getCurrent(4)->isComplete());
    EXPECT_EQ(missionSounds().size(), 9u); // the retries started nothing meanwhile
    harness.advance(4.0);
    EXPECT_GT(missionSounds().size(), 9u); // once free, missions start again
}

TEST_F(Missions, NothingStartsWhileAPopupIsUpAndTheNextComesSoonAfterItCloses) {
    openQuietHub();
    hub->buttonChallengeClicked(nullptr);
    ASSERT_TRUE(hub->isModalPopupVisible());
    hub->setRandomMission();
    harness.advance(5.0);
    EXPECT_TRUE(playing().empty());
    EXPECT_TRUE(missionSounds().empty());
    EXPECT_EQ(hub->getNumberOfRunningActions(), 1u); // polling, one wait at a time

    hub->getPopupIdentikit()->onBtnCloseClick(nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !hub->isModalPopupVisible(); }, 3.0));
    const double closed = now();
    ASSERT_TRUE(harness.stepUntil([&] { return !playing().empty(); }, 1.0));
    EXPECT_LE(now() - closed, 0.5 + 2 * Harness::kFrame);
    EXPECT_EQ(missionSounds().size(), 1u);
}

TEST_F(Missions, TheFirstRunHasNoMissionsAndAStepOutsideTheDoneStateEndsTheLoop) {
    openHub(MainScene::kTutorialFirstRun);
    harness.advance(12.0);
    EXPECT_TRUE(playing().empty());
    EXPECT_TRUE(missionSounds().empty());
    for (int m = 1; m <= MainScene::kMissionCount; ++m)
        EXPECT_EQ(hub->getStatua()->getCurrent(m), nullptr);

    // A hub opened when done, whose stored state goes back (a fresh start): the loop stops.
    openQuietHub();
    settings.setInt("TUTORIAL_STATE", MainScene::kTutorialFirstRun);
    hub->setRandomMission();
    EXPECT_EQ(hub->getStatoTutorial(), MainScene::kTutorialFirstRun);
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(hub->getNumberOfRunningActions(), 0u);
}

TEST(MissionScreenshots, TheHubMidMission) {
    for (eng::Size size : {eng::Size{768, 1024}, eng::Size{540, 960}, eng::Size{540, 1080}}) {
        Harness harness{BootDef{.window = size}};
        GameManager& manager = *GameManager::sharedInstance();
        manager.resetChoices();
        if (!manager.getCurrentConfig()) manager.initDressUpModelPackConfig();
        eng::SettingsStore::getInstance().setInt("TUTORIAL_STATE", MainScene::kTutorialDone);
        harness.run(manager.getScene(GameManager::SCENE_MAIN, false));
        auto* hub = harness.findByType<MainScene>();
        ASSERT_NE(hub, nullptr);
        const std::string size_tag = test::shapeText(size);
        harness.advance(3.5); // the figure has faded in, no mission yet
        ASSERT_TRUE(hub->getMissioniInCorso().empty());
        EXPECT_TRUE(harness.screenshot(Harness::outputDir() + "/hub-" + size_tag + "-rest.png"));
        ASSERT_TRUE(harness.stepUntil([&] { return !hub->getMissioniInCorso().empty(); }, 7.0));
        harness.advance(1.0);
        const std::string tag =
            size_tag + "-mission" + std::to_string(hub->getMissioniInCorso().front());
        EXPECT_TRUE(harness.screenshot(Harness::outputDir() + "/hub-" + tag + ".png"));
    }
}

} // namespace
} // namespace capecrew
