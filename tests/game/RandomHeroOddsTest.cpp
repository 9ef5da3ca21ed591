// The odds of a random hero: a category without default pieces stays empty
// one time in (candidates + 1), and a second draw leaves nothing of the first.

#include "engine/core/Random.h"
#include "game/characters/modelCharacter.h"
#include "game/characters/modelPackConfig.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

// Category 10 has one candidate, 20 three, 30 a default; 40's piece hides 20.
const char* kOdds = R"(<configuration id="1"><pack id="1"><character id="1">
  <category id="10" type="dress"><object id="11"/></category>
  <category id="20" type="dress"><object id="21"/><object id="22"/><object id="23"/></category>
  <category id="30" type="dress"><object id="31" default="1"/><object id="32"/></category>
  <category id="40" type="dress"><object id="41" idhide="20"/></category>
</character></pack></configuration>)";

// The pack is declared before the choices, so it is destroyed after them; the config handed to the
// draws comes from it in SetUp.
struct RandomHeroOdds : ::testing::Test {
    modelPackConfig pack;
    RandomHeroChoices choices;
    void SetUp() override {
        pack.loadFromText(kOdds, 1, 1, "odds fixture");
        choices.config = pack.getModelCharacterConfig(1);
    }
    static eng::RefPtr<modelCharacter> hero() {
        return eng::RefPtr<modelCharacter>::adopt(new modelCharacter("anonymous", 1));
    }
    static bool wearsIn(const modelCharacter& model, int category) {
        for (const auto& piece : model.getObjects())
            if (piece->categoryId == category) return true;
        return false;
    }
};

TEST_F(RandomHeroOdds, EmptyOneTimeInCandidatesPlusOne) {
    // A fixed seed makes the three counts repeatable, so the tolerances below cannot fail by
    // chance from run to run.
    eng::Random::seed(2024);
    auto model = hero();
    constexpr int kDraws = 6000;
    int empty10 = 0, empty20 = 0, empty30 = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
        // One model takes all the draws. If a draw kept earlier pieces, category 10 would soon
        // look filled for good and empty10 would fall far below 3000.
        model->createRandomCharacter(3, choices);
        empty10 += !wearsIn(*model, 10);
        // Piece 41 hides category 20 but must not remove its piece from the list: removal would
        // raise the empty share from 1/4 to about 5/8.
        empty20 += !wearsIn(*model, 20);
        empty30 += !wearsIn(*model, 30);
    }
    // 1/2 and 1/4, within a few standard deviations (about 39 and 34 draws).
    EXPECT_NEAR(empty10, kDraws / 2, 200);
    // Three candidates give 6000 / 4 = 1500 empty draws, so 1330 to 1670 passes.
    EXPECT_NEAR(empty20, kDraws / 4, 170);
    EXPECT_EQ(empty30, 0) << "a category with a default piece is never empty";
}

TEST_F(RandomHeroOdds, ASecondDrawIsExactlyAFreshDraw) {
    auto twice = hero();
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        auto fresh = hero();
        // The first draw uses another seed (7 before 1, 14 before 2) to leave different pieces
        // behind. Reseeding before both compared draws gives them the same random sequence, so
        // only leftovers could make them differ.
        eng::Random::seed(seed * 7);
        twice->createRandomCharacter(3, choices);
        eng::Random::seed(seed);
        twice->createRandomCharacter(3, choices);
        eng::Random::seed(seed);
        fresh->createRandomCharacter(3, choices);
        // Equal sizes must be asserted first, because the loop indexes both lists.
        ASSERT_EQ(twice->getObjects().size(), fresh->getObjects().size()) << seed;
        for (std::size_t i = 0; i < fresh->getObjects().size(); ++i)
            EXPECT_EQ(twice->getObjects()[i]->objectId, fresh->getObjects()[i]->objectId);
        EXPECT_EQ(twice->getHiddenCategories(), fresh->getHiddenCategories()) << seed;
    }
}

} // namespace
} // namespace capecrew
