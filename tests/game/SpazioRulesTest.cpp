// The space game's rules on a running page, driven call by call: what the
// page builds, the enemies' flights, the difficulty clock's bounds, shots
// against enemies and falling objects, what hits the ship and when nothing
// can, the power-up, the big laser's throw, and the finger on the ship.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ParticleSystem.h"
#include "game/minigames/SpazioPageLayer.h"
#include "game/minigames/SuperEroe.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

struct SpaceRules : ::testing::Test {
    Harness harness{BootDef{.seed = 3}}; // the hero's head is rendered
    SpazioPageLayer* game = nullptr;
    eng::Size screen;

    void SetUp() override {
        test::freshGameManager();
        NUVRO_AudioEngine::sharedInstance()->reset();
        game = SpazioPageLayer::create();
        ASSERT_NE(game, nullptr);
        harness.run(NUVRO_PageLayer::sceneWithPage(game, false));
        screen = game->getScreenSize();
        // The enemies in flight hold still unless a test moves one: nothing bumps the ship
        // by chance.
        for (const auto& enemy : game->getPersonaggi())
            enemy->stopAllActions();
    }
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }

    eng::Vec2 ship() const { return game->getNavicella()->getPosition(); }
    /// The newest falling object: a bomb or a missile dropped now, held over point.
    Personaggio* dropObjectAt(eng::Vec2 point) {
        game->showBomb();
        Personaggio* object = game->getOggetti().back().get();
        object->setPosition(point);
        return object;
    }
    Personaggio* powerUpAt(eng::Vec2 point) {
        game->showSuperPower();
        Personaggio* object = game->getOggetti().back().get();
        object->setPosition(point);
        return object;
    }
    /// An enemy in flight (one of the three brought in), unlocked, held at point.
    Personaggio* enemyAt(int index, eng::Vec2 point) {
        Personaggio* enemy = game->getPersonaggi()[static_cast<std::size_t>(index)].get();
        if (enemy->getNumberOfRunningActions() == 0)
            enemy->runAction(eng::DelayTime::create(60)); // in flight, as far as hits go
        enemy->setPosition(point);
        return enemy;
    }
    /// A burst fired now; the first shot of it (the left gun's).
    eng::Sprite* fireOneBurst() {
        const std::size_t before = game->getProiettili().size();
        game->launchProiettili();
        return game->getProiettili().size() > before ? game->getProiettili()[before].get()
                                                     : nullptr;
    }
    int played(const std::string& file) const {
        int count = 0;
        for (const auto& record : eng::AudioEngine::getInstance()->getLog())
            count += record.file == file ? 1 : 0;
        return count;
    }
};

TEST_F(SpaceRules, ThePageStartsWithTheShipTenEnemiesAndThreeInFlight) {
    const NUVRO_TouchObject* navicella = game->getNavicella();
    ASSERT_NE(navicella, nullptr);
    EXPECT_NEAR(navicella->getBoundingBox().size.width, 0.25f * screen.width, 0.5f);
    EXPECT_NEAR(ship().x, 0.5f * screen.width, 0.01f);
    EXPECT_NEAR(ship().y, 0.5f * navicella->getBoundingBox().size.height, 0.01f);
    EXPECT_FALSE(navicella->getNotPassThrough());
    ASSERT_NE(game->getTestaSuperEroe(), nullptr);
    EXPECT_EQ(game->getTestaSuperEroe()->getParent(), navicella);
    EXPECT_EQ(game->getTestaSuperEroe()->getLocalZOrder(), -1);
    EXPECT_EQ(game->getBolla1()->getOpacity(), 0);
    EXPECT_EQ(game->getBigLaser()->getOpacity(), 0);
    EXPECT_NEAR(game->getBigLaser()->getBoundingBox().size.height, screen.height, 0.5f);

    ASSERT_EQ(game->getPersonaggi().size(), 10u);
    std::map<int, int> kinds;
    std::map<int, int> points;
    for (std::size_t i = 0; i < 10; ++i) {
        const Personaggio* enemy = game->getPersonaggi()[i].get();
        EXPECT_EQ(enemy->getTag(), static_cast<int>(i));
        ++kinds[enemy->getPersonaggioType()];
        points[enemy->getPersonaggioType()] = enemy->getPuntiEsperienza();
        EXPECT_EQ(enemy->getParent() == game, i < 3) << "enemy " << i;
    }
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 3}, {1, 3}, {2, 2}, {3, 2}}));
    EXPECT_EQ(points, (std::map<int, int>{{0, 5}, {1, 10}, {2, 15}, {3, 20}}));
    EXPECT_EQ(game->getPercorsi().size(), 3u);
    EXPECT_EQ(game->getIndiceUltimoPersonaggio(), 2);
    // Five life icons on the frame, tags 2 to 6.
    for (int tag = 2; tag <= 6; ++tag)
        EXPECT_NE(game->getSpriteBarBase()->getChildByTag(tag), nullptr) << tag;
}

