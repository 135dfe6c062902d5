// The player tank: its script host and events, driving, firing, the spell
// card, hits, loss, exit and captives, against a real play task.

#include "play/PlayerTank.h"
#include "bind/FunctionSets.h"
#include "play/GameState.h"
#include "play/PlayTask.h"
#include "script/ScriptTestSupport.h"
#include "shell/Input.h"
#include "support/GameGlobals.h"
#include "support/TempDir.h"
#include "world/ActorTable.h"
#include "world/Angles.h"
#include "world/CaptiveActor.h"
#include "world/ScriptContext.h"
#include "world/WalkPattern.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The stage functions plus a counter the dispose event can call after the
// tank is gone from the test's reach.
int disposeCount = 0;
// A C++ counter is needed because disposing of a tank drops its script host, and the Lua trace
// goes with it.
const Binding countEntries[] = {
    fixedBinding("countDispose", "", BindingResult::None, [](FixedCall&) { ++disposeCount; }),
};
const BindingTable countTable{countEntries};

// The engine's stage tables with the counter added. Both statics are built once and live to the
// end of the run, so a tank may keep using the set for as long as it exists.
const FunctionSet& countingFunctions()
{
    static const std::vector<const BindingTable*> tables = [] {
        std::vector<const BindingTable*> t(StageApi.tables.begin(), StageApi.tables.end());
        t.push_back(&countTable);
        return t;
    }();
    static const FunctionSet set{tables, {}};
    return set;
}

// The path shows up word for word in the error texts that the broken script test compares, so a
// change here changes those texts too.
std::string tankFixture(const char* name)
{
    // Relative to the test's scratch directory, where the fixtures are linked.
    return std::string("tank/") + name;
}

// Drives tanks by hand: a test sets button counts and calls the tank's own `step`, while the play
// task is there for its lists and counters but is not updated. Spawned effects therefore stay in
// the queue, and vanishing actors stay in their lists. The fixture owns the tanks; the play task
// holds plain pointers to them.
class PlayerTankTest : public GameGlobalsTest {
protected:
    void SetUp() override
    {
        scratch.linkIn(QTR_FIXTURES_DIR "/tank", "tank");
        spawnSide = SpawnSide::player;
        inputSet = createInputSet();
        // No game is started here, so the characters and both players are put into a playable
        // state by hand.
        for (int& state : gameState.characterState) state = CharWaiting;
        gameState.players[0].status = gameState.players[1].status = 4;
        gameState.activePlayers = 2;
        // Eight sheets' worth of fake cell handles, so the chosen cell shows.
        walk.directionCount = 8;
        // Cell n has handle 1000 + n, with four cells for each of eight directions. Row 2, cell 1
        // is 4 * 2 + 1 = 9, so its handle is 1009.
        for (int i = 0; i < 32; ++i) walk.cells[i] = 1000 + i;
    }
    void TearDown() override
    {
        // The play task goes first because it points at the tanks; destroying a tank still runs
        // its dispose event.
        play.reset();
        tanks.clear();
    }

    TempDir scratch;

    // The reference stays good when more tanks are added, because the vector holds pointers and
    // the tanks themselves do not move.
    PlayerTank& makeTank(const char* script = "tank.lua", int index = 0, double speed = 1.0)
    {
        tanks.push_back(std::make_unique<PlayerTank>(&walk, tankFixture(script).c_str(), index, 320, 420, speed));
        return *tanks.back();
    }
    // Has to run before a tank enters, since entry writes to the play task's slots, counters and
    // lists.
    void startPlay() { play = std::make_unique<PlayTask>(tankFixture("stage.lua").c_str()); }

    // One frame of the player's buttons: listed ones are held (their count
    // goes up), the others are let go.
    void buttons(int player, std::initializer_list<Button> held)
    {
        // A tank that has not entered has slot -1 and so gets no input.
        if (player != 0 && player != 1) return;
        PlayerInput& in = *inputSet->players[player];
        for (int b = 0; b < kButtonCount; ++b) {
            bool on = false;
            for (Button h : held) on = on || h == b;
            // A count of 1 is the frame of the press and higher counts mean holding, so leaving a
            // button out for one frame makes its next use a new press.
            in.held[b] = on ? in.held[b] + 1 : 0;
        }
    }
    // One frame for this tank alone: the other player's counts, the play task and its actors are
    // not advanced.
    void frame(PlayerTank& tank, std::initializer_list<Button> held)
    {
        buttons(tank.playerSlot, held);
        tank.step();
    }
    // The fixture script appends to `trace` in its events, so the string gives both which events
    // ran and their order.
    static std::string trace(PlayerTank& tank) { return luaString(*tank.scriptState, "trace"); }
    static void lua(PlayerTank& tank, const char* source) { ASSERT_EQ(runLua(*tank.scriptState, source), ""); }
    // A tank in the field at slot `slot`, no longer immortal, trace cleared.
    PlayerTank& fieldedTank(int index = 0, int slot = 0, const char* script = "tank.lua")
    {
        PlayerTank& tank = makeTank(script, index);
        // Zeroes the counts so that a button held in an earlier case is not taken for holding by
        // this tank.
        buttons(slot, {});
        tank.tankStart(slot);
        // Entry grants 120 frames of protection, which would make the hit tests pass over every
        // hit.
        tank.immortalTime = 0;
        // Drops the load and start entries, so that tests compare only what they caused
        // themselves.
        lua(tank, "trace = ''");
        return tank;
    }
    Actor& enemyBullet(double x, double y)
    {
        // Goes straight into the list, as there is no update to flush a queue. Speed 0 keeps it in
        // place.
        play->enemyBullets.push_back(std::make_unique<Actor>(x, y, 90.0, 0.0, 0));
        // The plain actor is not a bullet by itself; the tank looks at `kind` to decide whether a
        // hit uses the other actor up.
        play->enemyBullets.back()->kind = KindEnemyBullet;
        return *play->enemyBullets.back();
    }
    CaptiveActor& captive(int character, bool fromLostTank, double x = 50, double y = 50)
    {
        play->captives.push_back(std::make_unique<CaptiveActor>(character, fromLostTank, x, y, &walk));
        return static_cast<CaptiveActor&>(*play->captives.back());
    }
    // A snapshot of plain pointers: it must be taken again after a loss, which can remove captives
    // and add new ones.
    std::vector<CaptiveActor*> captives()
    {
        std::vector<CaptiveActor*> list;
        for (auto& a : play->captives) list.push_back(static_cast<CaptiveActor*>(a.get()));
        return list;
    }

