// The monkey's checks themselves: each one must fail on the fault it is
// there for and stay quiet on a healthy game.

#include "tests/monkey/MonkeyChecks.h"
#include "tests/monkey/GameUnderTest.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace capecrew::monkey {
namespace {

struct SavedFilesCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files; // name, content
    bool fine;
};

class SavedFiles : public ::testing::TestWithParam<SavedFilesCase> {};

TEST_P(SavedFiles, ParseOrNameTheFileAtFault) {
    const SavedFilesCase& test = GetParam();
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("capecrew-monkey-files-" + std::string(test.name) + "/"))
                                .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& [name, content] : test.files)
        std::ofstream(dir + name) << content;
    const std::string wrong = checkSavedFiles(dir);
    if (test.fine) {
        EXPECT_EQ(wrong, "");
    } else {
        ASSERT_NE(wrong, "");
        EXPECT_NE(wrong.find(test.files.back().first), std::string::npos) << wrong;
    }
    std::filesystem::remove_all(dir);
}

const char* kGoodCollection = "<collection><character id=\"1\"/></collection>";
const char* kGoodSettings = "<settings><entry key=\"A\" value=\"1\"/></settings>";

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedFiles,
    ::testing::Values(
        SavedFilesCase{"none", {}, true},
        SavedFilesCase{"whole",
                       {{"collection.xml", kGoodCollection},
                        {"settings.xml", kGoodSettings},
                        {"record.xml", "<record><minigioco id=\"1\" value=\"3\"/></record>"}},
                       true},
        SavedFilesCase{"cutCollection",
                       {{"settings.xml", kGoodSettings},
                        {"collection.xml", "<collection><character id=\"1\"/><chara"}},
                       false},
        SavedFilesCase{"emptySettings", {{"settings.xml", ""}}, false},
        SavedFilesCase{"wrongRecordRoot", {{"record.xml", "<records/>"}}, false},
        SavedFilesCase{"movedAside",
                       {{"settings.xml", kGoodSettings},
                        {"collection.xml.unreadable-1700000000", "<collection>"}},
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputWatch, FailsOnlyAfterTenQuietSecondsWithInputOff) {
    InputWatch watch;
    watch.inputGiven(100);
    EXPECT_EQ(watch.observe(100.5, false), "");
    EXPECT_EQ(watch.observe(110.4, false), "");
    EXPECT_NE(watch.observe(110.6, false), "");
    watch.inputGiven(110.6); // new input starts the ten seconds again
    EXPECT_EQ(watch.observe(115, false), "");
    EXPECT_EQ(watch.observe(116, true), "");
    // Switched off long after the last input: counted from the switch-off.
    EXPECT_EQ(watch.observe(150, false), "");
    EXPECT_EQ(watch.observe(159.9, false), "");
    EXPECT_NE(watch.observe(160.1, false), "");
}

struct TrendCase {
    const char* name;
    std::vector<std::size_t> visits;
    bool grows;
};

class Trend : public ::testing::TestWithParam<TrendCase> {};

TEST_P(Trend, FlagsOnlyALevelThatKeepsClimbing) {
    LiveObjectTrend trend;
    std::string wrong;
    for (std::size_t count : GetParam().visits)
        if (wrong.empty()) wrong = trend.recordVisit("Page", count);
    EXPECT_EQ(!wrong.empty(), GetParam().grows) << wrong;
    if (!wrong.empty()) {
        EXPECT_NE(wrong.find("Page"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Trend,
    ::testing::Values(
        // Caches fill on the first visits, then the level holds.
        TrendCase{"warmUpThenSteady",
                  {1000, 3000, 5000, 5200, 5100, 5300, 5250, 5150, 5200, 5300, 5200, 5250, 5100},
                  false},
        // Popups open now and then: single high visits are not a leak.
        TrendCase{"spikes",
                  {5000, 5000, 5000, 5000, 9000, 5000, 9000, 5000, 5000, 9000, 5000, 9000, 5000},
                  false},
        // The hub of the first run has fewer buildings open: one step up.
        TrendCase{
            "oneStepUp", {117, 117, 117, 117, 117, 534, 534, 540, 534, 534, 534, 534, 540}, false},
        TrendCase{"leakPerVisit",
                  {5000, 5000, 5000, 5000, 5200, 5400, 5600, 5800, 6000, 6200, 6400, 6600, 6800},
                  true},
        TrendCase{"fewVisits", {5000, 5000, 5000, 9000, 20000, 90000, 90000}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameTime, AFrozenFrameFails) {
    EXPECT_EQ(checkFrameTime(650, 650, 700), "");
    EXPECT_NE(checkFrameTime(701, 701, 700), "");
    // A machine busy with other work makes the clock run long, not the game.
    EXPECT_EQ(checkFrameTime(300, 4000, 700), "");
    EXPECT_EQ(LiveObjectTrend::checkCeiling(LiveObjectTrend::kCeiling), "");
    EXPECT_NE(LiveObjectTrend::checkCeiling(LiveObjectTrend::kCeiling + 1), "");
}

/// Waits in half seconds until the hub takes touches (the splash comes first).
void reachHub(GameUnderTest& game) {
    for (int i = 0; i < 40 && !(game.pageName() == "MainScene" && game.takesInput()); ++i)
        ASSERT_FALSE(game.play("wait 0.5\n").failed()) << game.failure().what;
    ASSERT_EQ(game.pageName(), "MainScene");
}

// A page that switches input off and never back on is what the input check is for.
TEST(GameUnderTest, APageThatKeepsInputOffFailsTheInputCheck) {
    GameUnderTest game(1, {540, 960});
    reachHub(game);
    game.play("tap 5 5\nwait 0.1\n");
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    EXPECT_FALSE(game.play("wait 9.5\n").failed());
    EXPECT_EQ(game.play("wait 1\n").kind, "input");
    EXPECT_NE(game.failure().what.find("MainScene"), std::string::npos) << game.failure().what;
}

TEST(GameUnderTest, InputOffForAWhileIsFine) {
    GameUnderTest game(1, {540, 960});
    reachHub(game);
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    EXPECT_FALSE(game.play("wait 5\n").failed());
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    EXPECT_FALSE(game.play("wait 12\n").failed()) << game.failure().what;
}

// A saved file damaged behind the game's back is found after the next step.
TEST(GameUnderTest, ADamagedSaveFailsTheFilesCheck) {
    GameUnderTest game(1, {540, 960});
    ASSERT_FALSE(game.play("wait 0.5\n").failed());
    std::ofstream(game.dataDir() + "collection.xml") << "<collection><char";
    EXPECT_EQ(game.play("wait 0.1\n").kind, "saved-files");
}

TEST(GameUnderTest, AScriptLineTheHostCannotReadIsAFailure) {
    GameUnderTest game(1, {540, 960});
    EXPECT_EQ(game.play("tap here\n").kind, "script");
}

} // namespace
} // namespace capecrew::monkey
