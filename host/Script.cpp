/*
 * Turns script text into a flat list of operations and plays that list frame by frame. parseScript
 * takes one line at a time and expands commands such as tap and drag into touches with waits
 * between them, so the player handles only simple steps. Durations become whole frames while
 * parsing; beforeFrame then counts frames and never looks at a clock. Operations with no wait
 * between them reach the host before the same frame.
 */
#include "host/Script.h"

#include <cmath>
#include <sstream>

namespace capecrew {

namespace {

using Kind = ScriptOp::Kind;

// At 60 frames a second this allows 3600 steps, which is 7200 queued operations for the moves and
// their waits.
constexpr double kMaxDragSeconds = 60;

// Reads one coordinate: a number of points, or a share of the window with %.
bool readCoordinate(std::istringstream& in, float extent, float& value) {
    std::string word;
    if (!(in >> word)) return false;
    bool percent = !word.empty() && word.back() == '%';
    if (percent) word.pop_back();
    char* end = nullptr;
    // strtof stops at the first character it cannot use, so end must be at the terminator: 12abc
    // fails, and so does a lone %, whose word is empty by now.
    value = std::strtof(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(value)) return false;
    // 50% of a 540 wide window is 0.5 * 540 = 270.
    if (percent) value = value / 100.0f * extent;
    return std::isfinite(value); // 1e38% of a window is beyond any float
}

bool readPoint(std::istringstream& in, eng::Size window, eng::Vec2& point) {
    return readCoordinate(in, window.width, point.x) && readCoordinate(in, window.height, point.y);
}

// Refuses negative and non-finite times and those of a day or more. At 60 frames a second the
// longest wait stays below 5184000 frames, well within an int.
bool readSeconds(std::istringstream& in, double& seconds) {
    return static_cast<bool>(in >> seconds) && std::isfinite(seconds) && seconds >= 0 &&
           seconds < 24 * 3600;
}

// Rounds to the nearest frame: at 1/60 s a frame, 0.5 s gives 30 and 0.005 s gives 0. frameSeconds
// must be above zero.
int framesFor(double seconds, double frameSeconds) {
    return static_cast<int>(std::lround(seconds / frameSeconds));
}

ScriptOp touchOp(Kind kind, int id, eng::Vec2 point) {
    ScriptOp op{.kind = kind, .touchId = id, .point = point};
    return op;
}

ScriptOp waitOp(int frames) {
    return ScriptOp{.kind = Kind::WaitFrames, .frames = frames};
}

bool nothingLeft(std::istringstream& in) {
    std::string extra;
    return !(in >> extra);
}

} // namespace

std::optional<Script> parseScript(const std::string& text, eng::Size window, double frameSeconds,
                                  std::string& error) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Holds number by reference, so the message names the line being read. Returning its nullopt
    // drops the operations gathered so far.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Cuts at the first # wherever it stands, so a file name cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string command;
        // Blank and comment-only lines have been counted already, so reported numbers match the
        // text.
        if (!(in >> command)) continue;
        auto& ops = script.ops;
        if (command == "wait") {
            double seconds;
            if (!readSeconds(in, seconds)) return fail("wait needs a duration in seconds");
            ops.push_back(waitOp(framesFor(seconds, frameSeconds)));
        } else if (command == "tap") {
            eng::Vec2 p;
            if (!readPoint(in, window, p)) return fail("tap needs x y");
            // The touch is held for three frames: Down comes before frame 1 and Up before frame 4.
            // The last wait lets frame 4 pass before the next command.
            ops.push_back(touchOp(Kind::Down, 0, p));
            ops.push_back(waitOp(3));
            ops.push_back(touchOp(Kind::Up, 0, p));
            ops.push_back(waitOp(1));
        } else if (command == "down" || command == "move" || command == "up") {
            int id;
            eng::Vec2 p;
            if (!(in >> id) || id < 0 || !readPoint(in, window, p))
                return fail(command + " needs a touch id and x y");
            Kind kind = command == "down" ? Kind::Down : command == "move" ? Kind::Move : Kind::Up;
            // No wait is added, so touches with different ids can change before the same frame.
            ops.push_back(touchOp(kind, id, p));
        } else if (command == "drag") {
            eng::Vec2 from, to;
            double seconds;
            if (!readPoint(in, window, from) || !readPoint(in, window, to) ||
                !readSeconds(in, seconds))
                return fail("drag needs x1 y1 x2 y2 and a duration");
            // A drag is one move a frame: a day-long one would fill memory.
            if (seconds > kMaxDragSeconds) return fail("a drag lasts at most a minute");
            // A zero duration still gets one step, so the move to the end point is always queued.
            int steps = std::max(1, framesFor(seconds, frameSeconds));
            ops.push_back(touchOp(Kind::Down, 0, from));
            for (int i = 1; i <= steps; ++i) {
                // t runs from 1 / steps to 1: with 30 steps the first move covers 1/30 of the way
                // and the last one reaches the end point.
                float t = static_cast<float>(i) / steps;
                ops.push_back(waitOp(1));
                ops.push_back(touchOp(Kind::Move, 0, from + (to - from) * t));
            }
            ops.push_back(touchOp(Kind::Up, 0, to));
            ops.push_back(waitOp(1));
        } else if (command == "back") {
            ops.push_back({.kind = Kind::Back});
            ops.push_back(waitOp(1));
        } else if (command == "background" || command == "foreground") {
            ops.push_back({.kind = command == "background" ? Kind::Background : Kind::Foreground});
        } else if (command == "screenshot" || command == "soundlog") {
            std::string file;
            if (!(in >> file)) return fail(command + " needs a file name");
            ops.push_back({.kind = command == "screenshot" ? Kind::Screenshot : Kind::SoundLog,
                           .file = file});
            // The request is for the next frame drawn, so that frame has to pass before later
            // commands change the picture.
            if (command == "screenshot") ops.push_back(waitOp(1));
        } else if (command == "quit") {
            ops.push_back({.kind = Kind::Quit});
        } else {
            return fail("unknown command '" + command + "'");
        }
        if (!nothingLeft(in)) return fail("unexpected words after '" + command + "'");
    }
    return script;
}

bool ScriptPlayer::beforeFrame(ScriptHost& host) {
    // An earlier wait still covers this frame, so nothing is sent.
    if (_waiting > 0) {
        --_waiting;
        return true;
    }
    while (_next < _script.ops.size()) {
        const ScriptOp& op = _script.ops[_next++];
        switch (op.kind) {
        case Kind::WaitFrames:
            // For a wait of 3, this call leaves _waiting at 2, the next two calls count it down
            // and the one after them goes on with the list. A wait of 0 costs no frame and the
            // loop continues.
            if (op.frames > 0) {
                _waiting = op.frames - 1; // this frame is the first of the wait
                return true;
            }
            break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            host.touch(op.kind, op.touchId, op.point);
            break;
        case Kind::Back:
            host.backKey();
            break;
        case Kind::Background:
            host.background();
            break;
        case Kind::Foreground:
            host.foreground();
            break;
        case Kind::Screenshot:
            host.screenshotNextFrame(op.file);
            break;
        case Kind::SoundLog:
            host.writeSoundLog(op.file);
            break;
        case Kind::Quit:
            host.quit();
            return false;
        }
    }
    // The list has run out. A script that ends on a wait returns true for those frames and false
    // on the call after them.
    return false;
}

} // namespace capecrew