    FatalTrap trap;
    // Declared before the tanks, which keep a pointer to it, so it is destroyed after them.
    WalkPattern walk;
    std::vector<std::unique_ptr<PlayerTank>> tanks;
    std::unique_ptr<PlayTask> play;
};

// Nothing else has made an actor yet, so ids run from 0 to 7 and match the character indices. The
// load event writes the id it sees, which proves that the tank was the current actor while its
// script loaded.
TEST_F(PlayerTankTest, ConstructionRunsTheScriptAndTheLoadEvent)
{
    for (int i = 0; i < 8; ++i) makeTank("tank.lua", i);
    for (int i = 0; i < 8; ++i) {
        PlayerTank& tank = *tanks[i];
        EXPECT_EQ(tank.id, i) << "made before any other actor";
        EXPECT_EQ(trace(tank), "load " + std::to_string(i) + ";") << "currentActor was the tank";
        EXPECT_EQ(tank.characterIndex, i);
    }
    PlayerTank& tank = *tanks[0];
    EXPECT_EQ(tank.kind, KindPlayerTank);
    EXPECT_EQ(tank.playerSlot, -1);
    EXPECT_EQ(tank.image, walk.cells[4]);
    EXPECT_TRUE(tank.headSync);
    EXPECT_TRUE(tank.spellReady());
    EXPECT_FALSE(tank.weaponRunning());
    EXPECT_EQ(tank.eventPrefix, nullptr) << "a tank has no events of its own";
    ASSERT_EQ(tank.spells.size(), 2u);
    EXPECT_EQ(tank.spells[0].name, "First Choice");
    EXPECT_EQ(tank.spells[1].prefix, "subB");
    EXPECT_STREQ(tank.selectedSpellName(), "First Choice");
    tank.selectedSpell = 1;
    EXPECT_STREQ(tank.selectedSpellName(), "Second Choice");
    // One past the two choices: the name is then an empty text, never null, so callers can print
    // it unchecked.
    tank.selectedSpell = 2;
    EXPECT_STREQ(tank.selectedSpellName(), "");
}

// The constructor throws from inside `makeTank`, so no entry is added to `tanks`, and the actor
// table must be back at 0 although the tank already had its id. Only the syntax error is compared
// by its beginning, because the rest of that text comes from Lua itself.
TEST_F(PlayerTankTest, BrokenCharacterScriptsEndTheGameWithTheirMessage)
{
    struct Case {
        const char* script;
        const char* caption;
        std::string text;
        bool prefixOnly;
    } cases[] = {
        {"no_onload.lua", "LuaQTR", "Function Not Declared", false},
        {"syntax_error.lua", "LuaQTR", "[string \"tank/syntax_error.lua\"]:", true},
        {"bad_subweapon.lua", "LuaQTR", "invalid function call @ playerAddSubWeapon", false},
        {"missing.lua", "error", "ファイル " + tankFixture("missing.lua") + " が見つかりませんでした", false},
    };
    for (const Case& c : cases) {
        // Lets the trap record the report of this case in place of the one before.
        trap.caught = false;
        EXPECT_THROW(makeTank(c.script), FatalEnd) << c.script;
        EXPECT_EQ(trap.first.caption, c.caption) << c.script;
        if (c.prefixOnly) EXPECT_EQ(trap.first.text.rfind(c.text, 0), 0u) << trap.first.text;
        else EXPECT_EQ(trap.first.text, c.text) << c.script;
        EXPECT_EQ(liveActorCount(), 0) << "nothing of the half-made tank is left: " << c.script;
    }
}

