// The developer's --start shortcut: the command line, and the page it opens
// with the game manager set as the hub would set it.

#include "host/StartPage.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/FreeModeScene.h"
#include "game/shell/GameManager.h"
#include "host/Options.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace capecrew {
namespace {

// Puts a program name in front, where a real command line has argv[0], so a test lists just the
// options. The list is taken by value because the insert changes it, and error carries the
// parser's message back to the caller.
std::optional<Options> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "capecrew");
    return parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(StartOption, ReadsThePageAndTheFamilyMember) {
    std::string error;
    auto options = parse({"--start", "lab", "--member", "3"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->startPage, "lab");
    EXPECT_EQ(options->member, 3);
    options = parse({}, error);
    EXPECT_EQ(options->startPage, "");
    EXPECT_EQ(options->member, 1);
    // Members run from 1 to 4: 0 and 5 lie just outside the range, -1 starts like an option, and
    // "two" is no number.
    for (const char* bad : {"0", "5", "-1", "two"}) {
        // Emptied each round, or the message left by the previous value could satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(parse({"--member", bad}, error)) << bad;
        EXPECT_NE(error.find("--member"), std::string::npos) << bad;
    }
    EXPECT_FALSE(parse({"--start"}, error));
    EXPECT_EQ(usageText().find("--start"), std::string::npos) << "not shown to players";
}

TEST(StartOption, OpensTheLabForANewHeroOfTheMember) {
    test::Harness harness;
    GameManager* game = GameManager::sharedInstance();
    game->resetChoices();
    game->initDressUpModelPackConfig();
    // Leftovers of an earlier session, an old hero and the edit mode, which opening the lab has to
    // replace.
    auto old = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("old", 1));
    game->setCurrentModelCharacter(old);
    game->setCurrentMode(GameManager::GAME_EDIT_SAVED);
    std::string error;
    ASSERT_TRUE(openStartPage("lab", 4, error)) << error;
    harness.step(2);
    auto* lab = harness.findByType<FreeModeScene>();
    ASSERT_TRUE(lab);
    EXPECT_EQ(game->getCurrentCharacterId(), 4);
    EXPECT_EQ(game->getCurrentMode(), GameManager::GAME_DRESS_UP);
    EXPECT_EQ(game->getCurrentModelCharacter(), nullptr);
    EXPECT_EQ(lab->getCharacter()->getConfiguration()->getCurrentCharacterId(), 4);

    EXPECT_FALSE(openStartPage("attic", 1, error));
    EXPECT_NE(error.find("lab"), std::string::npos) << "the message lists the known pages";
    // The game manager is shared by the whole process, so the choices made here must not reach
    // later tests.
    game->resetChoices();
}

} // namespace
} // namespace capecrew
