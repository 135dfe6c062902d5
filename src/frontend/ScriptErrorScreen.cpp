/*
 * Shows a script error as wrapped text on a dark red field, with a hint below. The constructor
 * does all the wrapping and cutting once, so draw() only steps down the finished lines.
 */
#include "frontend/ScriptErrorScreen.h"

#include "platform/Kit.h"
#include "shell/CommonAssets.h"

namespace {
// Fits the 384-pixel field in the 12-pixel face with a margin.
constexpr size_t kLineBytes = 58;
constexpr size_t kMaxLines = 30;
constexpr int kLineHeight = 14;
} // namespace

std::vector<std::string> wrapErrorText(const std::string& text, size_t width)
{
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        // One whole character at a time: its lead byte and continuation bytes.
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        // The width counts bytes, but a UTF-8 character is added whole, so a line break cannot
        // split one.
        const std::string ch = text.substr(i, n);
        i += n;
        if (ch == "\n") {
            lines.push_back(line);
            line.clear();
            continue;
        }
        if (ch == "\r") continue;
        if (line.size() + ch.size() > width) {
            // The line breaks at its last space only if that lies in the second half: at width 58,
            // from index 29 on. An earlier space would leave a very short line, so the text is cut
            // at the width instead.
            const size_t space = line.rfind(' ');
            if (space != std::string::npos && space >= width / 2) {
                lines.push_back(line.substr(0, space));
                line.erase(0, space + 1);
            } else {
                lines.push_back(line);
                line.clear();
            }
        }
        line += ch == "\t" ? "  " : ch;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

ScriptErrorScreen::ScriptErrorScreen(const std::string& text, const std::string& hint)
{
    lines_ = wrapErrorText(text, kLineBytes);
    if (lines_.size() > kMaxLines) {
        // Cut before the hint is added, so a long error cannot push the hint out. The dots replace
        // the last kept line.
        lines_.resize(kMaxLines);
        lines_.back() = "...";
    }
    lines_.push_back("");
    lines_.push_back(hint);
}

void ScriptErrorScreen::draw()
{
    SetBrightness(255, 255, 255);
    SetBlend(1, 255);
    DrawFilledBox(0, 0, 384, 480, ColorOf(32, 0, 0), true);
    DrawTextWithFont(16, 16, "Script error", ColorOf(255, 128, 128), uiFont15);
    int y = 44;
    for (const std::string& line : lines_) {
        DrawTextWithFont(16, y, line.c_str(), ColorOf(255, 255, 255), uiFont12);
        y += kLineHeight;
    }
}
