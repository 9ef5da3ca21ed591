// Limits of scripts: a drag becomes one move a frame, so a day-long drag
// used to fill memory with millions of moves (a drag lasts at most a
// minute); a share of the window of 1e38% used to give a touch at an
// infinite point (found by fuzzing). Both are refused naming their line.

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

TEST(ScriptLimits, APointBeyondAnyFloatIsRefused) {
    std::string error;
    for (const char* text : {"tap 1e38% 10\n", "drag 0 01e38% 0 3 .06\n", "down 1 5 1e38%\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(capecrew::parseScript(text, {540, 960}, 1.0 / 60.0, error));
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
    EXPECT_TRUE(capecrew::parseScript("tap 100% 50%\n", {540, 960}, 1.0 / 60.0, error)) << error;
}

} // namespace
