#pragma once
// Checks the text boxes a screen drew (shell/Draw.h records them): no text
// over another, none outside its panel.

#include "shell/TextBoxes.h"

#include <string>
#include <vector>

struct Panel {
    int left = 0, top = 0, right = 640, bottom = 480;
};

// One line per fault: two boxes that overlap, or a box that leaves the
// panel. A text's shadow (the same text one pixel off) is not a fault.
std::vector<std::string> textLayoutFaults(const std::vector<TextBox>& boxes, const Panel& panel);

// Records the boxes drawn while it lives.
class TextBoxRecording {
public:
    TextBoxRecording() { recordTextBoxes(&boxes); }
    ~TextBoxRecording() { recordTextBoxes(nullptr); }
    TextBoxRecording(const TextBoxRecording&) = delete;
    TextBoxRecording& operator=(const TextBoxRecording&) = delete;
    std::vector<TextBox> boxes;
};
