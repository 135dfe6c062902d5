// The real game headless at a stage: player 1 joins a character and a
// spell through the sidebar while player 2 stays on the characters, a boss
// shows its life gauge and an enemy spell card runs. The screenshot is
// read back through the kit; with the generated art present the panel
// itself is checked too.

#include "support/Pixels.h"
#include "support/RunHeadless.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;

std::string hudFixture(const char* name)
{
    return std::string(QTR_FIXTURES_DIR) + "/hud/" + name;
}

TEST(SidebarScreenshot, JoinedPlayerBoardRosterAndGauge)
{
    Pixels px; // its directory is the run directory
    ASSERT_TRUE(px.started);
    px.dir.linkGameData();
    const bool art = fs::exists(fs::path(QTR_RUN_DIR) / "img" / "sidebar.gfx");
    const std::string shot = px.dir.file("shot.png");
    auto r = runHeadless({"--dir", px.dir.path().string(), "--stage", hudFixture("sidebar_stage.lua"), "--players",
        "12", "--input", hudFixture("sidebar_input.txt"), "--frames", "130", "--screenshot",
        "130:" + shot});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("players\t1\t3\t1\n"), std::string::npos)
        << "player 1 on the second character in the field, player 2 one step back from the first free one\n"
        << r.err;

    px.clear();
    const int image = ImageLoad(shot.c_str());
    ASSERT_NE(image, -1);
    DrawSprite(0, 0, image, false);
    // The boss lost 3 of its 1000 life a frame: the white part has shrunk,
    // the red rest runs to 320.
    EXPECT_EQ(px.at(64, 15), (PixelRgb{255, 255, 255}));
    EXPECT_EQ(px.at(319, 15), (PixelRgb{255, 0, 0}));
    EXPECT_EQ(px.at(160, 12), (PixelRgb{0, 0, 0})) << "the bar is six pixels high";
    EXPECT_EQ(px.at(160, 19), (PixelRgb{0, 0, 0}));
    // A build that makes the art must have it; only a build without art skips.
    if (!art && QTR_ASSETS_BUILT) FAIL() << "the generated art is missing from " << QTR_RUN_DIR;
    if (!art) GTEST_SKIP() << "no generated art in " << QTR_RUN_DIR << ": the panel is not checked";
    EXPECT_NE(px.at(500, 300), (PixelRgb{0, 0, 0})) << "the sidebar image";
    // The chosen character's portrait, top-left at (412, 32), fills the
    // board's plain icon frame with many colours.
    std::set<uint32_t> colours;
    for (int y = 34; y < 94; y += 2)
        for (int x = 414; x < 442; x += 2) {
            const PixelRgb c = px.at(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 20u) << "player 1's icon";
}

} // namespace
