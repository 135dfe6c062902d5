/*
 * Wraps text greedily: units cuts it into pieces that stay whole, and wrapText adds them to the
 * current line while the measured width fits. Spaces at either end of a line are dropped.
 */
#include "shell/TextWrap.h"

namespace {

// Bytes of the UTF-8 character that starts with `lead`.
size_t charLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool closingMark(std::string_view unit)
{
    for (std::string_view mark : {"、", "。", "）", "」", ")", ",", ".", "!", "?", ":", ";"})
        if (unit == mark) return true;
    return false;
}

// Units that are never split: a run of ASCII letters (a word), a space, or
// one character of any other script.
std::vector<std::string> units(std::string_view text)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = 1;
        if (c == ' ') n = 1;
        else if (c < 0x80) {
            while (i + n < text.size() && static_cast<unsigned char>(text[i + n]) < 0x80 && text[i + n] != ' ') ++n;
        } else n = charLength(c);
        // A character cut off at the end of the text takes just the bytes left: lead byte 0xE3
        // with one byte after it gives n = 2, not 3.
        if (i + n > text.size()) n = text.size() - i;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

void trimRight(std::string& s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

} // namespace

std::vector<std::string> wrapText(std::string_view text, int width,
    const std::function<int(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& unit : units(text)) {
        if (line.empty() && unit == " ") continue;
        const std::string longer = line + unit;
        // An empty line takes its first unit unmeasured; otherwise a word wider than `width` would
        // push out an empty line before it.
        if (line.empty() || closingMark(unit) || measure(std::string(longer)) <= width) {
            line = longer;
            continue;
        }
        trimRight(line);
        lines.push_back(line);
        line = unit == " " ? "" : unit;
    }
    trimRight(line);
    if (!line.empty()) lines.push_back(line);
    return lines;
}
