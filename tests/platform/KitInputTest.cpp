// Keyboard codes, injected input, pads and mouse coordinates.
#include "KitFixture.h"
#include "platform/FrameLayout.h"
#include "platform/PadBits.h"
#include "platform/ScanCodes.h"

namespace {

// SDL scancodes are USB HID usage numbers; the kit maps them to DirectInput codes.
TEST(KitScanCodes, UsbUsagesMapToDirectInputCodes)
{
    // Each row checks two independent lookups, by usage number and by key name, which must agree
    // on the code.
    struct Case {
        int usage;
        int code;
        const char* name;
    } cases[] = {
        {41, 1, "Escape"},
        {30, 2, "1"},
        {31, 3, "2"},
        {39, 11, "0"},
        {20, 16, "Q"},
        {26, 17, "W"},
        {8, 18, "E"},
        {21, 19, "R"},
        {4, 30, "A"},
        {22, 31, "S"},
        {7, 32, "D"},
        {9, 33, "F"},
        {10, 34, "G"},
        {29, 44, "Z"},
        {27, 45, "X"},
        {40, 28, "Return"},
        {229, 54, "RShift"},
        {224, 29, "LCtrl"},
        {228, 157, "RCtrl"},
        {88, 156, "KP_Enter"},
        {82, 200, "Up"},
        {80, 203, "Left"},
        {79, 205, "Right"},
        {81, 208, "Down"},
        {44, 57, "Space"},
        {58, 59, "F1"},
        {69, 88, "F12"},
        {230, 184, "RAlt"},
        {74, 199, "Home"},
        {76, 211, "Delete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DirectInputCodeOfSdl(c.usage), c.code);
        EXPECT_EQ(ScanCodeByName(c.name), c.code);
    }
    // Usages with no key, below zero or far out of range give 0, whereas an unknown name gives -1.
    EXPECT_EQ(DirectInputCodeOfSdl(0), 0);
    EXPECT_EQ(DirectInputCodeOfSdl(-1), 0);
    EXPECT_EQ(DirectInputCodeOfSdl(100000), 0);
}

TEST(KitScanCodes, NamesHaveAliasesAndIgnoreCase)
{
    EXPECT_EQ(ScanCodeByName("Enter"), 28);
    EXPECT_EQ(ScanCodeByName("escape"), 1);
    EXPECT_EQ(ScanCodeByName("a"), 30);
    EXPECT_EQ(ScanCodeByName("kp_enter"), 156);
    EXPECT_EQ(ScanCodeByName(""), -1);
    EXPECT_EQ(ScanCodeByName("NoSuchKey"), -1);
    // The whole name has to match; a known name as a prefix is not enough.
    EXPECT_EQ(ScanCodeByName("Escape2"), -1);
}

// Runs without the fixture: injected keys have to work with no kit started.
TEST(KitInput, InjectedKeyboardFeedsSnapshotsUntilReleased)
{
    uint8_t keys[256] = {};
    // 0x80 here and 1 below are both pressed, since any value other than zero counts.
    keys[30] = 0x80;
    keys[205] = 1;
    InjectKeyboard(keys);
    uint8_t snapshot[256];
    KeyboardSnapshot(snapshot);
    EXPECT_NE(snapshot[30], 0);
    EXPECT_NE(snapshot[205], 0);
    EXPECT_EQ(snapshot[31], 0);
    EXPECT_TRUE(KeyDown(30));
    EXPECT_FALSE(KeyDown(31));
    // Valid codes are 0 to 255, so these two lie just outside on either side.
    EXPECT_FALSE(KeyDown(-1));
    EXPECT_FALSE(KeyDown(256));
    keys[30] = 0; // the kit keeps its own copy
    KeyboardSnapshot(snapshot);
    EXPECT_TRUE(KeyDown(30));
    // Null ends the injection, and with it the held key 30.
    InjectKeyboard(nullptr);
    KeyboardSnapshot(snapshot);
    EXPECT_FALSE(KeyDown(30));
    KeyboardSnapshot(nullptr);
}

TEST(KitInput, InjectedPads)
{
    InjectPadCount(2);
    // Pads are numbered from 1. This one holds right (4) and button 1 (16), which reads back as
    // 20.
    InjectPad(1, 4 | 16);
    InjectPad(2, 8);
    InjectPad(0, 1);  // ignored
    InjectPad(99, 1); // ignored
    EXPECT_EQ(PadCount(), 2);
    EXPECT_EQ(PadState(1), 20);
    EXPECT_EQ(PadState(2), 8);
    EXPECT_EQ(PadState(3), 0);
    EXPECT_EQ(PadState(-5), 0);
    // -1 ends the pretence and drops the injected states too, so pad 1 goes from 20 to 0.
    InjectPadCount(-1);
    EXPECT_EQ(PadState(1), 0);
    EXPECT_EQ(PadCount(), 0); // no kit, no pads
}

TEST(KitPadBits, DirectionsStickAndButtons)
{
    // Bits 0 to 3 are down, left, right and up; button n sits at bit n + 3, so button 16 gives 1
    // << 19. With all 32 buttons set, only bits 4 to 30 are filled and the sign bit stays clear.
    struct Case {
        PadReading reading;
        int bits;
    } cases[] = {
        {{}, 0},
        {{.down = true}, 1},
        {{.left = true}, 2},
        {{.right = true}, 4},
        {{.up = true}, 8},
        {{.stickX = 32767}, 4},
        {{.stickX = -32768, .stickY = -32768}, 2 | 8},
        {{.stickY = 20000}, 1},
        {{.stickX = 8000, .stickY = -8000}, 0}, // inside the dead zone
        {{.buttons = 1}, 16},                   // button 1
        {{.buttons = 1u << 1 | 1u << 2}, 32 | 64},
        {{.buttons = 1u << 15}, 1 << 19},       // button 16
        {{.buttons = 0xFFFFFFFFu}, 0x7FFFFFF0}, // never negative
    };
    for (const Case& c : cases) EXPECT_EQ(PadBits(c.reading), c.bits);
}

TEST(KitFrameLayout, IntegerScaleLetterboxedOrFittedWhenSmaller)
{
    // The scale is the largest whole number that fits both ways. 1920 x 1080 allows 3 across but 2
    // down, so 2 gives 1280 x 960, and halving the spare 640 and 120 gives the offset (320, 60).
    // Below 1x the scale is fractional: 400 / 640 gives 400 x 300, centred with 90 above. A size
    // of zero falls back to the plain frame.
    struct Case {
        int outW, outH;
        FrameRect rect;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {320, 60, 1280, 960}},
        {800, 600, {80, 60, 640, 480}},
        {320, 240, {0, 0, 320, 240}},
        {400, 480, {0, 90, 400, 300}},
        {0, 0, {0, 0, 640, 480}},
    };
    for (const Case& c : cases) {
        const FrameRect r = FitFrame(c.outW, c.outH, 640, 480);
        EXPECT_EQ(r.x, c.rect.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.y, c.rect.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.w, c.rect.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.h, c.rect.h) << c.outW << "x" << c.outH;
    }
    EXPECT_TRUE(IsIntegerFit(FitFrame(1920, 1080, 640, 480), 640, 480));
    EXPECT_FALSE(IsIntegerFit(FitFrame(320, 240, 640, 480), 640, 480));
}

TEST(KitFrameLayout, WindowPixelsToLogicalCoordinates)
{
    const FrameRect r = FitFrame(1920, 1080, 640, 480); // 1280 x 960 at (320, 60)
    // The offset is subtracted, the rest divided by the scale and rounded down: 321 gives 1 / 2 =
    // 0 and 322 gives 1. Points on the bars are clamped to the nearest edge, each axis on its own,
    // so (319, 500) becomes x 0 and y (500 - 60) / 2 = 220.
    struct Case {
        int px, py, x, y;
    } cases[] = {
        {320, 60, 0, 0},
        {321, 61, 0, 0},
        {322, 62, 1, 1},
        {1599, 1019, 639, 479},
        {960, 540, 320, 240},
        {0, 0, 0, 0},
        {1919, 1079, 639, 479},
        {319, 500, 0, 220},
    };
    for (const Case& c : cases) {
        // Starting at -1 exposes an output that was not written, since no expected value is
        // negative.
        int x = -1, y = -1;
        WindowToFrame(r, 640, 480, c.px, c.py, &x, &y);
        EXPECT_EQ(x, c.x) << c.px << "," << c.py;
        EXPECT_EQ(y, c.y) << c.px << "," << c.py;
    }
}

using KitPads = KitFixture;

TEST_F(KitPads, VirtualJoystickThroughTheRealPath)
{
    // Injected pads would hide the virtual joystick, so they are switched off first.
    InjectPadCount(-1);
    EXPECT_EQ(PadCount(), 0);
    EXPECT_EQ(PadState(1), 0);
    if (!VirtualPadAttach(8)) GTEST_SKIP() << "no joystick support";
    // The kit learns of an attached device while handling messages, so the pad count is read after
    // pumping.
    PumpMessages();
    ASSERT_EQ(PadCount(), 1);
    EXPECT_EQ(PadState(1), 0);

    // The hat has its own bits, up 1, right 2, down 4 and left 8, which differ from the pad bits.
    // Down-left is 4 | 8 on the hat but 1 | 2 in the result. Button 8 is bit 7 in the button mask
    // and 1 << 11 = 2048 in the result.
    struct Case {
        int x, y, hat;
        uint32_t buttons;
        int bits;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {0, 0, 1, 0, 8},              // hat up
        {0, 0, 4 | 8, 0, 1 | 2},      // hat down-left
        {32767, 0, 0, 0, 4},          // stick right
        {0, 32767, 0, 0, 1},          // stick down
        {5000, 0, 0, 0, 0},           // inside the dead zone
        {0, 0, 0, 1, 16},             // button 1
        {0, 0, 0, 1u << 2, 64},       // button 3
        {0, 0, 2, 1u << 7, 4 | 2048}, // hat right with button 8
    };
    for (const Case& c : cases) {
        VirtualPadSet(c.x, c.y, c.hat, c.buttons);
        PumpMessages();
        EXPECT_EQ(PadState(1), c.bits) << c.x << "," << c.y << " hat " << c.hat << " buttons " << c.buttons;
    }
    // Pretend pads win over the real one while set.
    InjectPad(1, 2);
    EXPECT_EQ(PadState(1), 2);
    InjectPadCount(-1);

    // The button is still held when the device goes away, so the zero read afterwards shows that
    // its last state is not kept.
    VirtualPadSet(0, 0, 0, 1);
    PumpMessages();
    VirtualPadDetach();
    PumpMessages();
    EXPECT_EQ(PadCount(), 1); // the slot stays so player numbers do not move
    EXPECT_EQ(PadState(1), 0);
    EXPECT_EQ(PadState(2), 0);
}

TEST_F(KitPads, MouseIsReportedInLogicalCoordinates)
{
    int x = -1, y = -1;
    MousePosition(&x, &y);
    // The real pointer may be anywhere, so only the range can be checked.
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 640);
    EXPECT_GE(y, 0);
    EXPECT_LT(y, 480);
    MousePosition(nullptr, nullptr);
}

} // namespace

