#pragma once
// One clock for everything that reads time: frame time, the time of day and
// seconds since 1970. In play it follows the real clock; in tests it is
// virtual and only moves when advanced.

#include <cstdint>

namespace eng {

class Clock {
  public:
    /// Switches to virtual time starting at the given wall-clock second (since 1970).
    void useVirtualTime(double startSecondsSince1970);
    /// Back to the real clock.
    void useRealTime();
    bool isVirtual() const { return _virtual; }
    /// Moves virtual time on by dt seconds (no effect on the real clock).
    void advance(double dt);

    /// Seconds since the clock started (monotonic).
    double now() const;
    /// Seconds since 1970 (wall clock, or the virtual equivalent).
    double secondsSince1970() const;
    /// Milliseconds since local midnight.
    int64_t timeOfDayMs() const;

  private:
    bool _virtual = false;
    double _virtualElapsed = 0;
    double _virtualStart1970 = 0;
    double _realStart = -1;
};

} // namespace eng
