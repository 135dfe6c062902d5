#pragma once
// Breaks a paragraph into lines that fit a width, English or Japanese:
// between words where there are spaces, between any two characters of
// Japanese, and never before a closing mark ("、", "。", ")"), which stays
// on the line it closes even if it overhangs.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// `measure` gives a line's width in pixels. A single word wider than
// `width` gets a line of its own.
std::vector<std::string> wrapText(std::string_view text, int width,
    const std::function<int(const std::string&)>& measure);
