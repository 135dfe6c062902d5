/*
 * Edits a working copy of both players' key table and puts it into effect only from the save row.
 * update() compares the keyboard with the previous frame to find a fresh key, then either assigns
 * it to the selected action or handles the menu. A refused key leaves the table alone and sets a
 * message, which draw() shows under the rows.
 */
#include "frontend/KeyConfigPage.h"

#include <cstring>

#include "frontend/FrontInput.h"
#include "platform/Kit.h"
#include "shell/Draw.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"
#include "shell/FrameState.h"
#include "shell/Settings.h"

namespace {

constexpr const char* kLabels[kButtonCount] = {"Right", "Down", "Left", "Up", "FireA", "FireB", "Start"};
constexpr int kRowTop = 112;
constexpr int kRowStep = 26;
constexpr int kColumnX[2] = {120, 280};

// Keys the program keeps for itself: Escape quits, P and Pause pause, F11
// and Alt (with Enter) switch the screen mode.
bool reserved(int code)
{
    static const int kReserved[] = {1, 25, 197, 87, 56, 184};
    for (int r : kReserved)
        if (code == r) return true;
    return false;
}

// Actions are numbered player by player: with seven buttons, 9 is 9 / 7 = 1 and 9 % 7 = 2, so
// "Player 2 Left".
std::string actionText(int action)
{
    return "Player " + std::to_string(action / kButtonCount + 1) + " " + kLabels[action % kButtonCount];
}

// The rows after the buttons are set off by 16 pixels and spaced wider: row 6 is at 268, row 7 at
// 310, row 8 at 342.
int rowY(int row)
{
    if (row < kButtonCount) return kRowTop + kRowStep * row;
    return kRowTop + kRowStep * kButtonCount + 16 + 32 * (row - kButtonCount);
}

} // namespace

KeyConfigPage::KeyConfigPage()
{
    for (int p = 0; p < 2; ++p) {
        const PlayerInput* in = playerInput(p);
        for (int b = 0; b < kButtonCount; ++b)
            keys.code[p][b] = in ? in->keyCode[b] : layoutKeyCode(settings.altKeyLayout != 0, p, b);
    }
    // Keys already down when the page opens count as old, so the press that opened it is not taken
    // as new.
    std::memcpy(lastKeys_, keyboardState, sizeof lastKeys_);
}

int KeyConfigPage::newKey()
{
    int found = -1;
    // The lowest new code wins if several keys go down in one frame. The others are lost, since
    // the snapshot below records them as held.
    for (int code = 1; code < 256; ++code)
        if (keyboardState[code] && !lastKeys_[code] && found < 0) found = code;
    std::memcpy(lastKeys_, keyboardState, sizeof lastKeys_);
    return found;
}

bool KeyConfigPage::update()
{
    // Must run every frame, even when no key is awaited. The FireA press that starts the wait is
    // then already in the snapshot and does not get assigned itself.
    const int pressedKey = newKey();
    if (saveFailed) return eitherPressed(BtnFireA) || eitherPressed(BtnFireB) || eitherPressed(BtnStart);
    if (waiting) {
        // FireB from a pad (a keyboard FireB is a key like any other) lets
        // a player without the keyboard at hand out again.
        if (pressedKey < 0 && eitherPressed(BtnFireB)) waiting = false;
        if (pressedKey < 0) return false;
        waiting = false;
        const int action = column * kButtonCount + row;
        // The refusals below end the wait as well, so the player has to press FireA again to try
        // another key.
        const int user = keyUser(keys, pressedKey, action);
        if (reserved(pressedKey)) {
            message = keyNameOf(pressedKey) + " is kept for the game";
        } else if (user >= 0) {
            message = keyNameOf(pressedKey) + " is already " + actionText(user);
        } else {
            keys.code[column][row] = pressedKey;
            message.clear();
        }
        // Returning here keeps the key just captured from also moving the cursor or pressing a
        // menu row.
        return false;
    }
    if (eitherPressed(BtnDown)) row = row >= kSaveRow ? 0 : row + 1;
    if (eitherPressed(BtnUp)) row = row <= 0 ? kSaveRow : row - 1;
    if (row < kButtonCount && (eitherPressed(BtnLeft) || eitherPressed(BtnRight))) column ^= 1;
    if (eitherPressed(BtnFireA)) {
        if (row < kButtonCount) {
            waiting = true;
            message.clear();
        } else if (row == kResetRow) {
            // Changes only the table on this page; the game keeps its present keys until the save
            // row is used.
            keys = defaultKeyTable(settings.altKeyLayout != 0);
            message.clear();
        } else {
            // Applied before writing, so the new keys work for this run even if the file cannot be
            // saved.
            applyKeyTable(keys);
            if (!saveKeyTable(keys, settings.altKeyLayout != 0)) {
                saveFailed = true;
                return false;
            }
            return true;
        }
        return false;
    }
    // Backing out only moves the cursor to the save row; it takes a further FireA to leave.
    if (eitherPressed(BtnFireB)) row = kSaveRow;
    return false;
}

void KeyConfigPage::draw() const
{
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    drawBitmapText(56, 40, font16, "Keyboard Keys");
    drawBitmapText(kColumnX[0], 80, font16, "Player 1");
    drawBitmapText(kColumnX[1], 80, font16, "Player 2");
    for (int r = 0; r <= kSaveRow; ++r) {
        const bool onRow = r == row;
        SetBlend(1, onRow ? 255 : 128);
        const char* label = r < kButtonCount ? kLabels[r] : (r == kResetRow ? "Reset to default" : "Save and return");
        drawBitmapText(16, rowY(r), font16, label);
        // The reset and save rows have no entry in the key table, so they must not reach the
        // column loop.
        if (r >= kButtonCount) continue;
        for (int c = 0; c < 2; ++c) {
            const bool chosen = onRow && c == column;
            SetBlend(1, chosen ? 255 : 160);
            if (chosen) {
                FillRect(kColumnX[c] - 4, rowY(r) - 2, kColumnX[c] + 136, rowY(r) + 18,
                    waiting ? ColorOf(96, 64, 0) : ColorOf(0, 48, 96));
            }
            drawBitmapText(kColumnX[c], rowY(r), fontHalf16,
                chosen && waiting ? std::string("press a key") : keyNameOf(keys.code[c][r]));
        }
    }
    SetBlend(1, 255);
    if (!message.empty()) {
        SetBrightness(255, 128, 128);
        drawBitmapText(16, 384, fontHalf16, message);
        SetBrightness(255, 255, 255);
    }
    if (saveFailed) {
        SetBrightness(255, 128, 128);
        drawBitmapText(16, 384, fontHalf16, "keys.cfg was NOT saved: the keys last until you quit");
        SetBrightness(255, 255, 255);
    }
    drawKeyHint(16, 410, "CHANGE", "変える", withKeys(tr("{A}, then the new key", "{A}のあと新しいキーを押す")));
    drawKeyHint(16, 410 + kKeyHintLine, "PLAYER", "プレイヤー", pairHint(BtnLeft, BtnRight));
    drawKeyHint(16, 410 + 2 * kKeyHintLine, "TO SAVE", "保存へ", buttonHint(BtnFireB));
}
