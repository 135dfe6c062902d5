/*
 * Turns the keyboard snapshot and the pads into held and idle frame counts for two players.
 * setUpInput must run first: until it has made the records, playerInput gives null and the
 * functions that work on a record do nothing or return 0. In a frame, trackPads settles which pad
 * belongs to whom, then updateInput reads the buttons as bits and counts them into the record.
 */
#include "shell/Input.h"

#include <string>

#include "platform/Kit.h"
#include "shell/FrameState.h"
#include "shell/KeyBindings.h"
#include "shell/InputSource.h"
#include "shell/Settings.h"

std::unique_ptr<InputSet> inputSet;

namespace {
// Drawing only (the hints); no game logic reads it.
bool padLast[2] = {false, false};
} // namespace

bool pressedOnPadLast(int player)
{
    return player >= 0 && player < 2 && padLast[player];
}

namespace {

// Scan codes by button, for [layout][player].
constexpr int kLayouts[2][2][kButtonCount] = {
    {{34, 33, 32, 19, 30, 31, 28}, {205, 208, 203, 200, 54, 157, 156}},
    {{205, 208, 203, 200, 44, 45, 28}, {34, 33, 32, 19, 30, 31, 3}},
};

int padMaskOfButton(int number)
{
    // Button n is bit 2^(n+3); a shift past the int's width sets nothing.
    int shift = number + 3;
    // Button 1 is bit 4 (16) and button 27 is bit 30; 28 would reach the sign bit, so it gives an
    // empty mask that no pad state matches.
    if (shift < 0 || shift > 30) return 0;
    return 1 << shift;
}

} // namespace

PlayerInput* playerInput(int player)
{
    if (!inputSet || player < 0 || player > 1) return nullptr;
    return inputSet->players[player].get();
}

std::unique_ptr<InputSet> createInputSet()
{
    auto set = std::make_unique<InputSet>();
    set->padCount = PadCount();
    for (int i = 0; i < 2; ++i) {
        set->players[i] = std::make_unique<PlayerInput>();
        // Pads are numbered from 1. With one pad plugged in, player index 0 gets pad 1 and index 1
        // gets 0, the keyboard alone.
        set->players[i]->pad = i < set->padCount ? i + 1 : 0;
    }
    return set;
}

int layoutKeyCode(bool altKeyLayout, int player, int button)
{
    if (player < 0 || player > 1 || button < 0 || button >= kButtonCount) return -1;
    return kLayouts[altKeyLayout ? 1 : 0][player][button];
}

void assignKeys(bool altKeyLayout)
{
    for (int p = 0; p < 2; ++p) {
        PlayerInput* in = playerInput(p);
        if (!in) continue;
        for (int b = 0; b < kButtonCount; ++b) in->keyCode[b] = layoutKeyCode(altKeyLayout, p, b);
    }
}

void applyPadButtons()
{
    for (int p = 0; p < 2; ++p) {
        PlayerInput* in = playerInput(p);
        if (!in) continue;
        // Only FireA, FireB and Start take their masks from the settings; the four directions keep
        // the ones PlayerInput starts with.
        for (int k = 0; k < 3; ++k) in->padMask[BtnFireA + k] = padMaskOfButton(settings.padButton[p][k]);
    }
}

unsigned readButtonBits(int player)
{
    PlayerInput* in = playerInput(player);
    if (!in) return 0;
    int state = in->pad > 0 ? PadState(in->pad) : 0;
    unsigned bits = 0;
    bool anyKey = false, anyPad = false;
    for (int b = 0; b < kButtonCount; ++b) {
        int key = in->keyCode[b];
        // An unassigned key is -1, so the range is tested before the code is used as an index.
        bool keyDown = key >= 0 && key < 256 && keyboardState[key] != 0;
        bool padDown = (state & in->padMask[b]) != 0;
        if (padDown || keyDown) bits |= 1u << b;
        anyKey = anyKey || keyDown;
        anyPad = anyPad || padDown;
    }
    // Changes only when exactly one device is held. With both or neither down the last answer
    // stays, so letting go of everything does not switch the hints.
    if (anyKey != anyPad) padLast[player] = anyPad;
    return bits;
}

void applyButtonBits(int player, unsigned bits)
{
    PlayerInput* in = playerInput(player);
    if (!in) return;
    for (int b = 0; b < kButtonCount; ++b) {
        if (bits & (1u << b)) {
            // A button down for three frames counts 1, 2, 3, and pressed() is true only at 1. On
            // release held drops to 0 and idle starts again from 1.
            ++in->held[b];
            in->idle[b] = 0;
        } else {
            ++in->idle[b];
            in->held[b] = 0;
        }
    }
}

void updateInput(int player)
{
    applyButtonBits(player, readButtonBits(player));
}

int firstPressedPadButton(int player)
{
    PlayerInput* in = playerInput(player);
    if (!in || in->pad == 0) return 0;
    int state = PadState(in->pad);
    // Bits 4 to 19 are buttons 1 to 16, the reverse of padMaskOfButton; the lowest one held wins.
    for (int i = 4; i <= 19; ++i)
        if (state & (1 << i)) return i - 3;
    return 0;
}

void trackPads()
{
    if (!inputSet) return;
    // Lost pads are let go before any are handed out, so a player whose pad is gone can get
    // another in the same call.
    for (int p = 0; p < 2; ++p) {
        PlayerInput* in = playerInput(p);
        if (!in || in->pad <= 0 || PadConnected(in->pad)) continue;
        AppLog(("Player " + std::to_string(p + 1) + ": pad " + std::to_string(in->pad) + " pulled out, keyboard only")
                   .c_str());
        in->pad = 0;
    }
    const int count = PadCount();
    inputSet->padCount = count;
    for (int p = 0; p < 2; ++p) {
        PlayerInput* in = playerInput(p);
        if (!in || in->pad > 0) continue;
        const PlayerInput* other = playerInput(1 - p);
        for (int pad = 1; pad <= count; ++pad) {
            // A pad the other player holds is passed over, so two players never share one.
            if (!PadConnected(pad) || (other && other->pad == pad)) continue;
            in->pad = pad;
            AppLog(("Player " + std::to_string(p + 1) + ": pad " + std::to_string(pad)).c_str());
            break;
        }
    }
}

void setUpInput()
{
    inputSet = createInputSet();
    assignKeys(settings.altKeyLayout != 0);
    applyKeyTable(loadKeyTable(settings.altKeyLayout != 0));
    applyPadButtons();
}