TEST_F(SpaceRules, AFlightRunsThroughEightPointsFromASideToTheTopCentre) {
    Personaggio* enemy = game->getPersonaggi()[1].get();
    for (int flight = 0; flight < 6; ++flight) {
        game->startPersonaggio(enemy);
        const auto& points = game->getPercorsi()[1]->getControlPoints();
        ASSERT_EQ(points.size(), 8u); // later flights replace the points
        const eng::Rect box = enemy->getBoundingBox();
        const float area = game->getAreaGioco().height;
        const eng::Vec2 entry = points.front();
        const bool fromASide =
            entry.x <= -box.size.width + 1 || entry.x >= screen.width + box.size.width - 1 ||
            entry.y >= area + box.size.height - 1 || entry.y <= -box.size.height + 1;
        EXPECT_TRUE(fromASide) << entry.x << ", " << entry.y;
        for (std::size_t i = 1; i < 7; ++i) {
            EXPECT_GE(points[i].x, static_cast<int>(box.size.width));
            EXPECT_LT(points[i].x, screen.width - box.size.width);
            EXPECT_GE(points[i].y, static_cast<int>(box.size.height));
            EXPECT_LT(points[i].y, area - box.size.height);
        }
        EXPECT_FLOAT_EQ(points.back().x, 0.5f * screen.width);
        EXPECT_FLOAT_EQ(points.back().y, screen.height + box.size.height);
        EXPECT_EQ(enemy->getResistenza(), 3);
        EXPECT_FALSE(enemy->getLocked());
    }
}

TEST_F(SpaceRules, TheDifficultyClockBringsEnemiesAndShortensTheWaitsToTheirFloors) {
    struct Step {
        int seconds, enemies, bombMax, bombMin, laserMax, laserMin;
    };
    // Seconds since the start, then what holds once they have been played.
    const Step table[] = {
        {19, 3, 30, 10, 40, 15}, {20, 4, 30, 10, 40, 15}, {25, 4, 25, 8, 36, 13},
        {50, 5, 20, 6, 32, 11},  {75, 6, 15, 4, 28, 9},   {100, 8, 10, 2, 24, 7},
        {125, 9, 5, 0, 24, 7},   {140, 10, 5, 0, 24, 7},  {150, 10, 5, 0, 24, 7},
        {300, 10, 5, 0, 24, 7},
    };
    int played = 0;
    for (const Step& step : table) {
        for (; played < step.seconds; ++played)
            game->timerDifficultyTick(1);
        int inPlay = 0;
        for (const auto& enemy : game->getPersonaggi())
            inPlay += enemy->getParent() == game ? 1 : 0;
        EXPECT_EQ(inPlay, step.enemies) << "at " << step.seconds << " s";
        EXPECT_EQ(game->getPercorsi().size(), static_cast<std::size_t>(step.enemies));
        EXPECT_EQ(game->getAttesaMaxBomba(), step.bombMax) << "at " << step.seconds << " s";
        EXPECT_EQ(game->getAttesaMinBomba(), step.bombMin) << "at " << step.seconds << " s";
        EXPECT_EQ(game->getAttesaMaxLaser(), step.laserMax) << "at " << step.seconds << " s";
        EXPECT_EQ(game->getAttesaMinLaser(), step.laserMin) << "at " << step.seconds << " s";
    }
}

