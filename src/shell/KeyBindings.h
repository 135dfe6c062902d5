#pragma once
// The players' keyboard keys as the player chose them, kept in keys.cfg
// beside the game (never in qtr.cfg): text, one "action=key" a line, the
// actions p1.right .. p2.start, the keys by their SDL names ("Right Shift",
// "Keypad Enter", "A"). Only keys that differ from the settings' layout are
// written. A line that cannot be used (unknown action or key, an action
// given twice, a key taken by another action) is skipped and reported; what
// it would have set keeps its default.

#include <string>
#include <vector>

#include "shell/Input.h"

constexpr const char* kKeysFile = "keys.cfg";

struct KeyTable {
    int code[2][kButtonCount] = {}; // DirectInput scan codes by [player][button]
    bool operator==(const KeyTable&) const = default;
};

// The layout's keys (altKeyLayout of the settings).
KeyTable defaultKeyTable(bool altKeyLayout);
// "p1.right", ..., "p2.start"; empty for a bad index.
std::string keyActionName(int player, int button);
// The key's name as written in keys.cfg and shown on screen ("?" if none).
std::string keyNameOf(int code);

// Reads keys.cfg text over `defaults`; problems go to `messages`.
KeyTable parseKeyTable(const std::string& text, const KeyTable& defaults, std::vector<std::string>* messages);
std::string formatKeyTable(const KeyTable& table, const KeyTable& defaults);
// The action (player * kButtonCount + button) other than `except` that
// already has `code`, or -1.
int keyUser(const KeyTable& table, int code, int except);

// keys.cfg of the working folder over the layout; problems go to AppLog.txt.
KeyTable loadKeyTable(bool altKeyLayout);
// Written atomically; false (and a line in AppLog.txt) when it could not be.
bool saveKeyTable(const KeyTable& table, bool altKeyLayout);
// Both players' records take these keys.
void applyKeyTable(const KeyTable& table);
