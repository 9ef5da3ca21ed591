#include "tests/monkey/MonkeyChecks.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace capecrew::monkey {

namespace {

struct SavedFile {
    const char* name;
    const char* root;
};

// The files the game writes, with the root element its readers expect.
constexpr SavedFile kSavedFiles[] = {
    {"collection.xml", "collection"},
    {"record.xml", "record"},
    {"settings.xml", "settings"},
};

std::string checkOne(const std::string& path, const char* root) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return "";
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed)
        return path + " does not parse: " + parsed.description() + " at byte " +
               std::to_string(parsed.offset);
    if (!document.child(root)) return path + " has no <" + root + "> element";
    return "";
}

} // namespace

std::string checkSavedFiles(const std::string& dataDir) {
    for (const SavedFile& file : kSavedFiles)
        if (std::string wrong = checkOne(dataDir + file.name, file.root); !wrong.empty())
            return wrong;
    // The game moves a file it cannot read aside; its own files must never need it.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".unreadable-") != std::string::npos)
            return "the game found its own file unreadable and moved it aside: " + name;
    }
    return "";
}

std::string InputWatch::observe(double now, bool takesInput) {
    if (takesInput) {
        _off = false;
        return "";
    }
    if (!_off) {
        _off = true;
        _offSince = now;
    }
    const double quiet = now - std::max(_lastInput, _offSince);
    if (quiet <= kLimitSeconds) return "";
    char line[160];
    std::snprintf(line, sizeof line,
                  "input is still off %.1f s of virtual time after the last input "
                  "(off for %.1f s)",
                  quiet, now - _offSince);
    return line;
}

std::string LiveObjectTrend::recordVisit(const std::string& page, std::size_t liveObjects) {
    _samples[page].push_back(liveObjects);
    const std::vector<std::size_t> level = levels(page);
    if (level.empty()) return "";
    // Growth that small is the noise of what happens to be open on the page.
    const auto climbs = [](std::size_t from, std::size_t to) {
        return to > from + std::max<std::size_t>(100, from / 20);
    };
    if (!climbs(level[0], level[1]) || !climbs(level[1], level[2])) return "";
    return "live engine objects keep growing on the page " + page +
           ": the level of its visits went " + std::to_string(level[0]) + ", " +
           std::to_string(level[1]) + ", " + std::to_string(level[2]) + " over " +
           std::to_string(_samples[page].size()) + " visits";
}

std::vector<std::size_t> LiveObjectTrend::levels(const std::string& page) const {
    auto found = _samples.find(page);
    if (found == _samples.end() || found->second.size() < kWarmUpVisits + 3 * kLeastRun) return {};
    const auto first = found->second.begin() + kWarmUpVisits;
    const std::size_t run = (found->second.end() - first) / 3;
    std::vector<std::size_t> level;
    for (int i = 0; i < 3; ++i) {
        const auto start = first + i * run;
        const auto end = i == 2 ? found->second.end() : start + run;
        level.push_back(*std::min_element(start, end));
    }
    return level;
}

std::string LiveObjectTrend::checkCeiling(std::size_t liveObjects) {
    if (liveObjects <= kCeiling) return "";
    return std::to_string(liveObjects) + " live engine objects, above the ceiling of " +
           std::to_string(kCeiling);
}

double frameLimitMilliseconds() {
    if (const char* limit = std::getenv("CAPECREW_MONKEY_FRAME_MS"); limit && *limit)
        return std::atof(limit);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers make building a page three to four times slower, and the
    // test programs draw with Mesa on the game's own thread (no worker
    // threads, for stable leak checks), so drawing counts too: the 700 ms of a
    // player's build would flag every page entrance, and a first frame that
    // decodes a page's pictures reached 2.6 s on a loaded machine.
    return 6000;
#else
    return 700;
#endif
}

std::string checkFrameTime(double cpuMs, double realMs, double limitMs) {
    // The game thread's own time: a busy machine stretches the clock, not this.
    if (cpuMs <= limitMs) return "";
    char line[160];
    std::snprintf(
        line, sizeof line,
        "a frame took %.0f ms of the game thread's time (%.0f ms on the clock; limit %.0f ms)",
        cpuMs, realMs, limitMs);
    return line;
}

} // namespace capecrew::monkey