TEST(SpaceDraws, WaitsAndPlacesStayInTheirRangesAndAnEmptyRangeGivesItsStart) {
    eng::Random::seed(9);
    bool sawZero = false, sawFive = false;
    for (int i = 0; i < 400; ++i) {
        const int wait = SpazioPageLayer::randomWait(0, 5); // the bombs' last bounds
        EXPECT_GE(wait, 0);
        EXPECT_LE(wait, 5);
        sawZero |= wait == 0;
        sawFive |= wait == 5;
        const int x = SpazioPageLayer::randomBetween(40, 500);
        EXPECT_GE(x, 40);
        EXPECT_LT(x, 500);
    }
    EXPECT_TRUE(sawZero && sawFive);
    // A picture too big for the screen leaves no room: the margin, not a division by zero.
    EXPECT_EQ(SpazioPageLayer::randomBetween(300, 240), 300);
    EXPECT_EQ(SpazioPageLayer::randomBetween(7, 7), 7);
    EXPECT_EQ(SpazioPageLayer::randomWait(4, 3), 4);
}

TEST_F(SpaceRules, ThreeHitsDestroyAnEnemyAndOneShotDamagesEveryEnemyItOverlaps) {
    eng::Sprite* shot = fireOneBurst();
    ASSERT_NE(shot, nullptr);
    Personaggio* a = enemyAt(0, shot->getPosition());
    Personaggio* b = enemyAt(1, shot->getPosition());
    game->updatePos(0.05f);
    EXPECT_EQ(a->getResistenza(), 2);
    EXPECT_EQ(b->getResistenza(), 2);
    EXPECT_EQ(shot->getOpacity(), 0);
    ASSERT_NE(a->getChildByTag(SpazioPageLayer::kFireTag), nullptr);
    auto* fire = dynamic_cast<eng::ParticleSystem*>(a->getChildByTag(SpazioPageLayer::kFireTag));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getDef().positionType, eng::ParticlePositionType::Relative);
    EXPECT_EQ(fire->getTotalParticles(), 10);
    EXPECT_FLOAT_EQ(fire->getDef().life, 0.8f);
    game->updatePos(0.05f); // a spent shot hits nothing more
    EXPECT_EQ(a->getResistenza(), 2);

    for (int hit = 0; hit < 2; ++hit) {
        eng::Sprite* next = fireOneBurst();
        ASSERT_NE(next, nullptr);
        a->setPosition(next->getPosition());
        b->setPosition(-500, -500);
        game->updatePos(0.05f);
    }
    EXPECT_EQ(a->getResistenza(), 0);
    EXPECT_TRUE(a->getLocked());
    EXPECT_EQ(game->getPunteggioGioco(), a->getPuntiEsperienza());
    EXPECT_EQ(played("PersonaggioColpito1.mp3") + played("PersonaggioColpito2.mp3") +
                  played("PersonaggioColpito3.mp3"),
              1);
    // It leaves in half a second and flies again, whole, without the flashes of its hits.
    harness.advance(0.7);
    EXPECT_FALSE(a->getLocked());
    EXPECT_EQ(a->getResistenza(), 3);
    harness.advance(0.5);
    EXPECT_EQ(a->getDisplayedColor(), eng::Color3B::white());
    EXPECT_FLOAT_EQ(a->getRotation(), 0);
}

