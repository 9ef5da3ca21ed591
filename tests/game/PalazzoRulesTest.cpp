// The burning building's rules in virtual time: the scene's people and
// trampoline, the fixed world step with its cap, the bag that never hands
// out a busy person, free windows, the difficulty clock, bounces from above
// and from below, falls that cost lives, and the finger on the trampoline.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/audio/AudioEngine.h"
#include "game/physics/PalazzoPageLayer.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

constexpr eng::Size kWindow{540, 960};

int played(const std::string& prefix) {
    int count = 0;
    for (const auto& record : eng::AudioEngine::getInstance()->getLog())
        count += record.file.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

uint16_t categoryOf(b2Body* body) {
    return body->GetFixtureList()->GetFilterData().categoryBits;
}

struct PalazzoRules : ::testing::Test {
    Harness harness{BootDef{.window = kWindow, .seed = 3}};
    PalazzoPageLayer* game = nullptr;
    PalazzoRUBENode* node = nullptr;

    void SetUp() override {
        test::freshGameManager();
        NUVRO_AudioEngine::sharedInstance()->reset();
        game = PalazzoPageLayer::create();
        ASSERT_NE(game, nullptr);
        node = game->getSceneNode();
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->getWorld(), nullptr);
        ASSERT_NE(node->getPedanaBody(), nullptr);
    }
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }

    void play() { harness.run(NUVRO_PageLayer::sceneWithPage(game, false)); }
    PersonaggioRube* person(int k) const { return node->getPersonaggi()[k - 1]; }
    eng::Vec2 trampoline() const { return node->getPositionCorpo(node->getPedanaBody()); }
    /// Puts person k in the air at a page point, in play, moving at velocity (world units/s).
    void launch(int k, eng::Vec2 at, b2Vec2 velocity) {
        b2Body* body = person(k)->getCorpo();
        node->setPositionCorpo(body, at);
        body->SetEnabled(true);
        body->SetLinearVelocity(velocity);
        b2Filter filter = body->GetFixtureList()->GetFilterData();
        filter.categoryBits = 1;
        body->GetFixtureList()->SetFilterData(filter);
        person(k)->setSaved(false);
        person(k)->setPuntiEsperienza(1);
    }
    /// Steps the world alone (the page does not run) for seconds.
    void stepWorld(double seconds) {
        for (int i = 0; i < seconds * 60; ++i)
            node->update(Harness::kFrame);
    }
};

TEST_F(PalazzoRules, TheSceneHoldsTheTrampolineAndEightWaitingPeople) {
    ASSERT_EQ(node->getPersonaggi().size(), 8u);
    ASSERT_NE(node->getPedanaSprite(), nullptr);
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const std::string n = std::to_string((k - 1) % 4 + 1);
        PersonaggioRube* p = person(k);
        EXPECT_EQ(p->getFileNameAnimation(), "Fiamme_char" + n + ".png");
        EXPECT_EQ(p->getSound(), "Fiamme_lose" + n + ".mp3");
        EXPECT_EQ(p->getCorpo()->GetType(), b2_dynamicBody);
        EXPECT_FALSE(p->getCorpo()->IsEnabled());
        ASSERT_NE(p->getSprite(), nullptr);
        EXPECT_EQ(p->getSprite()->getOpacity(), 0);
        EXPECT_EQ(p->getParent(), node);
    }
    // One world unit is a fifth of the width; the trampoline starts at the bottom middle.
    EXPECT_FLOAT_EQ(node->getScale(), kWindow.width / 5);
    EXPECT_NEAR(trampoline().x, 0.5f * kWindow.width, 0.5f);
    EXPECT_NEAR(trampoline().y, 0.1f * kWindow.height, 0.5f);
    EXPECT_TRUE(
        node->pedanaContainsPoint(trampoline() + eng::Vec2{0, 0.3f * node->getScale() * 0.08f}));
    EXPECT_FALSE(node->pedanaContainsPoint({trampoline().x, 0.5f * kWindow.height}));
}

TEST_F(PalazzoRules, ALongFrameRunsFifteenStepsAndAShortOneOnlyInterpolates) {
    launch(1, {100, 700}, {0, 0});
    node->update(0.5f);
    EXPECT_EQ(node->getStepsOfLastFrame(), 15);
    EXPECT_NEAR(node->getStepTime(), 0.0f, 1e-5f);
    node->update(Harness::kFrame);
    EXPECT_EQ(node->getStepsOfLastFrame(), 1);

    b2Body* body = person(1)->getCorpo();
    eng::Sprite* sprite = person(1)->getSprite();
    const float lastStep = body->GetPosition().y;
    node->update(Harness::kFrame);
    ASSERT_EQ(node->getStepsOfLastFrame(), 1);
    // Right after a whole step the picture stands where the body was before it.
    EXPECT_FLOAT_EQ(sprite->getPositionY(), lastStep);
    const float bodyBefore = body->GetPosition().y;
    node->update(0.01f);
    EXPECT_EQ(node->getStepsOfLastFrame(), 0);
    EXPECT_FLOAT_EQ(body->GetPosition().y, bodyBefore); // the world did not move
    node->update(0.01f);                                // 0.02 s: one step, 0.0033 s left
    EXPECT_EQ(node->getStepsOfLastFrame(), 1);
    EXPECT_LT(body->GetPosition().y, bodyBefore);
    // Drawn a fifth of the way from the last step to the body.
    EXPECT_GT(sprite->getPositionY(), body->GetPosition().y);
    EXPECT_LT(sprite->getPositionY(), bodyBefore);
}

