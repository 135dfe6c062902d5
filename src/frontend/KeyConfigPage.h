#pragma once
// The configuration screen's second page: both players' keyboard keys.
// FireA on a key waits for the next key pressed on the keyboard; a key that
// already serves another action is refused with a message. "Save and
// return" writes keys.cfg (never qtr.cfg) and gives the keys to the player
// records; "Reset to default" brings back the settings' layout.

#include <string>

#include "shell/KeyBindings.h"

class KeyConfigPage {
public:
    static constexpr int kResetRow = kButtonCount;
    static constexpr int kSaveRow = kButtonCount + 1;

    KeyConfigPage();
    // True once the page is left ("Save and return").
    bool update();
    void draw() const;

    KeyTable keys;
    int row = 0;          // 0..6 the buttons, then reset and save
    int column = 0;       // the player
    bool waiting = false; // for the new key of (row, column)
    std::string message;  // the last refusal, shown until the next change
    bool saveFailed = false;

private:
    // A key that went down this frame (not held from before), or -1.
    int newKey();
    unsigned char lastKeys_[256] = {};
};
