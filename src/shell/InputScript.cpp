/*
 * Parses a text of timed inputs into spans, then answers for a given frame which keys and which
 * pad Back are down. Each item on a line becomes a span of its own with that line's frame range.
 * Player buttons are stored as player and button, and become scan codes only in keysForFrame, so
 * the input set has to exist by then for them to have an effect.
 */
#include "shell/InputScript.h"

#include "platform/Kit.h"
#include "shell/Input.h"

#include <cstring>
#include <sstream>
#include <strings.h>

namespace {

const char* const kButtonNames[kButtonCount] = {"Right", "Down", "Left", "Up", "FireA", "FireB", "Start"};

bool parseNumber(const std::string& s, long& out)
{
    // Nine digits at most, so the largest value, 999999999, fits a 32-bit long. Signs and spaces
    // are refused, and `out` is left alone on failure.
    if (s.empty() || s.size() > 9) return false;
    long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

bool parseFrames(const std::string& s, InputSpan& span)
{
    // "5" gives 5 to 5, "5-9" gives 5 to 9 and "40-" gives 40 to -1, which means no end. "9-5"
    // fails because the end comes before the start, and "-5" because the first number is empty.
    auto dash = s.find('-');
    if (dash == std::string::npos) {
        if (!parseNumber(s, span.first)) return false;
        span.last = span.first;
    } else {
        if (!parseNumber(s.substr(0, dash), span.first)) return false;
        std::string rest = s.substr(dash + 1);
        if (rest.empty()) span.last = -1;
        else if (!parseNumber(rest, span.last) || span.last < span.first) return false;
    }
    return span.first >= 1;
}

bool parseItem(const std::string& item, InputSpan& span)
{
    auto dot = item.find('.');
    if (dot == std::string::npos) return false;
    std::string head = item.substr(0, dot), name = item.substr(dot + 1);
    if (strcasecmp(head.c_str(), "p1") == 0 || strcasecmp(head.c_str(), "p2") == 0) {
        // The second character is the player: "p2" gives '2' - '1' = 1. A name that matches no
        // button leaves span.button at -1, and the item is refused.
        span.player = head[1] - '1';
        for (int b = 0; b < kButtonCount; ++b)
            if (strcasecmp(name.c_str(), kButtonNames[b]) == 0) span.button = b;
        return span.button >= 0;
    }
    if (strcasecmp(head.c_str(), "pad") == 0) {
        span.padMenu = strcasecmp(name.c_str(), "Back") == 0;
        return span.padMenu;
    }
    if (strcasecmp(head.c_str(), "key") == 0) {
        long code;
        // Digits are tried first, so key.5 is scan code 5 and not the key labelled 5. A number of
        // 256 or more becomes -1 and fails the range test below.
        if (parseNumber(name, code)) span.scanCode = code < 256 ? static_cast<int>(code) : -1;
        else span.scanCode = ScanCodeByName(name);
        return span.scanCode >= 0 && span.scanCode < 256;
    }
    return false;
}

} // namespace

bool parseInputScript(const std::string& text, InputScript& out, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Names are compared as C strings: a NUL would cut a token short.
        if (line.find('\0') != std::string::npos) {
            error = "line " + std::to_string(lineNo) + ": NUL byte";
            return false;
        }
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frames;
        if (!(words >> frames)) continue;
        InputSpan base;
        if (!parseFrames(frames, base)) {
            error = "line " + std::to_string(lineNo) + ": bad frame range '" + frames + "'";
            return false;
        }
        std::string item;
        bool any = false;
        while (words >> item) {
            InputSpan span = base;
            if (!parseItem(item, span)) {
                error = "line " + std::to_string(lineNo) + ": unknown input '" + item + "'";
                return false;
            }
            // Spans are added as they are read, so after a failure `out` still holds those from
            // before the bad item.
            out.spans.push_back(span);
            any = true;
        }
        if (!any) {
            error = "line " + std::to_string(lineNo) + ": no input after the frames";
            return false;
        }
    }
    return true;
}

bool InputScript::padBackForFrame(long frame) const
{
    for (const InputSpan& s : spans)
        if (s.padMenu && frame >= s.first && (s.last < 0 || frame <= s.last)) return true;
    return false;
}

void InputScript::keysForFrame(long frame, unsigned char keys[256]) const
{
    // Starts from no keys down, so a key stays pressed only while some span covers the frame.
    // Overlapping spans for one key simply set it twice.
    std::memset(keys, 0, 256);
    for (const InputSpan& s : spans) {
        if (frame < s.first || (s.last >= 0 && frame > s.last)) continue;
        int code = s.scanCode;
        // pad.Back has no scan code; padBackForFrame reports it instead.
        if (s.padMenu) continue;
        if (s.player >= 0) {
            const PlayerInput* in = playerInput(s.player);
            // Looked up on each call, so the script follows the keys the player has at that
            // moment. Without a record the code is -1 and the span presses nothing.
            code = in ? in->keyCode[s.button] : -1;
        }
        if (code >= 0 && code < 256) keys[code] = 1;
    }
}
