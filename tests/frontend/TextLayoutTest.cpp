// The front end's screens drawn with the real fonts and their longest
// texts: no text over another, none outside its panel.

#include "FrontEndTestSupport.h"

#include "frontend/PracticeScreen.h"
#include "frontend/RankingViewer.h"
#include "frontend/TitleScreen.h"
#include "frontend/VersionScreen.h"
#include "shell/CommonAssets.h"
#include "shell/PracticeFile.h"
#include "support/Pixels.h"
#include "support/TextLayout.h"

#include <cstring>

namespace {

// The sub-screens over the title keep to its darkened left panel.
constexpr Panel kTitlePanel{0, 0, 432, 480};

class TextLayout : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_TRUE(px.started);
        px.dir.linkGameData();
        loadFontsAndSheets();
        music.font = uiFont15;
    }
    // Runs `check` in English, then in Japanese.
    template <typename F>
    void inBothLanguages(F check)
    {
        for (Language l : {Language::English, Language::Japanese}) {
            language = l;
            SCOPED_TRACE(languageCode(l));
            check();
        }
        language = Language::English;
    }
    void expectClean(const char* screen, const std::vector<TextBox>& boxes, const Panel& panel)
    {
        SCOPED_TRACE(screen);
        EXPECT_FALSE(boxes.empty()) << "nothing was drawn";
        for (const std::string& fault : textLayoutFaults(boxes, panel)) ADD_FAILURE() << fault;
    }
    Pixels px; // its directory is the working directory
};

TEST_F(TextLayout, TheCheckSeesOverlapsAndEscapes)
{
    const std::vector<TextBox> fine{{0, 0, 10, 10, "a"}, {10, 0, 10, 10, "b"}, {1, 1, 10, 10, "a"}};
    EXPECT_TRUE(textLayoutFaults(fine, Panel{}).empty()) << "side by side, and a shadow";
    const std::vector<TextBox> crossing{{0, 0, 10, 10, "a"}, {9, 9, 10, 10, "b"}};
    EXPECT_EQ(textLayoutFaults(crossing, Panel{}).size(), 1u);
    const std::vector<TextBox> out{{630, 0, 20, 10, "wide"}};
    EXPECT_EQ(textLayoutFaults(out, Panel{}).size(), 1u);
}

TEST_F(TextLayout, VersionScreen)
{
    inBothLanguages([&] {
        TextBoxRecording rec;
        VersionScreen().draw();
        expectClean("version", rec.boxes, Panel{});
    });
}

TEST_F(TextLayout, TitleHintBarAndMusicCaption)
{
    inBothLanguages([&] {
        TitleScreen title;
        music.playMusic(true, "bgm/waiting.ogg", tr("♪ Idle Cogs - QB", "♪ 空回りの歯車 - QB"),
            tr("ROUND 4  The Escapement Works", "ROUND 4  ぜんまい仕掛けの街"));
        TextBoxRecording rec;
        title.draw();
        music.draw();
        expectClean("title", rec.boxes, Panel{0, 0, 424, 480});
        music.close();
    });
}

TEST_F(TextLayout, PracticeEveryStage)
{
    const std::vector<uint8_t> all = encodePracticeFile(0xFFFFFFFFu);
    writeBytes(kPracticeFile, all);
    loadPracticeFile();
    inBothLanguages([&] {
        practiceChoice = PracticeChoice{};
        PracticeScreen screen;
        for (int stage = 0; stage < kPracticeStageCount; ++stage) {
            for (int row = 0; row < 3; ++row) {
                TextBoxRecording rec;
                screen.draw();
                expectClean(practiceStageScript(stage), rec.boxes, kTitlePanel);
                tap(screen, p1(BtnDown));
            }
            tap(screen, p1(BtnRight));
        }
    });
}

TEST_F(TextLayout, RankingTablesWithLongestNamesAndScores)
{
    for (auto& table : rankingTables)
        for (auto& e : table) {
            e->score = 999999999;
            std::memcpy(e->name1, "WWWWWWWW", 8);
            std::memcpy(e->name2, "MMMMMMMM", 8);
            e->stage = 99;
        }
    settings.extraUnlocked = 1;
    inBothLanguages([&] {
        for (int t = 0; t < kRankingTables; ++t) {
            TextBoxRecording rec;
            RankingViewer(t, -1).draw();
            expectClean(("table " + std::to_string(t)).c_str(), rec.boxes, kTitlePanel);
        }
    });
}

} // namespace