TEST_F(PlayerTankTest, PlayerAddSubWeaponForms)
{
    PlayerTank& tank = makeTank();
    ScriptHost& host = *tank.scriptState;
    // The function has no tank argument; it adds the choice to whatever actor is current.
    currentActor = &tank;
    EXPECT_EQ(runLua(host, "playerAddSubWeapon(12, 34)"), "") << "numbers pass as their text";
    ASSERT_EQ(tank.spells.size(), 3u);
    EXPECT_EQ(tank.spells[2].name, "12");
    EXPECT_EQ(tank.spells[2].prefix, "34");
    for (const char* call : {"playerAddSubWeapon('x')", "playerAddSubWeapon('x', 'y', 'z')",
             "playerAddSubWeapon({}, 'y')", "playerAddSubWeapon('x', nil)"})
        EXPECT_EQ(runLua(host, call), "invalid function call @ playerAddSubWeapon") << call;

    // A live actor that is not a tank gets the wrong call error, while no actor at all gets the
    // not alive error.
    Actor bullet(0, 0, 0, 0, 0);
    currentActor = &bullet;
    EXPECT_EQ(runLua(host, "playerAddSubWeapon('x', 'y')"), "invalid function call @ playerAddSubWeapon")
        << "only a tank has FireB choices";
    currentActor = nullptr;
    EXPECT_EQ(runLua(host, "playerAddSubWeapon('x', 'y')"), "specified actor isn't alive. @ playerAddSubWeapon");
    // The fixture's two choices plus the one added from numbers; none of the refused calls left an
    // entry behind.
    EXPECT_EQ(tank.spells.size(), 3u);
}

// Entry links three places that must agree: the tank's own slot, the play task's slot, id and
// counter, and the character's state. The character is 2 and the slot 0, so a mix-up of the two
// indices would show.
TEST_F(PlayerTankTest, EntryPlacesTheTankAndClearsEnemyFireForTheFirstTank)
{
    startPlay();
    PlayerTank& first = makeTank("tank.lua", 2);
    // Made before the entry, so that the first tank has something to clear.
    Actor& oldBullet = enemyBullet(10, 10);
    first.tankStart(0);
    EXPECT_EQ(first.x, 100.0);
    EXPECT_EQ(first.y, 400.0);
    // 270 points up the screen, the opposite of the 90 that moves an actor down.
    EXPECT_EQ(first.angle, 270.0);
    EXPECT_EQ(first.heading, 270.0);
    EXPECT_EQ(first.speed, 0.0);
    EXPECT_EQ(first.immortalTime, 120);
    EXPECT_EQ(first.playerSlot, 0);
    EXPECT_EQ(trace(first), "load " + std::to_string(first.id) + ";start;");
    EXPECT_EQ(play->playersInPlay, 1);
    EXPECT_EQ(play->playerIds[0], first.id);
    EXPECT_EQ(play->tanks[0], &first);
    EXPECT_EQ(gameState.characterState[2], CharInPlay);
    EXPECT_TRUE(oldBullet.vanishing);

    Actor& newBullet = enemyBullet(20, 20);
    PlayerTank& second = makeTank("tank.lua", 3);
    second.tankStart(1);
    EXPECT_FALSE(newBullet.vanishing) << "only the first tank of the stage clears the field";
    EXPECT_EQ(second.x, 250.0);
    EXPECT_EQ(play->playersInPlay, 2);
    EXPECT_EQ(play->playerIds[1], second.id);

    // The call returns with the tank still in slot 1; counting it again would keep the stage from
    // ending later.
    second.tankStart(5);
    EXPECT_EQ(play->playersInPlay, 2) << "a slot other than 0 or 1 is ignored";
}

TEST_F(PlayerTankTest, EntryForgetsAWeaponAndSpellCardWithoutEvents)
{
    startPlay();
    PlayerTank& tank = fieldedTank();
    // The fixture takes these as the number of steps before a script releases itself; 100 keeps
    // both running across the second entry.
    lua(tank, "fireAFrames = 100; cardFrames = 100");
    frame(tank, {BtnFireA, BtnFireB});
    ASSERT_TRUE(tank.weaponRunning());
    ASSERT_TRUE(tank.hasAttachedScript());
    tank.tankStart(0);
    EXPECT_FALSE(tank.weaponRunning());
    EXPECT_FALSE(tank.hasAttachedScript());
    // Neither vanish event may appear: entry drops the old scripts silently, unlike a loss or an
    // exit, which end the card with its event.
    EXPECT_EQ(trace(tank).find("vanish"), std::string::npos) << trace(tank);
}

