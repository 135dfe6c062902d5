// The sidebar: its per-frame counters and the entry it runs, and where its
// boards, numbers, roster and counters are drawn.

#include "play/SidebarTask.h"

#include "EntryFakeStage.h"
#include "play/GameState.h"
#include "play/SpellCardBanner.h"
#include "play/StageTasks.h"
#include "shell/CommonAssets.h"
#include "shell/Draw.h"
#include "shell/Input.h"
#include "shell/Language.h"
#include "shell/TaskList.h"
#include "support/Pixels.h"
#include "support/TextLayout.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// These tests drive SidebarTask directly, one update() call standing for one frame, with
// EntryFakeStage in place of a real stage. The first group checks the frame counters and the steps
// by which a player joins, picks a character and a spell, and enters the field. The SidebarDraw
// group sets the fields that draw() reads by hand, paints with single-colour images and reads
// pixels back, so that a colour tells which image landed where. Both groups work on globals such
// as gameState, scoreDigits and language, so whatever a test changes there can reach the next one.
TEST(SidebarTask, CountsActivePlayersAndRestartsTheHelpOnAStatusChange)
{
    EntryFakeStage stage;
    auto sidebar = std::make_unique<SidebarTask>();
    // The constructor publishes the object through the global sidebarTask, and the destructor
    // clears it again, as the last check of this test shows.
    EXPECT_EQ(sidebarTask, sidebar.get());
    gameState.players[0].status = 1;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(sidebar->update());
    EXPECT_EQ(gameState.activePlayers, 1);
    EXPECT_EQ(sidebar->helpFrame, 50);
    EXPECT_EQ(sidebar->blinkFrame, 50);
    // The roster counter wraps at 40, so 50 updates leave 50 - 40 = 10, while help and blink have
    // not yet reached their own limits.
    EXPECT_EQ(sidebar->rosterFrame, 10);
    EXPECT_EQ(sidebar->stateFrames[0], 50);

    gameState.players[1].status = 1; // player 2 joins
    sidebar->update();
    EXPECT_EQ(gameState.activePlayers, 2);
    EXPECT_EQ(sidebar->helpFrame, 1) << "reset to 0, then one frame";
    EXPECT_EQ(sidebar->stateFrames[1], 1);
    EXPECT_EQ(sidebar->stateFrames[0], 51) << "the other player's count goes on";

    // Help stands at 1 and the other two have run 51 frames in all. After 400 more, help is 401 -
    // 360 = 41, blink is 451 - 360 = 91 and the roster is 451 - 440 = 11.
    for (int i = 0; i < 400; ++i) sidebar->update();
    EXPECT_EQ(sidebar->helpFrame, 401 % 360);
    EXPECT_EQ(sidebar->blinkFrame, 451 % 120);
    EXPECT_EQ(sidebar->rosterFrame, 451 % 40);

    // close() only marks the sidebar. The following update() returns true, which is how a task
    // reports that it is finished.
    sidebar->close();
    EXPECT_TRUE(sidebar->update());
    sidebar.reset();
    EXPECT_EQ(sidebarTask, nullptr);
}

TEST(SidebarTask, PausedFreezesTheEntryButNotTheBlinking)
{
    EntryFakeStage stage;
    stage.setStates({1, 1, 1, 1});
    SidebarTask sidebar;
    gameState.players[0].status = 1;
    sidebar.update();
    stage.isPaused = true;
    // Seven is a count that two players can never give, so a recount during the pause would show
    // at once.
    gameState.activePlayers = 7;
    // A hundred frames is well past the 31-frame wait after which a selection opens, so status 1
    // can only last because the entry is frozen.
    for (int i = 0; i < 100; ++i) sidebar.update();
    EXPECT_EQ(gameState.players[0].status, 1) << "no selection opens while paused";
    EXPECT_EQ(sidebar.stateFrames[0], 1);
    EXPECT_EQ(gameState.activePlayers, 7) << "not recounted either";
    EXPECT_EQ(sidebar.blinkFrame, 101);

    // Hidden is not the same as closed: with alive at 0, update() still returns false and the task
    // lives on, but its counters stop.
    sidebar.alive = 0;
    stage.isPaused = false;
    EXPECT_FALSE(sidebar.update());
    EXPECT_EQ(sidebar.blinkFrame, 101) << "a hidden sidebar stands still";
}