TEST_F(SpaceRules, ABombTakesSixHitsAndAPowerUpNeverBreaks) {
    Personaggio* bomb = dropObjectAt({0.5f * screen.width, 0.6f * screen.height});
    Personaggio* bonus = powerUpAt({0.5f * screen.width, 0.6f * screen.height});
    bonus->setPosition(-400, -400);
    for (int hit = 1; hit <= 6; ++hit) {
        eng::Sprite* shot = fireOneBurst();
        ASSERT_NE(shot, nullptr);
        bomb->setPosition(shot->getPosition());
        bonus->setPosition(shot->getPosition());
        game->updatePos(0.05f);
        EXPECT_EQ(bomb->getResistenza(), 6 - hit);
        EXPECT_EQ(bonus->getResistenza(), -hit);
    }
    EXPECT_TRUE(bomb->getLocked());
    EXPECT_FALSE(bonus->getLocked());
    EXPECT_EQ(game->getPunteggioGioco(), 25);
    bonus->setPosition(-400, -400); // away from the ship, which would take it
    harness.advance(0.6);           // the bomb fades out and leaves the list
    EXPECT_EQ(std::count(game->getOggetti().begin(), game->getOggetti().end(), bomb), 0);
    EXPECT_EQ(std::count(game->getOggetti().begin(), game->getOggetti().end(), bonus), 1);
}

TEST_F(SpaceRules, ABombOnTheShipCostsALifeThenTheBlinkingShipIsSafe) {
    Personaggio* first = dropObjectAt(ship());
    game->updatePos(0.05f);
    EXPECT_EQ(game->getVitePerse(), 1);
    EXPECT_FLOAT_EQ(game->getTempoInvulnerabilita(), 5000);
    EXPECT_EQ(std::count(game->getOggetti().begin(), game->getOggetti().end(), first), 0);
    EXPECT_EQ(played("NavAlarm.mp3"), 1);
    EXPECT_GE(game->getIdEffettoAllarme(), 0);

    // While it blinks a bomb passes through, an enemy too, and the ship cannot fire.
    Personaggio* second = dropObjectAt(ship());
    Personaggio* enemy = enemyAt(0, ship());
    game->updatePos(0.05f);
    EXPECT_EQ(game->getVitePerse(), 1);
    EXPECT_EQ(second->getResistenza(), 6);
    EXPECT_EQ(std::count(game->getOggetti().begin(), game->getOggetti().end(), second), 1);
    EXPECT_EQ(fireOneBurst(), nullptr);
    enemy->setPosition(-500, -500);

    // The bar follows 2 s later; the blinking runs down by the calls' own seconds.
    const float bar = game->getPercentualeGioco();
    harness.advance(2.1);
    EXPECT_FLOAT_EQ(game->getPercentualeGioco(), bar - 20);
    const float left = game->getTempoInvulnerabilita();
    game->updatePos(left / 1000.0f + 1);
    EXPECT_FLOAT_EQ(game->getTempoInvulnerabilita(), 0);
}

TEST_F(SpaceRules, ThePowerUpShortensTheBlinkingAndGivesTheShieldAndRedFire) {
    dropObjectAt(ship());
    game->updatePos(0.05f);
    ASSERT_FLOAT_EQ(game->getTempoInvulnerabilita(), 5000);
    harness.step(5);
    EXPECT_LT(game->getNavicella()->getOpacity(), 255); // blinking
    powerUpAt(ship());
    game->updatePos(0.05f);
    EXPECT_FLOAT_EQ(game->getTempoInvulnerabilita(), 1000);
    EXPECT_FLOAT_EQ(game->getTempoSuperPower(), 15000);
    EXPECT_EQ(played("SuperPower.mp3"), 1);
    harness.advance(0.6);
    EXPECT_EQ(game->getNavicella()->getOpacity(), 255); // the blinking stopped at once
    EXPECT_EQ(game->getTestaSuperEroe()->getSprSuperEroe()->getOpacity(), 255);
    EXPECT_EQ(game->getBolla1()->getOpacity(), 255);

    // With the super power a bomb passes through and a burst has six red shots.
    game->updatePos(1.0f); // the last second of blinking
    dropObjectAt(ship());
    game->updatePos(0.05f);
    EXPECT_EQ(game->getVitePerse(), 1);
    const std::size_t before = game->getProiettili().size();
    game->launchProiettili();
    EXPECT_EQ(game->getProiettili().size(), before + 6);
    EXPECT_EQ(played("Laser2.mp3"), 1);

    // A second power-up starts the shield over: the first one's end does not cut it short.
    harness.advance(10.0);
    powerUpAt(ship());
    game->updatePos(0.05f);
    harness.advance(6.0); // past the first shield's end
    EXPECT_EQ(game->getBolla1()->getOpacity(), 255);
    harness.advance(9.0);
    EXPECT_EQ(game->getBolla1()->getOpacity(), 0);
}

