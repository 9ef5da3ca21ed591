// The identikit challenge in the lab: the dealt target, the bar at each
// piece with its sounds, an extra piece that fills the bar without winning
// until it is thrown away, the card's zoom and the guards of the card and
// restart animations, the redraw of a target the player already matches,
// and the win sequence.

#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_PopButtons.h"
#include "NUVRO/NUVRO_ScrollTouchObject.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/ui/ProgressTimer.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/FreeModeScene.h"
#include "tests/game/DressingFixture.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/game/LabDriver.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// Counts exact matches of the file name in the log, one for each play. The log grows until
// clearLog, so the count covers everything since the last clear; the fixture clears it once the
// lab is open.
int timesPlayed(const std::string& file) {
    int count = 0;
    for (const eng::AudioPlayRecord& record : eng::AudioEngine::getInstance()->getLog())
        count += record.file == file;
    return count;
}

// The difference is the number of target pieces still unmatched, so the share is (pieces -
// difference) / pieces, held between 0 and 100. With 3 of 4 unmatched it is 25, and with 1 of 3 it
// is about 66.67. A difference of 5 against 4 pieces stops at 0, and -1 stops at 100.
TEST(IdentikitBar, ShareOfTheTargetMatched) {
    struct Case {
        int difference, pieces;
        float percentage;
    };
    const Case cases[] = {{4, 4, 0},
                          {3, 4, 25},
                          {2, 4, 50},
                          {0, 4, 100},
                          {-1, 4, 100},
                          {1, 3, 100.0f / 3 * 2},
                          {5, 4, 0},
                          // A target without costume pieces: nothing to match, full.
                          {0, 0, 100},
                          {1, 0, 100},
                          {-2, 0, 100}};
    // The small tolerance is for thirds, which a float cannot hold exactly.
    for (const Case& c : cases)
        EXPECT_NEAR(FreeModeScene::progressFor(c.difference, c.pieces), c.percentage, 1e-4)
            << c.difference << "/" << c.pieces;
}

// Opens the lab for family member 4 at difficulty 3 with a target already dealt. Tests that need a
// known target swap in their own with targetWearing before the first tap.
struct Identikit : ::testing::Test {
    Harness harness{BootDef{}};
    FreeModeScene* lab = nullptr;

    void SetUp() override {
        // This has to come first: it resets the choices, so a mode, character or level set earlier
        // would be lost.
        test::freshGameManager();
        GameManager* game = GameManager::sharedInstance();
        game->setCurrentMode(GameManager::GAME_IDENTIKIT);
        game->setCurrentCharacterId(4);
        game->setDifficultyLevel(3);
        // The scene is built from the choices above and deals its target while being created, so
        // later changes to them would come too late for this lab.
        harness.run(GameManager::sharedInstance()->getScene(GameManager::SCENE_FREE_MODE, true));
        lab = harness.findByType<FreeModeScene>();
        ASSERT_NE(lab, nullptr);
        // Sounds from the first 1.2 seconds are dropped from the log, so the counts in the tests
        // start at zero.
        harness.advance(1.2);
        eng::AudioEngine::getInstance()->clearLog();
    }
    // The manager is shared by the whole test program, and the identikit mode would otherwise
    // carry over into the next test.
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }

    // The target's data, as opposed to lab->getTarget(), which is the figure drawn on the card. It
    // is asked for afresh each time because a redraw or targetWearing puts another model in its
    // place.
    modelCharacter* target() const {
        return GameManager::sharedInstance()->getCurrentModelCharacter();
    }
    float bar() const { return lab->getProgressFill()->getPercentage(); }

    /// Replaces the dealt target by what the player wears now plus pieces.
    void targetWearing(const std::vector<std::pair<int, int>>& pieces) {
        // Starting from the player's own model keeps shapes, colour and default pieces equal, so
        // the given pieces are the only difference left to match.
        eng::RefPtr<modelCharacter> hero = lab->getCharacter()->createModel();
        for (const auto& [objectId, categoryId] : pieces) {
            auto piece = eng::RefPtr<modelCharacterObject>::adopt(
                new modelCharacterObject(objectId, categoryId, -1, -1, -1));
            hero->addObject(piece.get());
        }
        // The local reference ends on return while the tests go on using the target, so the
        // manager has to hold one of its own.
        GameManager::sharedInstance()->setCurrentModelCharacter(hero.get());
    }
    /// Another piece of the same category, or -1.
    int otherPieceOf(int categoryId, int objectId) const {
        // The category must exist in the player's catalogue, as the pointer is used without a
        // check.
        const configCategory* category =
            lab->getCharacter()->getConfiguration()->getCategoryById(categoryId);
        // The filter is the one costumePieces uses: no owner and nothing hidden, so wearing the
        // piece affects no other category.
        for (const auto& [id, object] : category->objectsById)
            if (id != objectId && object->ownerId <= 0 && object->hideList.empty()) return id;
        // Callers must check for -1 before tapping, since it is no real piece id.
        return -1;
    }
};

