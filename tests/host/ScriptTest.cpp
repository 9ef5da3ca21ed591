/*
 * Runs scripts without a window or an engine: play() parses the text, lets a ScriptPlayer act on a
 * Recorder once a frame, and returns what was asked for as lines stamped with the frame number.
 * The tests compare those lines, so they pin down the timing as well as the order of events.
 */
#include "host/Script.h"

#include <gtest/gtest.h>

using namespace capecrew;
using Kind = ScriptOp::Kind;

namespace {

constexpr double kFrame = 1.0 / 60.0;
const eng::Size kWindow{540, 960};

// Records what a script asks for, frame by frame.
struct Recorder : ScriptHost {
    // Advanced by the loop in play(); each event is stamped with its value at that moment.
    int frame = 0;
    std::vector<std::string> events;
    void touch(Kind phase, int id, eng::Vec2 p) override {
        const char* name = phase == Kind::Down ? "down" : phase == Kind::Move ? "move" : "up";
        events.push_back(std::to_string(frame) + " " + name + " " + std::to_string(id) + " " +
                         std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }
    void backKey() override { events.push_back(std::to_string(frame) + " back"); }
    void background() override { events.push_back(std::to_string(frame) + " background"); }
    void foreground() override { events.push_back(std::to_string(frame) + " foreground"); }
    void screenshotNextFrame(const std::string& f) override {
        events.push_back(std::to_string(frame) + " shot " + f);
    }
    void writeSoundLog(const std::string& f) override {
        events.push_back(std::to_string(frame) + " sounds " + f);
    }
    void quit() override { events.push_back(std::to_string(frame) + " quit"); }
};

// Stops when the player reports that it is done, keeping the events of that last call; maxFrames
// bounds a script that would not end.
std::vector<std::string> play(const std::string& text, int maxFrames = 1000) {
    std::string error;
    auto script = parseScript(text, kWindow, kFrame, error);
    EXPECT_TRUE(script) << error;
    if (!script) return {};
    ScriptPlayer player(std::move(*script));
    Recorder recorder;
    for (; recorder.frame < maxFrames; ++recorder.frame)
        if (!player.beforeFrame(recorder)) break;
    return recorder.events;
}

} // namespace

// 0.5 s is 30 frames. The tap goes up 3 frames later, at 33, and takes one more frame; 34 plus 60
// gives the shot at 94.
TEST(Script, WaitsAreExactInFrames) {
    auto events = play("wait 0.5\ntap 10 20\nwait 1\nscreenshot out/a.png\n");
    std::vector<std::string> expected = {"30 down 0 10,20", "33 up 0 10,20", "94 shot out/a.png"};
    EXPECT_EQ(events, expected);
}

// 0.05 s is three frames, so each move covers a third of the way; the touch lifts in the same
// frame as the last move.
TEST(Script, DragMovesEveryFrameAndEndsWhereAsked) {
    auto events = play("drag 0 0 60 30 0.05\n");
    std::vector<std::string> expected = {"0 down 0 0,0", "1 move 0 20,10", "2 move 0 40,20",
                                         "3 move 0 60,30", "3 up 0 60,30"};
    EXPECT_EQ(events, expected);
}

// Each percentage is taken of its own axis: 50% of 540 is 270 and 25% of 960 is 240.
TEST(Script, PercentPointsFollowTheWindow) {
    auto events = play("down 2 50% 25%\nup 2 100% 100%\n");
    std::vector<std::string> expected = {"0 down 2 270,240", "0 up 2 540,960"};
    EXPECT_EQ(events, expected);
}

// The back key takes a frame, while the commands after it share frame 1. Nothing after quit runs,
// so the tap leaves no event.
TEST(Script, KeysLifeCycleAndQuitStopTheScript) {
    auto events = play("# a comment\n\nback\nbackground\nforeground\nquit\ntap 1 1\n");
    std::vector<std::string> expected = {"0 back", "1 background", "1 foreground", "1 quit"};
    EXPECT_EQ(events, expected);
}

TEST(Script, SoundLogIsWrittenBetweenFramesWithoutAWait) {
    auto events = play("wait 0.1\nsoundlog out/s.tsv\ntap 1 1\n");
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "6 sounds out/s.tsv");
    EXPECT_EQ(events[1], "6 down 0 1,1");
}

TEST(Script, BadLinesNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "line 1: wait"},
        {"wait -1\n", "line 1: wait"},
        {"\n\ntap 1\n", "line 3: tap"},
        {"down x 1 1\n", "line 1: down"},
        {"jump 1 2\n", "line 1: unknown command 'jump'"},
        {"back now\n", "line 1: unexpected words"},
        {"drag 1 2 3 4\n", "line 1: drag"},
        {"screenshot\n", "line 1: screenshot"},
        {"soundlog\n", "line 1: soundlog"},
        {"tap 1x 2\n", "line 1: tap"},
    };
    for (auto [text, start] : cases) {
        std::string error;
        EXPECT_FALSE(parseScript(text, kWindow, kFrame, error)) << text;
        EXPECT_EQ(error.rfind(start, 0), 0u) << text << " gave: " << error;
    }
}
