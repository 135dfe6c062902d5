/*
 * Breaks a label into lines one UTF-8 character at a time and draws them from the top down.
 * wrappedLines adds characters to a line until the next would pass the width, then picks the break
 * by what that character is: ordinary, a space or closing punctuation. draw() calls it with the
 * widget's current width on each redraw, so a resized label wraps anew.
 */
#include "WrapLabel.hpp"

#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include <cstring>
#include <string_view>

namespace qtrcfg {

namespace {

// Characters a line may not begin with.
bool closesLine(std::string_view ch)
{
    static constexpr std::string_view closers[] = {
        "、",
        "。",
        "，",
        "．",
        "」",
        "』",
        "）",
        ")",
        "】",
        "！",
        "？",
        "ー",
        "・",
        ",",
        ".",
        "!",
        "?",
    };
    for (std::string_view c : closers)
        if (ch == c)
            return true;
    return false;
}

} // namespace

WrapLabel::WrapLabel(int x, int y, int w, int h, const char* text) : Fl_Box(x, y, w, h, text)
{
    box(FL_NO_BOX);
}

std::vector<std::string> WrapLabel::wrappedLines(int width) const
{
    std::vector<std::string> lines;
    const char* text = label();
    if (!text)
        return lines;
    // fl_width measures with the current font, so it must be the label's before any line is
    // measured.
    fl_font(labelfont(), labelsize());
    const char* end = text + std::strlen(text);
    std::string line;
    const char* p = text;
    while (p < end) {
        int len = 0;
        fl_utf8decode(p, end, &len);
        if (len < 1)
            len = 1;
        std::string_view ch(p, static_cast<std::size_t>(len));
        if (ch == "\n") {
            // Pushed even when empty, so two newlines in a row leave a blank line in the drawn
            // text.
            lines.push_back(line);
            line.clear();
            p += len;
            continue;
        }
        std::string wider = line + std::string(ch);
        // An empty line accepts any character, so one wider than the whole width still gets a line
        // and the loop moves on.
        if (!line.empty() && fl_width(wider.c_str()) > width) {
            const char* lineStart = line.c_str();
            // Finds the first byte of the line's last character, which may be several bytes long,
            // so the cut below never splits one.
            const char* last = fl_utf8back(lineStart + line.size() - 1, lineStart,
                lineStart + line.size());
            const std::size_t space = line.rfind(' ');
            if (!closesLine(ch) && ch != " " && space != std::string::npos && space > 0) {
                // Text with spaces breaks between words: a started word goes down.
                std::string carried = line.substr(space + 1);
                // Erases the space along with the word after it. If "ab cd" is full when "e"
                // comes, "ab" is pushed and the next line goes on as "cde".
                line.erase(space);
                lines.push_back(line);
                line = carried;
            } else if (!closesLine(ch)) {
                lines.push_back(line);
                line.clear();
                if (ch == " ") { // no line starts with the space it broke at
                    p += len;
                    continue;
                }
            } else if (last != lineStart) {
                // Take the last character down with the closer instead.
                std::string carried(last);
                // If "あい" is full when "。" comes, "あ" is pushed and "い。" starts the next line. A
                // line of a single character is not split; the closer joins it past the width.
                line.erase(static_cast<std::size_t>(last - lineStart));
                lines.push_back(line);
                line = carried;
            }
        }
        line += ch;
        p += len;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void WrapLabel::draw()
{
    draw_box();
    fl_font(labelfont(), labelsize());
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    const int lineHeight = fl_height();
    // fl_draw places text by its baseline, so the first one lies a line height less the descent
    // below the top edge.
    int baseline = y() + lineHeight - fl_descent();
    for (const std::string& line : wrappedLines(w())) {
        fl_draw(line.c_str(), x(), baseline);
        baseline += lineHeight;
    }
}

} // namespace qtrcfg
