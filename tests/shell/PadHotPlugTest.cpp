// Pads plugged in and pulled out while the game runs, through SDL's virtual
// joystick under the dummy video driver: the player records follow them.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/Settings.h"

namespace {

class PadHotPlug : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetHeadless(true);
        ASSERT_EQ(PlatformInit(), 0);
        InjectPadCount(-1);
        settings = Settings{};
        std::memset(keyboardState, 0, sizeof keyboardState);
        setUpInput();
    }
    void TearDown() override
    {
        VirtualPadDetach();
        inputSet.reset();
        PlatformEnd();
    }
    // One frame of the game's loop: events, pads, both records.
    static void frame()
    {
        PumpMessages();
        trackPads();
        updateInput(0);
        updateInput(1);
    }
};

TEST_F(PadHotPlug, AttachPressDetachAttachAgain)
{
    frame();
    ASSERT_EQ(playerInput(0)->pad, 0) << "no pad at start";
    if (!VirtualPadAttach(12)) GTEST_SKIP() << "no joystick support";
    frame();
    EXPECT_EQ(playerInput(0)->pad, 1) << "the new pad goes to player 1";
    EXPECT_EQ(playerInput(1)->pad, 0);

    // Button 1 is FireA by default, 7 (Start on the layout) is not Start
    // until the configuration says so; the hat is Up.
    VirtualPadSet(0, 0, 1, 1u << 0);
    frame();
    EXPECT_EQ(playerInput(0)->held[BtnFireA], 1);
    EXPECT_EQ(playerInput(0)->held[BtnUp], 1);
    EXPECT_EQ(playerInput(1)->held[BtnFireA], 0);
    settings.padButton[0][2] = 7;
    applyPadButtons();
    VirtualPadSet(0, 0, 0, 1u << 6);
    frame();
    EXPECT_EQ(playerInput(0)->held[BtnStart], 1) << "the configured pad button keeps working";
    EXPECT_EQ(playerInput(0)->held[BtnFireA], 0);

    // Pulled out while held: the player is back on the keyboard.
    VirtualPadDetach();
    frame();
    EXPECT_EQ(playerInput(0)->pad, 0);
    EXPECT_EQ(playerInput(0)->held[BtnStart], 0);
    keyboardState[30] = 0x80; // A: player 1 FireA on the keyboard
    frame();
    EXPECT_EQ(playerInput(0)->held[BtnFireA], 1);
    keyboardState[30] = 0;

    // A second pad comes in and is player 1's again; it reports buttons.
    ASSERT_TRUE(VirtualPadAttach(12));
    frame();
    EXPECT_EQ(playerInput(0)->pad, 1);
    VirtualPadSet(32767, 0, 0, 1u << 1);
    frame();
    EXPECT_EQ(playerInput(0)->held[BtnRight], 1);
    EXPECT_EQ(playerInput(0)->held[BtnFireB], 1);
}

TEST_F(PadHotPlug, ANewPadGoesToThePlayerWithout)
{
    // Player 1 plays with the first pad; a second pad is player 2's. Only
    // one virtual pad can be driven here, so the first is a pretend one.
    InjectPadCount(2);
    trackPads();
    EXPECT_EQ(playerInput(0)->pad, 1);
    EXPECT_EQ(playerInput(1)->pad, 2);
    InjectPadCount(1); // the second goes
    trackPads();
    EXPECT_EQ(playerInput(0)->pad, 1);
    EXPECT_EQ(playerInput(1)->pad, 0);
    InjectPadCount(0);
    trackPads();
    EXPECT_EQ(playerInput(0)->pad, 0);
    InjectPadCount(2); // both back: player 1 first
    trackPads();
    EXPECT_EQ(playerInput(0)->pad, 1);
    EXPECT_EQ(playerInput(1)->pad, 2);
    InjectPadCount(-1);
}

TEST_F(PadHotPlug, BackOrGuideIsTheMenuButton)
{
    EXPECT_FALSE(PadMenuDown());
    if (!VirtualPadAttach(12)) GTEST_SKIP() << "no joystick support";
    PumpMessages();
    VirtualPadSet(0, 0, 0, 1u << 4); // Back
    PumpMessages();
    EXPECT_TRUE(PadMenuDown());
    VirtualPadSet(0, 0, 0, 1u << 5); // Guide
    PumpMessages();
    EXPECT_TRUE(PadMenuDown());
    VirtualPadSet(0, 0, 0, 1u << 6); // Start is not
    PumpMessages();
    EXPECT_FALSE(PadMenuDown());
}

} // namespace