TEST_F(Identikit, TheDealtTargetIsOnTheCardWithThePlayersShapesAndColour) {
    GameManager* game = GameManager::sharedInstance();
    ASSERT_NE(target(), nullptr);
    ASSERT_NE(lab->getTarget(), nullptr);
    EXPECT_EQ(lab->getTarget()->getParent(), lab->getCard());
    EXPECT_FALSE(lab->getTarget()->getEnableCharacterTouch());
    // isEqual returns a number, zero for a match, so a fresh target must give something else or
    // the challenge would be over before it began.
    EXPECT_NE(target()->isEqual(*lab->getCharacter()->createModel()), 0);
    eng::RefPtr<modelCharacter> player = lab->getCharacter()->createModel();
    EXPECT_EQ(player->wornBodyShape(), game->getCurrentBodyType());
    EXPECT_EQ(player->wornHeadShape(), game->getCurrentFaceType());
    EXPECT_EQ(target()->wornBodyShape(), game->getCurrentBodyType());
    EXPECT_EQ(target()->getCharacterColor(), game->getCurrentBodyColor());
    EXPECT_EQ(bar(), 0);
    // Saving, and the head, body and colour menus, wait for the win.
    EXPECT_EQ(lab->getSaveButton()->getOpacity(), 0);
    EXPECT_FALSE(lab->getSaveButton()->getEnabled());
    EXPECT_FALSE(lab->getHeadGroup()->isVisible());
    EXPECT_FALSE(lab->getColorGroup()->getEnabled());
    EXPECT_TRUE(lab->getRestartButton()->isVisible());
    // Half of the 540 width is 270, and 1.28 times that puts the player at 345.6, right of the
    // middle.
    EXPECT_FLOAT_EQ(lab->getCharacter()->getPositionX(), 0.5f * 540 * 1.28f);
}

// Puts on a right piece, a wrong one and the last right one in turn, and follows the bar, the
// sounds and the win after each.
TEST_F(Identikit, MatchingPiecesRaiseTheBarAndWrongOnesSayNo) {
    const auto pieces = test::costumePieces(4, 2);
    ASSERT_EQ(pieces.size(), 2u);
    targetWearing(pieces);
    const int n = target()->getObjectsCount();
    // More than two means the target also counts pieces the player already wears, so the expected
    // share has to be worked out from n and not from the two new pieces.
    ASSERT_GT(n, 2);

    ASSERT_TRUE(test::tapPieceThumbnail(harness, lab, pieces[0].first, pieces[0].second));
    harness.advance(0.6);
    // One piece is still unmatched. With n at 5, for example, the bar would stand at 80.
    EXPECT_NEAR(bar(), 100.0f / n * (n - 1), 0.01);
    EXPECT_EQ(timesPlayed("pezzo_ok.mp3"), 1);
    EXPECT_FALSE(lab->getRestartButton()->isVisible()) << "no new target after the first piece";

    // A wrong piece of a target's category: the "no" sound, the bar stays.
    const int wrong = otherPieceOf(pieces[1].second, pieces[1].first);
    // The category of the second piece has no default, so the wrong piece covers no match and the
    // share must stay the same.
    ASSERT_GT(wrong, 0);
    ASSERT_TRUE(test::tapPieceThumbnail(harness, lab, wrong, pieces[1].second));
    harness.advance(0.6);
    EXPECT_EQ(timesPlayed("pezzo_ko.mp3"), 1);
    EXPECT_NEAR(bar(), 100.0f / n * (n - 1), 0.01);
    EXPECT_FALSE(lab->isWon());

    ASSERT_TRUE(test::tapPieceThumbnail(harness, lab, pieces[1].first, pieces[1].second));
    harness.advance(0.6);
    EXPECT_NEAR(bar(), 100, 0.01);
    // Winning here also shows that the right piece took the place of the wrong one: had both
    // stayed on, the player would wear one too many.
    EXPECT_TRUE(lab->isWon());
}

