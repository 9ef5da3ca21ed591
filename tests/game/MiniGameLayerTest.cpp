// The mini-game page's rules: the three ways a game ends, the score and the
// lives bar, the energy, the difficulty clock, the draw bag and the spawn
// positions, played on a bare mini-game in virtual time.

#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/game/MiniGameTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <set>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;
using test::ProbeGame;

// Virtual time moves only through the harness, so waits are exact and cost no real time. The game
// manager is made fresh before each test and reset after it, because the page takes its mode from
// there.
struct MiniGame : ::testing::Test {
    Harness harness{BootDef{.graphics = false}};
    void SetUp() override { test::freshGameManager(); }
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }

    // Runs the page in a new scene, and passes a null game back without running it. Tests that
    // start several games are finished with one before they start the next.
    ProbeGame* start(int mode, int lives, bool difficulty = false) {
        ProbeGame* game = ProbeGame::make(mode, lives, difficulty);
        if (game) harness.run(game->scene());
        return game;
    }
};

TEST_F(MiniGame, TheStripHasTheBackButtonTheScoreAndTheBar) {
    ProbeGame* game = start(MiniGameLayer::MODE_LIVES, 5);
    ASSERT_NE(game, nullptr);
    const eng::Size screen = game->getScreenSize();
    // The strip takes the top 0.11 of the page and the playing area the 0.89 below it. On a page
    // 1000 high, the strip would begin at 890.
    EXPECT_FLOAT_EQ(game->getAreaInfo().origin.y, 0.89f * screen.height);
    EXPECT_FLOAT_EQ(game->getAreaGioco().height, screen.height - 0.11f * screen.height);
    ASSERT_NE(game->getBackButton(), nullptr);
    EXPECT_NEAR(game->getBackButton()->getBoundingBox().size.width, screen.width / 6, 0.5f);
    EXPECT_EQ(game->getLabelPunteggio()->getString(), "0");
    ASSERT_NE(game->getSpriteBarBase(), nullptr);
    // Sizes are chained: the button is scaled to a sixth of the page width, and the bar's frame is
    // then scaled to the button's height.
    EXPECT_NEAR(game->getSpriteBarBase()->getBoundingBox().size.height,
                game->getBackButton()->getBoundingBox().size.height, 0.5f);
    ASSERT_NE(game->getProgressBar(), nullptr);
    EXPECT_EQ(game->getProgressBar()->getParent(), game->getSpriteBar());
}

TEST_F(MiniGame, AStripWithoutItsPicturesStillPlays) {
    GameManager::sharedInstance()->setModalitaMiniGioco(MiniGameLayer::MODE_LIVES);
    // Built by hand because ProbeGame::make sets real pictures and calls init itself. The lives
    // and file names must be set before init, which builds the strip from them.
    auto* game = new ProbeGame();
    game->setVite(2);
    game->setFileBackButton("no-such-button.png");
    game->setFileBarBase("no-such-frame.png");
    ASSERT_TRUE(game->init());
    game->autorelease();
    harness.run(game->scene());
    EXPECT_EQ(game->getBackButton(), nullptr);
    EXPECT_EQ(game->getProgressBar(), nullptr);
    game->removeLife();
    game->removeLife();
    // The end of the game waits for the bar's half second even when there is no bar to move, so
    // 0.6 s is enough.
    harness.advance(0.6);
    EXPECT_NE(game->getGameOverPanel(), nullptr); // the game still ends on its last life
}

// Each mode: how the bar starts, what one step takes, and the step that ends the game.
struct ModeCase {
    int mode;
    int count; // lives, seconds or objectives
    float start;
    // Its length is also the number of steps played, so the last entry has to be the value that
    // ends the game.
    std::vector<float> bar; // after each step
};