// Opposite buttons do not cancel out: left wins over right and up over down. On a diagonal each
// part is 0.875 * 0.7071, about 0.619, so the total speed stays 0.875. Rows go clockwise from up:
// (angle + 90) / 45 gives 6 for 180 and 5 for 135, and 270 gives 8, which wraps to 0.
TEST_F(PlayerTankTest, DirectionsAndDiagonalSpeed)
{
    startPlay();
    const double s = 0.875;
    const double d = s * std::cos(degToRad(45.0));
    struct Case {
        std::initializer_list<Button> held;
        double angle, vx, vy;
        int row; // walk row shown
    } cases[] = {
        {{BtnLeft, BtnRight}, 180.0, -s, 0.0, 6},
        {{BtnUp, BtnDown}, -90.0, 0.0, -s, 0},
        {{BtnUp, BtnRight}, -45.0, d, -d, 1},
        {{BtnDown, BtnLeft}, 135.0, -d, d, 5},
        {{}, 270.0, 0.0, 0.0, 0}, // standing still keeps the entry facing
    };
    for (const Case& c : cases) {
        // Each case gets a new tank in slot 0, so the facing left by the case before cannot leak
        // into the one that presses nothing.
        PlayerTank& tank = fieldedTank();
        tank.moveSpeed = s;
        // Far from every edge, so that no part of the motion is cut off.
        tank.x = 200;
        tank.y = 240;
        frame(tank, c.held);
        EXPECT_NEAR(tank.angle, c.angle, 1e-6);
        EXPECT_NEAR(tank.vx, c.vx, 1e-9);
        EXPECT_NEAR(tank.vy, c.vy, 1e-9);
        EXPECT_NEAR(tank.x, 200 + c.vx, 1e-9) << "moved in the same frame";
        EXPECT_NEAR(std::hypot(tank.vx, tank.vy), c.held.size() ? s : 0.0, 1e-12);
        EXPECT_EQ(tank.heading, tank.angle);
        EXPECT_EQ(tank.image, walk.cells[4 * c.row]);
    }
}