TEST_F(Identikit, AnExtraPieceFillsTheBarButOnlyThrowingItAwayWins) {
    auto pieces = test::costumePieces(4, 3);
    ASSERT_EQ(pieces.size(), 3u);
    // The last of the three pieces is kept out of the target, so the player can wear it without
    // its counting as a match.
    const std::pair<int, int> extra = pieces.back();
    pieces.pop_back();
    targetWearing(pieces);

    // The extra piece goes on first, so the bar is filled by a matching piece while the extra one
    // is already worn.
    ASSERT_TRUE(test::tapPieceThumbnail(harness, lab, extra.first, extra.second));
    for (const auto& [objectId, categoryId] : pieces)
        ASSERT_TRUE(test::tapPieceThumbnail(harness, lab, objectId, categoryId));
    harness.advance(0.6);
    EXPECT_NEAR(bar(), 100, 0.01);
    EXPECT_FALSE(lab->isWon()) << "the player wears one piece too many";

    // Pull the extra piece off and drop it far from its place.
    DressObject* worn = nullptr;
    for (DressObject* part : lab->getCharacter()->getParts())
        if (part->getIdObject() == extra.first) worn = part;
    ASSERT_NE(worn, nullptr);
    lab->getCharacter()->setCurrentObject(worn); // the press of the worn piece
    // The middle of the piece is given in its own coordinates and converted, because the harness
    // touches points of the world.
    const eng::Vec2 at = worn->convertToWorldSpace(
        {0.5f * worn->getContentSize().width, 0.5f * worn->getContentSize().height});
    harness.touchDown(at);
    harness.step();
    // Named again after the press, so the drag works on this part whatever the touch itself
    // picked.
    lab->getCharacter()->setCurrentObject(worn);
    // A short pull of 10 to the left is enough to detach the piece. That is checked before the
    // long move, so a failure shows which half of the drag went wrong.
    harness.touchMove(at + eng::Vec2{-10, 0});
    harness.step();
    ASSERT_TRUE(lab->isDetached());
    harness.touchMove({20, 20});
    harness.step();
    harness.touchUp({20, 20});
    // The win is judged on the release: one step later it is already set, with no animation to
    // wait for.
    harness.step();
    EXPECT_TRUE(lab->isWon());
}

TEST_F(Identikit, TheCardZoomsAndTapsDuringItsAnimationsAreIgnored) {
    eng::Node* card = lab->getCard();
    // Remembered before the zoom, to check later that the card returns to exactly this size.
    const float restScale = card->getScale();
    harness.tapNode(card);
    EXPECT_TRUE(lab->isCardBusy());
    EXPECT_EQ(timesPlayed("folder_card.mp3"), 1);
    // Calling the handlers directly bypasses the buttons, so it is the guards inside the handlers
    // that must refuse.
    lab->pressedZoom(nullptr); // while zooming: nothing
    lab->pressedRedo(nullptr);
    EXPECT_EQ(timesPlayed("folder_card.mp3"), 1);
    EXPECT_EQ(timesPlayed("card_out.mp3"), 0);
    harness.advance(0.7);
    EXPECT_TRUE(lab->isZoomed());
    EXPECT_FALSE(lab->isCardBusy());
    // Zoomed in, the card spans the full 540 width; a card 270 wide would get a scale of 2.
    EXPECT_FLOAT_EQ(card->getScale(), 540 / card->getContentSize().width);
    EXPECT_EQ(lab->getFrontRestartButton()->getOpacity(), 255);
    EXPECT_TRUE(lab->getFrontRestartButton()->getEnabled());

    // A new target while zoomed: the old card flies off; a second tap meanwhile does nothing.
    CharacterNode* first = lab->getTarget();
    harness.tapNode(lab->getFrontRestartButton());
    EXPECT_TRUE(lab->isRedoBusy());
    lab->pressedRedo(nullptr);
    lab->pressedZoom(nullptr);
    // Still one: neither the second redo nor the zoom got through while the first redo was
    // running.
    EXPECT_EQ(timesPlayed("card_out.mp3"), 1);
    harness.advance(0.6);
    EXPECT_FALSE(lab->isRedoBusy());
    // The old figure is compared by address only. It may be gone by now, so nothing may be read
    // through this pointer.
    EXPECT_NE(lab->getTarget(), first);
    EXPECT_EQ(lab->getTarget()->getParent(), card);
    EXPECT_NE(target()->isEqual(*lab->getCharacter()->createModel()), 0);

    // The same handler zooms back out when the card is already zoomed.
    lab->pressedZoom(nullptr);
    harness.advance(0.7);
    EXPECT_FALSE(lab->isZoomed());
    EXPECT_FLOAT_EQ(card->getScale(), restScale);
    // The card must return to its resting depth as well as its resting size.
    EXPECT_EQ(card->getLocalZOrder(), 10);
    EXPECT_FALSE(lab->getFrontRestartButton()->getEnabled());

    // A new target at rest: the invisible front button, over the save button, stays off.
    harness.tapNode(lab->getRestartButton());
    EXPECT_TRUE(lab->isRedoBusy());
    harness.advance(0.6);
    EXPECT_FALSE(lab->isRedoBusy());
    EXPECT_TRUE(lab->getRestartButton()->getEnabled());
    EXPECT_FALSE(lab->getFrontRestartButton()->getEnabled());
}