// A player presses Start on frame 1: the selection opens 31 frames after
// the sidebar saw the wait begin, and the cursor moves from the 12th frame
// after that; choosing a spell and confirming puts the tank in the field.
TEST(SidebarTask, JoinSelectAndConfirmTiming)
{
    EntryFakeStage stage;
    stage.setStates({1, 1, 1, 1});
    stage.spells[1] = {"Gear Volley", "Steam Lance"};
    SidebarTask sidebar;
    gameState.players[1].status = 0;

    // One call is one frame: the buttons go down, the sidebar sees them in a single update, and
    // all are released again before the next call.
    auto frameWith = [&](std::initializer_list<Button> buttons) {
        EntryFakeStage::press(0, buttons);
        sidebar.update();
        EntryFakeStage::releaseAll();
    };
    frameWith({BtnStart});
    EXPECT_EQ(gameState.players[0].status, 1);
    // The Start press was frame 1. Frame 2 is the first to find the player waiting, and 2 + 31
    // gives the 33 expected below. The limit of 100 keeps a selection that never opens from
    // looping forever.
    int frame = 1;
    while (gameState.players[0].status == 1 && frame < 100) {
        frameWith({});
        ++frame;
    }
    EXPECT_EQ(frame, 33);
    EXPECT_EQ(gameState.players[0].character, 0);
    const int opened = frame;
    // Right is pressed afresh in each frame, so the loop finds the first frame in which the cursor
    // obeys. The presses in the 11 frames before it have no effect and are not stored up.
    while (gameState.players[0].character == 0 && frame < 100) {
        frameWith({BtnRight});
        ++frame;
    }
    EXPECT_EQ(frame - opened, 12);
    EXPECT_EQ(gameState.players[0].character, 1);

    // Confirming character 1 leads to status 3, the spell choice, and not straight into the field.
    frameWith({BtnFireA});
    EXPECT_EQ(gameState.players[0].status, 3);
    // The spell choice has the same opening delay: 11 idle frames pass, and Right in the twelfth
    // moves to the second spell, index 1.
    for (int i = 0; i < 11; ++i) frameWith({});
    frameWith({BtnRight});
    EXPECT_EQ(stage.selected[1], 1);
    frameWith({BtnFireA});
    EXPECT_EQ(gameState.players[0].status, 4);
    // Each entry pairs a player with a character, so player 0 started character 1, and did so
    // once.
    EXPECT_EQ(stage.started, (std::vector<std::pair<int, int>>{{0, 1}}));
}

