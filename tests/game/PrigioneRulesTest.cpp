// The prison hammer game's rules on a page that is not running: the bag's
// kinds and counts, the difficulty clock's schedule and its floors in 32-bit
// floats, a hit only while a robber is mostly out, and the lives it costs.

#include "engine/ui/ClippingNode.h"
#include "game/minigames/PrigionePageLayer.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <map>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

struct PrisonRules : ::testing::Test {
    Harness harness{BootDef{.graphics = false}};
    PrigionePageLayer* game = nullptr;
    void SetUp() override {
        test::freshGameManager();
        game = PrigionePageLayer::create();
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }
    void ticks(int count) {
        for (int i = 0; i < count; ++i)
            game->timerDifficultyTick(1);
    }
};

TEST_F(PrisonRules, TheBagHoldsNineRobbersAndTheBombsAndMissilesOfTheMoment) {
    // Three robbers are out already; the rest of the first bag is there.
    int left = 0;
    std::map<int, int> counts;
    for (PersonaggioData* record : game->getPersonaggiData())
        counts[record->getPersType()] = record->getProbabilita();
    for (const auto& [kind, count] : counts)
        left += count;
    EXPECT_EQ(left, 4 + 3 + 2 + 1 + 1 - 3);
    ticks(25);
    EXPECT_EQ(game->getNumBombe(), 3); // 1 + 2 at 25 s
    ticks(25);
    EXPECT_EQ(game->getNumBombe(), 3); // and no more
}

TEST_F(PrisonRules, MoreRobbersComeOutEverySixteenSecondsUpToTheHoles) {
    EXPECT_EQ(game->getNumPersonaggi(), 3);
    ticks(15);
    EXPECT_EQ(game->getNumPersonaggi(), 3);
    ticks(1);
    EXPECT_EQ(game->getNumPersonaggi(), 4);
    EXPECT_EQ(game->getPersonaggi().size(), 4u);
    ticks(16);
    EXPECT_EQ(game->getNumPersonaggi(), 5);
    ticks(16 * 10);
    EXPECT_EQ(game->getNumPersonaggi(), 9);
    EXPECT_EQ(game->getPersonaggi().size(), 9u);
}

TEST_F(PrisonRules, TheGameSpeedsUpToItsFloors) {
    ticks(61);
    EXPECT_NEAR(game->getPermanenza(), 0.085f, 0.002f);
    ticks(39);
    EXPECT_NEAR(game->getTempoSalita(), 1.0f, 0.002f);
    EXPECT_NEAR(game->getTempoDiscesa(), 1.0f, 0.002f);
    EXPECT_NEAR(game->getAttesaMax(), 3.0f, 0.002f);
    EXPECT_NEAR(game->getPermanenza(), 0.085f, 0.002f); // stopped at 61 s
    ticks(161);
    EXPECT_NEAR(game->getTempoSalita(), 0.195f, 0.002f);
    ticks(90);
    EXPECT_NEAR(game->getTempoSalita(), 0.195f, 0.002f);
    EXPECT_NEAR(game->getAttesaMax(), 0.49f, 0.002f);
    ticks(50);
    EXPECT_NEAR(game->getAttesaMax(), 0.49f, 0.002f);
}

TEST_F(PrisonRules, ARobberCanBeHitOnlyWhileMostlyOut) {
    harness.run(NUVRO_PageLayer::sceneWithPage(game, false));
    Personaggio* robber = nullptr;
    for (const auto& character : game->getPersonaggi())
        if (character->getPuntiEsperienza() > 0) robber = character;
    ASSERT_NE(robber, nullptr);
    EXPECT_TRUE(robber->getLocked());
    game->personaggioClick(robber); // still in its hole
    EXPECT_FALSE(robber->getClicked());
    ASSERT_TRUE(harness.stepUntil([&] { return !robber->getLocked(); }, 6));
    const float low = -game->holeOf(robber)->getStencil()->getContentSize().height;
    EXPECT_GT(robber->getPositionY(), low); // on its way up
    const int points = robber->getPuntiEsperienza();
    game->personaggioClick(robber);
    EXPECT_TRUE(robber->getClicked());
    EXPECT_EQ(game->getPunteggioGioco(), points);
    game->personaggioClick(robber); // a second hit counts nothing
    EXPECT_EQ(game->getPunteggioGioco(), points);
    harness.advance(1.0);
    EXPECT_EQ(game->getVitePerse(), 0); // a hit robber never costs a life
}

TEST_F(PrisonRules, ABombHitCostsALifeAndAnEscapedBombNothing) {
    harness.run(NUVRO_PageLayer::sceneWithPage(game, false));
    game->initPersonaggiData();
    // Draw until a bomb or a missile is out.
    Personaggio* bomb = nullptr;
    for (int i = 0; i < 40 && !bomb; ++i) {
        for (const auto& character : game->getPersonaggi())
            if (character->getPuntiEsperienza() == 0) bomb = character;
        if (!bomb) harness.advance(0.5);
    }
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !bomb->getLocked(); }, 6));
    const int lost = game->getVitePerse();
    game->personaggioClick(bomb);
    EXPECT_EQ(game->getVitePerse(), lost + 1);
    EXPECT_EQ(game->getPunteggioGioco(), 0);
    const float bar = game->getPercentualeGioco();
    harness.advance(2.1);
    EXPECT_LT(game->getPercentualeGioco(), bar); // the bar follows 2 s later
}

TEST_F(PrisonRules, OnlyAGoodRobberThatGetsAwayCostsALife) {
    harness.run(NUVRO_PageLayer::sceneWithPage(game, false));
    struct Case {
        int kind;
        bool hit;
        int livesLost;
    } cases[] = {{PrigionePageLayer::KIND_GOOD_2, false, 1},
                 {PrigionePageLayer::KIND_GOOD_2, true, 0},
                 {PrigionePageLayer::KIND_BOMB, false, 0},
                 {PrigionePageLayer::KIND_MISSILE, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " hit " << c.hit);
        eng::RefPtr<Personaggio> character = game->getPersonaggi().front(); // outlives retiring
        character->setPersonaggioType(c.kind);
        character->setPuntiEsperienza(c.kind == PrigionePageLayer::KIND_BOMB ||
                                              c.kind == PrigionePageLayer::KIND_MISSILE
                                          ? 0
                                          : 10);
        character->setClicked(c.hit);
        const int before = game->getVitePerse();
        const std::size_t inPlay = game->getPersonaggi().size();
        game->endPersonaggioOutput(character); // back in its hole
        EXPECT_EQ(game->getVitePerse(), before + c.livesLost);
        EXPECT_EQ(game->getPersonaggi().size(), inPlay); // retired, and the next one is out
        EXPECT_EQ(character->getParent(), nullptr);
    }
    // The last life: the robber that took it stays, and nothing more comes.
    while (game->getVitePerse() < game->getVite() - 1) {
        Personaggio* robber = game->getPersonaggi().front();
        robber->setPuntiEsperienza(10);
        robber->setClicked(false);
        game->endPersonaggioOutput(robber);
    }
    Personaggio* last = game->getPersonaggi().front();
    last->setPuntiEsperienza(10);
    last->setClicked(false);
    game->endPersonaggioOutput(last);
    EXPECT_EQ(game->getVitePerse(), game->getVite());
    EXPECT_NE(last->getParent(), nullptr);
    harness.advance(2.6); // the bar follows the last loss, then the panel opens
    EXPECT_NE(game->getGameOverPanel(), nullptr);
}

} // namespace
} // namespace capecrew
