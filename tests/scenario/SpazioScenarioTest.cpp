// The space game as a child plays it, headless in virtual time: the hub's
// space building opens it, a finger drags the ship under the aliens and holds
// it there to shoot them down, the hazards of the sky take the five lives,
// the score panel records the best, and its buttons lead to a new game or
// back to the hub. Pictures mid-play and of the panel are kept at three
// screen shapes.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Label.h"
#include "game/minigames/GameOverLayer.h"
#include "game/minigames/MiniGameRecords.h"
#include "game/minigames/SpazioPageLayer.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;
using test::timesPlayed;

struct SpacePlay : test::GamePlay {
    SpacePlay() : GamePlay(BootDef{.seed = 21, .graphics = false}) {}

    SpazioPageLayer* page() const { return harness.findByType<SpazioPageLayer>(); }
    SpazioPageLayer* openFromHub() {
        return GamePlay::openFromHub<SpazioPageLayer>(&MainScene::buttonSpazioClicked);
    }
    /// Plays with a finger on the ship for seconds, steering it under the lowest enemy on
    /// the screen (and lifting it off for a frame now and then, as a child does).
    void hunt(SpazioPageLayer* game, double seconds) {
        const eng::Size screen = game->getScreenSize();
        eng::Vec2 finger = game->getNavicella()->getPosition();
        harness.touchDown(finger);
        const int frames = static_cast<int>(seconds / Harness::kFrame);
        for (int frame = 0; frame < frames && game->getGameOverPanel() == nullptr; ++frame) {
            const Personaggio* target = nullptr;
            for (const auto& enemy : game->getPersonaggi()) {
                const eng::Vec2 at = enemy->getPosition();
                if (enemy->getParent() != game || enemy->getLocked() || at.x < 0 ||
                    at.x > screen.width || at.y < 0 || at.y > 0.85f * screen.height)
                    continue;
                if (!target || at.y < target->getPosition().y) target = enemy.get();
            }
            const eng::Vec2 ship = game->getNavicella()->getPosition();
            const float lift = 0.5f * game->getNavicella()->getBoundingBox().size.height;
            if (game->getNavicella()->getLocked()) {
                finger = {ship.x, ship.y - lift};
            } else if (target) {
                const float step = std::clamp(target->getPosition().x - ship.x, -6.0f, 6.0f);
                finger = {ship.x + step, 0.12f * screen.height};
            }
            if (frame % 240 == 239) { // lift and touch again
                harness.touchUp(finger);
                harness.step(1);
                finger = {game->getNavicella()->getPosition().x,
                          game->getNavicella()->getPosition().y};
                harness.touchDown(finger);
            }
            harness.touchMove(finger);
            harness.step(1);
        }
        harness.touchUp(finger);
        harness.step(1);
    }
};

TEST_F(SpacePlay, TheSpaceBuildingOpensTheGameWithTheShipAndThreeAliens) {
    SpazioPageLayer* game = openFromHub();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(manager->getModalitaMiniGioco(), MiniGameLayer::MODE_LIVES);
    EXPECT_EQ(manager->getIDMiniGioco(), MiniGameLayer::ID_SPAZIO);
    EXPECT_EQ(game->getVite(), 5);
    int inPlay = 0;
    for (const auto& enemy : game->getPersonaggi())
        inPlay += enemy->getParent() == game ? 1 : 0;
    EXPECT_EQ(inPlay, 3);
    EXPECT_TRUE(game->isRunning());
}

