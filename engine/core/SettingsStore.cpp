/*
 * Keeps settings as text in memory and mirrors them to an XML file in the writable directory.
 * Public reads and writes go through bound(), which loads the file on first use or when that
 * directory has changed. Setters only alter the map and mark it dirty; the disk is touched when
 * flush() is called, or when load() switches files with changes pending. A damaged file is moved
 * aside, and if that fails, saving is blocked so its contents survive.
 */
#include "engine/core/SettingsStore.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <sys/stat.h>

// The file: <settings><entry key="..." value="..."/>...</settings>, every
// value kept as text and read back as the type the caller asks for.

namespace eng {

namespace {

template <class T> std::string formatNumber(T value) {
    char buffer[64];
    // to_chars writes no terminator, so the string is built from the returned end. 64 bytes hold
    // the shortest form of an int, float or double.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest exact form
    return std::string(buffer, result.ptr);
}

// Succeeds only if the whole text is the number: "12" parses as an int, while "12px", " 12" and an
// empty text fail.
template <class T> bool parseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Sets empty only when the file exists; otherwise the caller's value stands.
bool fileExists(const std::string& path, bool& empty) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return false;
    empty = info.st_size == 0;
    return true;
}

} // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore store;
    return store;
}

// The store is a process-wide singleton that is never const; binding on first
// use (or after the writable directory moved) is part of every read.
SettingsStore& SettingsStore::bound() const {
    auto* self = const_cast<SettingsStore*>(this);
    std::string directory = FileUtils::getInstance().getWritablePath();
    if (directory != _boundDirectory) self->load(directory + kFileName);
    return *self;
}

void SettingsStore::load(const std::string& filePath) {
    // Must come before _filePath and _values are replaced, because save() writes the current
    // values to the current path.
    if (_dirty && !_filePath.empty()) save(); // unsaved changes go to the old file first
    _filePath = filePath;
    // Records the directory in force now, not the one in filePath, so a file loaded from elsewhere
    // stays bound until the writable directory changes.
    _boundDirectory = FileUtils::getInstance().getWritablePath();
    _values.clear();
    _dirty = false;
    _keepOffFile = false;
    readFile();
}

void SettingsStore::readFile() {
    bool empty = false;
    if (!fileExists(_filePath, empty)) return; // first run: every default holds
    std::vector<uint8_t> bytes = FileUtils::readWholeFile(_filePath);
    pugi::xml_document document;
    pugi::xml_parse_result parsed;
    pugi::xml_node root;
    if (!bytes.empty()) {
        // No whitespace conversion: a value's tabs and line breaks come back as written.
        parsed = document.load_buffer(bytes.data(), bytes.size(),
                                      pugi::parse_default & ~pugi::parse_wconv_attribute);
        root = document.child("settings");
    }
    // No bytes means either a truly empty file or a failed read; the empty flag from fileExists
    // tells them apart for the log.
    if (bytes.empty() || !parsed || !root) {
        std::string why = empty           ? "empty"
                          : bytes.empty() ? FileUtils::lastError().c_str()
                          : !parsed       ? parsed.description()
                                          : "no <settings> element";
        std::string keptAs = FileUtils::moveAside(_filePath);
        // An empty name means the damaged file is still in place, so save() must refuse to replace
        // it.
        _keepOffFile = keptAs.empty();
        ENG_LOGE("settings: %s is damaged (%s); using defaults, %s", _filePath.c_str(), why.c_str(),
                 _keepOffFile ? "and it will not be overwritten" : ("kept as " + keptAs).c_str());
        return;
    }
    for (pugi::xml_node entry : root.children("entry")) {
        pugi::xml_attribute key = entry.attribute("key");
        // A repeated key takes its last value, and an entry without a value attribute reads as an
        // empty string.
        if (key) _values[key.value()] = entry.attribute("value").value();
    }
}

const std::string& SettingsStore::filePath() const {
    return bound()._filePath;
}

// The pointer refers into the stored values, so use it before anything changes or reloads them.
const std::string* SettingsStore::find(const std::string& key) const {
    const auto& values = bound()._values;
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

bool SettingsStore::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (*text == "true") return true;
    if (*text == "false") return false;
    return defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    int value;
    if (parseWhole(*text, value)) return value;
    double real; // a value written as a number with a fraction reads truncated
    // The bounds are one wider than int because the cast truncates: "12.9" gives 12 and
    // "2147483647.5" still fits, while "2147483648" falls back to the default. The finite check
    // keeps out infinities and NaN, which the parser accepts.
    if (parseWhole(*text, real) && std::isfinite(real) &&
        real > static_cast<double>(std::numeric_limits<int>::min()) - 1 &&
        real < static_cast<double>(std::numeric_limits<int>::max()) + 1)
        return static_cast<int>(real);
    return defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    const std::string* text = find(key);
    float value;
    return text && parseWhole(*text, value) ? value : defaultValue;
}

double SettingsStore::getDouble(const std::string& key, double defaultValue) const {
    const std::string* text = find(key);
    double value;
    return text && parseWhole(*text, value) ? value : defaultValue;
}

std::string SettingsStore::getString(const std::string& key,
                                     const std::string& defaultValue) const {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void SettingsStore::set(const std::string& key, std::string text) {
    auto& values = bound()._values;
    auto found = values.find(key);
    // Storing the same text again leaves the store unmarked, so a later flush() doesn't rewrite
    // the file for nothing.
    if (found != values.end() && found->second == text) return;
    values[key] = std::move(text);
    _dirty = true;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}
void SettingsStore::setInt(const std::string& key, int value) {
    set(key, formatNumber(value));
}
void SettingsStore::setFloat(const std::string& key, float value) {
    set(key, formatNumber(value));
}
void SettingsStore::setDouble(const std::string& key, double value) {
    set(key, formatNumber(value));
}
void SettingsStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

void SettingsStore::removeKey(const std::string& key) {
    if (bound()._values.erase(key)) _dirty = true;
}

void SettingsStore::clear() {
    // bound() runs first because it may load another directory's file; the values cleared next are
    // then the right ones.
    if (!bound()._values.empty()) _dirty = true;
    _values.clear();
}

bool SettingsStore::flush() {
    return bound().save();
}

bool SettingsStore::save() {
    if (!_dirty) return true;
    if (_keepOffFile) {
        ENG_LOGE("settings: not saving over the damaged %s (it could not be kept aside)",
                 _filePath.c_str());
        return false;
    }
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("settings");
    for (const auto& [key, value] : _values) {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("value") = value.c_str();
    }
    std::ostringstream out;
    document.save(out, "\t");
    // On failure _dirty stays set, so the next flush() tries again with the same values.
    if (!FileUtils::writeStringAtomically(_filePath, out.str())) {
        ENG_LOGE("settings: cannot save %s (%s); the changes stay in memory", _filePath.c_str(),
                 FileUtils::lastError().c_str());
        return false;
    }
    _dirty = false;
    ++_writeCount;
    return true;
}

} // namespace eng