// The limits are 8 and 376 across and 16 and 464 down, which is the 384 by 480 field less 8 at the
// sides and 16 at top and bottom. A tank on a limit loses only the part of its motion that points
// outward. The rest keeps its diagonal size: up and left at x = 8 gives 0 and -0.707, not a full
// speed of 1 upward.
TEST_F(PlayerTankTest, FieldEdgesStopOnlyTheOutwardMotion)
{
    startPlay();
    const double s = 1.0;
    const double d = s * std::sin(degToRad(45.0));
    struct Case {
        double x, y;
        std::initializer_list<Button> held;
        double vx, vy;
    } cases[] = {
        {8, 240, {BtnLeft}, 0.0, 0.0},
        {8, 240, {BtnLeft, BtnUp}, 0.0, -d}, // slides straight up
        {376, 240, {BtnRight}, 0.0, 0.0},
        {376, 240, {BtnRight, BtnDown}, 0.0, d},
        {200, 16, {BtnUp, BtnRight}, d, 0.0},
        {200, 464, {BtnDown}, 0.0, 0.0},
        {9, 240, {BtnLeft}, -s, 0.0}, // one pixel in: still free
    };
    for (const Case& c : cases) {
        PlayerTank& tank = fieldedTank();
        tank.x = c.x;
        tank.y = c.y;
        frame(tank, c.held);
        EXPECT_NEAR(tank.vx, c.vx, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(tank.vy, c.vy, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(tank.x, c.x + c.vx, 1e-9);
        EXPECT_NEAR(tank.y, c.y + c.vy, 1e-9);
    }
    // Facing up-left at the left edge although the motion is straight up.
    PlayerTank& tank = fieldedTank();
    tank.x = 8;
    frame(tank, {BtnLeft, BtnUp});
    // Row 7 is up-left: the picture follows the buttons, not the motion that is left after the
    // edge has stopped it.
    EXPECT_EQ(tank.image, walk.cells[4 * 7]);
}

// A cell lasts eight frames, so a count of 8 shows cell 1 of the row. The 24 further moving frames
// bring the count to 32, four cells of eight, where it wraps to 0. The frame without a button
// changes neither count nor picture.
TEST_F(PlayerTankTest, WalkCellsAdvanceWhileMoving)
{
    startPlay();
    PlayerTank& tank = fieldedTank();
    tank.y = 300;
    for (int i = 0; i < 8; ++i) frame(tank, {BtnRight});
    EXPECT_EQ(tank.animCounter, 8);
    EXPECT_EQ(tank.image, walk.cells[4 * 2 + 1]);
    frame(tank, {});
    EXPECT_EQ(tank.animCounter, 8) << "standing still";
    EXPECT_EQ(tank.image, walk.cells[4 * 2 + 1]);
    for (int i = 0; i < 24; ++i) frame(tank, {BtnRight});
    EXPECT_EQ(tank.animCounter, 0) << "counts 0..31";
}

TEST_F(PlayerTankTest, FireAStartsOnlyOnThePressFrameAndBlocksOtherWeapons)
{
    startPlay();
    PlayerTank& tank = fieldedTank();
    // Four steps in all. The first falls in the press frame, so the weapon runs through that frame
    // and the three after it.
    lua(tank, "fireAFrames = 4");
    frame(tank, {BtnFireA});
    EXPECT_EQ(trace(tank), "fireA start 3;fireA step;") << "the start and first step share the frame";
    EXPECT_TRUE(tank.weaponRunning());
    ASSERT_TRUE(tank.weaponPrefix);
    EXPECT_EQ(tank.weaponPrefix->text(), "fireA");
    frame(tank, {BtnFireA});
    frame(tank, {BtnFireB}); // a FireB press while FireA runs does nothing
    frame(tank, {});
    EXPECT_EQ(trace(tank), "fireA start 3;fireA step;fireA step;fireA step;fireA step;");
    EXPECT_FALSE(tank.weaponRunning()) << "released after its fourth step";
    EXPECT_FALSE(tank.weaponPrefix);
    // Counts as a press because the two frames before left FireA out.
    frame(tank, {BtnFireA});
    frame(tank, {BtnFireA});
    // Comparing the last position found with the length minus the tail tests that the trace ends
    // in exactly this text, so the held second frame added a step but no second start.
    EXPECT_EQ(trace(tank).rfind("fireA start 3;fireA step;fireA step;"),
        trace(tank).size() - std::string("fireA start 3;fireA step;fireA step;").size())
        << "a new press starts it again; holding does not";

    // Lowering the limit lets the weapon that is still running end at its next step. The frame
    // without buttons also makes the later FireA a new press.
    lua(tank, "fireAFrames = 0");
    frame(tank, {});
    ASSERT_FALSE(tank.weaponRunning());
    lua(tank, "trace = ''");
    frame(tank, {BtnFireA});
    EXPECT_EQ(trace(tank), "fireA start 3;") << "released in its start: ends at once";
    EXPECT_FALSE(tank.weaponRunning());
}

// The prefix of the selected choice names the events, so choice 1 runs the `subB` ones. The
// fixture releases it after two steps: one in the press frame and one in the next.
TEST_F(PlayerTankTest, FireBRunsTheSelectedChoice)
{
    startPlay();
    PlayerTank& tank = fieldedTank();
    tank.selectedSpell = 1;
    frame(tank, {BtnFireB});
    frame(tank, {});
    EXPECT_EQ(trace(tank), "subB start 3;subB step;subB step;");
    EXPECT_FALSE(tank.weaponRunning());
}

// Both scripts start before either takes a step, with the weapon ahead of the card each time. The
// card's vanish event comes in the same frame as its last step, here the second. Holding both
// buttons on restarts nothing.
TEST_F(PlayerTankTest, BothButtonsStartFireAAndTheSpellCard)
{
    startPlay();
    PlayerTank& tank = fieldedTank();
    lua(tank, "fireAFrames = 10; cardFrames = 2");
    frame(tank, {BtnFireA, BtnFireB});
    EXPECT_EQ(trace(tank), "fireA start 3;card start;fireA step;card step;");
    // The card is spent at its start, not when it ends.
    EXPECT_FALSE(tank.spellReady());
    EXPECT_TRUE(tank.hasAttachedScript());
    frame(tank, {BtnFireA, BtnFireB});
    EXPECT_EQ(trace(tank), "fireA start 3;card start;fireA step;card step;fireA step;card step;card vanish 1;");
    EXPECT_FALSE(tank.hasAttachedScript());
}

// Traced by frame: 1 starts subA. 2 adds FireA while FireB is held, which starts the card but no
// second weapon. 3 has the third and last subA step. 4 presses FireA with only the card still
// running, and nothing starts. 5 has the card's fourth step and its vanish event. 6 presses FireA
// again, which now starts the weapon.
TEST_F(PlayerTankTest, FireBThenFireAStartsTheCardAndNoWeaponUntilItEnds)
{
    startPlay();
    PlayerTank& tank = fieldedTank();
    lua(tank, "subFrames = 3; cardFrames = 4");
    frame(tank, {BtnFireB});
    frame(tank, {BtnFireB, BtnFireA});
    EXPECT_EQ(trace(tank), "subA start 3;subA step;card start;subA step;card step;");
    frame(tank, {});
    frame(tank, {BtnFireA}); // the card is running: no weapon starts
    frame(tank, {});
    frame(tank, {BtnFireA}); // free again
    EXPECT_EQ(trace(tank), "subA start 3;subA step;card start;subA step;card step;subA step;card step;card step;"
                           "card step;card vanish 1;fireA start 3;fireA step;");
}

TEST_F(PlayerTankTest, OneSpellCardPerCredit)
{
    startPlay();
    PlayerTank& tank = fieldedTank();
    gameState.characters[0] = &tank;
    lua(tank, "cardFrames = 1; fireAFrames = 1");
    frame(tank, {BtnFireA, BtnFireB});
    frame(tank, {});
    // Both must be over by now, or the second press would be refused for still running and not for
    // the spent card.
    ASSERT_FALSE(tank.hasAttachedScript());
    ASSERT_FALSE(tank.weaponRunning());
    lua(tank, "trace = ''");
    frame(tank, {BtnFireA, BtnFireB});
    EXPECT_EQ(trace(tank), "fireA start 3;fireA step;") << "only the normal weapon fires";
    EXPECT_FALSE(tank.hasAttachedScript());
    EXPECT_FALSE(tank.spellReady());

    continueGame();
    EXPECT_TRUE(tank.spellReady());
    // Spent again by hand; otherwise the reset below would have nothing to restore and the check
    // would pass without it.
    gameState.spellCardReady[tank.characterIndex] = false;
    resetGameState(false);
    EXPECT_TRUE(tank.spellReady());
    // The global state must not keep a pointer to this tank, which is destroyed in `TearDown`.
    gameState.characters[0] = nullptr;
    // Characters run from 0 to 7, so 8 and -1 are the nearest indices outside and must not write
    // to the flags.
    makeSpellCardAvailable(8); // out of range: nothing
    makeSpellCardAvailable(-1);
}

// The weapon's three steps fill the first three frames, so the FireB in the third would be blocked
// anyway. The fourth frame is the one that counts: nothing is running, FireA is newly pressed with
// FireB held, and still neither weapon nor card starts.
TEST_F(PlayerTankTest, NoFiringOnceTheStageHasEnded)
{
    startPlay();
    PlayerTank& tank = fieldedTank();
    lua(tank, "fireAFrames = 3");
    frame(tank, {BtnFireA});
    play->cleared = 1;
    frame(tank, {});
    frame(tank, {BtnFireB});
    frame(tank, {BtnFireA, BtnFireB});
    EXPECT_EQ(trace(tank), "fireA start 3;fireA step;fireA step;fireA step;")
        << "the running weapon finishes; nothing new starts";
    // A refused card is not used up.
    EXPECT_TRUE(tank.spellReady());
}

// An empty list and an index beyond the list must behave alike: no weapon starts and no event is
// raised. FireA does not depend on the list and still works.
TEST_F(PlayerTankTest, EmptySpellListMakesFireBDoNothing)
{
    startPlay();
    PlayerTank& tank = fieldedTank(0, 0, "no_spells.lua");
    EXPECT_TRUE(tank.spells.empty());
    EXPECT_STREQ(tank.selectedSpellName(), "");
    frame(tank, {BtnFireB});
    EXPECT_FALSE(tank.weaponRunning());
    frame(tank, {BtnFireA});
    EXPECT_EQ(trace(tank), "fireA;");

    PlayerTank& other = fieldedTank(1, 1);
    other.selectedSpell = 7; // outside the list
    frame(other, {BtnFireB});
    EXPECT_FALSE(other.weaponRunning());
    EXPECT_EQ(trace(other), "");
}

TEST_F(PlayerTankTest, ImmortalForTwoSecondsAfterEntry)
{
    startPlay();
    // Made and entered by hand, because `fieldedTank` would take away the protection under test.
    PlayerTank& tank = makeTank();
    tank.tankStart(0);
    Actor& bullet = enemyBullet(100, 400);
    tank.hit(bullet);
    EXPECT_EQ(gameState.characterState[0], CharInPlay) << "nothing hurts it yet";
    EXPECT_TRUE(play->captives.empty());
    // From 120, these 119 steps leave 1; the next one ends the protection.
    for (int i = 0; i < 119; ++i) frame(tank, {});
    EXPECT_EQ(tank.immortalTime, 1);
    frame(tank, {});
    EXPECT_EQ(tank.immortalTime, 0);
}

// Character 3 plays in slot 1, so the two indices cannot be confused: the character's state is
// found by character and the player's status by slot. The captive carries the character index and
// takes the tank's place in the field.
TEST_F(PlayerTankTest, AHitLosesTheTankAndLeavesACaptive)
{
    startPlay();
    PlayerTank& tank = fieldedTank(3, 1);
    tank.x = 150;
    tank.y = 200;
    Actor& bullet = enemyBullet(150, 200);
    tank.hit(bullet);
    EXPECT_EQ(trace(tank), "vanish;");
    EXPECT_EQ(gameState.characterState[3], CharLost);
    EXPECT_EQ(gameState.players[1].status, 1);
    EXPECT_EQ(play->playersInPlay, 0);
    EXPECT_TRUE(bullet.vanishing);
    ASSERT_EQ(play->spawnQueue.size(), 1u) << "the burst joins the effects at the next flush";
    EXPECT_EQ(play->spawnQueue.front().listCode, ListEffects);
    EXPECT_EQ(play->spawnQueue.front().actor->x, 150.0);
    auto left = captives();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0]->fromLostTank);
    EXPECT_EQ(left[0]->characterIndex, 3);
    EXPECT_EQ(left[0]->state, CaptiveActor::Waiting);
    EXPECT_EQ(left[0]->x, 150.0);
    EXPECT_EQ(left[0]->y, 200.0);
}

