#pragma once
// The real game launched headless from its entry point in a fresh writable
// directory, played by lines of the host's script format exactly as
// `capecrew --headless --script` plays them, and checked after every frame
// and every step. The monkey drives it; a replay of recorded steps too.

#include "engine/core/Math.h"
#include "host/Script.h"
#include "tests/harness/Harness.h"
#include "tests/monkey/MonkeyChecks.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Application;
}

namespace capecrew::monkey {

/// A failed check: its kind (a short word, the same for the same fault) and what it saw.
struct CheckFailure {
    std::string kind;
    std::string what;
    bool failed() const { return !kind.empty(); }
};

/// Something the monkey can press: a point inside a node that takes touches.
struct TouchTarget {
    std::string label; // the node's type and name or picture, for the action log
    eng::Rect box;     // in game coordinates
    bool live = true;  // enabled and listening (a greyed button is pressed too, but less)
};

class GameUnderTest final : public ScriptHost {
  public:
    /// Step text that ends the game's process and launches it again on the same files.
    static constexpr const char* kRelaunch = "# relaunch\n";

    /// Boots the engine (seed, window) and launches the game; a failed launch is a
    /// failure(). Frames are drawn one in drawEvery (drawing changes nothing the game
    /// keeps; it is most of the time a frame takes on a software renderer).
    GameUnderTest(uint32_t seed, eng::Size window, int drawEvery = 1);
    ~GameUnderTest() override;

    /// Plays one step (script lines, or kRelaunch) and runs every check;
    /// the first failure is kept and returned (later steps are not played).
    CheckFailure play(const std::string& lines);
    const CheckFailure& failure() const { return _failure; }

    /// Virtual seconds on the director's clock.
    double now() const;
    int framesPlayed() const { return _frames; }
    /// The player quit: nothing more is heard until a relaunch.
    bool ended() const;
    /// The page on screen can hear touches now.
    bool takesInput() const;
    /// The visible nodes of the page that take touches (buttons, touch objects, scroll views).
    std::vector<TouchTarget> touchTargets() const;
    /// Nodes in the running scene's tree.
    std::size_t nodeCount() const;
    /// Live engine objects less those the picture, frame and animation caches hold.
    static std::size_t uncachedObjects();
    /// The type of the page on screen ("" when none).
    std::string pageName() const;
    eng::Size window() const { return _window; }
    const std::string& dataDir() const { return _harness.dataDir(); }

    /// Settled visits per page, over the whole run.
    const std::map<std::string, int>& pageVisits() const { return _pageVisits; }
    std::size_t mostLiveObjects() const { return _mostLive; }
    double slowestFrameMs() const { return _slowestMs; }
    /// The page on screen after the slowest frame, and that frame's number.
    const std::string& slowestFrameWhere() const { return _slowestWhere; }
    int launches() const { return _launches; }
    /// Inputs given so far: touch phases, back presses, leaving and coming back.
    long long events() const { return _events; }

    // ScriptHost: what the script's lines do to the game.
    void touch(ScriptOp::Kind phase, int id, eng::Vec2 point) override;
    void backKey() override;
    void background() override;
    void foreground() override;
    void screenshotNextFrame(const std::string& file) override;
    void writeSoundLog(const std::string& file) override;
    void quit() override;

  private:
    void launch();
    void relaunch();
    void stepFrame();
    void afterFrame();
    void afterStep();
    void notePage();
    void fail(const std::string& kind, const std::string& what);

    test::Harness _harness;
    uint32_t _seed;
    eng::Size _window;
    int _drawEvery;
    std::string _oldPictures;
    std::unique_ptr<eng::Application> _application;
    CheckFailure _failure;
    InputWatch _input;
    LiveObjectTrend _trend;
    double _frameLimitMs = frameLimitMilliseconds();
    bool _inBackground = false;
    int _frames = 0;
    int _launches = 0;
    long long _events = 0;
    std::string _page;
    double _pageSince = 0;
    bool _pageSampled = false;
    std::map<std::string, int> _pageVisits;
    std::size_t _mostLive = 0;
    double _slowestMs = 0;
    std::string _slowestWhere;
};

} // namespace capecrew::monkey
