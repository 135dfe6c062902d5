// Pads plugged in and pulled out while the game runs, through SDL's virtual
// joystick under the dummy video driver: the player records follow them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"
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

// A gamecontrollerdb.txt beside the game is read at start-up; one that is
// a FIFO or too large is not (and start-up neither blocks nor fails).
TEST(PadDatabase, AFileBesideTheGameIsReadWhenItIsSane)
{
    const auto old = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / ("qtr_paddb_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* logged;
    } cases[] = {
        {"two layouts",
            [] {
                std::ofstream("gamecontrollerdb.txt")
                    << "# pads\n"
                       "03000000aa0100000100000000000000,Test Pad One,a:b0,b:b1,x:b2,y:b3,back:b4,start:b6,"
                       "leftx:a0,lefty:a1,platform:Linux,\n"
                       "03000000aa0100000200000000000000,Test Pad Two,a:b1,b:b0,leftx:a0,lefty:a1,platform:Linux,\n";
            },
            "gamecontrollerdb.txt: 2 pad layouts"},
        {"a FIFO", [] { ::mkfifo("gamecontrollerdb.txt", 0600); },
            "gamecontrollerdb.txt: not a regular file of at most 4 MiB, not read"},
        {"too large", [] { std::ofstream("gamecontrollerdb.txt") << std::string((4u << 20) + 1, '#'); },
            "gamecontrollerdb.txt: not a regular file of at most 4 MiB, not read"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("gamecontrollerdb.txt");
        std::filesystem::remove("AppLog.txt");
        c.make();
        PlatformSetHeadless(true);
        ASSERT_EQ(PlatformInit(), 0) << c.name;
        PlatformEnd();
        std::ifstream log("AppLog.txt");
        std::string line;
        std::getline(log, line);
        EXPECT_EQ(line, c.logged) << c.name;
    }
    std::filesystem::current_path(old);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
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

TEST_F(PadHotPlug, HintsNameThePadOncePressedThereAndTheKeysAgainAfter)
{
    // A key of each player pressed: the hints name keys (an earlier test
    // may have left a pad pressed last).
    keyboardState[30] = keyboardState[54] = 0x80;
    frame();
    keyboardState[30] = keyboardState[54] = 0;
    frame();
    EXPECT_EQ(buttonHint(BtnFireA), "A or Right Shift") << "the keyboard";
    if (!VirtualPadAttach(12)) GTEST_SKIP() << "no joystick support";
    frame();
    EXPECT_EQ(buttonLabel(0, BtnFireA), "A") << "a pad plugged in but not pressed";
    settings.padButton[0][1] = 4;
    applyPadButtons();
    VirtualPadSet(0, 0, 0, 1u << 0);
    frame();
    EXPECT_EQ(buttonLabel(0, BtnFireA), "Pad 1");
    EXPECT_EQ(buttonLabel(0, BtnFireB), "Pad 4") << "the configured button";
    EXPECT_EQ(buttonPairLabel(0, BtnLeft, BtnRight), "Pad Left/Right");
    EXPECT_EQ(buttonLabel(1, BtnFireA), "Right Shift") << "player 2 has no pad";
    language = Language::Japanese;
    EXPECT_EQ(pairHint(BtnLeft, BtnRight), "Pad Left/Right または Left/Right");
    language = Language::English;
    VirtualPadSet(0, 0, 0, 0);
    keyboardState[30] = 0x80;
    frame();
    keyboardState[30] = 0;
    EXPECT_EQ(buttonLabel(0, BtnFireA), "A") << "a key pressed: the keys again";
}

} // namespace
