#pragma once
// The boxes the text draws fill, recorded for layout checks.

#include <string>
#include <vector>

struct TextBox {
    int x = 0, y = 0, w = 0, h = 0;
    std::string text;
};

// While `into` is set, every text draw (bitmap and kit fonts) appends the
// box it fills; nullptr stops recording.
void recordTextBoxes(std::vector<TextBox>* into);
