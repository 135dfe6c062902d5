// The shipped first stage, s/st11.lua, played headless from its start to
// the result screen: by the built-in bot with one and with two players, and
// by per-frame input files (a run out through the exit, a tank left idle).
// A screenshot of the Gearwarden's spell card checks what the stage puts on
// screen. Without the generated art the stage must play the same; only
// the drawing checks that need the art are skipped.

#include "support/Pixels.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string fixture(const char* name)
{
    return std::string(QTR_FIXTURES_DIR) + "/stage11/" + name;
}

bool haveArt()
{
    return fs::exists(fs::path(QTR_RUN_DIR) / "img" / "sidebar.gfx");
}

// The stage's timer is 160 seconds, and the talk at the gate holds the
// stage for 1307 frames more when nobody cuts it short (as in the input
// runs); the result screen shows in the frame after the stage ends, so
// every run has ended by this frame.
constexpr const char* kWholeStage = "11100";

// The one line the result screen prints, or "" when there is none.
std::string resultLine(const HeadlessResult& r)
{
    const std::string all = r.out + r.err;
    const size_t at = all.find("stage result: ");
    if (at == std::string::npos) return "";
    EXPECT_EQ(all.find("stage result: ", at + 1), std::string::npos) << "one result per stage:\n"
                                                                     << all;
    return all.substr(at, all.find('\n', at) - at);
}

