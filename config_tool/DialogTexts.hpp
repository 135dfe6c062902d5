#pragma once
// The dialog's texts in English and Japanese, and the language kept in
// lang.cfg beside qtr.cfg, which the game reads too: "en" or "ja" and a
// line break. Without the file the locale decides (LC_ALL, LC_MESSAGES,
// LANG; "ja…" is Japanese, anything else English).

#include "Result.hpp"

#include <filesystem>
#include <string>

namespace qtrcfg {

enum class Language { English = 0, Japanese = 1 };

struct DialogTexts {
    const char* caption;
    const char* cancel;
    const char* ok;
    const char* pages[2];
    const char* frames[2];
    const char* winMode;
    const char* winModeTip;
    const char* timer;
    const char* timerTip;
    const char* color32;
    const char* color32Tip;
    const char* keyCompat;
    const char* keyCompatTip;
    const char* padNote;
    const char* language;
};

const DialogTexts& dialogTexts(Language language);

// The file's language, or the locale's when the file is missing or names none.
Language readLanguage(const std::filesystem::path& file);
Result writeLanguage(const std::filesystem::path& file, Language language);

} // namespace qtrcfg
