// The monkey on the real game: a few fixed seeds for a bounded time in every
// test run, and a long run on demand:
//   CAPECREW_MONKEY_SEEDS=100-131 CAPECREW_MONKEY_FRAMES=200000 tests_monkey
//   --gtest_filter='MonkeyLong*'
// (seeds as "A-B" or "A,B,C"; frames per seed; CAPECREW_MONKEY_DRAW_EVERY=N
// draws one frame in N; CAPECREW_MONKEY_FRAME_MS sets the frozen-frame limit;
// CAPECREW_MONKEY_SHRINK=N replays at most N shortened runs after a failure).

#include "tests/monkey/Monkey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace capecrew::monkey {
namespace {

/// Frames each fixed seed plays in a normal test run (60 a second), drawing one in kQuickDraw.
constexpr int kQuickFrames = 2400;
constexpr int kQuickDraw = 4;

std::vector<uint32_t> seedsFrom(const std::string& text) {
    std::vector<uint32_t> seeds;
    if (auto dash = text.find('-'); dash != std::string::npos) {
        const unsigned long first = std::stoul(text.substr(0, dash));
        const unsigned long last = std::stoul(text.substr(dash + 1));
        for (unsigned long seed = first; seed <= last; ++seed)
            seeds.push_back(static_cast<uint32_t>(seed));
        return seeds;
    }
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) seeds.push_back(static_cast<uint32_t>(std::stoul(item)));
    return seeds;
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

MonkeyReport playSeed(uint32_t seed, int frames, int drawEvery, int shrinkReplays = 24) {
    Monkey monkey(
        {.seed = seed, .frames = frames, .drawEvery = drawEvery, .shrinkReplays = shrinkReplays});
    MonkeyReport report = monkey.run();
    std::printf("%s", report.summary().c_str());
    return report;
}

struct MonkeySeeds : ::testing::TestWithParam<uint32_t> {};

TEST_P(MonkeySeeds, PlaysWithoutBreakingAnything) {
    const MonkeyReport report = playSeed(GetParam(), kQuickFrames, kQuickDraw);
    EXPECT_FALSE(report.failure.failed()) << report.summary();
    EXPECT_GE(report.frames, kQuickFrames);
    // The splash hands over to the hub: the monkey plays the game, not only its splash.
    EXPECT_GT(report.pageVisits.count("MainScene"), 0u) << report.summary();
}

INSTANTIATE_TEST_SUITE_P(Fixed, MonkeySeeds, ::testing::Values(1u, 2u, 3u));

TEST(MonkeyReplay, TheWrittenScriptsReplayTheRunExactly) {
    const uint32_t seed = 7;
    const MonkeyReport report = playSeed(seed, 1200, kQuickDraw);
    ASSERT_FALSE(report.failure.failed()) << report.summary();
    ASSERT_FALSE(report.scripts.empty());
    // Drawn at another rate than the run: what is drawn must change nothing.
    GameUnderTest replay(seed, {540, 960}, 2);
    for (std::size_t i = 0; i < report.scripts.size(); ++i) {
        if (i > 0) replay.play(GameUnderTest::kRelaunch);
        ASSERT_FALSE(replay.play(readText(report.scripts[i])).failed()) << replay.failure().what;
    }
    EXPECT_EQ(fingerprint(replay), report.endState);
}

TEST(MonkeyLong, ManySeedsAsLongAsAsked) {
    const char* seedsText = std::getenv("CAPECREW_MONKEY_SEEDS");
    const char* framesText = std::getenv("CAPECREW_MONKEY_FRAMES");
    if (!seedsText && !framesText)
        GTEST_SKIP() << "the long run needs CAPECREW_MONKEY_SEEDS and/or CAPECREW_MONKEY_FRAMES";
    const std::vector<uint32_t> seeds = seedsFrom(seedsText ? seedsText : "1");
    const int frames = framesText ? std::atoi(framesText) : 60 * 60 * 10;
    const char* drawText = std::getenv("CAPECREW_MONKEY_DRAW_EVERY");
    const int drawEvery = drawText ? std::atoi(drawText) : 1;
    const char* shrinkText = std::getenv("CAPECREW_MONKEY_SHRINK");
    long long totalFrames = 0, totalSteps = 0, totalEvents = 0;
    int failures = 0;
    for (uint32_t seed : seeds) {
        const MonkeyReport report =
            playSeed(seed, frames, drawEvery, shrinkText ? std::atoi(shrinkText) : 24);
        totalFrames += report.frames;
        totalSteps += static_cast<long long>(report.steps);
        totalEvents += report.events;
        failures += report.failure.failed() ? 1 : 0;
        EXPECT_FALSE(report.failure.failed()) << report.summary();
    }
    std::printf(
        "monkey long run: %zu seeds, %lld frames (%.1f h of play), %lld steps, %lld events, "
        "%d failed\n",
        seeds.size(), totalFrames, totalFrames / 60.0 / 3600.0, totalSteps, totalEvents, failures);
}

} // namespace
} // namespace capecrew::monkey
