// The prison hammer game as a child plays it, headless in virtual time: the
// hub's hammer building opens it, taps on robbers that are out score, robbers
// that get away cost lives, the fifth life brings the score panel with the
// new best written to the records file, and the panel leads to a new game or
// back to the hub. Pictures of the game and of the panel are kept at three
// screen shapes.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Button.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Label.h"
#include "game/minigames/GameOverLayer.h"
#include "game/minigames/MiniGameRecords.h"
#include "game/minigames/PrigionePageLayer.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;
using test::timesPlayed;

bool isGood(const Personaggio* character) {
    return character->getPuntiEsperienza() > 0;
}

/// Out of its hole far enough to be hit, and not hit yet.
bool hittable(const Personaggio* character) {
    return !character->getLocked() && !character->getClicked() &&
           character->getNumberOfRunningActions() > 0;
}

/// The hub's buttons in order: hero, square, space, bank, clone, fire, hammer, stickers.
constexpr std::size_t kHammerBuilding = 6;

struct PrisonPlay : test::GamePlay {
    PrisonPlay() : GamePlay(BootDef{.seed = 11, .graphics = false}) {}

    PrigionePageLayer* page() const { return harness.findByType<PrigionePageLayer>(); }
    PrigionePageLayer* openFromHub() {
        eng::SettingsStore::getInstance().setInt("TUTORIAL_STATE", 2); // the city is open
        harness.run(manager->getScene(GameManager::SCENE_MAIN, false));
        harness.advance(3.0);
        auto* hub = harness.findByType<MainScene>();
        if (!hub || hub->getBottoni().size() != 10) return nullptr;
        NUVRO_Button* hammerBuilding = hub->getBottoni()[kHammerBuilding];
        if (!hammerBuilding->getEnabled()) return nullptr;
        harness.tapNode(hammerBuilding);
        harness.advance(1.2 + 1.2); // the curtain covers the hub, then uncovers the game
        return page();
    }
    /// Taps every good robber that is out, for seconds; returns the robbers hit.
    int hitGoodRobbers(double seconds) {
        int hits = 0;
        const double end = seconds / Harness::kFrame;
        for (int frame = 0; frame < end; ++frame) {
            for (const auto& character : page()->getPersonaggi()) {
                if (!isGood(character) || !hittable(character)) continue;
                eng::RefPtr<Personaggio> keep = character; // the tap may retire it
                harness.tapNode(keep.get());               // four frames
                frame += 4;
                hits += keep->getClicked() ? 1 : 0;
                break;
            }
            harness.step(1);
        }
        return hits;
    }
};

TEST_F(PrisonPlay, TheHammerBuildingOpensAGameOfNineHolesAndThreeRobbers) {
    PrigionePageLayer* game = openFromHub();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(manager->getModalitaMiniGioco(), MiniGameLayer::MODE_LIVES);
    EXPECT_EQ(manager->getIDMiniGioco(), MiniGameLayer::ID_PRIGIONE);
    EXPECT_EQ(game->getBuchi().size(), 9u);
    ASSERT_EQ(game->getPersonaggi().size(), 3u);
    for (const auto& character : game->getPersonaggi())
        EXPECT_NE(game->holeOf(character), nullptr);
    EXPECT_EQ(game->getVite(), 5);
    EXPECT_TRUE(std::filesystem::exists(MiniGameRecords::defaultPath())); // made at the start
}

TEST_F(PrisonPlay, HitsScoreAndTheHammerSwingsAtEveryTap) {
    PrigionePageLayer* game = openFromHub();
    ASSERT_NE(game, nullptr);
    const int hits = hitGoodRobbers(12.0);
    EXPECT_GT(hits, 2);
    EXPECT_GE(game->getPunteggioGioco(), 5 * hits);
    EXPECT_EQ(game->getLabelPunteggio()->getString(), std::to_string(game->getPunteggioGioco()));
    EXPECT_GE(timesPlayed("martello.mp3"), hits);
    EXPECT_GT(timesPlayed("martello_pers1.mp3") + timesPlayed("martello_pers2.mp3") +
                  timesPlayed("martello_pers3.mp3"),
              0);

    // A tap on the bare wall swings the hammer to the tap and scores nothing.
    const int score = game->getPunteggioGioco();
    harness.touchDown({270, 40});
    harness.step(2);
    const eng::Rect hammer = game->getMartello()->getBoundingBox();
    EXPECT_LT(hammer.getMinX(), 270.0f);
    harness.touchUp({270, 40});
    harness.step(1);
    EXPECT_EQ(game->getPunteggioGioco(), score);
}

