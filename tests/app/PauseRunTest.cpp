// The pause during play, through qtr_headless: what the screen shows, and
// that paused frames are no frames of the game nor of its replay.

#include "shell/ReplayFile.h"
#include "support/Pixels.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

Replay onlyReplay()
{
    std::vector<std::string> found;
    if (std::filesystem::is_directory("replays"))
        for (const auto& entry : std::filesystem::directory_iterator("replays")) found.push_back(entry.path().string());
    EXPECT_EQ(found.size(), 1u);
    Replay r;
    if (found.empty()) return r;
    const std::vector<uint8_t> bytes = readBytes(found.front());
    std::string error;
    EXPECT_TRUE(decodeReplay(bytes.data(), bytes.size(), r, error)) << error;
    return r;
}

} // namespace

TEST(PauseRun, PausedFramesAreNotPlayedAndReturnToTitleEndsTheGame)
{
    struct Case {
        const char* name;
        const char* input;
        const char* frames;
        uint32_t recorded; // frames of the game in its replay
    } cases[] = {
        // P at 300 pauses, P at 400 continues: 101 frames are not the game's.
        {"continue", "300 key.P\n400 key.P\n", "1000", 899},
        // The Pause key, down to "Return to title", FireA: the game ends there.
        {"return to title", "300 key.197\n310 p1.Down\n320 p1.FireA\n", "700", 299},
        // Start decides too, and Continue is the first item.
        {"continue by Start", "300 key.P\n330 p1.Start\n", "600", 569},
        // Back on a pad pauses and continues like P.
        {"pad Back", "300 pad.Back\n400-402 pad.Back\n", "1000", 899},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.linkGameData();
        writeBytes("input.txt", std::vector<uint8_t>(c.input, c.input + std::strlen(c.input)));
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", "s/st11.lua", "--players", "1", "--input",
            dir.file("input.txt"), "--record", "--no-render", "--frames", c.frames});
        ASSERT_EQ(r.status, 0) << r.err;
        const Replay replay = onlyReplay();
        EXPECT_EQ(replay.frameCount(), c.recorded);
        // What was played without the paused frames replays exactly.
        auto play = runHeadless({"--dir", dir.path().string(), "--replay", "replays/" +
                                     std::filesystem::directory_iterator("replays")->path().filename().string(),
            "--verify", "--no-render"});
        EXPECT_EQ(play.status, 0) << play.err;
        EXPECT_NE(play.out.find("replay verified"), std::string::npos) << play.out;
    }
}

TEST(PauseRun, ThePausedFieldIsDimmedUnderTheMenu)
{
    if (!std::filesystem::exists(std::filesystem::path(QTR_RUN_DIR) / "img" / "title.gfx"))
        GTEST_SKIP() << "no generated art in " << QTR_RUN_DIR;
    Pixels px; // the kit, to read the screenshots back
    ASSERT_TRUE(px.started);
    px.dir.linkGameData();
    writeBytes("input.txt", {'3', '0', '0', ' ', 'k', 'e', 'y', '.', 'P', '\n'});
    const std::string before = px.dir.file("before.png");
    const std::string paused = px.dir.file("paused.png");
    auto r = runHeadless({"--dir", px.dir.path().string(), "--stage", "s/st11.lua", "--players", "1", "--input",
        px.dir.file("input.txt"), "--frames", "360", "--screenshot", "299:" + before, "--screenshot",
        "360:" + paused});
    ASSERT_EQ(r.status, 0) << r.err;
    auto brightness = [&](const std::string& shot, bool& boxColour) {
        const int image = ImageLoad(shot.c_str());
        EXPECT_NE(image, -1);
        px.clear();
        DrawSprite(0, 0, image, false);
        boxColour = px.at(100, 278) == PixelRgb{24, 24, 24};
        long sum = 0;
        // The field outside the menu box.
        for (int y = 4; y < 480; y += 8)
            for (int x = 4; x < 384; x += 8) {
                if (x >= 36 && x <= 348 && y >= 192 && y <= 340) continue;
                const PixelRgb c = px.at(x, y);
                sum += c.r + c.g + c.b;
            }
        return sum;
    };
    bool boxBefore = false, boxPaused = false;
    const long lit = brightness(before, boxBefore);
    const long dim = brightness(paused, boxPaused);
    EXPECT_FALSE(boxBefore);
    EXPECT_TRUE(boxPaused) << "the menu box";
    ASSERT_GT(lit, 0) << "a field to dim";
    EXPECT_LT(dim, lit / 2) << "the field is dimmed";
    EXPECT_GT(dim, 0) << "and still seen";
}