TEST_F(SpacePlay, HuntingAliensScoresUntilTheSkyTakesTheFiveLivesAndThePanelRecordsIt) {
    SpazioPageLayer* game = openFromHub();
    ASSERT_NE(game, nullptr);
    hunt(game, 90.0);
    EXPECT_GT(timesPlayed("Laser1.mp3"), 50);
    const int score = game->getPunteggioGioco();
    EXPECT_GT(score, 0) << "no alien shot down in 90 s";
    EXPECT_EQ(game->getLabelPunteggio()->getString(), std::to_string(score));
    EXPECT_GT(timesPlayed("PersonaggioColpito1.mp3") + timesPlayed("PersonaggioColpito2.mp3") +
                  timesPlayed("PersonaggioColpito3.mp3"),
              0);

    // Hands off: the ship waits at the bottom until the sky has taken every life.
    ASSERT_TRUE(harness.stepUntil([&] { return game->getGameOverPanel() != nullptr; }, 600));
    EXPECT_EQ(game->getVitePerse(), 5);
    EXPECT_GE(timesPlayed("NavAlarm.mp3"), 5);
    const int final = game->getPunteggioGioco();
    EXPECT_GE(final, score);
    EXPECT_EQ(MiniGameRecords::bestScore(MiniGameRecords::defaultPath(), 7), final);
    GameOverLayer* panel = game->getGameOverPanel();
    EXPECT_TRUE(panel->getIsRecord());
    harness.advance(3.0);
    EXPECT_EQ(panel->getScoreLabel()->getString(), std::to_string(final));

    // Repeat: a fresh game with the rotating zoom, the best kept.
    harness.tapNode(panel->getRepeatButton());
    harness.advance(1.5);
    SpazioPageLayer* second = page();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, game);
    EXPECT_EQ(second->getPunteggioGioco(), 0);
    second->openGameOverPanel();
    harness.advance(2.0);
    ASSERT_NE(second->getGameOverPanel(), nullptr);
    EXPECT_FALSE(second->getGameOverPanel()->getIsRecord());
    EXPECT_EQ(second->getGameOverPanel()->getRecordValue(), final);

    // Back to the hub.
    harness.tapNode(second->getGameOverPanel()->getBackButton());
    harness.advance(2.5);
    EXPECT_EQ(page(), nullptr);
    EXPECT_NE(harness.findByType<MainScene>(), nullptr);
}

TEST_F(SpacePlay, TheBackKeyLeavesForTheHubAndStopsTheSounds) {
    SpazioPageLayer* game = openFromHub();
    ASSERT_NE(game, nullptr);
    harness.touchDown(game->getNavicella()->getPosition());
    harness.advance(0.5);
    harness.touchUp(game->getNavicella()->getPosition());
    game->showBomb(); // its whistle is playing
    const int whistle = game->getOggetti().back()->getTag();
    const std::vector<int>& playing = NUVRO_AudioEngine::sharedInstance()->getPlayingEffects();
    ASSERT_EQ(std::count(playing.begin(), playing.end(), whistle), 1);
    harness.pressBack();
    EXPECT_EQ(std::count(playing.begin(), playing.end(), whistle), 0);
    EXPECT_LE(playing.size(), 1u); // only the curtain's own sound plays on
    harness.advance(2.5);
    EXPECT_NE(harness.findByType<MainScene>(), nullptr);
}

// --- pictures -------------------------------------------------------------------

struct SpacePictures : test::PagePictures {
    SpacePictures() : PagePictures("space", 8) {}
};

TEST_P(SpacePictures, MidPlayAndTheScorePanel) {
    harness.run(manager->getScene(GameManager::SCENE_SPAZIO, false));
    auto* game = harness.findByType<SpazioPageLayer>();
    ASSERT_NE(game, nullptr);
    const eng::Size screen = GetParam();
    // Fly for a while with the finger on the ship, then show the laser's warning, a bomb
    // and a power-up, with the shield up.
    const eng::Vec2 ship = game->getNavicella()->getPosition();
    harness.touchDown(ship);
    harness.drag(ship, {0.35f * screen.width, 0.2f * screen.height}, 1.0);
    harness.touchDown({0.35f * screen.width, 0.2f * screen.height});
    harness.advance(6.0);
    game->showSuperPower(); // one caught at once: the shield and the red fire
    game->getOggetti().back()->setPosition(game->getNavicella()->getPosition());
    harness.advance(0.1);
    ASSERT_GT(game->getTempoSuperPower(), 0);
    game->showSuperPower();
    game->showBomb();
    game->showBigLaser();
    harness.advance(2.6);
    EXPECT_TRUE(harness.screenshot(name("play")));
    harness.touchUp({0, 0});
    game->addPunteggio(135);
    game->openGameOverPanel();
    harness.advance(3.0);
    EXPECT_TRUE(harness.screenshot(name("score_panel")));
    // The strip's frame and score stay inside the window.
    const eng::Rect frame = game->getSpriteBarBase()->getBoundingBox();
    EXPECT_LE(frame.getMaxX(), screen.width);
    EXPECT_LE(frame.getMaxY(), screen.height);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpacePictures, ::testing::ValuesIn(test::kScreenShapes));

} // namespace
} // namespace capecrew
