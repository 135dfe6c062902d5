#pragma once
// The language of the texts a player reads, English or Japanese. It is kept
// in lang.cfg beside qtr.cfg (whose 32 bytes have no room for it): "en" or
// "ja" and a line break. Without the file the system's locale decides.

#include <string>

enum class Language { English = 0, Japanese = 1 };

constexpr const char* kLanguageFile = "lang.cfg";

extern Language language;

// LC_ALL, then LC_MESSAGES, then LANG, as the C library ranks them: the
// first one set and not empty decides; "ja…" is Japanese, anything else
// (or nothing set) English.
Language languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The language lang.cfg's bytes name; false when they name none.
bool parseLanguage(const std::string& bytes, Language& out);
// "en" or "ja".
const char* languageCode(Language l);

// Start-up: lang.cfg, or the locale of this process when there is none
// (or it cannot be used; that is logged to AppLog.txt).
void loadLanguage();
// Writes lang.cfg atomically; true = failure (a line in AppLog.txt).
bool saveLanguage();

// English or Japanese by the current language.
inline const char* tr(const char* english, const char* japanese)
{
    return language == Language::Japanese ? japanese : english;
}
