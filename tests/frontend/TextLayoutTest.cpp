// The front end's screens drawn with the real fonts and their longest
// texts: no text over another, none outside its panel.

#include "FrontEndTestSupport.h"

#include "frontend/ConfigScreen.h"
#include "frontend/ContinuePrompt.h"
#include "frontend/HowToPlayScreen.h"
#include "frontend/NameEntry.h"
#include "frontend/ReplayListScreen.h"
#include "frontend/PracticeScreen.h"
#include "frontend/RankingViewer.h"
#include "frontend/TitleScreen.h"
#include "frontend/VersionScreen.h"
#include "shell/CommonAssets.h"
#include "shell/PracticeFile.h"
#include "support/Pixels.h"
#include "support/TextLayout.h"

#include "world/CharacterWalk.h"
#include "world/WalkPattern.h"

#include <cctype>
#include <cstring>
#include <filesystem>

namespace {

// The sub-screens over the title keep to its darkened left panel.
constexpr Panel kTitlePanel{0, 0, 432, 480};

// The drawing tests keep a TextBoxRecording alive around the draw call and pass its boxes to
// expectClean. keepScreenshot works on the pixels instead, so tests that use it call px.clear()
// first to keep the previous frame out of the picture.
class TextLayout : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to draw
        // with a Pixels that did not start.
        ASSERT_TRUE(px.started);
        // Linked before the load: the game's data paths are relative, and the working directory is
        // px's own.
        px.dir.linkGameData();
        loadFontsAndSheets();
        music.font = uiFont15;
    }
    // Runs `check` in English, then in Japanese.
    template <typename F>
    void inBothLanguages(F check)
    {
        // The language is set before `check` runs, so a screen built inside `check` is constructed
        // in that language. A fatal assertion in `check` leaves only that call, and the other
        // language still runs.
        for (Language l : {Language::English, Language::Japanese}) {
            language = l;
            SCOPED_TRACE(languageCode(l));
            check();
        }
        // Ends on English whatever the language was before the call.
        language = Language::English;
    }
    // Checks one recording against `panel` and puts the screen's name into each failure message.
    void expectClean(const char* screen, const std::vector<TextBox>& boxes, const Panel& panel)
    {
        SCOPED_TRACE(screen);
        // An empty recording has no box to find fault with and would pass unnoticed, so it fails
        // here.
        EXPECT_FALSE(boxes.empty()) << "nothing was drawn";
        // ADD_FAILURE does not stop the test, so one run lists all the faults of the screen.
        for (const std::string& fault : textLayoutFaults(boxes, panel)) ADD_FAILURE() << fault;
    }
    // The frame drawn so far, kept in build/shots/ to be looked at.
    void keepScreenshot(const std::string& name)
    {
        // Built from QTR_RUN_DIR, not from the working directory, which belongs to the test's
        // Pixels.
        const std::filesystem::path dir = std::filesystem::path(QTR_RUN_DIR) / "shots";
        std::error_code ec;
        // With `ec` this does not throw, and a folder that already exists is no error. If it
        // cannot be made, the save below reports it.
        std::filesystem::create_directories(dir, ec);
        EXPECT_TRUE(SaveScreenshot((dir / (name + ".png")).string().c_str())) << name;
    }
    Pixels px; // its directory is the working directory
};

constexpr Language kLanguages[] = {Language::English, Language::Japanese};

std::string languageName(Language l) { return languageCode(l); }

// The scan code of the key with the longest name: keys.cfg may bind any.
constexpr int kWebFavorites = 0xE6;

TEST_F(TextLayout, TheCheckSeesOverlapsAndEscapes)
{
    // Box a covers x 0 to 9 and b starts at 10, so they touch without overlapping. The second a
    // lies one pixel right and down of the first with the same text, which is how a shadow looks.
    // It also covers b's first column, and that must not count either.
    const std::vector<TextBox> fine{{0, 0, 10, 10, "a"}, {10, 0, 10, 10, "b"}, {1, 1, 10, 10, "a"}};
    EXPECT_TRUE(textLayoutFaults(fine, Panel{}).empty()) << "side by side, and a shadow";
    // The boxes share the single pixel (9, 9), and with different texts that is already a fault.
    const std::vector<TextBox> crossing{{0, 0, 10, 10, "a"}, {9, 9, 10, 10, "b"}};
    EXPECT_EQ(textLayoutFaults(crossing, Panel{}).size(), 1u);
    // The box ends at x = 630 + 20 = 650, past the right edge of the default panel.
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
        // One recording spans both draws, so a caption running into the title's own text shows up
        // as an overlap.
        TextBoxRecording rec;
        title.draw();
        music.draw();
        expectClean("title", rec.boxes, Panel{0, 0, 424, 480});
        // Closed so that the next language starts its own caption.
        music.close();
    });
}

TEST_F(TextLayout, TitleInBothLanguages)
{
    for (Language l : kLanguages) {
        SCOPED_TRACE(languageName(l));
        language = l;
        TitleScreen title;
        px.clear();
        {
            // The inner block ends the recording before the second draw below, which is only made
            // for its picture.
            TextBoxRecording rec;
            title.draw();
            expectClean("title", rec.boxes, Panel{0, 0, 424, 480});
        }
        keepScreenshot("title_" + languageName(l));
        // The how-to-play item on the bar.
        title.menu->item = itemHowTo;
        // A reshow puts the item on the bar in a single update, without a slide to wait for.
        title.menu->menuState = TitleMenu::reshow;
        input();
        title.menu->update();
        px.clear();
        title.draw();
        keepScreenshot("title_howto_" + languageName(l));
    }
}