// The last free character shown to both players, who confirm in the same
// frame: player 1 is served first, player 2 waits again.
TEST(SidebarTask, TwoConfirmationsOfTheLastCharacter)
{
    EntryFakeStage stage;
    // Only character 3 is in state 1, the state of a free character, so both players can be after
    // nothing else.
    stage.setStates({2, 2, 2, 1});
    SidebarTask sidebar;
    for (PlayerRecord& p : gameState.players) {
        p.status = 3;
        p.character = 3;
    }
    // These frames take both players past the opening delay before they press anything.
    for (int i = 0; i < 12; ++i) sidebar.update();
    EntryFakeStage::press(0, {BtnFireA});
    EntryFakeStage::press(1, {BtnFireA});
    // Both buttons are down before this single update, so the order in which the players are
    // served inside it decides who gets the character.
    sidebar.update();
    EXPECT_EQ(stage.started, (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(gameState.players[0].status, 4);
    EXPECT_EQ(gameState.players[1].status, 1);
}

// Draws onto a headless target with images that differ in colour: boards are red or blue, icons
// use only green and markers only blue. An added marker therefore leaves the icon's green
// readable, and a digit's red and blue give its value and its row.
class SidebarDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and skips the test body, so no test draws without a
        // working target.
        ASSERT_TRUE(px.started);
        sidebar = std::make_unique<SidebarTask>();
        sidebar->boards[0] = px.solid(256, 128, {200, 0, 0});
        sidebar->boards[1] = px.solid(256, 128, {0, 0, 200});
        for (int c = 0; c < 8; ++c) sidebar->icons[c] = px.solid(32, 64, {0, static_cast<uint8_t>(100 + 20 * c), 0});
        for (int k = 0; k < 4; ++k) sidebar->markers[k] = px.solid(32, 64, {0, 0, static_cast<uint8_t>(100 + 40 * k)});
        // Digit d of row r: red 10 + 20 d, blue 30 r.
        for (int r = 0; r < 8; ++r)
            for (int d = 0; d < 10; ++d)
                scoreDigits[10 * r + d] = px.solid(16, 16, {static_cast<uint8_t>(10 + 20 * d), 0, static_cast<uint8_t>(30 * r)});
    }
    void TearDown() override
    {
        sidebar.reset();
        // The digit handles are global and belong to this test's images, so they go back to -1, no
        // image, before another test can draw with them.
        for (int& d : scoreDigits) d = -1;
    }
    // Digit d of row r, as drawn.
    static PixelRgb digit(int d, int row) { return {static_cast<uint8_t>(10 + 20 * d), 0, static_cast<uint8_t>(30 * row)}; }

    EntryFakeStage stage;
    Pixels px;
    std::unique_ptr<SidebarTask> sidebar;
};

// A spell card's bonus pops up at the panel's foot, under the spell's name,
// and the help names the player's keys in either language within the panel.
TEST_F(SidebarDraw, BonusHelpAndSpellNameKeepApart)
{
    // font16 is global. Its size is fixed at 16 x 16 here so that the text boxes come out the same
    // whether or not font images exist.
    const BitmapFont saved = font16;
    font16.width = font16.height = 16;
    uiFont12 = FontCreate("ＭＳ ゴシック", 12, 1, 0);
    uiFont15 = FontCreate("ＭＳ ゴシック", 15, -1, 2);
    inputSet = createInputSet();
    assignKeys(false);
    stage.spells[0] = {"Scatter Volley"}; // the longest a shipped crew member has
    stage.spells[2] = {"Warding Chime"};
    stage.ready[0] = true;
    gameState.activePlayers = 2;
    for (Language l : {Language::English, Language::Japanese}) {
        language = l;
        SCOPED_TRACE(languageCode(l));
        // The longest shipped spell name in each language (s/lang/ja.txt).
        stage.spells[0] = {l == Language::Japanese ? "リベットストリーム" : "Scatter Volley"};
        // Player 1 plays character 0, player 2 chooses a spell for character 2.
        gameState.players[0] = {1000, 1.0, 0, 4};
        gameState.players[1] = {500, 1.0, 2, 3};
        // draw() runs without an update() before it, so the test itself brings lastStatus in line
        // with the status.
        sidebar->lastStatus[0] = 4;
        sidebar->lastStatus[1] = 3;
        // The help counter runs through 360 frames, and these three values sample its beginning,
        // middle and end.
        for (int helpFrame : {0, 150, 300}) {
            sidebar->helpFrame = helpFrame;
            SpellCardBanner banner({0, 0}, {0, 0}, {130, 200}, {130, 440});
            banner.start(-1, -1, 0.0);
            banner.bonus = 123450;
            paySpellCardBonus(&banner);
            TextBoxRecording rec;
            // The sidebar and the tasks in the list both draw while rec is alive, so their texts
            // are collected together and can be checked against each other.
            sidebar->draw();
            taskList.runPass();
            for (const std::string& fault : textLayoutFaults(rec.boxes, Panel{384, 0, 640, 480}))
                ADD_FAILURE() << "help frame " << helpFrame << ": " << fault;
            // Empties the list so that nothing from this round is drawn again in the next one.
            taskList.destroyAll();
        }
    }
    // The checks above do not abort the test, so this clean-up of the globals is reached even
    // after a layout fault.
    language = Language::English;
    inputSet.reset();
    FontDelete(uiFont12);
    FontDelete(uiFont15);
    uiFont12 = uiFont15 = -1;
    font16 = saved;
}