TEST_F(PrisonPlay, EscapedRobbersCostTheLivesAndThePanelRecordsTheBest) {
    PrigionePageLayer* game = openFromHub();
    ASSERT_NE(game, nullptr);
    hitGoodRobbers(6.0);
    const int score = game->getPunteggioGioco();
    ASSERT_GT(score, 0);
    // Hands off: the robbers get away one after another.
    ASSERT_TRUE(harness.stepUntil([&] { return game->getVitePerse() >= 5; }, 120));
    EXPECT_EQ(game->getPunteggioGioco(), score);  // nothing scores once the lives are gone
    EXPECT_EQ(game->getGameOverPanel(), nullptr); // the bar follows the lives 2 s later
    ASSERT_TRUE(harness.stepUntil([&] { return game->getGameOverPanel() != nullptr; }, 3.0));
    EXPECT_FLOAT_EQ(game->getPercentualeGioco(), 0);
    EXPECT_EQ(MiniGameRecords::bestScore(MiniGameRecords::defaultPath(), 3), score);

    GameOverLayer* panel = game->getGameOverPanel();
    EXPECT_TRUE(panel->getIsRecord());
    EXPECT_EQ(panel->getRecordValue(), 0);
    harness.advance(3.0);
    EXPECT_EQ(panel->getScoreLabel()->getString(), std::to_string(score));
    EXPECT_GE(timesPlayed("trombe.mp3"), 1);
    // The robbers still out stay where they are: no new ones come.
    const std::size_t inPlay = game->getPersonaggi().size();
    harness.advance(5.0);
    EXPECT_EQ(game->getPersonaggi().size(), inPlay);
}

TEST_F(PrisonPlay, ThePanelRepeatsTheGameOrGoesBackToTheHub) {
    PrigionePageLayer* first = openFromHub();
    ASSERT_NE(first, nullptr);
    first->addPunteggio(40);
    first->openGameOverPanel();
    harness.advance(2.0); // the buttons wake up after 1.5 s
    harness.tapNode(first->getGameOverPanel()->getRepeatButton());
    harness.advance(1.5); // the rotating zoom
    PrigionePageLayer* second = page();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getPunteggioGioco(), 0);
    EXPECT_EQ(second->getPersonaggi().size(), 3u);

    second->openGameOverPanel();
    harness.advance(2.0);
    GameOverLayer* panel = second->getGameOverPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->getIsRecord()); // 0 does not beat 40
    EXPECT_EQ(panel->getRecordValue(), 40);
    harness.tapNode(panel->getBackButton());
    harness.advance(2.5);
    EXPECT_EQ(page(), nullptr);
    EXPECT_NE(harness.findByType<MainScene>(), nullptr);
}

TEST_F(PrisonPlay, TheBackKeyLeavesForTheHubAndStopsTheSounds) {
    PrigionePageLayer* game = openFromHub();
    ASSERT_NE(game, nullptr);
    harness.tap({270, 300});
    const eng::AudioPlayRecord* swing = nullptr;
    for (const auto& record : eng::AudioEngine::getInstance()->getLog())
        if (record.file == "martello.mp3") swing = &record;
    ASSERT_NE(swing, nullptr);
    const int swingId = swing->id;
    harness.pressBack();
    const eng::AudioPlayRecord* stopped = eng::AudioEngine::getInstance()->findRecord(swingId);
    ASSERT_NE(stopped, nullptr);
    EXPECT_GE(stopped->stop, 0); // cut short by the back key
    harness.advance(2.5);
    EXPECT_NE(harness.findByType<MainScene>(), nullptr);
}

// --- pictures -------------------------------------------------------------------

struct PrisonPictures : test::PagePictures {
    PrisonPictures() : PagePictures("prison", 5) {}
};

TEST_P(PrisonPictures, MidPlayAndTheScorePanel) {
    harness.run(manager->getScene(GameManager::SCENE_PRIGIONE, false));
    auto* game = harness.findByType<PrigionePageLayer>();
    ASSERT_NE(game, nullptr);
    // Play until two robbers are out of their holes.
    ASSERT_TRUE(harness.stepUntil(
        [&] {
            return std::count_if(game->getPersonaggi().begin(), game->getPersonaggi().end(),
                                 [](const auto& c) { return hittable(c); }) >= 2;
        },
        20));
    harness.step(20);
    for (const auto& character : game->getPersonaggi())
        if (hittable(character) && isGood(character)) {
            harness.touchDown(
                character->getParent()->convertToWorldSpace(character->getPosition()));
            harness.step(6);
            break;
        }
    EXPECT_TRUE(harness.screenshot(name("play")));
    harness.touchUp({0, 0});
    game->addPunteggio(135);
    game->openGameOverPanel();
    harness.advance(3.0);
    EXPECT_TRUE(harness.screenshot(name("score_panel")));
    // The panel sits inside the window, its buttons on screen.
    GameOverLayer* panel = game->getGameOverPanel();
    ASSERT_NE(panel, nullptr);
    const eng::Rect board = panel->getPanelImage()->getBoundingBox();
    EXPECT_GE(board.getMinY(), 0.0f);
    EXPECT_LE(board.getMaxY(), GetParam().height);
    EXPECT_NEAR(board.getMidX(), 0.5f * GetParam().width, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrisonPictures, ::testing::ValuesIn(test::kScreenShapes));

} // namespace
} // namespace capecrew