TEST(StageEleven, TheBotPlaysItToTheResultScreen)
{
    struct Case {
        const char* players;
        const char* clearForm; // what a clear reports for these players
    };
    const Case cases[] = {{"1", "stage result: clear players 1 "}, {"12", "stage result: clear players 2 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        TempDir dir;
        dir.linkGameData();
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", "s/st11.lua", "--players", c.players, "--bot",
            c.players, "--frames", kWholeStage, "--no-render"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string line = resultLine(r);
        // Clear or defeat are both an end; the bot's skill is not the test.
        EXPECT_TRUE(line.rfind(c.clearForm, 0) == 0 || line == "stage result: defeat") << line << "\n"
                                                                                       << r.err;
    }
}

TEST(StageEleven, TwoBotsClearItByDestroyingEveryMachineAndTheGearwarden)
{
    // The run above with two players, told apart from the other ways a
    // stage ends: the gained bonus is paid only when the enemy count ran
    // out, and the tally shows that every machine, the Gearwarden included,
    // was destroyed rather than leaving the field.
    TempDir dir;
    dir.linkGameData();
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", fixture("tally.lua"), "--players", "12", "--bot",
        "12", "--frames", kWholeStage, "--no-render"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string line = resultLine(r);
    EXPECT_EQ(line.rfind("stage result: clear players 2 ", 0), 0u) << line;
    EXPECT_NE(line.find(" gained 10000 "), std::string::npos) << "the enemy count ran out: " << line;
    EXPECT_NE(r.out.find("st11 gone warden 2\n"), std::string::npos) << r.out;
    int destroyed = 0;
    for (size_t at = r.out.find("st11 gone "); at != std::string::npos; at = r.out.find("st11 gone ", at + 1)) {
        const std::string entry = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_EQ(entry.back(), '2') << "a machine left instead of being destroyed: " << entry;
        ++destroyed;
    }
    EXPECT_GT(destroyed, 20) << r.out;
}

TEST(StageEleven, InputRunsEndTheStage)
{
    struct Case {
        const char* input;
        const char* result;
    };
    const Case cases[] = {
        // Out through the exit before the waves can stop it; the other
        // three characters stay in the sidebar, so the stage ends when its
        // time runs out, cleared, with no time left to pay for.
        {"exit_run.txt", "stage result: clear players 1 time 0 gained 0 stayfriends 0 "},
        // A tank that never moves is shot; nobody follows it and nobody
        // got out.
        {"idle_run.txt", "stage result: defeat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        TempDir dir;
        dir.linkGameData();
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", "s/st11.lua", "--players", "1", "--input",
            fixture(c.input), "--frames", kWholeStage, "--no-render"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(resultLine(r).rfind(c.result, 0), 0u) << resultLine(r) << "\n"
                                                        << r.err;
    }
}

// Many different colours in a rectangle: a picture, not a flat fill.
size_t colours(Pixels& px, int left, int top, int right, int bottom)
{
    std::set<uint32_t> seen;
    for (int y = top; y < bottom; y += 2)
        for (int x = left; x < right; x += 2) {
            const PixelRgb c = px.at(x, y);
            seen.insert(c.r << 16 | c.g << 8 | c.b);
        }
    return seen.size();
}

TEST(StageEleven, TheSpellCardScreen)
{
    Pixels px;
    ASSERT_TRUE(px.started);
    px.dir.linkGameData();
    // Two bots against the Gearwarden (the timetable run ahead to it):
    // its card starts around frame 620; frame 700 shows the banner with
    // its bonus, the picture, the gauge and both players' boards.
    const std::string shot = px.dir.file("card.png");
    auto r = runHeadless({"--dir", px.dir.path().string(), "--stage", fixture("boss_first.lua"), "--players", "12",
        "--bot", "12", "--frames", "700", "--screenshot", "700:" + shot});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string all = r.out + r.err;
    ASSERT_NE(all.find("st11 card starts"), std::string::npos) << all;
    EXPECT_EQ(all.find("st11 card ends"), std::string::npos) << all;

    px.clear();
    const int image = ImageLoad(shot.c_str());
    ASSERT_NE(image, -1);
    DrawSprite(0, 0, image, false);
    // The life bar (drawn without images): white from its left end, the
    // red of the lost life at its right end.
    EXPECT_EQ(px.at(64, 15), (PixelRgb{255, 255, 255}));
    EXPECT_EQ(px.at(319, 15), (PixelRgb{255, 0, 0}));
    // A build that makes the art must have it; only a build without art skips.
    if (!haveArt() && QTR_ASSETS_BUILT) FAIL() << "the generated art is missing from " << QTR_RUN_DIR;
    if (!haveArt()) GTEST_SKIP() << "no generated art in " << QTR_RUN_DIR << ": the pictures are not checked";

    EXPECT_NE(px.at(500, 300), (PixelRgb{0, 0, 0})) << "the sidebar";
    EXPECT_GT(colours(px, 414, 34, 442, 94), 20u) << "player 1's board with the character's icon";
    EXPECT_GT(colours(px, 414, 162, 442, 222), 20u) << "player 2's board with the character's icon";
    for (int c = 0; c < 4; ++c)
        EXPECT_GT(colours(px, 418 + 53 * c, 322, 446 + 53 * c, 382), 20u) << "roster icon " << c;
    // The timer and enemy counters: bright digits on the dark counter boxes.
    int bright = 0;
    for (int y = 266; y < 282; ++y)
        for (int x = 440; x < 608; ++x) {
            const PixelRgb c = px.at(x, y);
            if (c.r > 200 && c.g > 160) ++bright;
        }
    EXPECT_GT(bright, 40) << "the counters' digits";
    // The card's name, at full strength, right of the banner's middle
    // (254, 280): pale lettering where the tinted field has little green.
    int lettering = 0;
    for (int y = 268; y < 284; ++y)
        for (int x = 248; x < 380; ++x)
            if (px.at(x, y).g > 120) ++lettering;
    EXPECT_GT(lettering, 150) << "the spell card's name";
    // The field under an enemy card is drawn with red brightness.
    long red = 0, green = 0;
    for (int y = 0; y < 480; y += 8)
        for (int x = 0; x < 384; x += 8) {
            const PixelRgb c = px.at(x, y);
            red += c.r;
            green += c.g;
        }
    EXPECT_GT(red, green * 3 / 2) << "the card's red tint";
}

} // namespace
