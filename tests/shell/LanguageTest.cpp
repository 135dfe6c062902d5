/*
 * Checks how the language is picked at the first start, kept in a file and used by tr.
 * languageFromLocale gets its three values as plain arguments, while loadLanguage and saveLanguage
 * work on a file in a TempDir, with LC_ALL set by LocaleForTest. The choice lands in the global
 * language, so the tests that change it end by setting English again.
 */
#include "shell/Language.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// LC_ALL set for the scope, as it was afterwards.
class LocaleForTest {
public:
    explicit LocaleForTest(const char* value)
    {
        // The old value is copied because setenv may make getenv's pointer invalid. The flag tells
        // an LC_ALL that was empty from one that was not set.
        if (const char* old = std::getenv("LC_ALL")) saved = old, had = true;
        setenv("LC_ALL", value, 1);
    }
    ~LocaleForTest()
    {
        if (had) setenv("LC_ALL", saved.c_str(), 1);
        else unsetenv("LC_ALL");
    }

private:
    std::string saved;
    bool had = false;
};

TEST(Language, TheLocaleDecidesTheFirstStart)
{
    // The first value that is neither null nor empty decides: "C" hides the Japanese values after
    // it, while "" lets "ja" through.
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        Language expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {nullptr, "ja_JP", "en_US.UTF-8", Language::Japanese},
        {"C", "ja_JP", "ja_JP.UTF-8", Language::English},
        {"", "", "ja", Language::Japanese},
        {nullptr, nullptr, "j", Language::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

TEST(Language, TheFileWinsOverTheLocaleAndBadFilesAreLogged)
{
    struct Case {
        const char* what;
        std::string bytes;
        Language expected;
        bool logged;
    } cases[] = {
        {"japanese", "ja\n", Language::Japanese, false},
        {"english, no line break", "en", Language::English, false},
        {"windows line end", "ja\r\n", Language::Japanese, false},
        {"junk", "klingon\n", Language::Japanese, true},
        {"empty", "", Language::Japanese, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the log of an earlier one from being found.
        TempDir dir;
        writeBytes(kLanguageFile, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
        // The locale is Japanese throughout, so the "en" case shows the file winning, and the bad
        // files fall back to Japanese.
        LocaleForTest locale("ja_JP.UTF-8");
        loadLanguage();
        EXPECT_EQ(language, c.expected);
        EXPECT_EQ(std::filesystem::exists("AppLog.txt"), c.logged);
    }
    language = Language::English;
}

TEST(Language, SavedAsTwoLettersAndReadBack)
{
    TempDir dir;
    language = Language::Japanese;
    EXPECT_FALSE(saveLanguage());
    EXPECT_EQ(readText(kLanguageFile), "ja\n");
    // Both the variable and the locale now say English, so Japanese can only come from the file.
    language = Language::English;
    LocaleForTest locale("en_US.UTF-8");
    loadLanguage();
    EXPECT_EQ(language, Language::Japanese);
    EXPECT_STREQ(tr("Choose", "選択"), "選択");
    language = Language::English;
    EXPECT_STREQ(tr("Choose", "選択"), "Choose");
}

} // namespace
