/*
 * Checks the lookup of script lines in a Japanese catalogue, inside a temporary directory so that
 * both the catalogue and AppLog.txt belong to this test. forgetScriptTexts() follows each change
 * to the catalogue file, and the end sets the language back to English for later tests.
 */
#include "shell/ScriptText.h"

#include "shell/Language.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // Moving on by one character, not by the length of `what`, also counts overlapping matches:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ScriptText, JapaneseFromTheCatalogueEnglishOtherwiseAndMissingLoggedOnce)
{
    TempDir dir;
    std::filesystem::create_directories("s/lang");
    const std::string catalogue = "en The gate is open.\nja 門が開いた。\n";
    writeBytes(kJapaneseTextsFile, std::vector<uint8_t>(catalogue.begin(), catalogue.end()));
    forgetScriptTexts();

    language = Language::English;
    EXPECT_EQ(scriptText("The gate is open."), "The gate is open.");
    language = Language::Japanese;
    EXPECT_EQ(scriptText("The gate is open."), "門が開いた。");
    EXPECT_EQ(scriptText(""), "");
    EXPECT_EQ(scriptText("A modder's line."), "A modder's line.");
    EXPECT_EQ(scriptText("A modder's line."), "A modder's line.");
    EXPECT_EQ(count(readText("AppLog.txt"), "A modder's line."), 1u) << "logged once";

    std::filesystem::remove(kJapaneseTextsFile);
    forgetScriptTexts();
    EXPECT_EQ(scriptText("The gate is open."), "The gate is open.") << "no catalogue: English, and a line in the log";
    // The log runs through the whole test: the modder's line left the first "in English", the
    // missing catalogue the second.
    EXPECT_EQ(count(readText("AppLog.txt"), "in English"), 2u) << "one line for the missing catalogue";
    language = Language::English;
    forgetScriptTexts();
}

} // namespace