TEST_F(SpaceRules, TheBigLaserThrowsTheShipAsideAndLetsGoOfItAfterwards) {
    game->getNavicella()->setPosition(0.55f * screen.width, 0.3f * screen.height);
    game->showBigLaser();
    EXPECT_EQ(played("BigLaser.mp3"), 1);
    harness.advance(2.0); // only the warning so far
    EXPECT_EQ(game->getVitePerse(), 0);
    ASSERT_TRUE(harness.stepUntil([&] { return game->getVitePerse() == 1; }, 1.0));
    EXPECT_TRUE(game->getNavicella()->getLocked());
    EXPECT_TRUE(game->getBigLaser()->getLocked()); // one laser takes one life
    harness.advance(2.0);
    EXPECT_EQ(game->getVitePerse(), 1);
    harness.advance(1.0);
    EXPECT_FALSE(game->getNavicella()->getLocked());
    EXPECT_NEAR(ship().x, 0.7f * screen.width, 0.5f); // thrown to the side it was on
    EXPECT_FLOAT_EQ(game->getNavicella()->getRotation(), 0);
}

TEST_F(SpaceRules, APowerUpCaughtWhileThrownLetsGoOfTheShip) {
    game->getNavicella()->setPosition(0.5f * screen.width, 0.3f * screen.height);
    game->showBigLaser();
    ASSERT_TRUE(harness.stepUntil([&] { return game->getVitePerse() == 1; }, 3.0));
    ASSERT_TRUE(game->getNavicella()->getLocked());
    harness.step(3);
    powerUpAt(ship());
    game->updatePos(0.05f);
    EXPECT_FALSE(game->getNavicella()->getLocked());
    EXPECT_FLOAT_EQ(game->getNavicella()->getRotation(), 0);
}

TEST_F(SpaceRules, OnlyAFingerOnTheShipMovesItAndFires) {
    const eng::Vec2 start = ship();
    harness.touchDown({0.5f * screen.width, 0.7f * screen.height});
    harness.touchMove({0.2f * screen.width, 0.6f * screen.height});
    harness.step(1);
    EXPECT_EQ(ship(), start);
    EXPECT_TRUE(game->getProiettili().empty());
    // The finger slides onto the ship: it takes hold and fires.
    harness.touchMove(start);
    harness.step(1);
    EXPECT_TRUE(game->getTouchSuNavicella());
    EXPECT_EQ(game->getProiettili().size(), 2u);
    const float lift = 0.5f * game->getNavicella()->getBoundingBox().size.height;
    harness.touchMove({100, 300});
    harness.step(1);
    EXPECT_NEAR(ship().x, 100, 0.01f);
    EXPECT_NEAR(ship().y, 300 + lift, 0.01f);
    harness.touchMove({-50, screen.height + 80}); // kept on the screen
    harness.step(1);
    EXPECT_EQ(ship(), (eng::Vec2{0, screen.height}));
    harness.touchUp(ship());
    harness.step(1);
    EXPECT_FALSE(game->getTouchSuNavicella());
}

TEST_F(SpaceRules, ASecondFingerNeitherStealsTheShipNorLetsGoOfIt) {
    harness.touchDown(ship(), 0);
    harness.step(1);
    harness.touchDown({0.8f * screen.width, 0.6f * screen.height}, 1);
    harness.touchMove({0.9f * screen.width, 0.7f * screen.height}, 1);
    harness.step(1);
    EXPECT_NEAR(ship().x, 0.5f * screen.width, 0.01f);
    harness.touchUp({0.9f * screen.width, 0.7f * screen.height}, 1);
    harness.step(1);
    EXPECT_TRUE(game->getTouchSuNavicella());
    harness.touchMove({150, 200}, 0);
    harness.step(1);
    EXPECT_NEAR(ship().x, 150, 0.01f);
    harness.touchUp({150, 200}, 0);
    harness.step(1);
    EXPECT_FALSE(game->getTouchSuNavicella());
}

