#pragma once
// Texts by key in the player's language, per-language file names, and the
// fonts that suit the language.

#include "engine/core/Language.h"

#include <map>
#include <string>

/// A font choice: the main face and, for languages it cannot show, another.
struct _csFont {
    std::string mainFile;
    float mainVOffset = 0;
    std::string altFile;
    float altVOffset = 0;
};

/// The game's standard font description.
_csFont standardFont();

/// The two-letter code of the device language ("en" for any language we do
/// not translate).
std::string currentLanguage();
/// name + "_" + language (+ "." + extension), or the "_en" name when the
/// game has no file for the language.
std::string addLocalizedSuffix(const std::string& name, const std::string& extension);
/// The text of key in the current language, or key itself when it has none.
std::string NUVRO_LocalizedString(const std::string& key, const std::string& comment);
/// The language of spoken audio: the stored choice, else the device's.
std::string currentAudioLanguage();
void setCurrentAudioLanguage(const std::string& code);
/// Chinese, Russian, Korean and Japanese are shown in the system font.
bool isOriental(eng::LanguageType language);
/// The font file / vertical offset factor of a description for the current language.
std::string customFont(const _csFont& font);
float customVOffset(const _csFont& font);

/// The texts of a strings file (the format the translators write).
std::map<std::string, std::string> parseStringsFile(const std::string& text);
/// Forgets the loaded texts, so the next lookup reads the file again (a
/// language change; tests).
void resetLocalizedStrings();
