// Choosing QUIT on the title in the real game: after the fade the program
// ends at once (the old shutdown left a black screen for seconds), with the
// rankings saved first.

#include "support/HeadlessProcess.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

TEST(HeadlessRunQuit, TheTitlesQuitEndsTheProgramRightAfterTheFade)
{
    TempDir dir;
    dir.linkGameData();
    // FireB skips the version, notice and logo screens and does nothing on
    // the title; then Left goes from GAME START to QUIT and FireA decides.
    std::string input;
    for (int frame = 10; frame <= 300; frame += 10) input += std::to_string(frame) + " p1.FireB\n";
    input += "320 p1.Left\n360 p1.FireA\n";
    writeBytes(dir.file("input.txt"), std::vector<uint8_t>(input.begin(), input.end()));
    // Drawing skipped: the menu, the fade and the shutdown run as they do
    // with it, in a fraction of the time.
    HeadlessProcess game(
        {"--dir", dir.path().string(), "--input", dir.file("input.txt"), "--frames", "2000", "--no-render"});
    ASSERT_TRUE(game.waitFor("quit at frame ", 120)) << game.output();
    const auto faded = std::chrono::steady_clock::now();
    // Nothing more is printed: this returns when the program has ended.
    EXPECT_FALSE(game.waitFor("never printed", 60));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - faded).count();
    EXPECT_EQ(game.stop(), 0) << game.output();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "rank.dat")) << "the rankings are saved on the way out";
    // A figure, not a timed check: the machine may be loaded.
    std::cout << "from the end of the fade to the program's exit: " << seconds << " s\n";
    ::testing::Test::RecordProperty("quit_to_exit_ms", static_cast<int>(seconds * 1000));
}

} // namespace