// Only an enemy bullet that is not immortal itself is used up. The tank is lost in all four cases,
// so what hit it and what is consumed are separate questions. `hit` is called directly, so the
// other actor's position does not matter.
TEST_F(PlayerTankTest, WhatAHitConsumes)
{
    startPlay();
    struct Case {
        int kind;
        int immortal;
        bool consumed;
    } cases[] = {
        {KindEnemyBullet, 0, true},
        {KindEnemyBullet, 5, false}, // a piercing bullet
        {KindEnemyLaser, 0, false},
        {KindEnemy, 0, false},
    };
    for (const Case& c : cases) {
        PlayerTank& tank = fieldedTank();
        Actor& other = enemyBullet(0, 0);
        other.kind = c.kind;
        other.immortalTime = c.immortal;
        tank.hit(other);
        EXPECT_EQ(other.vanishing, c.consumed) << c.kind << "/" << c.immortal;
        EXPECT_EQ(gameState.characterState[0], CharLost);
        // The next case fields the same character again and checks anew that it is lost.
        gameState.characterState[0] = CharWaiting;
    }
}

// The probe is scripted in the stage's host, and its hit event answers whether the hit counts. A
// false answer must stop everything: the loss, the bullet's end and the captive. The second hit
// with the answer true shows that the probe could do harm all along.
TEST_F(PlayerTankTest, ADeclinedHitChangesNothing)
{
    startPlay();
    PlayerTank& tank = fieldedTank();
    play->enemyBullets.push_back(std::make_unique<Actor>(0, 0, 0, 0, 0, play->script.get(), "probe"));
    Actor& probe = *play->enemyBullets.back();
    probe.kind = KindEnemyBullet;
    // Asks for the hit event, through which the script gives its answer.
    probe.raiseOnHit = true;
    ASSERT_EQ(runLua(*play->script, "hitAnswer = false"), "");
    tank.hit(probe);
    EXPECT_EQ(luaNumber(*play->script, "hits"), 1.0);
    EXPECT_EQ(gameState.characterState[0], CharInPlay);
    EXPECT_FALSE(probe.vanishing);
    EXPECT_TRUE(play->captives.empty());
    ASSERT_EQ(runLua(*play->script, "hitAnswer = true"), "");
    tank.hit(probe);
    EXPECT_EQ(gameState.characterState[0], CharLost);
}

