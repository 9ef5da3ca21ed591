#pragma once
// The device's language. On the desktop it comes from the locale settings
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) unless the host sets it (--lang).

#include <string>

namespace eng {

enum class LanguageType {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Dutch,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
    Other,
};

/// The current language (the override when one is set).
LanguageType currentLanguageType();
/// Forces a language from a code such as "it" or "pt_BR"; "" goes back to the locale.
void setLanguageOverride(const std::string& code);
/// The language of a locale code ("it_IT.UTF-8" is Italian); Other when unknown.
LanguageType languageFromCode(const std::string& code);

} // namespace eng