TEST_F(SidebarDraw, BoardsScoresAndContributions)
{
    gameState.players[0] = {12, 7.9, -1, 1};  // waiting: board and numbers
    gameState.players[1] = {999, 5.0, -1, 0}; // absent: no board
    sidebar->lastStatus[0] = 1;
    sidebar->draw();
    EXPECT_EQ(px.at(390, 4), (PixelRgb{200, 0, 0})) << "player 1's board at (384, 0)";
    EXPECT_EQ(px.at(390, 128 + 4), (PixelRgb{0, 0, 0})) << "no board for an absent player";
    // Tightening 1: the units start at 608 - 15, the tens 15 further left.
    EXPECT_EQ(px.at(593 + 8, 16 + 8), digit(2, 7));
    // The digits are 16 wide but 15 apart, so neighbours share a column. digit(1, 7) is red 10 +
    // 20 = 30 and blue 30 * 7 = 210.
    EXPECT_EQ(px.at(578 + 2, 16 + 8), digit(1, 7));
    EXPECT_EQ(px.at(578 - 1, 16 + 8), (PixelRgb{200, 0, 0})) << "board left of the score";
    // The contribution is cut, not rounded: 7.9 would otherwise show as 8.
    EXPECT_EQ(px.at(593 + 8, 32 + 8), digit(7, 7)) << "contribution 7.9 shows 7";
    EXPECT_EQ(px.at(578 + 2, 32 + 8), (PixelRgb{200, 0, 0})) << "one digit only";
}

TEST_F(SidebarDraw, PlayingIconAndChoosingIconFlip)
{
    gameState.players[0] = {0, 0.0, 3, 4}; // playing character 3
    gameState.players[1] = {0, 0.0, 5, 2}; // choosing, character 5
    sidebar->lastStatus[0] = 4;
    sidebar->lastStatus[1] = 2;
    sidebar->stateFrames[1] = 10;
    sidebar->draw();
    const PixelRgb icon3{0, 160, 0}, icon5{0, 200, 0};
    EXPECT_EQ(px.at(412, 32), icon3) << "playing: top-left at (412, 32)";
    // The icon is 32 x 64, so its last pixel is (412 + 31, 32 + 63). The check after this one
    // looks just outside its left edge.
    EXPECT_EQ(px.at(443, 95), icon3);
    EXPECT_EQ(px.at(411, 40), (PixelRgb{200, 0, 0}));
    // Choosing: centred at (428, 128 + 64), full height from the tenth frame.
    EXPECT_EQ(px.at(413, 128 + 33), icon5);
    EXPECT_EQ(px.at(443, 128 + 95), icon5);
    EXPECT_EQ(px.at(411, 128 + 64), (PixelRgb{0, 0, 200}));

    px.clear();
    sidebar->stateFrames[1] = 8; // 1 / (10 - 8): half its height
    sidebar->draw();
    EXPECT_EQ(px.at(428, 128 + 64), icon5);
    // Half height is 32 pixels, 16 to each side of the centre, so 14 above it is still icon and 18
    // above it is board.
    EXPECT_EQ(px.at(428, 128 + 64 - 14), icon5);
    EXPECT_EQ(px.at(428, 128 + 64 - 18), (PixelRgb{0, 0, 200})) << "half of 64 high";
}