TEST_F(SpaceRules, ATouchJustAfterMidnightStillFires) {
    // Half a second before a local midnight.
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 5;
    day.tm_mday = 2;
    day.tm_isdst = -1;
    const double midnight = static_cast<double>(std::mktime(&day));
    eng::Director::getInstance()->getClock().useVirtualTime(midnight - 0.5);
    harness.touchDown(ship());
    harness.step(1);
    harness.touchUp(ship());
    harness.advance(1.0); // past midnight: the time of day starts again from 0
    const int before = played("Laser1.mp3");
    harness.touchDown(ship());
    harness.step(1);
    EXPECT_EQ(played("Laser1.mp3"), before + 1);
    harness.touchUp(ship());
}

TEST_F(SpaceRules, HoldingFiresABurstEveryFifthOfASecondAndOneChainOnly) {
    harness.touchDown(ship());
    harness.step(1);
    EXPECT_EQ(played("Laser1.mp3"), 1);
    harness.advance(1.0);
    const int held = played("Laser1.mp3");
    EXPECT_GE(held, 5);
    EXPECT_LE(held, 7);
    // Lift and touch again at once: no burst at once (400 ms), and still one chain.
    harness.touchUp(ship());
    harness.step(1);
    harness.touchDown(ship());
    harness.step(1);
    const int before = played("Laser1.mp3");
    harness.advance(1.0);
    const int chained = played("Laser1.mp3") - before;
    EXPECT_GE(chained, 4);
    EXPECT_LE(chained, 6);
    harness.touchUp(ship());
    harness.step(20);
    const int after = played("Laser1.mp3");
    harness.advance(1.0);
    EXPECT_EQ(played("Laser1.mp3"), after); // the chain ends with the finger
}

TEST_F(SpaceRules, AFingerHeldThroughTheBlinkingFiresAgainByItself) {
    harness.touchDown(ship());
    harness.step(1);
    dropObjectAt(ship());
    harness.step(4); // the update finds the bomb on the ship
    ASSERT_EQ(game->getVitePerse(), 1);
    const int before = played("Laser1.mp3");
    harness.advance(4.5);
    EXPECT_LE(played("Laser1.mp3"), before + 1); // at most the burst already on its way
    harness.advance(1.0);
    EXPECT_GE(played("Laser1.mp3"), before + 3);
    harness.touchUp(ship());
}

TEST_F(SpaceRules, AfterTheFifthLifeNothingMovesTheScoreOrTheLives) {
    for (int life = 1; life <= 5; ++life) {
        dropObjectAt(ship());
        game->updatePos(0.05f);
        ASSERT_EQ(game->getVitePerse(), life);
        game->updatePos(5.0f); // the blinking is over at once
    }
    EXPECT_FLOAT_EQ(game->getTempoInvulnerabilita(), 5000); // updatePos does nothing now
    dropObjectAt(ship());
    game->updatePos(0.05f);
    EXPECT_EQ(game->getVitePerse(), 5);
    game->addPunteggio(20);
    EXPECT_EQ(game->getPunteggioGioco(), 0);
    ASSERT_TRUE(harness.stepUntil([&] { return game->getGameOverPanel() != nullptr; }, 3.0));
    EXPECT_FLOAT_EQ(game->getPercentualeGioco(), 0);
}

TEST(SpaceWithoutPictures, ThePageOpensAndItsTimersRunWithEveryPictureMissing) {
    Harness harness{BootDef{.seed = 4, .graphics = false, .assets = false}};
    test::freshGameManager();
    SpazioPageLayer* game = SpazioPageLayer::create();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getNavicella(), nullptr);
    harness.run(NUVRO_PageLayer::sceneWithPage(game, false));
    // Bombs, power-ups and lasers come and go; nothing can hit a ship that is not there.
    harness.advance(70.0);
    EXPECT_EQ(game->getVitePerse(), 0);
    game->launchProiettili();
    EXPECT_TRUE(game->getProiettili().empty());
    GameManager::sharedInstance()->resetChoices();
}

} // namespace
} // namespace capecrew
