#pragma once
// What the monkey checks after every action: the player's files are whole,
// input comes back, engine objects do not pile up, frames stay short. Each
// check answers "" when all is well, else one line saying what is wrong.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace capecrew::monkey {

/// The saved files of a writable directory: each one present parses with its
/// root element, and none was moved aside as unreadable by the game.
std::string checkSavedFiles(const std::string& dataDir);

/// Tracks how long input stays switched off with no new input from the
/// monkey: counted from the later of the last input and the switch-off.
class InputWatch {
  public:
    /// Virtual seconds within which the page must take touches again.
    static constexpr double kLimitSeconds = 10;

    /// The monkey gave input at virtual time now.
    void inputGiven(double now) { _lastInput = now; }
    /// One observation at virtual time now; takesInput: the page on screen can hear touches.
    std::string observe(double now, bool takesInput);

  private:
    double _lastInput = 0;
    double _offSince = 0;
    bool _off = false;
};

/// The live engine objects each time a page has settled, per page; fails when
/// a page's level keeps growing from visit to visit.
class LiveObjectTrend {
  public:
    /// Visits of a page before its level counts (caches fill on the first ones).
    static constexpr std::size_t kWarmUpVisits = 3;
    /// Visits compared at the end: all of them above the steady level means growth.
    static constexpr std::size_t kRecentVisits = 3;
    /// Above this many live objects at any time the run fails at once.
    static constexpr std::size_t kCeiling = 200000;

    /// Records the count on a settled visit of page.
    std::string recordVisit(const std::string& page, std::size_t liveObjects);
    /// Checks the count of any moment against the ceiling.
    static std::string checkCeiling(std::size_t liveObjects);
    /// The steady level of page: the least count after warm-up (0 before).
    std::size_t steadyLevel(const std::string& page) const;
    std::size_t visits(const std::string& page) const;

  private:
    std::map<std::string, std::vector<std::size_t>> _samples;
};

/// Real milliseconds a frame may take before it counts as frozen.
double frameLimitMilliseconds();
/// "" when a frame of ms real milliseconds is within the limit.
std::string checkFrameTime(double ms, double limitMs);

} // namespace capecrew::monkey