namespace {

using KitWindow = KitFixture;

TEST_F(KitWindow, ResizedWindowScalesInStepsWithLetterbox)
{
    // The last four numbers are the picture's place in the window. For 1300 x 980 the scale is 2,
    // giving 1280 x 960 with 20 spare pixels each way, hence (10, 10).
    struct Case {
        int w, h;
        int x, y, fw, fh;
    } cases[] = {
        {640, 480, 0, 0, 640, 480},
        {1000, 700, 180, 110, 640, 480},  // not yet 2x: 1x, letterboxed
        {1300, 980, 10, 10, 1280, 960},   // 2x
        {2000, 1000, 360, 20, 1280, 960}, // wide: bars at the sides
        {320, 400, 0, 80, 320, 240},      // smaller than 1x: fitted
    };
    for (const Case& c : cases) {
        int x = -1, y = -1, fw = -1, fh = -1;
        ASSERT_TRUE(ResizeWindowForTest(c.w, c.h, &x, &y, &fw, &fh));
        EXPECT_EQ(x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(fw, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(fh, c.fh) << c.w << "x" << c.h;
    }
    // The picture itself stays 640 x 480 whatever the window.
    FillRect(0, 0, 640, 480, ColorOf(10, 20, 30));
    uint8_t r = 0, g = 0, b = 0;
    EXPECT_TRUE(ReadTargetPixel(639, 479, &r, &g, &b));
    // Column 640 is one past the picture, even though the last window size does not match it at
    // all.
    EXPECT_FALSE(ReadTargetPixel(640, 0, &r, &g, &b));
    FlipScreen();
}

TEST_F(KitWindow, AltEnterAndF11ToggleFullScreen)
{
    ASSERT_TRUE(IsWindowed());
    // The rows run in order on one window and each starts from the state the previous one left.
    // The plain Return row therefore expects full screen to persist, and Alt with F10 leaves the
    // window as it is.
    struct Case {
        const char* key;
        bool alt;
        bool windowedAfter;
    } cases[] = {
        {"F11", false, false},
        {"F11", false, true},
        {"Return", true, false},
        {"Return", false, false}, // Enter alone is the Start key, nothing else
        {"Keypad Enter", true, true},
        {"F10", true, true},
    };
    for (const Case& c : cases) {
        PushKeyForTest(c.key, c.alt);
        // The pushed key only takes effect once messages are pumped.
        PumpMessages();
        EXPECT_EQ(IsWindowed(), c.windowedAfter) << c.key << (c.alt ? " with Alt" : "");
    }
}

} // namespace