TEST_F(SidebarDraw, RosterPlacesDimsAndMarks)
{
    gameState.players[0].status = 0;
    gameState.players[1].status = 0;
    const int states[8] = {1, 2, 3, 4, 5, 0, 1, 1};
    for (int c = 0; c < 8; ++c) gameState.characterState[c] = states[c];
    sidebar->rosterFrame = 1; // odd: no markers
    sidebar->draw();
    // Gives the middle of an icon in a grid of four per row, 53 apart across and 64 down.
    // Character 5 is in column 1 of row 1, so its spot is (485, 416).
    auto spot = [](int c) { return std::pair{416 + 53 * (c % 4) + 16, 320 + 64 * (c / 4) + 32}; };
    for (int c : {0, 1, 6, 7}) {
        auto [x, y] = spot(c);
        EXPECT_EQ(px.at(x, y), (PixelRgb{0, static_cast<uint8_t>(100 + 20 * c), 0})) << c;
    }
    for (int c : {2, 3, 4}) {
        auto [x, y] = spot(c);
        const int g = px.at(x, y).g;
        const int full = 100 + 20 * c;
        // Dimmed icons keep 63/255 of their brightness: character 2 falls from 140 to about 34.
        // The tolerance of 2 allows for rounding in the blend.
        EXPECT_NEAR(g, full * 63 / 255, 2) << "dimmed " << c;
    }
    auto [x5, y5] = spot(5);
    EXPECT_EQ(px.at(x5, y5), (PixelRgb{0, 0, 0})) << "unavailable characters are not shown";

    px.clear();
    sidebar->rosterFrame = 2; // even: markers added on states 2..5
    sidebar->draw();
    auto [x0, y0] = spot(0);
    EXPECT_EQ(px.at(x0, y0), (PixelRgb{0, 100, 0})) << "a free character has no marker";
    auto [x1, y1] = spot(1);
    // The marker index is the state minus 2, so state 2 takes marker 0 with blue 100, and the icon
    // keeps its green of 120.
    EXPECT_EQ(px.at(x1, y1), (PixelRgb{0, 120, 100})) << "in play: marker 0 added";
    auto [x4, y4] = spot(4);
    const PixelRgb rescued = px.at(x4, y4);
    // State 5 takes marker 3, whose blue is 100 + 40 * 3 = 220. The full value shows that the
    // marker is not dimmed along with its icon.
    EXPECT_EQ(rescued.b, 220) << "rescued: marker 3 added";
}

TEST_F(SidebarDraw, CountersAtTheirPlaces)
{
    gameState.players[0].status = 0;
    gameState.players[1].status = 0;
    stage.timer = 3599; // 59 seconds
    stage.enemies = 4;
    stage.waiting = 3;
    stage.exited = 2;
    sidebar->draw();
    // The counters are right-aligned: x = 496 is the right edge, the units fill the 16 pixels
    // before it and the tens the 16 before those.
    EXPECT_EQ(px.at(496 - 16 + 8, 266 + 8), digit(9, 7)) << "timer units";
    EXPECT_EQ(px.at(496 - 32 + 8, 266 + 8), digit(5, 7)) << "timer tens";
    EXPECT_EQ(px.at(608 - 16 + 8, 266 + 8), digit(4, 7)) << "enemies";
    EXPECT_EQ(px.at(480 - 16 + 8, 442 + 8), digit(3, 7)) << "waiting characters";
    EXPECT_EQ(px.at(608 - 16 + 8, 442 + 8), digit(2, 6)) << "characters out, row 6";
}

TEST_F(SidebarDraw, NothingWithoutAStage)
{
    // A waiting player has a board whenever a stage is present, so the black pixel below is due to
    // the missing stage alone.
    gameState.players[0] = {12, 0.0, -1, 1};
    stage.present = false;
    sidebar->draw();
    EXPECT_EQ(px.at(390, 4), (PixelRgb{0, 0, 0}));
}

} // namespace
