/*
 * Runs wrapText() over a table of texts, widths and expected lines. The measuring function passed
 * in counts bytes, so every limit can be checked by hand.
 */
#include "shell/TextWrap.h"

#include <gtest/gtest.h>

namespace {

// One pixel a byte: easy widths to reason about (a Japanese character is 3).
int bytes(const std::string& s) { return static_cast<int>(s.size()); }

TEST(TextWrap, BreaksBetweenWordsOrJapaneseCharactersAndKeepsClosingMarks)
{
    struct Case {
        const char* name;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // "one two" takes 7 of 8, and " three" would make 13. "あいう" fills 9 exactly, yet the closing
    // mark may run over to 12 rather than begin a line. "あD/G" fits its 6 exactly.
    const Case cases[] = {
        {"fits", "one two", 20, {"one two"}},
        {"between words, spaces dropped at the break", "one two three", 8, {"one two", "three"}},
        {"a word wider than the line keeps a line of its own", "a WebFavorites b", 5, {"a", "WebFavorites", "b"}},
        {"Japanese breaks between characters", "あいうえお", 9, {"あいう", "えお"}},
        {"a closing mark stays with its line", "あいう。え", 9, {"あいう。", "え"}},
        {"a key name inside Japanese is not split", "あD/Gい", 6, {"あD/G", "い"}},
        {"empty", "", 10, {}},
        {"only spaces", "   ", 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapText(c.text, c.width, bytes), c.lines);
    }
}

} // namespace