// The field holds at most one captive left by a lost tank. Losing `b` removes the one from `a`,
// even though `c` is towing it, and leaves a new one at x = 300. The rescued captive that `b`
// towed is kept and set down to wait.
TEST_F(PlayerTankTest, ASecondLossReplacesTheFirstLostTankCaptive)
{
    startPlay();
    PlayerTank& a = fieldedTank(0, 0);
    PlayerTank& b = fieldedTank(1, 1);
    a.x = 60;
    a.tankLost();
    CaptiveActor* lostA = captives().at(0);

    // Another tank tows that captive; the second lost tank tows a rescued one.
    PlayerTank& c = fieldedTank(2, 0);
    // A captive is picked up through its own `hit` with the tank as the other actor, not through
    // the tank's.
    lostA->hit(c);
    ASSERT_TRUE(c.carryingCaptive);
    CaptiveActor& plain = captive(5, false);
    plain.hit(b);
    ASSERT_EQ(plain.state, CaptiveActor::Carried);

    b.x = 300;
    b.tankLost();
    auto left = captives();
    // `lostA` has been removed by now and must not be used any more.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], &plain);
    EXPECT_EQ(plain.state, CaptiveActor::Waiting) << "put back to wait where it is";
    EXPECT_EQ(plain.carrier, nullptr);
    EXPECT_EQ(plain.angle, 90.0);
    EXPECT_TRUE(left[1]->fromLostTank);
    EXPECT_EQ(left[1]->characterIndex, 1);
    EXPECT_EQ(left[1]->x, 300.0);
    EXPECT_FALSE(b.carryingCaptive);
    EXPECT_FALSE(c.carryingCaptive) << "its captive is gone, so it may pick up another";
}

// Both ways out end the card with its vanish event, but only a loss raises the player's own vanish
// event, and it does so before the card's. Each round needs a new tank: the first has spent its
// card, and the second must start one again for the same character.
TEST_F(PlayerTankTest, LossAndExitEndTheSpellCard)
{
    startPlay();
    for (bool exits : {false, true}) {
        PlayerTank& tank = fieldedTank();
        lua(tank, "cardFrames = 100");
        frame(tank, {BtnFireA, BtnFireB});
        lua(tank, "trace = ''");
        if (exits) tank.tankExits();
        else tank.tankLost();
        EXPECT_EQ(trace(tank), exits ? "card vanish 1;" : "vanish;card vanish 1;");
        EXPECT_FALSE(tank.hasAttachedScript());
        EXPECT_EQ(gameState.characterState[0], exits ? CharExited : CharLost);
        EXPECT_EQ(play->playersInPlay, 0);
        gameState.characterState[0] = CharWaiting;
    }
}

// The tank's character 4 and the captive's character 6 end in different states: one exited, the
// other rescued. Delivery is marked at once, but the captive is still in its list because no
// update has run.
TEST_F(PlayerTankTest, ExitDeliversTheTowedCaptive)
{
    startPlay();
    PlayerTank& tank = fieldedTank(4, 1);
    CaptiveActor& towed = captive(6, true);
    towed.hit(tank);
    tank.tankExits();
    EXPECT_EQ(gameState.characterState[4], CharExited);
    EXPECT_EQ(gameState.players[1].status, 1);
    EXPECT_EQ(towed.state, CaptiveActor::Delivered);
    EXPECT_EQ(gameState.characterState[6], CharRescued);
    EXPECT_FALSE(tank.carryingCaptive);
    EXPECT_EQ(trace(tank), "") << "no player event at the exit";
    EXPECT_EQ(captives().size(), 1u) << "the captive removes itself at its next update";
}

