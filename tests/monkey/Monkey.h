#pragma once
// The seeded monkey: plays the real game headless from launch like a child
// with several fingers — taps, long presses, drags, flicks, two- and
// three-finger touches, the back key, leaving and coming back — mostly on the
// nodes that take touches, and checks the game after every step. One seed
// gives one play-through; every step is written as host script lines so that
// `capecrew --headless --script` replays it, and a failure is cut down to
// the fewest steps that still show it.

#include "engine/core/Math.h"
#include "tests/monkey/GameUnderTest.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace capecrew::monkey {

struct MonkeyConfig {
    uint32_t seed = 1;
    /// Frames of virtual time to play (60 a second).
    int frames = 3000;
    eng::Size window{540, 960};
    /// Frames are drawn one in drawEvery (1: all, as the player sees them).
    int drawEvery = 1;
    /// On a failure, replays at most this many shortened runs to find the shortest.
    int shrinkReplays = 24;
    /// Where the script files go ("" = the harness's test output folder).
    std::string outputDir;
};

/// One thing the monkey did: what, in words, and the script lines that do it.
struct MonkeyStep {
    std::string label;
    std::string lines;
};

struct MonkeyReport {
    uint32_t seed = 0;
    int frames = 0;
    std::size_t steps = 0;
    long long events = 0;
    CheckFailure failure;
    /// The steps up to the failure, and the shortest list found that fails the same way.
    std::vector<MonkeyStep> played, shortest;
    /// The script files written (one per launch of the game).
    std::vector<std::string> scripts, shortestScripts;
    std::map<std::string, int> pageVisits;
    std::size_t mostLiveObjects = 0;
    double slowestFrameMs = 0;
    std::string slowestFrameWhere;
    int launches = 0;
    /// The state the run ended in (see fingerprint()), also written beside the scripts.
    std::string endState;
    std::string endStateFile;
    /// Everything above in lines for a person: seed, failure, last steps, how to replay.
    std::string summary() const;
};

/// The page on screen, its nodes, the live objects and the player's saved files, in one text: two
/// runs that end alike give the same text.
std::string fingerprint(const GameUnderTest& game);

class Monkey {
  public:
    explicit Monkey(MonkeyConfig config);
    /// Plays the seed's run and, on a failure, looks for its shortest replay.
    MonkeyReport run();

    /// Replays steps on a freshly launched game; the first failure ("" kind when none).
    static CheckFailure replay(const std::vector<MonkeyStep>& steps, uint32_t seed,
                               eng::Size window, int drawEvery = 1);
    /// Writes steps as host scripts, one file per launch; returns their paths.
    static std::vector<std::string> writeScripts(const std::vector<MonkeyStep>& steps,
                                                 const std::string& stem, uint32_t seed,
                                                 eng::Size window);

  private:
    MonkeyStep nextStep(const GameUnderTest& game);
    MonkeyStep tapStep(eng::Vec2 at, const std::string& what);
    MonkeyStep holdStep(eng::Vec2 at, const std::string& what);
    MonkeyStep dragStep(eng::Vec2 from, const std::string& what, bool flick);
    MonkeyStep fingersStep();
    MonkeyStep backStep();
    MonkeyStep awayStep();
    MonkeyStep idleStep(double seconds, const std::string& why);
    std::vector<MonkeyStep> shrink(const std::vector<MonkeyStep>& failing, const std::string& kind);

    eng::Vec2 anywhere();
    eng::Vec2 inside(const eng::Rect& box);
    int frames(int least, int most);
    bool chance(double p);
    std::string pause();

    MonkeyConfig _config;
    std::mt19937 _random; // the monkey's own: the game's randomness is left to the seed
    bool _waitingForInput = false;
};

} // namespace capecrew::monkey
