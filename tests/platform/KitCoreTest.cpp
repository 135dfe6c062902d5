// Start-up, frame, clock, log, messages and paths.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "KitFixture.h"

namespace {

using KitCore = KitFixture;

// Checks the kit apart from drawing: paths, start and end, clock, log file, message boxes and
// debug text. Tests on KitCore find a kit that the shared fixture has already started headless,
// while the plain ones run without it to see a start that fails or calls made with no start at
// all. Text output is compared whole, from captured streams or from the file that AppLog writes.
TEST(KitPaths, BackslashesBecomeSlashes)
{
    EXPECT_EQ(NormalizePath("img\\charas\\hazel.gfx"), "img/charas/hazel.gfx");
    EXPECT_EQ(NormalizePath("s/st11.lua"), "s/st11.lua");
    // Each backslash is replaced singly; a doubled one is not folded into one slash.
    EXPECT_EQ(NormalizePath("\\\\"), "//");
    EXPECT_EQ(NormalizePath("画像\\ファイル.gfx"), "画像/ファイル.gfx");
    EXPECT_EQ(NormalizePath(""), "");
    EXPECT_EQ(NormalizePath(nullptr), "");
}

TEST(KitStartUp, FailsCleanlyWhenVideoCannotStart)
{
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    PlatformSetHeadless(false);
    ::setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
    EXPECT_EQ(PlatformInit(), -1);
    EXPECT_EQ(MainWindow(), nullptr);
    FlipScreen();
    EXPECT_EQ(PumpMessages(), 0);
    PlatformEnd();
    // The environment is shared by the whole process, so the old value comes back, and a variable
    // that was not set is removed instead of left empty.
    if (old) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
    // The kit can still start afterwards.
    PlatformSetHeadless(true);
    EXPECT_EQ(PlatformInit(), 0);
    EXPECT_NE(MainWindow(), nullptr);
    PlatformEnd();
    EXPECT_EQ(MainWindow(), nullptr);
}

TEST_F(KitCore, StartsHeadlessAndPumps)
{
    EXPECT_TRUE(PlatformIsHeadless());
    EXPECT_NE(MainWindow(), nullptr);
    EXPECT_EQ(PlatformInit(), 0); // a second init is harmless
    SetWindowTitle("VeilmoorCogsaga ～ タイトル");
    SetMouseVisible(false);
    SetDrawTarget(0);
    for (int i = 0; i < 3; ++i) {
        FlipScreen();
        EXPECT_EQ(PumpMessages(), 0);
    }
}

TEST_F(KitCore, ClockCountsMillisecondsSinceStart)
{
    const int start = NowMillis();
    EXPECT_GE(start, 0);
    // Generous upper bounds: a loaded machine may hold the process back.
    EXPECT_LT(start, 120000);
    SleepMillis(20);
    const int later = NowMillis();
    EXPECT_GE(later - start, 19);
    EXPECT_LT(later - start, 60000);
    // Zero and negative times must return and not turn into a huge wait.
    SleepMillis(-5);
    SleepMillis(0);
}

TEST_F(KitCore, AppLogAppendsLines)
{
    const auto old = std::filesystem::current_path();
    // AppLog writes into the current directory, so the test moves to its own folder and goes back
    // before it reads the file.
    std::filesystem::current_path(dir_);
    AppLog("Entering Mainloop");
    AppLog("BASSシステムを初期化 freq:44100 16bit Stereo.");
    // A null text still ends a line, which is the empty one at the end of the expected file.
    AppLog(nullptr);
    std::filesystem::current_path(old);
    std::ifstream in(dir_ / "AppLog.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Entering Mainloop\nBASSシステムを初期化 freq:44100 16bit Stereo.\n\n");
}

TEST_F(KitCore, MessageBoxGoesToStandardErrorWhenHeadless)
{
    ::testing::internal::CaptureStderr();
    ShowMessageBox("qtr", "DXLibの初期化に失敗しました\nアプリケーションを起動できません", true);
    // Null title and text count as empty, which leaves only the separator and the line end.
    ShowMessageBox(nullptr, nullptr, false);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "qtr: DXLibの初期化に失敗しました\nアプリケーションを起動できません\n: \n");
}

TEST_F(KitCore, DebugTextIsEchoedAndDrawnOverTheFrameOnly)
{
    KitFixture::clear(Rgb{0, 0, 0});
    ::testing::internal::CaptureStdout();
    DebugPrint("stage 11 start\r\n");
    DebugPrint("x=");
    DebugPrint("3\r\n");
    DebugPrint(nullptr);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The carriage returns are dropped, and a piece without a line end is continued by the next:
    // "x=" and "3" make one line. Null adds nothing.
    EXPECT_EQ(out, "stage 11 start\nx=3\n");
    FlipScreen();
    // The overlay is drawn into the window, so the game's frame stays clean.
    EXPECT_EQ(pixel(4, 6), (Rgb{0, 0, 0}));
    ::testing::internal::CaptureStdout();
    for (int i = 0; i < 200; ++i) DebugPrint("many lines\n");
    FlipScreen();
    // However many lines the overlay can show, the echo keeps all 200, at 11 characters each.
    EXPECT_EQ(::testing::internal::GetCapturedStdout().size(), 200 * std::string("many lines\n").size());
    DebugClear();
    FlipScreen();
}

TEST(KitWithoutInit, EverythingIsSafe)
{
    EXPECT_EQ(PumpMessages(), 0);
    FlipScreen();
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_GE(NowMillis(), 0);
    SetBlend(7, 999);
    SetBrightness(-1, 300, 0);
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    uint8_t r;
    EXPECT_FALSE(ReadTargetPixel(0, 0, &r, &r, &r));
    // Starting from 5 shows that the call really writes 0 and does not leave the values alone.
    int x = 5, y = 5;
    MousePosition(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    PlatformEnd();
    EXPECT_EQ(ColorOf(255, 128, 1), 0xFF8001u);
    // Each channel is held to 0..255 before packing, so -4 gives 00 and 300 gives FF without
    // spilling into red.
    EXPECT_EQ(ColorOf(-4, 300, 0), 0x00FF00u);
}

TEST_F(KitCore, ReadTargetPixelRejectsPointsOutsideTheFrame)
{
    uint8_t r, g, b;
    // The frame is 640 x 480, so this is its last pixel, and 640 is the first column outside.
    EXPECT_TRUE(ReadTargetPixel(639, 479, &r, &g, &b));
    EXPECT_FALSE(ReadTargetPixel(640, 0, &r, &g, &b));
    EXPECT_FALSE(ReadTargetPixel(0, -1, &r, &g, &b));
}

} // namespace
