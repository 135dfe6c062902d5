#include "frontend/ConfigScreen.h"
#include "frontend/FrontEndTestSupport.h"
#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "shell/Language.h"
#include "support/TempDir.h"

#include <sys/stat.h>

namespace {

enum ItemIndex { Difficulty = 0,
    Demo,
    Bgm,
    Se,
    Lang,
    P1FireA,
    P1FireB,
    P1Start,
    P2FireA,
    P2FireB,
    P2Start,
    Keys,
    Reset,
    Save };

class ConfigScreenTest : public FrontEndTest {
protected:
    bool frame(ConfigScreen& screen, std::initializer_list<Key> held = {})
    {
        input(held);
        return screen.update();
    }
    // Move the cursor to `index` with down presses.
    void moveTo(ConfigScreen& screen, int index)
    {
        while (screen.cursor != index) {
            frame(screen, {p1(BtnDown)});
            frame(screen);
        }
    }
    std::vector<int> values(const ConfigScreen& screen)
    {
        std::vector<int> v;
        for (const ConfigItem& item : screen.items) v.push_back(item.value);
        return v;
    }
    TempDir dir;
};

TEST_F(ConfigScreenTest, OpensOnTheFirstItemWithTheSettingsValues)
{
    settings.expert = 1;
    settings.skipDemo = 1;
    settings.musicVolume = 10;
    settings.soundVolume = 26;
    settings.padButton[1][2] = 12;
    ConfigScreen screen;
    EXPECT_EQ(screen.cursor, 0);
    ASSERT_EQ(screen.items.size(), 14u);
    EXPECT_EQ(values(screen), (std::vector<int>{1, 1, 10, 26, 0, 1, 2, 3, 1, 2, 12, 0, 0, 0}));
    EXPECT_EQ(screen.items[Demo].options[0], "   WITH");
    EXPECT_EQ(screen.items[Save].label, "Save and return");
}

TEST_F(ConfigScreenTest, CursorWrapsAndChoicesCycle)
{
    ConfigScreen screen;
    frame(screen, {p2(BtnUp)});
    EXPECT_EQ(screen.cursor, Save);
    frame(screen, {p2(BtnDown)});
    EXPECT_EQ(screen.cursor, Difficulty);
    frame(screen, {p1(BtnDown), p1(BtnUp)}); // down, then up: back where it was
    EXPECT_EQ(screen.cursor, Difficulty);
    frame(screen, {p1(BtnRight)});
    EXPECT_EQ(screen.items[Difficulty].value, 1);
    frame(screen);
    frame(screen, {p1(BtnRight)});
    EXPECT_EQ(screen.items[Difficulty].value, 0) << "past the last option back to the first";
    frame(screen, {p1(BtnLeft)});
    EXPECT_EQ(screen.items[Difficulty].value, 1);
}

TEST_F(ConfigScreenTest, HoldingRightOnAVolume)
{
    settings.musicVolume = 90;
    ConfigScreen screen;
    moveTo(screen, Bgm);
    std::vector<int> seen;
    for (int n = 1; n <= 14; ++n) {
        frame(screen, {p1(BtnRight)});
        seen.push_back(screen.items[Bgm].value);
    }
    // One on the press, then one a frame from the ninth frame held, up to 100.
    EXPECT_EQ(seen, (std::vector<int>{91, 91, 91, 91, 91, 91, 91, 91, 92, 93, 94, 95, 96, 97}));
    for (int n = 0; n < 20; ++n) frame(screen, {p1(BtnRight)});
    EXPECT_EQ(screen.items[Bgm].value, 100);
    // The music already plays at the new volume, before any save.
    EXPECT_EQ(music.volume, 100);
    EXPECT_EQ(settings.musicVolume, 90);
}

TEST_F(ConfigScreenTest, BackJumpsToSaveExceptOnAPadButton)
{
    ConfigScreen screen;
    moveTo(screen, P2FireB);
    frame(screen, {p1(BtnFireB)});
    EXPECT_EQ(screen.cursor, P2FireB) << "the press may be the button being assigned";
    frame(screen);
    for (int i = 0; i < 6; ++i) { // up to "SE Volume"
        frame(screen, {p1(BtnUp)});
        frame(screen);
    }
    ASSERT_EQ(screen.cursor, Se);
    frame(screen, {p1(BtnFireB)});
    EXPECT_EQ(screen.cursor, Save);
}

TEST_F(ConfigScreenTest, LanguageIsChosenHereAndKeptInItsOwnFile)
{
    writeBytes("qtr.cfg", std::vector<uint8_t>(32, 7));
    loadSettings();
    ConfigScreen screen;
    moveTo(screen, Lang);
    frame(screen, {p1(BtnRight)});
    frame(screen);
    EXPECT_EQ(screen.items[Lang].value, 1);
    EXPECT_EQ(language, Language::English) << "only a save changes it";
    moveTo(screen, Save);
    EXPECT_TRUE(frame(screen, {p1(BtnFireA)}));
    EXPECT_EQ(language, Language::Japanese);
    EXPECT_EQ(readText(kLanguageFile), "ja\n");
    EXPECT_EQ(readBytes("qtr.cfg").size(), 32u) << "qtr.cfg keeps its size";
    ConfigScreen again;
    EXPECT_EQ(again.items[Lang].value, 1);
}

TEST_F(ConfigScreenTest, ResetThenSaveWritesTheDefaultsAndAppliesThem)
{
    writeBytes("qtr.cfg", std::vector<uint8_t>(32, 7));
    loadSettings();
    applyPadButtons();
    ConfigScreen screen;
    moveTo(screen, Reset);
    frame(screen, {p1(BtnFireA)});
    EXPECT_EQ(values(screen), (std::vector<int>{0, 0, 85, 100, 0, 1, 2, 3, 1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(readBytes("qtr.cfg"), std::vector<uint8_t>(32, 7)) << "nothing is written before saving";
    EXPECT_EQ(inputSet->players[0]->padMask[BtnFireA], 1 << 10) << "pad buttons apply only when saved";
    frame(screen);
    frame(screen, {p1(BtnDown)});
    EXPECT_FALSE(frame(screen));
    EXPECT_TRUE(frame(screen, {p1(BtnFireA)}));
    const std::vector<uint8_t> expected = {1, 1, 1, 1, 85, 100, 1, 2, 3, 1, 2, 3, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(readBytes("qtr.cfg"), expected) << "the start-up settings are kept";
    EXPECT_EQ(settings.musicVolume, 85);
    EXPECT_EQ(inputSet->players[0]->padMask[BtnFireA], 16);
    EXPECT_EQ(inputSet->players[1]->padMask[BtnStart], 64);
    EXPECT_EQ(soundVolume, 100);
    EXPECT_EQ(music.volume, 85);
    // A second screen opens on the first item with the saved values.
    ConfigScreen again;
    EXPECT_EQ(again.cursor, 0);
    EXPECT_EQ(values(again), values(screen));
}

TEST_F(ConfigScreenTest, AFailedSaveSaysSoAndLeavesTheOldFile)
{
    writeBytes("qtr.cfg", std::vector<uint8_t>(32, 0));
    // A read-only file, and a folder where the temporary copy would go:
    // the writer refuses (the superuser included).
    ::chmod("qtr.cfg", 0444);
    std::filesystem::create_directory("qtr.cfg.tmp");
    ConfigScreen screen;
    frame(screen, {p1(BtnRight)}); // EXPERT
    frame(screen, {p1(BtnFireB)});
    EXPECT_FALSE(frame(screen, {p1(BtnFireA)})) << "it does not pretend the save worked";
    EXPECT_TRUE(screen.saveFailed);
    EXPECT_EQ(readBytes("qtr.cfg"), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(settings.expert, 1) << "the values stay in effect for the run";
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(frame(screen, {p1(BtnFireA)}));
    EXPECT_TRUE(frame(screen, {p2(BtnStart)}));
}

// The configuration screen learns pad buttons from the pads the players
// were given at start-up; pads that come and go while it is open must not
// trouble it.
class ConfigScreenPads : public ConfigScreenTest {
protected:
    void SetUp() override
    {
        ConfigScreenTest::SetUp();
        PlatformSetHeadless(true);
        ASSERT_EQ(PlatformInit(), 0);
    }
    void TearDown() override
    {
        InjectPadCount(-1);
        PlatformEnd();
        ConfigScreenTest::TearDown();
    }
};

TEST_F(ConfigScreenPads, ALearntButtonAndPadsComingAndGoing)
{
    InjectPadCount(1);
    inputSet = createInputSet();
    assignKeys(false);
    ASSERT_EQ(inputSet->players[0]->pad, 1);
    ConfigScreen screen;
    moveTo(screen, P1FireB);
    InjectPad(1, 1 << (7 + 3)); // button 7
    frame(screen);
    EXPECT_EQ(screen.items[P1FireB].value, 7);
    InjectPad(1, (1 << (5 + 3)) | (1 << (9 + 3)));
    frame(screen);
    EXPECT_EQ(screen.items[P1FireB].value, 5) << "the lowest button down";
    InjectPad(1, 1 << 21); // button 18: beyond what can be assigned
    frame(screen);
    EXPECT_EQ(screen.items[P1FireB].value, 5);
    frame(screen, {p1(BtnFireA), p1(BtnRight)});
    EXPECT_EQ(screen.items[P1FireB].value, 5) << "keys do not change it";

    // Back to the real devices (none), then a pad that appears while the
    // screen is open, is used, and goes away again.
    InjectPadCount(-1);
    for (int i = 0; i < 3; ++i) frame(screen);
    EXPECT_EQ(screen.items[P1FireB].value, 5);
    int expected = 5;
    if (VirtualPadAttach(12)) {
        PumpMessages();
        VirtualPadSet(0, 0, 0, 1u << 3); // button 4
        PumpMessages();
        frame(screen);
        expected = 4;
        EXPECT_EQ(screen.items[P1FireB].value, expected);
        VirtualPadDetach();
        PumpMessages();
    }
    for (int item = 0; item < 12; ++item) {
        frame(screen, {p1(BtnDown)});
        frame(screen);
    }
    EXPECT_EQ(screen.items[P1FireB].value, expected);
    EXPECT_EQ(screen.items[P2FireA].value, 1) << "player 2 has no pad: nothing to learn";
}

TEST_F(ConfigScreenTest, EveryKeyHeldAtOnce)
{
    ConfigScreen screen;
    int closedAt = -1;
    for (int n = 1; n <= 200 && closedAt < 0; ++n) {
        inputEverything();
        if (screen.update()) closedAt = n;
    }
    // The first frame's presses: down and up cancel, right and left cancel,
    // back jumps to "Save and return"; held keys then do nothing more.
    EXPECT_EQ(closedAt, -1);
    EXPECT_EQ(screen.cursor, Save);
    EXPECT_EQ(values(screen), (std::vector<int>{0, 0, 85, 100, 0, 1, 2, 3, 1, 2, 3, 0, 0, 0}));
    // Released and pressed again: FireA on "Save and return" saves and closes.
    input();
    screen.update();
    inputEverything();
    EXPECT_TRUE(screen.update());
    EXPECT_EQ(readBytes("qtr.cfg").size(), 32u);
}

} // namespace

namespace {

class KeyPageTest : public ConfigScreenTest {
protected:
    // One frame with only this raw key down.
    bool rawKey(ConfigScreen& screen, int code)
    {
        std::memset(keyboardState, 0, sizeof keyboardState);
        keyboardState[code] = 1;
        updateInput(0);
        updateInput(1);
        return screen.update();
    }
    static std::string fileText(const char* path)
    {
        const std::vector<uint8_t> b = readBytes(path);
        return std::string(b.begin(), b.end());
    }
};

TEST_F(KeyPageTest, RebindRefuseATakenKeyAndSaveKeysCfgOnly)
{
    saveSettings();
    const std::string cfg = fileText("qtr.cfg");
    ASSERT_FALSE(cfg.empty());
    const int keyJ = KeyCodeOfName("J");
    const int keyS = KeyCodeOfName("S");

    ConfigScreen screen;
    moveTo(screen, Keys);
    tap(screen, p1(BtnFireA));
    ASSERT_TRUE(screen.keyPage);
    KeyConfigPage& page = *screen.keyPage;
    for (int i = 0; i < BtnFireA; ++i) tap(screen, p1(BtnDown));
    ASSERT_EQ(page.row, BtnFireA);
    ASSERT_EQ(page.column, 0);

    tap(screen, p1(BtnFireA)); // the held A is not taken as the new key
    EXPECT_TRUE(page.waiting);
    rawKey(screen, keyJ);
    EXPECT_FALSE(page.waiting);
    EXPECT_EQ(page.keys.code[0][BtnFireA], keyJ);
    EXPECT_TRUE(page.message.empty());

    // S is player 1's FireB: refused, said on the page.
    input();
    screen.update();
    tap(screen, p1(BtnFireA));
    rawKey(screen, keyS);
    EXPECT_EQ(page.keys.code[0][BtnFireA], keyJ);
    EXPECT_EQ(page.message, "S is already Player 1 FireB");
    // Escape is the game's own.
    input();
    screen.update();
    tap(screen, p1(BtnFireA));
    rawKey(screen, 1);
    EXPECT_EQ(page.keys.code[0][BtnFireA], keyJ);
    EXPECT_EQ(page.message, "Escape is kept for the game");

    // Waiting, FireB on a pad gives up without a change.
    input();
    screen.update();
    tap(screen, p1(BtnFireA));
    ASSERT_TRUE(page.waiting);
    InjectPadCount(1);
    inputSet->players[0]->pad = 1;
    InjectPad(1, 32); // pad button 2: FireB
    input();
    screen.update();
    InjectPad(1, 0);
    InjectPadCount(-1);
    inputSet->players[0]->pad = 0;
    EXPECT_FALSE(page.waiting);
    EXPECT_EQ(page.keys.code[0][BtnFireA], keyJ);

    // Player 2's column, then back out through "Save and return".
    input();
    screen.update();
    tap(screen, p1(BtnRight));
    EXPECT_EQ(page.column, 1);
    tap(screen, p1(BtnFireB));
    EXPECT_EQ(page.row, KeyConfigPage::kSaveRow);
    EXPECT_EQ(playerInput(0)->keyCode[BtnFireA], KeyCodeOfName("A")) << "nothing applies before the save";
    input({p1(BtnFireA)});
    EXPECT_FALSE(screen.update());
    EXPECT_FALSE(screen.keyPage) << "back on the first page";
    EXPECT_EQ(screen.cursor, Keys);
    EXPECT_EQ(playerInput(0)->keyCode[BtnFireA], keyJ);
    EXPECT_EQ(fileText("keys.cfg"), "p1.fireA=J\n");
    EXPECT_EQ(fileText("qtr.cfg"), cfg) << "qtr.cfg keeps its bytes";
}

} // namespace
