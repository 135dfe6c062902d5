// The screens around the play in the real game: from power-on to the
// title, and a bot game from a stage to a registered name and back out.

#include "support/Pixels.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

// The name in `table`'s entry `place` of a rank.dat image.
std::string rankName(const std::vector<uint8_t>& file, int table, int place, int which = 0)
{
    const size_t at = 4 + (static_cast<size_t>(table) * 10 + place) * 23 + 9 * which;
    if (file.size() < at + 9) return {};
    return std::string(reinterpret_cast<const char*>(file.data() + at));
}

bool tableHolds(const std::vector<uint8_t>& file, int table, int which, const std::string& prefix)
{
    for (int place = 0; place < 10; ++place)
        if (rankName(file, table, place, which).rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(FrontEndRun, PowerOnWithNoInputShowsTheTitle)
{
    if (!std::filesystem::exists(std::filesystem::path(QTR_RUN_DIR) / "img" / "title.gfx"))
        GTEST_SKIP() << "no generated art in " << QTR_RUN_DIR;
    Pixels px; // the kit, to read the screenshot back
    ASSERT_TRUE(px.started);
    px.dir.linkGameData();
    // Version, notice and logo screens take about 1050 frames, the title's
    // fade-in 25 more.
    const std::string shot = px.dir.file("title.png");
    auto r = runHeadless({"--dir", px.dir.path().string(), "--frames", "1100", "--screenshot", "1100:" + shot});
    ASSERT_EQ(r.status, 0) << r.err;
    const int image = ImageLoad(shot.c_str());
    ASSERT_NE(image, -1);
    px.clear();
    DrawSprite(0, 0, image, false);
    int dark = 0, light = 0, samples = 0;
    std::set<uint32_t> colours;
    for (int y = 4; y < 480; y += 8)
        for (int x = 4; x < 640; x += 8) {
            const PixelRgb c = px.at(x, y);
            ++samples;
            if (c.r + c.g + c.b < 24) ++dark;
            if (c.r + c.g + c.b > 740) ++light;
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_LT(dark, samples / 10) << "not a black screen";
    EXPECT_LT(light, samples / 10) << "not a white screen";
    EXPECT_GT(colours.size(), 500u) << "a picture, not a flat fill";
}

TEST(FrontEndRun, TheBotPlaysOneGameRegistersItsNameAndQuits)
{
    TempDir dir;
    dir.linkGameData();
    // No frame limit: the run has to end by itself.
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", "s/st11.lua", "--players", "1", "--bot", "1",
        "--no-render"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rank = readBytes("rank.dat");
    ASSERT_EQ(rank.size(), 1394u);
    EXPECT_TRUE(tableHolds(rank, 0, 0, "BOT")) << "NORMAL SINGLE holds the bot's name";
}

TEST(FrontEndRun, TwoBotsShareOneEntry)
{
    TempDir dir;
    dir.linkGameData();
    // The double table starts low, so the pair's score enters whatever it is.
    std::vector<uint8_t> file = {0x16, 0x08, 0x04, 0x20};
    for (int table = 0; table < 6; ++table)
        for (int place = 0; place < 10; ++place) {
            const char name[9] = "Nameless";
            file.insert(file.end(), name, name + 9);
            file.insert(file.end(), name, name + 9);
            const int32_t score = -1 - place;
            for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(score >> (8 * i)));
            file.push_back(0);
        }
    file.push_back(0);
    file.insert(file.end(), 9, ' ');
    writeBytes("rank.dat", file);
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", "s/st11.lua", "--players", "12", "--bot", "12",
        "--no-render"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rank = readBytes("rank.dat");
    EXPECT_TRUE(tableHolds(rank, 1, 0, "BOT")) << "player 1's name";
    EXPECT_TRUE(tableHolds(rank, 1, 1, "BOT")) << "player 2's name";
}

// Every key of both players held in bursts through a lost stage, the
// continue prompt (FireB held with FireA: back wins, the game ends), the
// result screen, the logo and the title.
TEST(FrontEndRun, EveryKeyHeldOnEveryScreen)
{
    TempDir dir;
    dir.linkGameData();
    dir.linkIn(std::string(QTR_FIXTURES_DIR) + "/play/runs_to_end.lua", "lost.lua");
    std::ostringstream script;
    const char* buttons[] = {"Right", "Down", "Left", "Up", "FireA", "FireB", "Start"};
    for (int from = 1; from < 6000; from += 40) {
        script << from << "-" << from + 19;
        for (int p = 1; p <= 2; ++p)
            for (const char* b : buttons) script << " p" << p << "." << b;
        script << "\n";
    }
    const std::string text = script.str();
    writeBytes("input.txt", std::vector<uint8_t>(text.begin(), text.end()));
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", "lost.lua", "--input", "input.txt", "--frames",
        "6000", "--no-render"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The first game only: FireB pressed with FireA declines the continue.
    const std::string printed = r.out + r.err;
    size_t starts = 0;
    for (size_t at = printed.find("stage start"); at != std::string::npos; at = printed.find("stage start", at + 1))
        ++starts;
    EXPECT_EQ(starts, 1u) << printed;
}

} // namespace
