/*
 * Feeds made-up keyboard and pad states to the input code and checks the counters, key layouts and
 * button masks of both players. The fixture resets the global settings, inputSet and keyboardState
 * before each test. A test then sets keyboardState or calls InjectPad, and each updateInput moves
 * the counters on by one frame.
 */
#include "shell/Input.h"

#include "platform/Kit.h"
#include "shell/FrameState.h"
#include "shell/Settings.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = Settings{};
        // The pad count is fixed before createInputSet, which hands out the pads; a later change
        // shows only in a newly created set.
        InjectPadCount(0);
        inputSet = createInputSet();
        assignKeys(false);
        applyPadButtons();
        std::memset(keyboardState, 0, sizeof keyboardState);
    }
    void TearDown() override
    {
        InjectPadCount(-1);
        for (int pad = 1; pad <= 2; ++pad) InjectPad(pad, 0);
        inputSet.reset();
    }
};

TEST_F(Input, HeldAndIdleCounters)
{
    PlayerInput* p1 = playerInput(0);
    for (int frame = 1; frame <= 3; ++frame) {
        keyboardState[30] = 1; // A: player 1 FireA
        updateInput(0);
        EXPECT_EQ(p1->held[BtnFireA], frame);
        EXPECT_EQ(p1->idle[BtnFireA], 0);
    }
    // In its third frame down the button is held but no longer pressed().
    EXPECT_FALSE(p1->pressed(BtnFireA));
    keyboardState[30] = 0;
    updateInput(0);
    EXPECT_EQ(p1->held[BtnFireA], 0);
    EXPECT_EQ(p1->idle[BtnFireA], 1);
    // Right was never down, so it has been idle for all four updates, the three in the loop and
    // this one.
    EXPECT_EQ(p1->idle[BtnRight], 4);
}

TEST_F(Input, KeyboardLayouts)
{
    struct Case {
        bool alt;
        int player;
        int codes[kButtonCount];
    };
    const Case cases[] = {
        {false, 0, {34, 33, 32, 19, 30, 31, 28}},
        {false, 1, {205, 208, 203, 200, 54, 157, 156}},
        {true, 0, {205, 208, 203, 200, 44, 45, 28}},
        {true, 1, {34, 33, 32, 19, 30, 31, 3}},
    };
    for (const Case& c : cases) {
        assignKeys(c.alt);
        for (int b = 0; b < kButtonCount; ++b) EXPECT_EQ(playerInput(c.player)->keyCode[b], c.codes[b]);
    }
}

TEST_F(Input, PadsAreAssignedInOrder)
{
    InjectPadCount(1);
    inputSet = createInputSet();
    EXPECT_EQ(inputSet->padCount, 1);
    EXPECT_EQ(playerInput(0)->pad, 1);
    EXPECT_EQ(playerInput(1)->pad, 0);
    InjectPadCount(3);
    inputSet = createInputSet();
    EXPECT_EQ(playerInput(1)->pad, 2);
    EXPECT_EQ(playerInput(2), nullptr);
}

TEST_F(Input, PadButtonMasks)
{
    // The second index picks FireA, FireB or Start. Changed settings reach the players' masks only
    // through applyPadButtons.
    settings.padButton[0][0] = 0; // button 0 means bit 8: the Up direction
    settings.padButton[0][1] = 5;
    settings.padButton[1][2] = 200; // beyond any pad bit: never pressed
    applyPadButtons();
    EXPECT_EQ(playerInput(0)->padMask[BtnFireA], 8);
    // Button n stands for bit n + 3, so button 5 gives 1 << 8 = 256.
    EXPECT_EQ(playerInput(0)->padMask[BtnFireB], 256);
    EXPECT_EQ(playerInput(0)->padMask[BtnStart], 64);
    EXPECT_EQ(playerInput(1)->padMask[BtnStart], 0);
}

TEST_F(Input, KeyboardAndPadMergeAndFirstPressedButton)
{
    InjectPadCount(2);
    inputSet = createInputSet();
    // The new set has new player records, so keys and pad masks have to be filled in again.
    assignKeys(false);
    applyPadButtons();
    InjectPad(1, 16 | 4); // button 1 and right
    keyboardState[30] = 1;
    updateInput(0);
    EXPECT_EQ(playerInput(0)->held[BtnFireA], 1) << "both sources hold the button once";
    EXPECT_EQ(playerInput(0)->held[BtnRight], 1);
    EXPECT_EQ(firstPressedPadButton(0), 1);
    InjectPad(1, 1 << 19);
    // Bit 19 is button 16, as 19 - 3 = 16.
    EXPECT_EQ(firstPressedPadButton(0), 16);
    InjectPad(1, 8);
    // The Up direction lies below the first button's bit and is not reported as a button; 0 means
    // none is pressed.
    EXPECT_EQ(firstPressedPadButton(0), 0);
    EXPECT_EQ(firstPressedPadButton(1), 0);
    // An unplugged pad simply reports nothing.
    InjectPad(1, 0);
    keyboardState[30] = 0;
    updateInput(0);
    EXPECT_EQ(playerInput(0)->held[BtnFireA], 0);
}

} // namespace
