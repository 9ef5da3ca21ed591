// The burning building as a child plays it, headless in virtual time: the
// hub's burning building opens it, a finger keeps the trampoline under the
// people who jump and saves them, hands off the people fall and the third
// lost life brings the score panel with the new best in the records file.
// Pictures of the game and of the panel are kept at three screen shapes.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Button.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Label.h"
#include "game/minigames/GameOverLayer.h"
#include "game/minigames/MiniGameRecords.h"
#include "game/minigames/SuperEroe.h"
#include "game/physics/PalazzoPageLayer.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

/// The person in the air, not yet bounced, that will land first; nullptr when none falls.
PersonaggioRube* nextToLand(PalazzoPageLayer* game) {
    PersonaggioRube* best = nullptr;
    for (PersonaggioRube* person : game->getSceneNode()->getPersonaggi()) {
        b2Body* body = person->getCorpo();
        if (!body->IsEnabled() || person->getSaved()) continue;
        if (!best || body->GetPosition().y < best->getCorpo()->GetPosition().y) best = person;
    }
    return best;
}

struct PalazzoPlay : test::GamePlay {
    PalazzoPlay() : GamePlay(BootDef{.seed = 21}) {}

    PalazzoPageLayer* page() const { return harness.findByType<PalazzoPageLayer>(); }
    PalazzoPageLayer* openFromHub() {
        return GamePlay::openFromHub<PalazzoPageLayer>(&MainScene::buttonPalazzoClicked);
    }
    /// A finger holds the trampoline and follows the next person to land, for seconds.
    void rescue(PalazzoPageLayer* game, double seconds) {
        PalazzoRUBENode* node = game->getSceneNode();
        eng::Vec2 finger = node->getPositionCorpo(node->getPedanaBody());
        harness.touchDown(finger);
        harness.step(1);
        for (int frame = 0; frame < seconds / Harness::kFrame; ++frame) {
            if (PersonaggioRube* person = nextToLand(game)) {
                const float target = node->getPositionCorpo(person->getCorpo()).x;
                const float x = node->getPositionCorpo(node->getPedanaBody()).x;
                const float move = std::clamp(target - x, -12.0f, 12.0f); // a quick child
                finger.x += move;
                harness.touchMove(finger);
            }
            harness.step(1);
        }
        harness.touchUp(finger);
        harness.step(1);
    }
    int played(const std::string& prefix) const {
        int count = 0;
        for (const auto& record : eng::AudioEngine::getInstance()->getLog())
            count += record.file.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(PalazzoPlay, TheBurningBuildingOpensAGameOfEightPeopleAndThreeLives) {
    PalazzoPageLayer* game = openFromHub();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(manager->getModalitaMiniGioco(), MiniGameLayer::MODE_LIVES);
    EXPECT_EQ(manager->getIDMiniGioco(), MiniGameLayer::ID_PALAZZO);
    EXPECT_EQ(game->getVite(), 3);
    ASSERT_NE(game->getSceneNode()->getWorld(), nullptr);
    EXPECT_EQ(game->getSceneNode()->getPersonaggi().size(), 8u);
    ASSERT_NE(game->getHero(), nullptr); // the hero is rendered, so the play draws
    EXPECT_EQ(game->getHero()->getParent(), game->getSceneNode()->getPedanaSprite());
    EXPECT_GE(played("fuoco_loop.mp3"), 1);
}

TEST_F(PalazzoPlay, AFingerUnderTheJumpersSavesThemAndHandsOffTheGameEnds) {
    PalazzoPageLayer* game = openFromHub();
    ASSERT_NE(game, nullptr);
    rescue(game, 15.0);
    const int saved = game->getPunteggioGioco();
    EXPECT_GE(saved, 3);
    EXPECT_EQ(game->getLabelPunteggio()->getString(), std::to_string(saved));
    EXPECT_GE(played("Fiamme_boing"), saved);
    EXPECT_GE(played("Fiamme_rimbalzo"), 1);

    // Hands off: the people fall past the trampoline one after another.
    // A person may still land on the trampoline where the finger left it.
    ASSERT_TRUE(harness.stepUntil([&] { return game->getVitePerse() >= 3; }, 90));
    const int score = game->getPunteggioGioco();
    EXPECT_GE(score, saved);
    EXPECT_GE(played("Fiamme_lose"), 3);
    EXPECT_EQ(game->getGameOverPanel(), nullptr); // the bar follows the lives 2 s later
    ASSERT_TRUE(harness.stepUntil([&] { return game->getGameOverPanel() != nullptr; }, 2.5));
    EXPECT_EQ(game->getPunteggioGioco(), score);
    EXPECT_EQ(MiniGameRecords::bestScore(MiniGameRecords::defaultPath(), 5), score);
    GameOverLayer* panel = game->getGameOverPanel();
    EXPECT_TRUE(panel->getIsRecord());
    harness.advance(3.0);
    EXPECT_EQ(panel->getScoreLabel()->getString(), std::to_string(score));

    // The panel's repeat button starts a fresh game.
    harness.tapNode(panel->getRepeatButton());
    harness.advance(1.5);
    PalazzoPageLayer* again = page();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, game);
    EXPECT_EQ(again->getPunteggioGioco(), 0);
    EXPECT_EQ(again->getVitePerse(), 0);
}

TEST_F(PalazzoPlay, TheBackKeyLeavesForTheHub) {
    ASSERT_NE(openFromHub(), nullptr);
    harness.pressBack();
    harness.advance(2.5);
    EXPECT_EQ(page(), nullptr);
    EXPECT_NE(harness.findByType<MainScene>(), nullptr);
}

// --- pictures -------------------------------------------------------------------

struct PalazzoPictures : test::PagePictures {
    PalazzoPictures() : PagePictures("palazzo", 7) {}
};

TEST_P(PalazzoPictures, MidPlayAndTheScorePanel) {
    harness.run(manager->getScene(GameManager::SCENE_PALAZZO, false));
    auto* game = harness.findByType<PalazzoPageLayer>();
    ASSERT_NE(game, nullptr);
    // Someone jumps, and someone else waves at a window.
    ASSERT_TRUE(harness.stepUntil([&] { return nextToLand(game) != nullptr; }, 12));
    harness.step(20);
    EXPECT_TRUE(harness.screenshot(name("play")));
    // The strip, the building and the trampoline fit the window.
    PalazzoRUBENode* node = game->getSceneNode();
    const eng::Vec2 trampoline = node->getPositionCorpo(node->getPedanaBody());
    EXPECT_NEAR(trampoline.x, 0.5f * GetParam().width, 1.0f);
    EXPECT_NEAR(trampoline.y, 0.1f * GetParam().height, 1.0f);
    game->addPunteggio(12);
    game->openGameOverPanel();
    harness.advance(3.0);
    EXPECT_TRUE(harness.screenshot(name("score_panel")));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PalazzoPictures, ::testing::ValuesIn(test::kScreenShapes));

} // namespace
} // namespace capecrew
