#include "frontend/RankingViewer.h"
#include "frontend/FrontEndTestSupport.h"
#include "frontend/RankingText.h"
#include "support/Pixels.h"

namespace {

using RankingViewerTest = FrontEndTest;

TEST_F(RankingViewerTest, PagingWrapsOverTheTablesThatAreShown)
{
    struct Case {
        bool extra;
        int start, button, presses, table;
    };
    const Case cases[] = {
        {false, 3, BtnRight, 1, 0}, // the extra tables stay hidden
        {false, 0, BtnLeft, 1, 3},
        {true, 3, BtnRight, 1, 4},
        {true, 5, BtnRight, 1, 0},
        {true, 0, BtnLeft, 1, 5},
        {false, 0, BtnRight, 6, 2},
    };
    for (const Case& c : cases) {
        settings.extraUnlocked = c.extra ? 1 : 0;
        RankingViewer viewer(c.start, -1);
        for (int i = 0; i < c.presses; ++i) {
            input({p2(c.button)});
            EXPECT_FALSE(viewer.update());
            input();
            EXPECT_FALSE(viewer.update());
        }
        EXPECT_EQ(viewer.table, c.table) << c.extra << " " << c.start << " " << c.button;
    }
}

TEST_F(RankingViewerTest, AnyDecideOrBackPressLeaves)
{
    for (Key key : {p1(BtnFireA), p1(BtnFireB), p1(BtnStart), p2(BtnFireA), p2(BtnFireB), p2(BtnStart)}) {
        RankingViewer viewer(0, -1);
        input();
        EXPECT_FALSE(viewer.update());
        input({key});
        EXPECT_TRUE(viewer.update()) << key.first << "/" << key.second;
    }
    // A table id from outside is taken as the first table.
    EXPECT_EQ(RankingViewer(9, -1).table, 0);
    EXPECT_EQ(RankingViewer(-2, -1).table, 0);
}

} // namespace

namespace {

// A rank.dat of arbitrary bytes (right magic number) loads, and every
// table draws with names of at most eight characters.
TEST_F(RankingViewerTest, AFileOfAnyBytesShowsEveryTable)
{
    Pixels px; // the kit, so the draws really happen
    ASSERT_TRUE(px.started);
    std::vector<uint8_t> file(kRankingFileSize);
    uint32_t seed = 12345;
    for (uint8_t& b : file) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    file[0] = 0x16, file[1] = 0x08, file[2] = 0x04, file[3] = 0x20;
    ASSERT_TRUE(decodeRankings(file));
    for (int table = 0; table < kRankingTables; ++table) {
        RankingViewer viewer(table, -1);
        viewer.draw();
        for (const auto& e : rankingTables[table]) {
            EXPECT_LE(rankingDisplayName(e->name1, sizeof e->name1).size(), 8u);
            EXPECT_LE(rankingDisplayName(e->name2, sizeof e->name2).size(), 8u);
        }
    }
}

} // namespace
