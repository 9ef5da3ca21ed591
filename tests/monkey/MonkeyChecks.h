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

/// The live engine objects (less the caches' own) each time a page has settled, per page. The
/// visits after warm-up are cut in three equal runs; the least count of each run is its level. A
/// page whose level climbs from the first run to the second and again to the third leaks; one step
/// up is a page that changed once (the hub after the first hero) and is fine.
class LiveObjectTrend {
  public:
    /// Visits of a page before its level counts (caches fill on the first ones).
    static constexpr std::size_t kWarmUpVisits = 3;
    /// Visits in each of the three runs before the levels are compared.
    static constexpr std::size_t kLeastRun = 3;
    /// Above this many live objects at any time the run fails at once.
    static constexpr std::size_t kCeiling = 200000;

    /// Records the count on a settled visit of page.
    std::string recordVisit(const std::string& page, std::size_t liveObjects);
    /// Checks the count of any moment against the ceiling.
    static std::string checkCeiling(std::size_t liveObjects);
    /// The levels of the three runs of page's visits (empty while too few).
    std::vector<std::size_t> levels(const std::string& page) const;

  private:
    std::map<std::string, std::vector<std::size_t>> _samples;
};

/// Milliseconds of the game thread's CPU time a frame may take before it counts as frozen.
double frameLimitMilliseconds();
/// "" when a frame that took cpuMs of the game thread's CPU (realMs on the clock) is within the
/// limit.
std::string checkFrameTime(double cpuMs, double realMs, double limitMs);

} // namespace capecrew::monkey
