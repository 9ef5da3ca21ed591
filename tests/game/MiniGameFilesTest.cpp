// The mini-games' files: position files from the assets (well formed, odd,
// malformed, missing) and the records file in the writable directory (its
// format, what a game writes, a damaged file kept aside without losing the
// other games' bests).

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "game/minigames/MiniGameRecords.h"
#include "game/minigames/PositionFile.h"
#include "game/minigames/PrigionePageLayer.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/game/MiniGameTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// Fixtures lie outside the game's assets, so tests read them as text and hand them to
// parsePositions, while readPositionFile is used for files looked up by asset name.
std::string fixture(const std::string& name) {
    return std::string(CAPECREW_TEST_FIXTURES) + "/minigames/" + name;
}

// Binary mode keeps each byte as stored, which the before-and-after comparisons of the records
// file rely on. A file that cannot be opened reads as an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary: it replaces any earlier content and is flushed and closed at the end
// of the statement, so the text is on disk before the next call reads it.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs without graphics and gathers log lines, so tests can check both what a file operation did
// and how often it complained. The records path is asked for in SetUp, once the harness has been
// built.
struct MiniGameFiles : ::testing::Test {
    Harness harness{BootDef{.graphics = false}};
    std::vector<std::string> logged;
    std::string records;

    void SetUp() override {
        // The sink captures this fixture, so TearDown must remove it. Members are destroyed in
        // reverse order, the line list before the harness, and a warning logged during the
        // harness's shutdown would otherwise be pushed into a dead vector.
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Warning) logged.push_back(line);
        });
        records = MiniGameRecords::defaultPath();
    }
    void TearDown() override { eng::setLogSink(nullptr); }
    // Counts lines, not mentions: a line that holds the name twice counts once.
    int linesNaming(const std::string& name) const {
        int count = 0;
        for (const std::string& line : logged)
            count += line.find(name) != std::string::npos ? 1 : 0;
        return count;
    }
    std::vector<std::filesystem::path> keptAside() const {
        std::vector<std::filesystem::path> found;
        // Matches by prefix, because a kept file's name may carry a suffix and several can lie
        // side by side. Directory order is unspecified, so an entry is picked by index only where
        // there is exactly one.
        for (const auto& entry : std::filesystem::directory_iterator(harness.dataDir()))
            if (entry.path().filename().string().rfind("record.xml.unreadable", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
};

TEST_F(MiniGameFiles, ThePrisonsPositionFileHoldsNineHolesOnItsWall) {
    const std::vector<eng::Vec2> holes = readPositionFile(PrigionePageLayer::kPositionsFile);
    ASSERT_EQ(holes.size(), 9u);
    for (eng::Vec2 hole : holes) {
        EXPECT_GT(hole.x, 0);
        EXPECT_LT(hole.x, 720);
        EXPECT_GT(hole.y, 0);
        // The upper bound is 0.89 * 1280 = 1139.2. The strip with the score and bar begins at 0.89
        // of the page height, so a hole above that would lie under it.
        EXPECT_LT(hole.y, 0.89f * 1280);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(MiniGameFiles, OddValuesCountAsZeroAndOtherElementsAreIgnored) {
    // The second argument only names the text in log lines; nothing is opened under it.
    const std::vector<eng::Vec2> points =
        parsePositions(readText(fixture("positions_odd.xml")), "positions_odd.xml");
    // A missing or unreadable coordinate does not drop its element. It still yields a point with 0
    // in that place, and negative values pass unchanged.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], eng::Vec2(10, 20));
    EXPECT_EQ(points[1], eng::Vec2(30, 0)); // no yValue
    EXPECT_EQ(points[2], eng::Vec2(0, -5)); // xValue not a number
}

TEST_F(MiniGameFiles, AMalformedOrMissingPositionFileGivesNoPositionsAndOneLine) {
    EXPECT_TRUE(
        parsePositions(readText(fixture("positions_broken.xml")), "positions_broken.xml").empty());
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(linesNaming("positions_broken.xml"), 1);
    // Cleared so that the missing file's single line is counted on its own, not added to the
    // broken file's.
    logged.clear();
    EXPECT_TRUE(readPositionFile("Nowhere.xml").empty());
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(linesNaming("Nowhere.xml"), 1);
}

TEST_F(MiniGameFiles, AnEmptyRecordsFileIsADeclarationAndAnEmptyRoot) {
    ASSERT_TRUE(MiniGameRecords::createEmpty(records));
    const std::string text = readText(records);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<record />"), std::string::npos);
}

TEST_F(MiniGameFiles, OnlyABetterScoreIsWritten) {
    ASSERT_TRUE(MiniGameRecords::createEmpty(records));
    // The exact text is kept so that a submit that sets no record can be shown to leave the file's
    // bytes alone.
    const std::string empty = readText(records);
    // The first game scoring 0 writes nothing.
    MiniGameRecords::Outcome first = MiniGameRecords::submit(records, 3, 0);
    // A game without an entry has a best of 0, and the new score must be strictly higher, so 0 is
    // no record even the first time.
    EXPECT_FALSE(first.isRecord);
    EXPECT_EQ(readText(records), empty);

    MiniGameRecords::Outcome best = MiniGameRecords::submit(records, 3, 120);
    EXPECT_TRUE(best.isRecord);
    EXPECT_EQ(best.previousBest, 0);
    EXPECT_NE(readText(records).find("<minigioco id=\"3\" score=\"120\" />"), std::string::npos);
    EXPECT_NE(readText(records).find("\n\t<minigioco"), std::string::npos); // one tab

    const std::string written = readText(records);
    MiniGameRecords::Outcome same = MiniGameRecords::submit(records, 3, 120);
    EXPECT_FALSE(same.isRecord); // equal is not better
    EXPECT_EQ(same.previousBest, 120);
    EXPECT_EQ(readText(records), written);

    EXPECT_TRUE(MiniGameRecords::submit(records, 7, 30).isRecord); // each game its own best
    EXPECT_EQ(MiniGameRecords::bestScore(records, 3), 120);
    EXPECT_EQ(MiniGameRecords::bestScore(records, 7), 30);
}

TEST_F(MiniGameFiles, RecordIdsAreComparedAsWritten) {
    // Compared as numbers, "05" would be game 5 and its 900 would beat the 10 submitted next. As
    // text the ids differ, so game 5 gets its own entry and the old one stays as written.
    writeText(records,
              "<?xml version=\"1.0\"?>\n<record>\n\t<minigioco id=\"05\" score=\"900\" />\n"
              "\t<minigioco id=\"6\" score=\"oops\" />\n</record>\n");
    MiniGameRecords::Outcome outcome = MiniGameRecords::submit(records, 5, 10);
    EXPECT_TRUE(outcome.isRecord); // "05" is not game 5
    EXPECT_EQ(outcome.previousBest, 0);
    EXPECT_EQ(MiniGameRecords::submit(records, 6, 1).previousBest, 0); // unreadable best is 0
    // Read after both submits, so the foreign "05" entry has survived two rounds of saving.
    const std::string text = readText(records);
    EXPECT_NE(text.find("id=\"05\" score=\"900\""), std::string::npos);
    EXPECT_NE(text.find("id=\"5\" score=\"10\""), std::string::npos);
}

TEST_F(MiniGameFiles, ADamagedRecordsFileIsKeptAsideAndTheOtherBestsSurvive) {
    std::filesystem::copy_file(fixture("record_broken.xml"), records);
    // Taken before the submit, which puts a rebuilt file in this place. The copy kept aside must
    // equal these bytes.
    const std::string damaged = readText(records);
    MiniGameRecords::Outcome outcome = MiniGameRecords::submit(records, 3, 10);
    EXPECT_TRUE(outcome.isRecord); // the broken entry of game 3 could not be read
    const auto aside = keptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside[0].string()), damaged);
    EXPECT_EQ(MiniGameRecords::bestScore(records, 5), 77);
    EXPECT_EQ(MiniGameRecords::bestScore(records, 7), 1200);
    EXPECT_EQ(MiniGameRecords::bestScore(records, 3), 10);
    // The damage is reported once, by the submit. The three bestScore calls read the rebuilt file
    // and add no line.
    EXPECT_EQ(linesNaming("record.xml"), 1);

    // A damaged file is rebuilt even by a game that sets no best.
    writeText(records, "<record><minigioco id=\"7\" score=\"55\"/><minig");
    // A score of 0 sets no record, but the file is still repaired: game 7's 55 is saved from the
    // text before the cut, and no entry is added for game 3.
    EXPECT_FALSE(MiniGameRecords::submit(records, 3, 0).isRecord);
    EXPECT_EQ(keptAside().size(), 2u);
    EXPECT_EQ(MiniGameRecords::bestScore(records, 7), 55);
    EXPECT_EQ(readText(records).find("id=\"3\""), std::string::npos);
}

TEST_F(MiniGameFiles, AGameOverOnADamagedRecordsFileStillShowsThePanel) {
    // This fixture does not look after the game manager as the others do, so a test that builds a
    // page must freshen it here and reset it at the end.
    test::freshGameManager();
    test::ProbeGame* game = test::ProbeGame::make(MiniGameLayer::MODE_LIVES, 3);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(std::filesystem::exists(records)); // made at the start
    harness.run(game->scene());
    // Damaged only after the page has been made, since making the page creates the file if it is
    // absent. The game over is then the first to meet the bad text.
    writeText(records, "not xml at all <");
    game->addPunteggio(25);
    game->openGameOverPanel();
    ASSERT_NE(game->getGameOverPanel(), nullptr);
    EXPECT_TRUE(game->getGameOverPanel()->getIsRecord());
    EXPECT_EQ(MiniGameRecords::bestScore(records, 3), 25);
    EXPECT_EQ(keptAside().size(), 1u);
    // A second game over opens no second panel but compares again.
    GameOverLayer* panel = game->getGameOverPanel();
    game->openGameOverPanel();
    EXPECT_EQ(game->getGameOverPanel(), panel);
    GameManager::sharedInstance()->resetChoices();
}

} // namespace
} // namespace capecrew
