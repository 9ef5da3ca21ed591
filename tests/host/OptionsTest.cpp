/*
 * Checks the command line parser through parse(), which puts a program name before the arguments:
 * one test sets many options at once, the other expects each bad value to be refused with a
 * message.
 */
#include "host/Options.h"

#include <gtest/gtest.h>

#include <vector>

using capecrew::parseOptions;

namespace {

// Takes the list by value, so the insertion leaves the caller's arguments alone.
std::optional<capecrew::Options> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "capecrew");
    return parseOptions(static_cast<int>(args.size()), args.data(), error);
}

} // namespace

// 4294967295 is the largest seed that fits 32 bits.
TEST(Options, ReadsEveryOption) {
    std::string error;
    auto options = parse({"--headless", "--size", "768x1024", "--seed", "4294967295", "--script",
                          "a.script", "--data", "/tmp/d", "--frames", "10"},
                         error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->width, 768);
    EXPECT_EQ(options->height, 1024);
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->script, "a.script");
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->frames, 10);
}

// Covers sizes with missing, extra, tiny or negative parts, seeds just outside 0 to 4294967295,
// trailing letters and missing values.
TEST(Options, RejectsBadValuesWithAReason) {
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "540"},   {"--size", "540x960x2"},
        {"--size", "10x10"}, {"--size", "540x-960"},
        {"--seed", "-1"},    {"--seed", "4294967296"},
        {"--seed", "12abc"}, {"--frames", "x"},
        {"--script"},        {"--what"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}