TEST_F(MiniGame, EachModeEndsTheGameOnItsLastStep) {
    // Three lives take 34 a step, not 33.33: 100, 66, 32, then 0 instead of -2. Steps of 33.33
    // could leave a sliver above zero after the last life. Five lives take 20 each, and four
    // objectives add 25 each.
    const ModeCase cases[] = {
        {MiniGameLayer::MODE_LIVES, 3, 100, {66, 32, 0}},
        {MiniGameLayer::MODE_LIVES, 5, 100, {80, 60, 40, 20, 0}},
        {MiniGameLayer::MODE_OBJECTIVES, 4, 0, {25, 50, 75, 100}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " count " << c.count);
        ProbeGame* game = start(c.mode, c.mode == MiniGameLayer::MODE_LIVES ? c.count : 1);
        ASSERT_NE(game, nullptr);
        // The count is set after the page has started and must still take effect: the first of
        // four objectives brings the bar to 25.
        game->setObbiettivi(c.count);
        EXPECT_FLOAT_EQ(game->getPercentualeGioco(), c.start);
        EXPECT_FLOAT_EQ(game->getProgressBar()->getPercentage(), c.start);
        for (std::size_t step = 0; step < c.bar.size(); ++step) {
            EXPECT_EQ(game->getGameOverPanel(), nullptr);
            if (c.mode == MiniGameLayer::MODE_LIVES)
                game->removeLife();
            else
                game->addObiettivo();
            // The value changes at once while the drawn bar lags behind it, so the value is
            // checked before any time passes and the bar only afterwards.
            EXPECT_FLOAT_EQ(game->getPercentualeGioco(), c.bar[step]);
            // 0.4 s is still inside the bar's half second, so even after the last step there must
            // be no panel yet. The next 0.2 s carries it past the end.
            harness.advance(0.4);
            EXPECT_EQ(game->getGameOverPanel(), nullptr); // the bar moves for 0.5 s first
            harness.advance(0.2);
            EXPECT_NEAR(game->getProgressBar()->getPercentage(), c.bar[step], 0.01f);
        }
        EXPECT_NE(game->getGameOverPanel(), nullptr);
    }
}

TEST_F(MiniGame, TimeModeEndsOnTheTickThatEmptiesTheBar) {
    for (int seconds : {30, 90}) {
        SCOPED_TRACE(seconds);
        ProbeGame* game = start(MiniGameLayer::MODE_TIME, 1);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getTempo(), 30);
        game->setTempo(seconds);
        // The clock has not been started, so only these calls count. One tick before the end about
        // 100 / 30 = 3.33 is left, or 1.11 with 90 seconds. The last tick must end the game even
        // if many small subtractions leave a rounding remainder.
        for (int tick = 1; tick < seconds; ++tick)
            game->timerTimeTick(1);
        EXPECT_EQ(game->getGameOverPanel(), nullptr);
        EXPECT_GT(game->getPercentualeGioco(), 0);
        game->timerTimeTick(1);
        EXPECT_NE(game->getGameOverPanel(), nullptr);
    }
    // The clock itself ticks once a second.
    ProbeGame* game = start(MiniGameLayer::MODE_TIME, 1);
    game->startTimerTime();
    // The extra 0.05 s makes sure the third tick has fallen without coming near the fourth. Three
    // ticks of 3.33 leave 90.
    harness.advance(3.05);
    EXPECT_NEAR(game->getPercentualeGioco(), 100 - 3 * 100.0f / 30, 0.01f);
}

TEST_F(MiniGame, ScoreNeverGoesBelowZeroAndStopsWithTheLives) {
    ProbeGame* game = start(MiniGameLayer::MODE_LIVES, 2);
    game->addPunteggio(15);
    // 15 - 40 would be -25 and is held at 0. The loss is not carried over, so the next 7 points
    // show as 7.
    game->addPunteggio(-40);
    EXPECT_EQ(game->getPunteggioGioco(), 0);
    game->addPunteggio(7);
    EXPECT_EQ(game->getLabelPunteggio()->getString(), "7");
    game->loseLife();
    game->loseLife(); // both lives gone: nothing scores any more
    game->addPunteggio(100);
    EXPECT_EQ(game->getPunteggioGioco(), 7);

    // With no lives from the start, the rule that stops scoring applies at once.
    ProbeGame* noLives = start(MiniGameLayer::MODE_LIVES, 0);
    noLives->addPunteggio(50);
    EXPECT_EQ(noLives->getPunteggioGioco(), 0);
    // Points in another mode never touch the bar.
    ProbeGame* objectives = start(MiniGameLayer::MODE_OBJECTIVES, 3);
    objectives->addPunteggio(0);
    EXPECT_FLOAT_EQ(objectives->getPercentualeGioco(), 0);
}

