#pragma once
// The Japanese of the texts the scripts show (talk lines, captions, music
// captions, spell names). The scripts are written in English; their
// Japanese lives in one catalogue, s/lang/ja.txt, looked up where a
// script's text reaches the screen. An English text with no entry shows as
// it is (a modder's stage keeps working) and is logged once.
//
// The catalogue is UTF-8 text, one entry per pair of lines:
//   en The English exactly as the script writes it
//   ja Its Japanese
// Lines starting with '#' and empty lines are skipped.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr const char* kJapaneseTextsFile = "s/lang/ja.txt";

struct ScriptTextCatalogue {
    std::unordered_map<std::string, std::string> japanese; // by English
    std::vector<std::string> faults; // "line N: why", for the log
};

ScriptTextCatalogue parseScriptTexts(const std::string& bytes);

// `english` in the current language: as it is in English, or when empty or
// without an entry; otherwise its Japanese. The catalogue is read at the
// first Japanese lookup.
std::string scriptText(std::string_view english);

// The Japanese image that stands in for `path` ("x.gfx" -> "x.ja.gfx")
// while the language is Japanese; "" in English or for another extension.
// The caller falls back to `path` when that file does not load.
std::string japaneseImagePath(std::string_view path);

// The next lookup reads the catalogue again (a changed file, a test).
void forgetScriptTexts();
