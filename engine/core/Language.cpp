/*
 * Maps a locale string to a LanguageType, taking the string from a process-wide override when one
 * is set and from the environment otherwise. Nothing is cached, so currentLanguageType() reads
 * both sources again on each call. The override is a plain static string with no lock around it.
 */
#include "engine/core/Language.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace eng {

namespace {
std::string& overrideCode() {
    static std::string code;
    return code;
}

std::string localeCode() {
    // LANGUAGE may list several ("it:en"); the first one is the player's choice.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string code = value;
        code = code.substr(0, code.find(':'));
        // These two values name no language, so the next variable gets its turn; when no variable
        // gives a code, the result is "en".
        if (code == "C" || code == "POSIX") continue;
        if (!code.empty()) return code;
    }
    return "en";
}
} // namespace

// Compares the leading letters, lower-cased, with the table: "pt_BR" stops at the underscore and
// gives "pt". The whole prefix must match, so "eng" is Other, as is an empty code.
LanguageType languageFromCode(const std::string& code) {
    std::string prefix;
    for (char c : code) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::pair<const char*, LanguageType> kCodes[] = {
        {"en", LanguageType::English},   {"zh", LanguageType::Chinese},
        {"fr", LanguageType::French},    {"it", LanguageType::Italian},
        {"de", LanguageType::German},    {"es", LanguageType::Spanish},
        {"nl", LanguageType::Dutch},     {"ru", LanguageType::Russian},
        {"ko", LanguageType::Korean},    {"ja", LanguageType::Japanese},
        {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese},
        {"ar", LanguageType::Arabic},
    };
    for (const auto& [name, type] : kCodes)
        if (prefix == name) return type;
    return LanguageType::Other;
}

LanguageType currentLanguageType() {
    return languageFromCode(overrideCode().empty() ? localeCode() : overrideCode());
}

void setLanguageOverride(const std::string& code) {
    overrideCode() = code;
}

} // namespace eng