TEST_F(MiniGame, EnergyStaysWithinItsRangeAndSetsTheHerosSpeed) {
    ProbeGame* game = start(MiniGameLayer::MODE_LIVES, 1);
    game->addEnergy(130);
    EXPECT_FLOAT_EQ(game->getPercentualeEnergia(), 100);
    // The speeds checked here are each 1.6 times the energy: 160 at 100, 40 at 25 and 32 at 20.
    EXPECT_FLOAT_EQ(game->getVelocitaSupereroe(), 160);
    game->addEnergy(-75);
    EXPECT_FLOAT_EQ(game->getVelocitaSupereroe(), 40);
    game->addEnergy(-5);
    EXPECT_FLOAT_EQ(game->getVelocitaSupereroe(), 32); // 20 is not above 20
    game->addEnergy(-500);
    EXPECT_FLOAT_EQ(game->getPercentualeEnergia(), 0);
}

TEST_F(MiniGame, TheDifficultyClockCountsTheSecondsWhenAsked) {
    ProbeGame* still = start(MiniGameLayer::MODE_LIVES, 1, false);
    // This page runs with the clock off for longer than two ticks, so a count of 0 means that it
    // never started.
    harness.advance(2.1);
    EXPECT_EQ(still->getSecondiGiocati(), 0);
    ProbeGame* game = start(MiniGameLayer::MODE_LIVES, 1, true);
    harness.advance(3.05);
    EXPECT_EQ(game->getSecondiGiocati(), 3);
    game->openGameOverPanel(); // the page pauses: the clock stops
    harness.advance(2.0);
    EXPECT_EQ(game->getSecondiGiocati(), 3);
}

TEST_F(MiniGame, TheBagGivesEachKindItsCountThenRefills) {
    ProbeGame* game = start(MiniGameLayer::MODE_LIVES, 1);
    // The bag is filled by hand here, and the refill count of 1 further down shows that starting
    // the page had not filled it already.
    game->initPersonaggiData();
    game->loadPersonaggi();
    // Loading moves the whole bag into play: three of the first kind and one of the second make
    // four characters, and the records are used up.
    EXPECT_TRUE(game->personaggiData.empty());
    ASSERT_EQ(game->personaggi.size(), 4u);
    int robbers = 0, bombs = 0;
    std::set<int> tags;
    for (const auto& character : game->personaggi) {
        // Tags run on across both kinds, so a tag identifies one character and not its kind.
        tags.insert(character->getTag());
        EXPECT_EQ(character->getParent(), nullptr);
        // Loaded characters wait far off the page, transparent and without a parent, until they
        // are drawn for a position.
        EXPECT_EQ(character->getPosition(), eng::Vec2(-800, -800));
        EXPECT_EQ(character->getOpacity(), 0);
        EXPECT_NEAR(character->getBoundingBox().size.height, game->getScreenSize().height / 10,
                    0.01f);
        EXPECT_EQ(character->getPriorityTouch(), 1);
        if (character->getPersonaggioType() == 0) {
            ++robbers;
            EXPECT_EQ(character->getPuntiEsperienza(), 5); // 5.9 truncated
            // Truncation goes towards zero, so -2.5 becomes -2 and not -3.
            EXPECT_EQ(character->getPuntiEnergia(), -2);   // -2.5 truncated
        } else {
            ++bombs;
        }
    }
    EXPECT_EQ(robbers, 3);
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(tags, (std::set<int>{0, 1, 2, 3}));
    game->loadPersonaggi(); // an empty bag gives nothing
    EXPECT_EQ(game->personaggi.size(), 4u);
    EXPECT_EQ(game->refills, 1);

    // Drawing from an empty bag refills it first.
    game->posizioni = {{10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}, {60, 60}};
    // The loaded characters are dropped so that the draw starts with none in play and an empty
    // bag.
    game->personaggi.clear();
    EXPECT_NE(game->startPersonaggioOutput(), nullptr);
    EXPECT_EQ(game->refills, 2);
    int left = 0;
    // A record's probability is the number of draws it has left, so the sum is what remains in the
    // bag: 3 + 1 when full, 3 after one draw.
    for (PersonaggioData* record : game->getPersonaggiData())
        left += record->getProbabilita();
    EXPECT_EQ(left, 3); // four in a full bag, one drawn
}

