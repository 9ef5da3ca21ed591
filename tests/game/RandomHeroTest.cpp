// Random heroes respect difficulty, owners and defaults; the comparison
// counts what the player's hero misses or wears too much.

#include "engine/core/Random.h"
#include "game/characters/modelCharacter.h"
#include "game/characters/modelPackConfig.h"
#include "game/shell/GameManager.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

// Each category sets up one rule. The body and head defaults are 100 and 700, category 10 has only
// level 3 pieces with 12 as default, and 22 hides category 30. In category 25, piece 26 needs 21
// from an earlier category, 27 needs 41 from a later one, and 28 names owner 0.
const char* kCatalogue = R"(<configuration id="1"><pack id="1"><character id="1">
  <category id="100" type="body"><object id="100" default="1"/><object id="101"/><object id="102"/></category>
  <category id="106"><object id="700" default="1"/><object id="701"/><object id="702"/></category>
  <category id="10" type="dress"><object id="11" difflevel="3"/><object id="12" difflevel="3" default="1"/></category>
  <category id="20" type="dress"><object id="21"/><object id="22" idhide="30"/></category>
  <category id="25" type="dress"><object id="26" idowner="21"/><object id="27" idowner="41"/><object id="28" idowner="0"/></category>
  <category id="30" type="dress"><object id="31"/></category>
  <category id="40" type="dress" idhide="5"><object id="41"/></category>
</character></pack></configuration>)";

struct RandomHeroTest : ::testing::Test {
    modelPackConfig pack;
    RandomHeroChoices choices;
    void SetUp() override {
        pack.loadFromText(kCatalogue, 1, 1, "fixture");
        choices.config = pack.getModelCharacterConfig(1);
        // Shapes 102 and 701 differ from the catalogue defaults 100 and 700, so a draw that
        // ignored the choices and took the defaults would be noticed.
        choices.bodyShape = 102;
        choices.headShape = 701;
        choices.bodyColor = {200, 150, 100};
        // Seeding before each test keeps its draws independent of which tests ran earlier.
        eng::Random::seed(1234);
    }
    static eng::RefPtr<modelCharacter> hero() {
        return eng::RefPtr<modelCharacter>::adopt(new modelCharacter("anonymous", 1));
    }
    static int countIn(const modelCharacter& model, int category) {
        int count = 0;
        for (const auto& piece : model.getObjects())
            count += piece->categoryId == category;
        return count;
    }
};

TEST_F(RandomHeroTest, ManyDrawsKeepEveryRule) {
    auto model = hero();
    int emptyDressCategory = 0;
    // The same model is redrawn 400 times, so these rules also have to hold when a draw starts
    // from a hero who is already dressed.
    for (int draw = 0; draw < 400; ++draw) {
        model->createRandomCharacter(2, choices);
        ASSERT_TRUE(model->containObject(102, 100)); // body follows the chosen shape
        ASSERT_TRUE(model->containObject(701, 106)); // head too
        ASSERT_EQ(countIn(*model, 10), 1);           // defaults: always one piece
        ASSERT_TRUE(model->containObject(12));       // the only one at level 2 (a default)
        ASSERT_FALSE(model->containObject(11));      // level 3 piece
        ASSERT_FALSE(model->containObject(27));      // owner in a later category
        ASSERT_FALSE(model->containObject(28));      // owner 0 never qualifies
        // Piece 26 is allowed with its owner but not required, so only one direction is checked:
        // 26 implies 21, while 21 may be worn alone.
        if (model->containObject(26)) {
            ASSERT_TRUE(model->containObject(21));
        }
        if (model->containObject(22)) {
            ASSERT_TRUE(model->checkCatHide(30));
        }
        ASSERT_LE(countIn(*model, 20), 1);
        ASSERT_EQ(model->getCharacterColor(), choices.bodyColor);
        emptyDressCategory += countIn(*model, 30) == 0;
    }
    // Without defaults a category stays empty about 1 time in 2 (1 candidate).
    EXPECT_GT(emptyDressCategory, 120);
    // The expected count is 400 / 2 = 200 with a standard deviation of 10, so the limits lie 80
    // draws to either side.
    EXPECT_LT(emptyDressCategory, 280);
}

TEST_F(RandomHeroTest, ASecondDrawReplacesTheFirst) {
    auto model = hero();
    // No piece in the catalogue hides category 77, so this entry can only survive if a draw adds
    // to the hidden list without clearing it first.
    model->getHiddenCategories().push_back(77);
    model->createRandomCharacter(2, choices);
    const std::size_t pieces = model->getObjects().size();
    model->createRandomCharacter(2, choices);
    // The catalogue has seven categories and a draw takes at most one piece from each, which makes
    // seven the ceiling for a single draw.
    EXPECT_LE(model->getObjects().size(), 7u);
    EXPECT_FALSE(model->checkCatHide(77));
    EXPECT_GT(pieces, 0u);
}