// Delivery without an exit needs both a cleared stage and a boss stage, here indices 4 and 9
// counted from 0. Cleared stage 3 and uncleared stage 4 each miss one half, and the tank goes on
// towing.
TEST_F(PlayerTankTest, ABossClearDeliversWithoutAnExit)
{
    startPlay();
    struct Case {
        int stageIndex;
        bool cleared;
        bool delivered;
    } cases[] = {{4, true, true}, {9, true, true}, {3, true, false}, {4, false, false}};
    for (const Case& c : cases) {
        PlayerTank& tank = fieldedTank();
        CaptiveActor& towed = captive(7, false);
        towed.hit(tank);
        gameState.stageIndex = c.stageIndex;
        play->cleared = c.cleared;
        // The tank notices the end of the stage in its own step, with no button pressed.
        frame(tank, {});
        EXPECT_EQ(towed.state == CaptiveActor::Delivered, c.delivered) << c.stageIndex << c.cleared;
        EXPECT_EQ(gameState.characterState[7] == CharRescued, c.delivered);
        EXPECT_EQ(tank.carryingCaptive, !c.delivered);
        gameState.characterState[7] = CharWaiting;
        // Removes the captive of this round, so that the next tank tows only its own.
        play->captives.clear();
    }
}

// Makes each event in turn fail on purpose and checks the report. Most reports open with the name
// of the event that failed; the weapon steps and the dispose event give only the Lua error text,
// so the name is looked for inside that.
TEST_F(PlayerTankTest, ScriptErrorsInTankEventsAreReported)
{
    startPlay();
    struct Case {
        const char* failIn;
        int action; // 0 FireA, 1 FireB, 2 both, 3 entry, 4 loss, 5 dispose
        bool namesFunction;
    } cases[] = {
        {"fireA_OnStart", 0, true},
        {"fireA_OnStep", 0, false},
        {"subA_OnStart", 1, true},
        {"subA_OnStep", 1, false},
        {"spellcard_OnStart", 2, true},
        {"spellcard_OnStep", 2, true},
        {"player_OnStart", 3, true},
        {"player_OnVanish", 4, true},
        {"player_OnDispose", 5, false},
    };
    for (const Case& c : cases) {
        PlayerTank& tank = fieldedTank();
        lua(tank, (std::string("failIn = '") + c.failIn + "'").c_str());
        trap.caught = false;
        // The fatal end leaves as an exception; it is dropped here because the checks read what
        // the trap recorded.
        try {
            switch (c.action) {
            case 0: frame(tank, {BtnFireA}); break;
            case 1: frame(tank, {BtnFireB}); break;
            case 2: frame(tank, {BtnFireA, BtnFireB}); break;
            case 3: tank.tankStart(0); break;
            case 4: tank.tankLost(); break;
            case 5: tank.dispose(); break;
            }
        } catch (const FatalEnd&) {
        }
        ASSERT_TRUE(trap.caught) << c.failIn;
        EXPECT_EQ(trap.first.caption, "LuaQTR");
        const std::string named = std::string("LuaQTR ERROR at ") + c.failIn + ":\n";
        if (c.namesFunction) EXPECT_EQ(trap.first.text.rfind(named, 0), 0u) << trap.first.text;
        else EXPECT_EQ(trap.first.text.find("LuaQTR ERROR at"), std::string::npos) << trap.first.text;
        EXPECT_NE(trap.first.text.find(std::string("failure in ") + c.failIn), std::string::npos) << trap.first.text;
        // Switches the failure off, so that no later event of this tank, such as the one at its
        // destruction, fails on purpose.
        lua(tank, "failIn = ''");
    }
}

// The tank is kept outside `tanks`, so that the test itself decides when it is destroyed. After
// the first `dispose` neither a second call nor the destructor may raise the event again, so the
// count stays at 1.
TEST_F(PlayerTankTest, DisposeRaisesItsEventOnce)
{
    disposeCount = 0;
    auto tank = std::make_unique<PlayerTank>(&walk, tankFixture("tank.lua").c_str(), 0, 320, 420, 1.0,
        countingFunctions());
    // The assert proves that the tank, the only actor and so id 0, is the current actor during its
    // dispose event.
    lua(*tank, "function player_OnDispose() assert(iSelf() == 0); countDispose() end");
    lua(*tank, "cardFrames = 100");
    currentActor = tank.get();
    tank->attachScript("spellcard");
    tank->dispose();
    EXPECT_EQ(disposeCount, 1);
    EXPECT_EQ(tank->scriptState, nullptr);
    EXPECT_FALSE(tank->hasAttachedScript()) << "the card's thread went with its host";
    tank->dispose();
    // Card ready, both buttons pressed and a valid slot: everything a card needs to start is there
    // except the script host.
    gameState.spellCardReady[tank->characterIndex] = true;
    buttons(0, {BtnFireA, BtnFireB});
    tank->playerSlot = 0;
    tank->step(); // a closed tank raises nothing and starts nothing
    EXPECT_FALSE(tank->hasAttachedScript());
    tank.reset();
    EXPECT_EQ(disposeCount, 1);
}

TEST_F(PlayerTankTest, DestructionRaisesTheDisposeEvent)
{
    disposeCount = 0;
    auto tank = std::make_unique<PlayerTank>(&walk, tankFixture("tank.lua").c_str(), 0, 320, 420, 1.0,
        countingFunctions());
    lua(*tank, "function player_OnDispose() countDispose() end");
    // Saved now, since the tank cannot be asked once it is gone; its table slot must be empty
    // afterwards.
    const int id = tank->id;
    tank.reset();
    EXPECT_EQ(disposeCount, 1);
    EXPECT_EQ(actorAt(id), nullptr);
}

} // namespace
