// A drag becomes one move a frame, so a script with a day-long drag used to
// fill memory with millions of moves. A drag lasts at most a minute; longer
// ones are refused naming their line.

#include "host/Script.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptLimits, ADragLongerThanAMinuteIsRefused) {
    std::string error;
    auto script =
        capecrew::parseScript("wait 1\ndrag 0 0 10 10 86399\n", {540, 960}, 1.0 / 60.0, error);
    EXPECT_FALSE(script);
    EXPECT_EQ(error, "line 2: a drag lasts at most a minute");

    auto minute = capecrew::parseScript("drag 0 0 10 10 60\n", {540, 960}, 1.0 / 60.0, error);
    ASSERT_TRUE(minute) << error;
    // Down, then a wait and a move for each of the 3600 frames, then up and a wait.
    EXPECT_EQ(minute->ops.size(), 1u + 2u * 3600u + 2u);
}

} // namespace