TEST_F(Identikit, TheWinPlaysItsFanfareThenOffersSavingAndANewChallenge) {
    const auto pieces = test::costumePieces(4, 2);
    // With a single piece missing, the first tap wins.
    targetWearing({pieces[0]});
    ASSERT_TRUE(test::tapPieceThumbnail(harness, lab, pieces[0].first, pieces[0].second));
    // The win is set at once, before any of its animations run, and the player can no longer be
    // touched from then on.
    ASSERT_TRUE(lab->isWon());
    EXPECT_FALSE(lab->getCharacter()->getEnableCharacterTouch());
    harness.advance(0.7);
    EXPECT_EQ(timesPlayed("wow.mp3"), 1);
    EXPECT_EQ(timesPlayed("trombe.mp3"), 1);
    EXPECT_EQ(timesPlayed("applausi.mp3"), 1);
    // Slide 1.5 s and three jumps of 0.6 s: then the banner; 3.5 s later the buttons.
    harness.advance(3.3 - 0.7 + 0.1);
    // By now 3.4 seconds have passed, just over the 1.5 + 3 * 0.6 = 3.3 of slide and jumps. The
    // save button already responds although it is still invisible.
    EXPECT_TRUE(lab->getSaveButton()->getEnabled());
    EXPECT_EQ(lab->getSaveButton()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(lab->getNewChallengeButton()->getScale(), 0);
    // This brings the time to 7.6 seconds, 0.8 after the buttons are due at 3.3 + 3.5 = 6.8.
    harness.advance(4.2);
    EXPECT_EQ(timesPlayed("boing.mp3"), 1);
    EXPECT_EQ(lab->getSaveButton()->getOpacity(), 255);
    EXPECT_GT(lab->getNewChallengeButton()->getScale(), 0.1f);

    // Further pieces change nothing: the scroller no longer responds.
    const float before = bar();
    // The result is ignored on purpose: whether or not the thumbnail is found, the bar and the
    // worn pieces must not change.
    test::tapPieceThumbnail(harness, lab, pieces[1].first, pieces[1].second);
    EXPECT_EQ(bar(), before);
    EXPECT_FALSE(lab->getCharacter()->isVisible(pieces[1].first));

    harness.advance(1.0); // the button has grown
    harness.tapNode(lab->getNewChallengeButton());
    ASSERT_NE(lab->getIdentikitPanel(), nullptr);
}

TEST(IdentikitLevels, OnlyCategoriesUpToTheDifficultyHaveAButton) {
    Harness harness{BootDef{}};
    test::freshGameManager();
    GameManager* game = GameManager::sharedInstance();
    game->setCurrentMode(GameManager::GAME_IDENTIKIT);
    game->setCurrentCharacterId(2);
    game->setDifficultyLevel(2);
    harness.run(game->getScene(GameManager::SCENE_FREE_MODE, false));
    auto* lab = harness.findByType<FreeModeScene>();
    ASSERT_NE(lab, nullptr);
    const modelCharacterConfig* config = lab->getCharacter()->getConfiguration();
    std::vector<int> expected, shown;
    int number = 0;
    for (const auto& [id, category] : config->getCategories()) {
        // Counts every category, also those that get no button, because a button's tag is the
        // position in the catalogue and not the category id. If the second of three were left out,
        // the tags would be 1 and 3.
        ++number;
        if (category->type != CATEGORY_BODY && category->difflevel <= 2) expected.push_back(number);
    }
    for (const auto* button : lab->getCategoryButtons())
        shown.push_back(button->getTag());
    EXPECT_EQ(shown, expected);
    // At least three categories must lack a button, so the comparison above cannot pass on a
    // catalogue where the level filters nothing.
    EXPECT_LT(shown.size(), config->getCategories().size() - 2) << "some categories are harder";
    game->resetChoices();
}

/// The boy of the small catalogue wears only default eyes: a target of four
/// costume pieces (other eyes, hair, a top, a bracelet) fills a quarter per match.
TEST(IdentikitQuarters, FourPieceTargetMovesAQuarterPerMatch) {
    test::DressingWorld world{BootDef{.assets = false},
                              {"Laboratorio_struttura.png", "Laboratorio_Screen.png",
                               "Laboratorio_ProgressBar.png", "Laboratorio_ProgressBar_Full.png"}};
    GameManager* game = GameManager::sharedInstance();
    game->setCurrentMode(GameManager::GAME_IDENTIKIT);
    game->setCurrentCharacterId(1);
    game->setDifficultyLevel(3);
    world.harness.run(game->getScene(GameManager::SCENE_FREE_MODE, false));
    auto* lab = world.harness.findByType<FreeModeScene>();
    ASSERT_NE(lab, nullptr);
    // Shapes and colour are the player's current ones, which leaves the four costume pieces as the
    // only differences.
    eng::RefPtr<modelCharacter> target =
        test::heroWearing(1, {{202, 2},
                              {401, 4},
                              {1101, 11},
                              {1701, 17},
                              {game->getCurrentBodyType(), kCategoryBodyShape},
                              {game->getCurrentFaceType(), kCategoryHeadShape}});
    target->setCharacterColor(game->getCurrentBodyColor());
    game->setCurrentModelCharacter(target.get());
    // Six pieces went in and four are counted: the two shapes stay out of the total, which makes
    // each match worth 100 / 4 = 25.
    ASSERT_EQ(target->getObjectsCount(), 4);
    ASSERT_NE(lab->getProgressFill(), nullptr);

    // A tap on a thumbnail: the scroller names the piece, the lab puts it on.
    auto putOn = [&](int objectId, int categoryId) {
        // createAndAttachDress is not told the piece, so category and object must both be set on
        // the scroller before it is called.
        lab->getScroller()->setCurrentCategory(categoryId);
        lab->getScroller()->setCurrentObject(objectId);
        lab->createAndAttachDress(nullptr);
        world.harness.advance(0.6);
        return lab->getProgressFill()->getPercentage();
    };
    eng::AudioEngine::getInstance()->clearLog();
    EXPECT_NEAR(putOn(401, 4), 25, 0.01);
    EXPECT_NEAR(putOn(1102, 11), 25, 0.01) << "a wrong top of the target's category";
    EXPECT_EQ(timesPlayed("pezzo_ko.mp3"), 1);
    // Two of four are matched now. The right top then replaces the wrong one for 75, and the
    // bracelet completes the set.
    EXPECT_NEAR(putOn(202, 2), 50, 0.01);
    EXPECT_NEAR(putOn(1101, 11), 75, 0.01);
    EXPECT_FALSE(lab->isWon());
    EXPECT_NEAR(putOn(1701, 17), 100, 0.01);
    EXPECT_TRUE(lab->isWon());
    // One for each match, the winning one included; the wrong top added none.
    EXPECT_EQ(timesPlayed("pezzo_ok.mp3"), 4);
}

/// A father whose only costume category has one piece and no default: half
/// the draws leave it empty, and the father then already matches the target.
TEST(IdentikitRedraw, ATargetThePlayerAlreadyMatchesIsDrawnAgain) {
    // If half the draws come out empty, eight seeds all missing that case has a chance of about 1
    // in 256, so the redraw is almost sure to be exercised.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        test::DressingWorld world;
        // Seeded after the world is built and before the scene is created, so the deal depends on
        // this seed and not on what the setup drew.
        eng::Random::seed(seed);
        GameManager* game = GameManager::sharedInstance();
        game->setCurrentMode(GameManager::GAME_IDENTIKIT);
        game->setCurrentCharacterId(4);
        game->setDifficultyLevel(3);
        // Creating the scene is enough to deal the target, so it is never run here.
        FreeModeScene* lab = FreeModeScene::create();
        ASSERT_NE(lab, nullptr);
        modelCharacter* dealt = game->getCurrentModelCharacter();
        ASSERT_NE(dealt, nullptr);
        EXPECT_NE(dealt->isEqual(*lab->getCharacter()->createModel()), 0) << "seed " << seed;
        // The category has just this one piece, so a target that differs from the player has to
        // wear it.
        EXPECT_TRUE(dealt->containObject(2004, 20)) << "seed " << seed;
    }
}

} // namespace
} // namespace capecrew
