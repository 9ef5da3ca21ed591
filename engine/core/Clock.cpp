/*
 * Serves elapsed time, wall time and time of day from one mode switch: real mode reads the system
 * clocks, virtual mode returns a sum that grows only through advance().
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

void Clock::useVirtualTime(double startSecondsSince1970) {
    _virtual = true;
    _virtualElapsed = 0;
    _virtualStart1970 = startSecondsSince1970;
}

void Clock::useRealTime() {
    _virtual = false;
}

void Clock::advance(double dt) {
    if (_virtual) _virtualElapsed += dt;
}

double Clock::now() const {
    if (_virtual) return _virtualElapsed;
    // The first real-time reading fixes the zero point, so it returns about 0; the negative value
    // means not yet taken.
    if (_realStart < 0) const_cast<Clock*>(this)->_realStart = steadySeconds();
    return steadySeconds() - _realStart;
}

double Clock::secondsSince1970() const {
    return _virtual ? _virtualStart1970 + _virtualElapsed : wallSeconds();
}

int64_t Clock::timeOfDayMs() const {
    double seconds = secondsSince1970();
    std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&whole, &local);
    // The fraction cut off by the whole-second cast becomes the milliseconds: 10.25 leaves 10 and
    // gives 250.
    int64_t ms = static_cast<int64_t>((seconds - static_cast<double>(whole)) * 1000.0);
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000LL + ms;
}

} // namespace eng