TEST_F(RandomHeroTest, TheSameSeedDrawsTheSameHero) {
    auto first = hero(), second = hero();
    eng::Random::seed(99);
    first->createRandomCharacter(3, choices);
    // The first draw has advanced the shared generator, so it must be seeded again for the second
    // hero to get the same sequence.
    eng::Random::seed(99);
    second->createRandomCharacter(3, choices);
    ASSERT_EQ(first->getObjects().size(), second->getObjects().size());
    for (std::size_t i = 0; i < first->getObjects().size(); ++i)
        EXPECT_EQ(first->getObjects()[i]->objectId, second->getObjects()[i]->objectId);
}

// Adds plain pieces from pairs of object id and then category id, so {21, 20} is object 21 in
// category 20. It goes on top of what the model already wears, which lets a test dress a hero in
// stages.
void wear(modelCharacter& model, std::initializer_list<std::pair<int, int>> pieces) {
    for (auto [object, category] : pieces)
        model.addObject(eng::RefPtr<modelCharacterObject>::adopt(
            new modelCharacterObject(object, category, 0, 0, 0)));
}

TEST(HeroComparison, CountsMissingThenExtraPiecesThenColour) {
    GameManager& manager = *GameManager::sharedInstance();
    // The manager is shared by the whole test program. Its choices are reset here and again at the
    // end, so that colours set by one test do not reach another.
    manager.resetChoices();
    manager.setCurrentBodyColor({1, 2, 3});

    auto target = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("t", 1));
    target->setCharacterColor({1, 2, 3});
    wear(*target, {{100, 100}, {700, 106}, {21, 20}, {31, 30}, {41, 40}});
    // Five pieces are worn, but those in categories 100 and 106 are shapes and do not count, which
    // leaves 21, 31 and 41.
    EXPECT_EQ(target->getObjectsCount(), 3);

    auto player = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("p", 1));
    // Body 101 does not stand in for the target's 100, and there is no head piece, so two of the
    // target's five pieces are missing.
    wear(*player, {{101, 100}, {21, 20}, {31, 30}, {41, 40}});
    player->setCharacterColor({1, 2, 3});
    // The body shape is compared by object id: the target's body 100 and head
    // 700 are missing on the player.
    EXPECT_EQ(target->isEqual(*player), 2);

    wear(*player, {{100, 100}, {700, 106}});
    EXPECT_EQ(target->isEqual(*player), 0);
    wear(*player, {{12, 10}});
    EXPECT_EQ(target->isEqual(*player), -1); // one piece too many

    // Only the manager's colour changes while the player model keeps {1, 2, 3}: the comparison
    // takes the player's colour from the manager, not from the model passed in.
    manager.setCurrentBodyColor({9, 9, 9});
    EXPECT_EQ(target->isEqual(*player), 0); // -1 + colour differs
    // Here the total is 0 although a piece and the colour both differ, since -1 and +1 cancel. The
    // separate colour check returns 1 for a difference.
    EXPECT_EQ(target->isEqualColor(), 1);
    manager.resetChoices();
}

TEST(HeroComparison, HiddenCategoriesAreNotRequired) {
    auto target = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("t", 1));
    // The target is white to match the manager's colour after resetChoices; with another colour
    // the final comparison would not be 0.
    target->setCharacterColor(eng::Color3B::white());
    wear(*target, {{22, 20}, {31, 30}});
    target->getHiddenCategories().push_back(30);
    // Piece 31 is still worn, but its category 30 is hidden, so only 22 counts.
    EXPECT_EQ(target->getObjectsCount(), 1);
    // A hidden category accepts any object, even 99, which the target does not wear. Category 20
    // is visible and accepts only the worn 22.
    EXPECT_TRUE(target->isCompliantObject(99, 30));
    EXPECT_FALSE(target->isCompliantObject(99, 20));
    EXPECT_TRUE(target->isCompliantObject(22, 20));

    auto player = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("p", 1));
    wear(*player, {{22, 20}});
    GameManager::sharedInstance()->resetChoices();
    EXPECT_EQ(target->isEqual(*player), 0);
}

TEST(HeroComparison, OnlyShapesCountAsNoCostume) {
    auto model = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("t", 1));
    // Besides the two shapes, pieces in categories 9 and 5000 are also left out of the costume
    // count.
    wear(*model, {{100, 100}, {700, 106}, {5, 9}, {6, 5000}});
    EXPECT_EQ(model->getObjectsCount(), 0);
    EXPECT_EQ(model->wornBodyShape(), 100);
    EXPECT_EQ(model->wornHeadShape(), 700);
}

} // namespace
} // namespace capecrew
