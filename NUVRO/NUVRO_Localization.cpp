/*
 * Chooses language-dependent files, texts and fonts. NUVRO_LocalizedString loads the strings file
 * on first use: addLocalizedSuffix picks its name, parseStringsFile turns it into a map, and later
 * lookups read that shared table until resetLocalizedStrings empties it. A text that cannot be
 * found comes back as its own key. The audio language is separate: a stored setting that overrides
 * the device language when present.
 */
#include "NUVRO/NUVRO_Localization.h"

#include "NUVRO/NUVRO_Bridge.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

#include <cctype>
#include <sstream>
#include <utility>

namespace {

/// A missing strings file has been logged (until the table is reset).
bool g_missingStringsReported = false;

// An empty table means "not loaded yet" to NUVRO_LocalizedString. Being a local static, it is
// built on first call and does not depend on initialization order.
std::map<std::string, std::string>& stringsTable() {
    static std::map<std::string, std::string> table;
    return table;
}

std::string trimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Removes the whole run of c, not just one; a text made only of c becomes empty.
std::string stripLeading(std::string text, char c) {
    text.erase(0, text.find_first_not_of(c) == std::string::npos ? text.size()
                                                                 : text.find_first_not_of(c));
    return text;
}

std::string stripTrailing(std::string text, char c) {
    while (!text.empty() && text.back() == c)
        text.pop_back();
    return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative values, which a plain char above 127 can
    // be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

const char* kAudioLanguageKey = "AUDIO_LANGUAGE "; // the stored key ends with a space

} // namespace

// The offsets are factors of the font size: in the second face, 0.05 at size 40 moves a label by 2
// points.
_csFont standardFont() {
    return {"TheKingsoftheHouse-Regular.ttf", 0.0f, "Trebuchet MS Bold.ttf", 0.05f};
}

std::string currentLanguage() {
    switch (eng::currentLanguageType()) {
    case eng::LanguageType::Chinese:
        return "zh";
    case eng::LanguageType::French:
        return "fr";
    case eng::LanguageType::Italian:
        return "it";
    case eng::LanguageType::German:
        return "de";
    case eng::LanguageType::Spanish:
        return "es";
    case eng::LanguageType::Russian:
        return "ru";
    case eng::LanguageType::Korean:
        return "ko";
    case eng::LanguageType::Japanese:
        return "ja";
    case eng::LanguageType::Portuguese:
        return "pt";
    default:
        return "en";
    }
}

// Gives "Localized_fr" for an empty extension and "name_fr.png" for "png". When the bundle lacks
// that file the English name is returned without being checked, so the caller must still cope with
// a missing file.
std::string addLocalizedSuffix(const std::string& name, const std::string& extension) {
    auto form = [&](const std::string& code) {
        std::string result = name + "_" + code;
        if (!equalsIgnoringCase(extension, "")) result += "." + extension;
        return result;
    };
    std::string localized = form(currentLanguage());
    if (!NUVRO_Bridge::sharedBridge()->existBundleFile(localized)) localized = form("en");
    return localized;
}

// Reads one entry per line. The line "OK" = "Yes"; with its quotes gives key OK and value Yes:
// blanks go first, then the leading quote, the semicolon and last the closing quote, which the
// semicolon would otherwise hide. When a key appears twice, the later line wins.
std::map<std::string, std::string> parseStringsFile(const std::string& text) {
    std::map<std::string, std::string> table;
    std::stringstream lines(text);
    std::string line;
    while (std::getline(lines, line, '\n')) {
        // A comment mark anywhere drops the entire line, even after an entry.
        if (line.find("/*") != std::string::npos || line.find("//") != std::string::npos ||
            line.find("*/") != std::string::npos)
            continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        // The key ends one character before "=" (the blank writers put there).
        std::string key = line.substr(0, equals == 0 ? 0 : equals - 1);
        key = stripTrailing(stripLeading(trimBlanks(key), '"'), '"');
        std::string value = trimBlanks(line.substr(equals + 1));
        value = stripTrailing(stripTrailing(stripLeading(value, '"'), ';'), '"');
        // Turns a written backslash and n into a real line break. Two characters shrink to one, so
        // the search goes on at the next position: in a\nb the match is at 1 and the search
        // resumes at 2, on the b.
        for (std::size_t at = value.find("\\n"); at != std::string::npos;
             at = value.find("\\n", at + 1))
            value.replace(at, 2, 1, '\n');
        table[key] = value;
    }
    return table;
}

std::string NUVRO_LocalizedString(const std::string& key, const std::string& comment) {
    std::map<std::string, std::string>& table = stringsTable();
    // A failed load leaves the table empty, so the next call tries the file again.
    if (table.empty()) {
        const std::string fileName = addLocalizedSuffix("Localized", "");
        eng::FileUtils& files = eng::FileUtils::getInstance();
        const std::string fullPath = files.fullPathForFilename(fileName);
        const std::string text = fullPath.empty() ? "" : files.getStringFromFile(fullPath);
        if (text.empty()) {
            // Said once: every text asked for afterwards falls back to its key the same way.
            if (!std::exchange(g_missingStringsReported, true))
                ENG_LOGE(
                    "texts: strings file %s is missing or empty; texts fall back to their keys",
                    fileName.c_str());
            NUVRO_Bridge::sharedBridge()->trackEvent("Error", "NUVRO_LocalizedString",
                                                     "Buffer NULL fileName: " + fileName +
                                                         " fullPath: " + fullPath +
                                                         " currentLanguage: " + currentLanguage(),
                                                     0);
            return key;
        }
        table = parseStringsFile(text);
    }
    auto found = table.find(key);
    return found == table.end() ? key : found->second;
}

// Needed after a language change, since the loaded table does not record which language it holds.
// The next lookup then picks the file anew, and a missing one is logged again.
void resetLocalizedStrings() {
    stringsTable().clear();
    g_missingStringsReported = false;
}

std::string currentAudioLanguage() {
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    // A stored value is returned as it is, without checking that it names a known language.
    if (settings.hasKey(kAudioLanguageKey)) return settings.getString(kAudioLanguageKey);
    return currentLanguage();
}

void setCurrentAudioLanguage(const std::string& code) {
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    settings.setString(kAudioLanguageKey, code);
    settings.flush();
}

// Russian counts here too: the test selects languages that NUVRO_LabelTTF draws in the system font
// first.
bool isOriental(eng::LanguageType language) {
    return language == eng::LanguageType::Chinese || language == eng::LanguageType::Russian ||
           language == eng::LanguageType::Korean || language == eng::LanguageType::Japanese;
}

// Uses the same test as customVOffset, so file and offset belong to the same face; change both
// together. Labels choose differently: for these languages they try the system font before
// altFile.
std::string customFont(const _csFont& font) {
    return isOriental(eng::currentLanguageType()) ? font.altFile : font.mainFile;
}

float customVOffset(const _csFont& font) {
    return isOriental(eng::currentLanguageType()) ? font.altVOffset : font.mainVOffset;
}
