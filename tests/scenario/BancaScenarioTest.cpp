// The bank heist as a child plays it, headless in virtual time: the hub's
// bank building opens it, the first-time tour points at three gears in turn
// and the child taps each, so the first bag rides three belts into the
// hero's wagon; then the child taps gears at will until the third life is
// gone and the score panel shows, with the best score in the records file.
// Pictures of the tour and of play are kept at three screen shapes.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_HintManager.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "game/minigames/GameOverLayer.h"
#include "game/minigames/MiniGameRecords.h"
#include "game/physics/BancaPageLayer.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

/// The hub's buttons in order: hero, square, space, bank, clone, fire, hammer, stickers.
constexpr std::size_t kBankBuilding = 3;

struct BankPlay : test::GamePlay {
    BankPlay() : GamePlay(BootDef{.seed = 21, .graphics = false}) {}

    BancaPageLayer* page() const { return harness.findByType<BancaPageLayer>(); }
    /// Waits for the tour to point at a gear, then taps that gear's pad.
    bool tapHintedGear(RulloRube* belt, bool left) {
        BancaPageLayer* game = page();
        if (!harness.stepUntil([&] { return game->getHint()->isVisible(); }, 8.0)) return false;
        harness.advance(1.0); // the bag settles on the belt while the hand points
        harness.tapNode(left ? belt->getAreaIngSx() : belt->getAreaIngDx());
        return true;
    }
};

TEST_F(BankPlay, TourThenPlayToTheScorePanel) {
    eng::SettingsStore::getInstance().setInt("TUTORIAL_STATE", 2); // the city is open
    harness.run(manager->getScene(GameManager::SCENE_MAIN, false));
    harness.advance(3.0);
    auto* hub = harness.findByType<MainScene>();
    ASSERT_NE(hub, nullptr);
    ASSERT_GT(hub->getBottoni().size(), kBankBuilding);
    NUVRO_Button* bank = hub->getBottoni()[kBankBuilding];
    ASSERT_TRUE(bank->getEnabled()) << "the bank building is open";
    harness.tapNode(bank);
    harness.advance(2.4);
    BancaPageLayer* game = page();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->getTutorial());

    // The tour: top belt to the left, middle belt to the right, bottom belt to the left.
    ASSERT_TRUE(harness.stepUntil([&] { return game->getTutorialStep() == 3; }, 5.0));
    ASSERT_TRUE(tapHintedGear(game->getRulloTop(), true));
    ASSERT_TRUE(harness.stepUntil([&] { return game->getTutorialStep() == 5; }, 8.0));
    ASSERT_TRUE(tapHintedGear(game->getRulloMiddle(), false));
    ASSERT_TRUE(harness.stepUntil([&] { return game->getTutorialStep() == 7; }, 8.0));
    ASSERT_TRUE(tapHintedGear(game->getRulloBottom(), true));
    ASSERT_TRUE(harness.stepUntil([&] { return !game->getTutorial(); }, 8.0));
    EXPECT_EQ(game->getPunteggioGioco(), 15) << "the tour's bag went into the hero's wagon";
    EXPECT_EQ(game->getVitePerse(), 0);
    EXPECT_FALSE(game->getHint()->isVisible());
    EXPECT_TRUE(game->getRulloTop()->getEnableIngDx()) << "every gear works again";

    // Free play: a gear now and then, until the lives are gone.
    const auto& belts = game->getBancaNode()->getRulli();
    bool over = false;
    for (int tap = 0; tap < 400 && !over; ++tap) {
        RulloRube* belt = belts[eng::Random::next() % belts.size()];
        harness.tapNode((eng::Random::next() & 1u) ? belt->getAreaIngSx() : belt->getAreaIngDx());
        over = harness.stepUntil([&] { return game->getGameOverPanel() != nullptr; }, 1.5);
    }
    ASSERT_TRUE(over) << "three lives lost within 400 taps";
    EXPECT_EQ(game->getVitePerse(), BancaPageLayer::kLives);
    harness.advance(2.0);
    const int score = game->getPunteggioGioco();
    EXPECT_GE(score, 15);
    EXPECT_EQ(MiniGameRecords::bestScore(MiniGameRecords::defaultPath(), MiniGameLayer::ID_BANCA),
              score);
    EXPECT_TRUE(eng::SettingsStore::getInstance().getBool(BancaPageLayer::kTutorialDone));
}

struct BankPictures : test::PagePictures {
    BankPictures() : PagePictures("bank", 4) {}
    void SetUp() override {
        PagePictures::SetUp();
        NUVRO_AudioEngine::sharedInstance()->reset();
    }
};

TEST_P(BankPictures, TourAndPlay) {
    harness.run(GameManager::sharedInstance()->getScene(GameManager::SCENE_BANCA, false));
    auto* game = harness.findByType<BancaPageLayer>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return game->getTutorialStep() == 3; }, 5.0));
    harness.advance(1.5);
    EXPECT_TRUE(harness.screenshot(name("tour")));
    game->getRulloTop()->ingSxClick(nullptr);
    harness.advance(0.9);
    EXPECT_TRUE(harness.screenshot(name("belt")));
    // The whole train is inside the window's width, against the wall.
    for (VagoneRube* wagon : game->getBancaNode()->getVagoni()) {
        const eng::Vec2 at = game->getBancaNode()->getPositionCorpo(wagon->getCorpo());
        if (at.x <= 0) continue;
        EXPECT_LT(at.x + 0.5f * wagon->getRealSize().width, 1.02f * GetParam().width);
    }
}

// Every piece of loot is drawn big enough for a child to follow (at least a
// twelfth of the window wide and tall), stays narrower than a wagon, and its
// body grew with its picture: the body fills the picture as it does in the
// scene file (0.25 of 0.3 world units).
TEST_P(BankPictures, LootIsBigEnoughToFollowAndItsBodyGrewWithIt) {
    harness.run(GameManager::sharedInstance()->getScene(GameManager::SCENE_BANCA, false));
    auto* game = harness.findByType<BancaPageLayer>();
    ASSERT_NE(game, nullptr);
    BancaRUBENode* bank = game->getBancaNode();
    const float window = GetParam().width;
    const float wagon = BancaPageLayer::kWagonPercent / 100 * window;
    ASSERT_EQ(bank->getRefurtive().size(), 12u);
    for (RefurtivaRube* piece : bank->getRefurtive()) {
        ASSERT_TRUE(piece->getSprite() && piece->getCorpo());
        const eng::Rect picture = piece->getSprite()->getBoundingBox();
        const float drawn = picture.size.height * bank->getScale();
        EXPECT_GE(drawn, window / 12.5f) << "loot too small to follow";
        EXPECT_LT(picture.size.width * bank->getScale(), 0.8f * wagon) << "loot wider than a wagon";
        float low = 1e9f, high = -1e9f;
        for (const b2Fixture* f = piece->getCorpo()->GetFixtureList(); f; f = f->GetNext()) {
            ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
            const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < shape->m_count; ++i) {
                low = std::min(low, shape->m_vertices[i].y);
                high = std::max(high, shape->m_vertices[i].y);
            }
        }
        const float body = (high - low) * bank->getScale();
        EXPECT_GT(body / drawn, 0.75f) << "the body did not grow with its picture";
        EXPECT_LT(body / drawn, 0.95f) << "the body is bigger than its picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BankPictures, ::testing::ValuesIn(test::kScreenShapes),
                         test::shapeName);

} // namespace
} // namespace capecrew
