#pragma once
// Scripted play-throughs: a small text format of waits, touches, keys and
// screenshots, played one frame at a time in virtual time so that the same
// script and seed always give the same pictures.
//
//   # a comment                  one command a line; times in seconds
//   wait 1.5                     let the game run
//   tap 270 480                  press and release (3 frames) at a point
//   down 1 270 480 / move 1 ... / up 1 ...   a touch with an id
//   drag 100 200 400 200 0.5     press, slide over the duration, release
//   back                         the back key
//   background / foreground      the app leaves and comes back
//   screenshot out/hub.png       the next frame drawn, as PNG
//   soundlog out/sounds.tsv      what has played so far, one sound a line
//   quit                         ends the run
//
// Points are in game coordinates (origin bottom-left, y up); a number that
// ends with % is a share of the window's width (x) or height (y).

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace capecrew {

struct ScriptOp {
    enum class Kind {
        WaitFrames,
        Down,
        Move,
        Up,
        Back,
        Background,
        Foreground,
        Screenshot,
        SoundLog,
        Quit
    };
    Kind kind = Kind::WaitFrames;
    int frames = 0;   // WaitFrames
    int touchId = 0;  // Down, Move, Up
    eng::Vec2 point;  // Down, Move, Up
    std::string file; // Screenshot, SoundLog
};

struct Script {
    std::vector<ScriptOp> ops;
};

/// Parses a script for a window of the given size (for % points); on a bad
/// line returns nothing and sets error to "line N: what is wrong".
std::optional<Script> parseScript(const std::string& text, eng::Size window, double frameSeconds,
                                  std::string& error);

/// What a script asks of the host; the player calls these as it goes.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    virtual void touch(ScriptOp::Kind phase, int id, eng::Vec2 point) = 0;
    virtual void backKey() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    /// Saves the next frame drawn to file.
    virtual void screenshotNextFrame(const std::string& file) = 0;
    /// Writes the sounds played so far to file.
    virtual void writeSoundLog(const std::string& file) = 0;
    virtual void quit() = 0;
};

/// Plays a script: call beforeFrame() once before every frame.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(Script script) : _script(std::move(script)) {}
    /// Runs the commands due before this frame; false once the script is over.
    bool beforeFrame(ScriptHost& host);
    bool finished() const { return _next >= _script.ops.size() && _waiting == 0; }

  private:
    Script _script;
    std::size_t _next = 0;
    int _waiting = 0;
};

} // namespace capecrew
