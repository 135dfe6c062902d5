/*
 * Picks the language that tr() reads by. At start-up the locale variables set a default, which a
 * usable lang.cfg then overrides. Saving writes the same code that parsing accepts, so a choice
 * lasts to the next start.
 */
#include "shell/Language.h"

#include "platform/Kit.h"
#include "shell/FileIO.h"
#include "shell/FileLocations.h"

#include <cstdlib>

Language language = Language::English;

namespace {
constexpr size_t kLanguageFileLimit = 64;
}

Language languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* v : {lcAll, lcMessages, lang}) {
        // An unset or empty variable passes the decision on, but a set one ends the search: LC_ALL
        // "C" with LANG "ja_JP.UTF-8" gives English.
        if (!v || !*v) continue;
        return v[0] == 'j' && v[1] == 'a' ? Language::Japanese : Language::English;
    }
    return Language::English;
}

bool parseLanguage(const std::string& bytes, Language& out)
{
    // Only the first line counts and it must match exactly, so "ja\r\n" is accepted and "ja " is
    // not; out stays untouched on failure.
    size_t end = bytes.find_first_of("\r\n");
    const std::string word = bytes.substr(0, end == std::string::npos ? bytes.size() : end);
    if (word == "ja") return out = Language::Japanese, true;
    if (word == "en") return out = Language::English, true;
    return false;
}

const char* languageCode(Language l)
{
    return l == Language::Japanese ? "ja" : "en";
}

void loadLanguage()
{
    language = languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    const FileRead f = readRegularFile(savePath(kLanguageFile), kLanguageFileLimit, true);
    if (f.status == FileRead::Missing) return;
    Language chosen = language;
    if (f.ok() && parseLanguage(std::string(f.bytes.begin(), f.bytes.end()), chosen)) {
        language = chosen;
        return;
    }
    const std::string why = f.ok() ? "names no language (en or ja)" : f.reason();
    AppLog((std::string(kLanguageFile) + ": " + why + "; the system's language is used").c_str());
}

bool saveLanguage()
{
    const std::string text = std::string(languageCode(language)) + "\n";
    // writeFileAtomically returns true on success, the reverse of this function's result.
    if (writeFileAtomically(savePath(kLanguageFile), reinterpret_cast<const uint8_t*>(text.data()), text.size())) return false;
    AppLog((std::string(kLanguageFile) + ": cannot be written; the language lasts until you quit").c_str());
    return true;
}