TEST_F(TextLayout, HowToPlayEveryPageInBothLanguagesAndWithLongKeyNames)
{
    // The crew's pictures, as the game loads them at start-up.
    for (int c = 0; c < kCharacterCount; ++c) {
        std::string stem = crewName(c);
        // tolower is undefined for negative values, hence the cast to unsigned char.
        for (char& ch : stem) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        loadWalkPattern(("img/charas/" + stem + ".gfx").c_str(), characterWalk[c], 8, 32, 32);
    }
    // The title behind as it looks while a sub-screen is open.
    TitleScreen title;
    // No update runs in this test, so the state is set by hand: 127 is where the veil stops once a
    // sub-screen is open.
    title.overlayAlpha = 127;
    title.footerStrip->alpha = title.logoSprite->alpha = 0;
    title.menu->menuState = TitleMenu::decided;
    // The ordinary names come first, because the long ones overwrite the bindings of both players
    // and are not undone between passes.
    for (bool longKeys : {false, true}) {
        if (longKeys)
            for (int p = 0; p < 2; ++p)
                for (int b = 0; b < kButtonCount; ++b) inputSet->players[p]->keyCode[b] = kWebFavorites;
        for (Language l : kLanguages) {
            language = l;
            HowToPlayScreen screen(title.cells.arrow);
            for (int page = 0; page < HowToPlayScreen::kPageCount; ++page) {
                // Set, not turned: with every key the same a press is every button.
                screen.page = page;
                const std::string name = "howto_" + languageName(l) + "_" + std::to_string(page + 1) +
                                         (longKeys ? "_longkeys" : "");
                px.clear();
                // Drawn before the recording starts: the title is in the picture, but its text is
                // not held against the page's.
                title.draw();
                TextBoxRecording rec;
                screen.draw();
                expectClean(name.c_str(), rec.boxes, kTitlePanel);
                if (!longKeys) keepScreenshot(name);
            }
        }
    }
    // characterWalk outlives the test, so the patterns loaded above are released here.
    for (WalkPattern& w : characterWalk) freeWalkPattern(w);
}

TEST_F(TextLayout, MenusWithTheirKeyHintsInBothLanguages)
{
    // The longest ranking names and stage text in the name entry.
    NameEntrySetup entry;
    entry.score = 999999999;
    entry.stage = 99;
    entry.table = 1;
    entry.doubleEntry = true;
    for (Language l : kLanguages) {
        SCOPED_TRACE(languageName(l));
        language = l;
        struct Screen {
            const char* name;
            std::unique_ptr<Task> task;
            Panel panel;
        };
        // Built anew in each pass, after the language is set. The replay list gets a path in the
        // test's own directory that this test does not create.
        Screen screens[] = {
            {"config", std::make_unique<ConfigScreen>(), kTitlePanel},
            {"replays", std::make_unique<ReplayListScreen>(px.dir.file("no-replays")), kTitlePanel},
            {"continue", std::make_unique<ContinuePrompt>(ContinuePromptCells{}), kTitlePanel},
            {"name_entry", std::make_unique<NameEntry>(NameEntryCells{}, entry), Panel{}},
        };
        for (Screen& screen : screens) {
            px.clear();
            TextBoxRecording rec;
            screen.task->draw();
            expectClean(screen.name, rec.boxes, screen.panel);
            keepScreenshot(std::string(screen.name) + "_" + languageName(l));
        }
    }
}

TEST_F(TextLayout, PracticeEveryStage)
{
    // All 32 bits are set, and the value goes through a written file and the game's loader before
    // a PracticeScreen is built.
    const std::vector<uint8_t> all = encodePracticeFile(0xFFFFFFFFu);
    writeBytes(kPracticeFile, all);
    loadPracticeFile();
    inBothLanguages([&] {
        // The choice is global, so without this the second language would start from what the
        // first left there.
        practiceChoice = PracticeChoice{};
        PracticeScreen screen;
        for (int stage = 0; stage < kPracticeStageCount; ++stage) {
            // The draw comes before the tap, so the first frame shows the screen as built.
            for (int row = 0; row < 3; ++row) {
                px.clear();
                TextBoxRecording rec;
                screen.draw();
                expectClean(practiceStageScript(stage), rec.boxes, kTitlePanel);
                if (stage == 0 && row == 0) keepScreenshot("practice_" + languageName(language));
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
            // Exactly eight letters are copied and no terminator, so the bytes after them in the
            // name stay as they were.
            std::memcpy(e->name1, "WWWWWWWW", 8);
            std::memcpy(e->name2, "MMMMMMMM", 8);
            e->stage = 99;
        }
    settings.extraUnlocked = 1;
    inBothLanguages([&] {
        for (int t = 0; t < kRankingTables; ++t) {
            TextBoxRecording rec;
            RankingViewer(t, -1).draw();
            // The temporary string lives until the end of the full expression, so c_str() stays
            // valid throughout the call.
            expectClean(("table " + std::to_string(t)).c_str(), rec.boxes, kTitlePanel);
        }
    });
}

} // namespace