TEST_F(PalazzoRules, TheBagNeverHandsOutABusyPersonNorTheSameOneTwiceBeforeItStarts) {
    // The two people of the first start are drawn already and wait for their turn.
    std::set<PersonaggioRube*> drawn;
    for (int i = 0; i < 3; ++i) {
        PersonaggioRube* next = game->getRandomPersonaggio();
        ASSERT_NE(next, nullptr);
        game->startPersonaggio(next);
        EXPECT_TRUE(drawn.insert(next).second);
    }
    play();
    harness.step(1); // the first start of the page runs
    int busy = 0;
    for (PersonaggioRube* p : node->getPersonaggi())
        busy += p->getSprite()->getNumberOfRunningActions() > 0 ? 1 : 0;
    EXPECT_EQ(busy, 4); // three of the test's, the page's first; the second is due in 2 s
    for (int i = 0; i < 40; ++i) {
        PersonaggioRube* next = game->getRandomPersonaggio();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(drawn.count(next), 0u);
        EXPECT_EQ(next->getSprite()->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(next->getCorpo()->IsEnabled());
    }
}

TEST_F(PalazzoRules, AFreeWindowIsOneNoBodyStandsAt) {
    const auto& windows = game->getPosizioni();
    ASSERT_GT(windows.size(), 5u); // more windows than people waiting at once
    ASSERT_EQ(windows.size(), 9u);
    // Eight bodies at eight windows: the ninth is the only free one.
    std::vector<eng::Vec2> screen;
    for (eng::Vec2 w : windows)
        screen.push_back({w.x * kWindow.width / 768.0f, w.y * kWindow.height / 1024.0f});
    for (int k = 1; k <= 8; ++k)
        node->setPositionCorpo(person(k)->getCorpo(), screen[static_cast<std::size_t>(k)]);
    for (int i = 0; i < 20; ++i) {
        const eng::Vec2 free = game->getFreeRandomPosition();
        EXPECT_NEAR(free.x, screen[0].x, 0.01f);
        EXPECT_NEAR(free.y, screen[0].y, 0.01f);
    }
}

TEST_F(PalazzoRules, MorePeopleJoinEveryMinuteUpToFiveAndTheWaitsShrink) {
    // The page does not run, so only the clock's own starts put people at windows.
    auto atWindows = [&] {
        int count = 0;
        for (PersonaggioRube* p : node->getPersonaggi())
            count += p->getSprite()->getNumberOfRunningActions() > 0 ? 1 : 0;
        return count;
    };
    struct Step {
        int ticks, maxDelay, started, atWindows;
    } steps[] = {{1, 3, 1, 0},  {2, 1, 1, 0},  {1, 0, 1, 0}, {56, 0, 2, 1},
                 {60, 0, 3, 2}, {59, 0, 3, 2}, {1, 0, 4, 3}, {60, 0, 4, 3}};
    int seconds = 0;
    for (const Step& s : steps) {
        for (int i = 0; i < s.ticks; ++i)
            game->timerDifficultyTick(1);
        seconds += s.ticks;
        SCOPED_TRACE(seconds);
        EXPECT_EQ(game->getMaxDelay(), s.maxDelay);
        EXPECT_EQ(game->getPeopleStarted(), s.started);
        EXPECT_EQ(atWindows(), s.atWindows);
    }
    EXPECT_EQ(seconds, 240);
}

TEST_F(PalazzoRules, ALandingFromAboveSavesAndOneFromBelowDoesNot) {
    const eng::Vec2 t = trampoline();
    launch(1, {t.x, t.y + 0.1f * kWindow.height}, {0, -3});
    for (int i = 0; i < 60 && !person(1)->getSaved(); ++i)
        stepWorld(1.0 / 60);
    stepWorld(1.0 / 60);
    EXPECT_TRUE(person(1)->getSaved());
    EXPECT_EQ(game->getPunteggioGioco(), 1);
    EXPECT_EQ(categoryOf(person(1)->getCorpo()), 0);               // passes through everything now
    EXPECT_GT(person(1)->getCorpo()->GetLinearVelocity().y, 0.0f); // bounced up
    EXPECT_EQ(person(1)->getSprite()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(played("Fiamme_boing"), 1);
    EXPECT_EQ(played("Fiamme_rimbalzo"), 1);

    // Coming up from under the trampoline: a bounce, no point, and no way back.
    launch(2, {t.x, t.y - 0.06f * kWindow.height}, {0, 6});
    stepWorld(0.5);
    EXPECT_FALSE(person(2)->getSaved());
    EXPECT_EQ(game->getPunteggioGioco(), 1);
    EXPECT_EQ(categoryOf(person(2)->getCorpo()), 0);
    EXPECT_EQ(played("Fiamme_boing"), 2);
    // Within 3 s of the first cry a second save cries no more.
    launch(3, {t.x, t.y + 0.1f * kWindow.height}, {0, -3});
    stepWorld(1.0);
    EXPECT_TRUE(person(3)->getSaved());
    EXPECT_EQ(game->getPunteggioGioco(), 2);
    EXPECT_EQ(played("Fiamme_boing"), 3);
    EXPECT_EQ(played("Fiamme_rimbalzo"), 1);
}

TEST_F(PalazzoRules, FallsPastTheBottomCostLivesOnlyWhenUnsavedAndTheThirdEndsTheGame) {
    play();
    harness.step(1);
    const float below = -0.35f * kWindow.height;
    eng::Node* frame = game->getSpriteBarBase();
    ASSERT_NE(frame, nullptr);

    // A saved person costs nothing and comes back at its start scale, not six times it.
    PersonaggioRube* p = person(1);
    game->startPersonaggio(p);
    const float startScale = p->getStartScale();
    ASSERT_GT(startScale, 0.0f);
    p->setSaved(true);
    p->getSprite()->setScale(6 * startScale);
    p->getSprite()->stopAllActions();
    node->setPositionCorpo(p->getCorpo(), {100, below});
    harness.step(1);
    EXPECT_EQ(game->getVitePerse(), 0);
    EXPECT_FALSE(p->getCorpo()->IsEnabled());
    game->startPersonaggio(p);
    EXPECT_FLOAT_EQ(p->getSprite()->getScale(), startScale);

    // Three unsaved falls: the hearts with tags 4, 3 and 2 go, right to left.
    for (int lost = 1; lost <= 3; ++lost) {
        PersonaggioRube* faller = person(lost + 1);
        faller->setSaved(false);
        node->setPositionCorpo(faller->getCorpo(), {200, below});
        const int cries = played(faller->getSound());
        harness.step(1);
        EXPECT_EQ(game->getVitePerse(), lost);
        EXPECT_EQ(played(faller->getSound()), cries + 1);
        EXPECT_GT(frame->getChildByTag(5 - lost)->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(frame->getChildByTag(5), nullptr); // three hearts, tags 2 to 4
    // Further falls and landings change nothing.
    node->setPositionCorpo(person(6)->getCorpo(), {200, below});
    harness.step(1);
    EXPECT_EQ(game->getVitePerse(), 3);
    launch(7, trampoline() + eng::Vec2{0, 0.1f * kWindow.height}, {0, -3});
    harness.advance(1.0);
    EXPECT_FALSE(person(7)->getSaved());
    EXPECT_EQ(game->getGameOverPanel(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return game->getGameOverPanel() != nullptr; }, 1.5));
    EXPECT_EQ(game->getPunteggioGioco(), 0);
}

TEST_F(PalazzoRules, AFingerPicksTheTrampolineUpAndKeepsItInItsBand) {
    play();
    const eng::Vec2 start = trampoline();
    // Begins beside the trampoline: accepted, nothing dragged yet.
    harness.touchDown({start.x - 150, start.y}, 1);
    harness.step(1);
    EXPECT_EQ(game->getTouchId(), 1);
    EXPECT_FALSE(game->isDragging());
    harness.touchMove({start.x - 120, start.y}, 1);
    harness.step(1);
    EXPECT_NEAR(trampoline().x, start.x, 0.5f);
    // Slides onto it: picked up there, then it follows the finger, even off its picture.
    harness.touchMove({start.x, start.y}, 1);
    harness.step(1);
    EXPECT_TRUE(game->isDragging());
    harness.touchMove({start.x + 60, start.y + 40}, 1);
    harness.step(1);
    EXPECT_NEAR(trampoline().x, start.x + 60, 0.5f);
    EXPECT_NEAR(trampoline().y, start.y + 40, 0.5f);
    // A second finger is declined while the first one drags, and its lifting changes nothing.
    harness.touchDown({50, 50}, 2);
    harness.step(1);
    EXPECT_EQ(game->getTouchId(), 1);
    harness.touchUp({50, 50}, 2);
    harness.step(1);
    EXPECT_TRUE(game->isDragging());
    // However far the finger goes, the centre stays within 0 .. W and 0.05 H .. 0.3 H.
    struct Case {
        eng::Vec2 by, expected;
    } cases[] = {{{2000, 2000}, {kWindow.width, 0.3f * kWindow.height}},
                 {{-4000, -4000}, {0, 0.05f * kWindow.height}}};
    eng::Vec2 finger{start.x + 60, start.y + 40};
    for (const Case& c : cases) {
        finger = finger + c.by;
        harness.touchMove(finger, 1);
        harness.step(1);
        EXPECT_NEAR(trampoline().x, c.expected.x, 0.5f);
        EXPECT_NEAR(trampoline().y, c.expected.y, 0.5f);
    }
    harness.touchUp(finger, 1);
    harness.step(1);
    EXPECT_FALSE(game->isDragging());
    EXPECT_EQ(game->getTouchId(), -1);
}

} // namespace
} // namespace capecrew
