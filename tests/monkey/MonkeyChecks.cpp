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
    std::vector<std::size_t>& samples = _samples[page];
    samples.push_back(liveObjects);
    if (samples.size() < kWarmUpVisits + 2 * kRecentVisits) return "";
    const std::size_t steady = steadyLevel(page);
    const std::size_t slack = std::max<std::size_t>(400, steady / 5);
    const auto recent = samples.end() - kRecentVisits;
    const std::size_t lowestRecent = *std::min_element(recent, samples.end());
    if (lowestRecent <= steady + slack) return "";
    return "live engine objects keep growing on the page " + page + ": steady level " +
           std::to_string(steady) + ", the last " + std::to_string(kRecentVisits) +
           " visits at least " + std::to_string(lowestRecent);
}

std::size_t LiveObjectTrend::steadyLevel(const std::string& page) const {
    auto found = _samples.find(page);
    if (found == _samples.end() || found->second.size() <= kWarmUpVisits) return 0;
    const std::vector<std::size_t>& samples = found->second;
    // The level right after warm-up: what later visits are compared with.
    const auto first = samples.begin() + kWarmUpVisits;
    const auto last =
        samples.size() > kWarmUpVisits + kRecentVisits ? first + kRecentVisits : samples.end();
    return *std::min_element(first, last);
}

std::size_t LiveObjectTrend::visits(const std::string& page) const {
    auto found = _samples.find(page);
    return found == _samples.end() ? 0 : found->second.size();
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
    // The sanitizers make building a page three to four times slower: the
    // 700 ms of a player's build would flag every page entrance.
    return 2500;
#else
    return 700;
#endif
}

std::string checkFrameTime(double ms, double limitMs) {
    if (ms <= limitMs) return "";
    char line[120];
    std::snprintf(line, sizeof line, "a frame took %.0f ms of real time (limit %.0f ms)", ms,
                  limitMs);
    return line;
}

} // namespace capecrew::monkey