TEST_F(MiniGame, RetiringACharacterBringsTheNextOnceOnly) {
    ProbeGame* game = start(MiniGameLayer::MODE_LIVES, 1);
    game->posizioni = {{10, 10}, {20, 20}, {30, 30}};
    Personaggio* first = game->startPersonaggioOutput();
    ASSERT_NE(first, nullptr);
    game->addChild(first);
    // Retiring detaches the character, drops it from those in play and draws a successor, so the
    // number in play stays at one.
    game->endPersonaggioOutput(first);
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_EQ(game->personaggi.size(), 1u);
    EXPECT_NE(game->personaggi[0].get(), first);
    // One character may be retired twice, for example by a tap and by its own timer. The second
    // call must not draw again, or the number in play would grow.
    game->endPersonaggioOutput(first); // already gone: no second newcomer
    EXPECT_EQ(game->personaggi.size(), 1u);
}

TEST_F(MiniGame, FreePositionsAvoidTheCharactersInPlay) {
    ProbeGame* game = start(MiniGameLayer::MODE_LIVES, 1);
    auto* background = eng::Sprite::create("Prigione_bkg.jpg");
    ASSERT_NE(background, nullptr);
    game->addChild(background);
    // toScreen scales by this picture's size, so the background has to be set before positions are
    // converted.
    game->sfondo = background;
    game->posizioni = {{100, 200}, {300, 400}, {500, 600}};
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const eng::Size space = background->getContentSize();
    // Positions are in the background picture's units. With a window 540 wide and a picture 720
    // wide, x = 300 would land at 225.
    const eng::Vec2 screen = game->toScreen({300, 400});
    EXPECT_FLOAT_EQ(screen.x, 300 * window.width / space.width);
    EXPECT_FLOAT_EQ(screen.y, 400 * window.height / space.height);

    std::set<std::pair<float, float>> seen;
    // Each draw takes a position that the earlier characters do not hold, so three draws use up
    // all three. The start point is compared because it keeps the spawn position even if the
    // character moves.
    for (int i = 0; i < 3; ++i) {
        Personaggio* character = game->startPersonaggioOutput();
        ASSERT_NE(character, nullptr);
        seen.insert({character->getStartPosition().x, character->getStartPosition().y});
    }
    EXPECT_EQ(seen.size(), 3u); // three characters, three different holes
    // Every position is taken: the search still ends.
    const eng::Vec2 pick = game->getFreeRandomPosition();
    // With nothing free, a taken position is returned rather than searching forever. It comes back
    // in the list's own units, not converted to the screen.
    EXPECT_TRUE(pick == eng::Vec2(100, 200) || pick == eng::Vec2(300, 400) ||
                pick == eng::Vec2(500, 600));
    game->posizioni.clear();
    // An empty list gives the origin, so callers get a usable point instead of a read past the
    // end.
    EXPECT_EQ(game->getFreeRandomPosition(), eng::Vec2(0, 0));
}

TEST_F(MiniGame, FloatingScoresMoveByTheirOffsetAndFade) {
    ProbeGame* game = start(MiniGameLayer::MODE_LIVES, 1);
    const std::size_t before = game->getChildrenCount();
    game->showSingleScore({100, 100}, 15, 30, 12, 12, eng::Color3B{255, 0, 0});
    ASSERT_EQ(game->getChildrenCount(), before + 1);
    // The label is not returned, so it is found as the newest child, after the count has shown
    // that exactly one was added.
    auto* label = dynamic_cast<eng::Label*>(game->getChildren().back().get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "15");
    EXPECT_EQ(label->getLocalZOrder(), MiniGameLayer::kFloatingScoreZOrder);
    // Just before the end the label is nearly at 100 + 12 = 112 and almost transparent, but still
    // a child that can be read. By 1.65 s it has removed itself, so the pointer is not used after
    // the next advance.
    harness.advance(1.45);
    EXPECT_NEAR(label->getPositionX(), 112, 0.5f);
    EXPECT_NEAR(label->getPositionY(), 112, 0.5f);
    EXPECT_LT(label->getOpacity(), 20);
    harness.advance(0.2);
    EXPECT_EQ(game->getChildrenCount(), before); // gone once faded
}

} // namespace
} // namespace capecrew
