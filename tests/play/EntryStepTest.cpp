// Joining, character and spell selection: one entry step at a time, as a
// table of situations, and the cycling rules over the character pool.

#include "play/EntryStep.h"

#include "EntryFakeStage.h"

#include <gtest/gtest.h>

namespace {

// Checks entryStep, which moves one player at a time through the statuses 0 absent, 1 waiting, 2
// choosing a character, 3 choosing a spell and 4 playing. Each table row builds a fresh
// EntryFakeStage, fills in character states, both player records and held buttons, runs a single
// step and compares the outcome. The stage has to be constructed before gameState is filled,
// because its constructor resets it. Further tests cover the character preselected for a practice
// game, the cyclic search for free characters and several steps in a row.
constexpr int F = CharWaiting; // free
constexpr int U = CharUnavailable;
constexpr int P = CharInPlay;
constexpr int L = CharLost;

// Rows are filled by position, so one that needs a late field such as continues must also spell
// out the defaulted fields before it.
struct EntryCase {
    const char* what;
    // May name fewer than eight characters; the rest keep the state of a reset GameState, which
    // does not count as free.
    std::initializer_list<int> states;
    int status, character; // the stepping player (player 1 unless `second`)
    int partnerStatus, partnerCharacter;
    // Handed to entryStep as it is. The rows pin the thresholds: waiting ends at 31, and the
    // choices heed buttons from 11 on.
    int frames; // frames in the present status
    std::initializer_list<Button> press;
    // Applied to the spell list of `character`, and ignored when that is -1.
    int spellCount, selected;
    // expected
    int wantStatus, wantCharacter, wantSelected;
    // In the rows 50 goes with moving a cursor, even when it has nowhere else to go, 51 with
    // joining or deciding and 52 with going back.
    std::initializer_list<int> wantSounds;
    bool wantStart = false;
    bool second = false; // the step is player 2's
    bool over = false;
    int continues = 3;
};

// Two rules about the partner differ. When the first selection opens, the partner's character is
// avoided even if the partner is only waiting: first free 1, partner on 1, so one step back skips
// lost 0 and wraps to 3. While cycling, only a choosing partner is stepped over: right from 0 with
// the partner on 1 gives 2, but a waiting partner's 1 may be shared.
const EntryCase kCases[] = {
    // absent: joining
    {"FireA joins", {F, F, F, F}, 0, -1, 0, -1, 0, {BtnFireA}, 0, 0, 1, -1, 0, {51}},
    {"Start joins", {F, F, F, F}, 0, -1, 0, -1, 0, {BtnStart}, 0, 0, 1, -1, 0, {51}},
    {"no continue left: no join", {F, F, F, F}, 0, -1, 1, 0, 0, {BtnFireA}, 0, 0, 0, -1, 0, {}, false, false, false, 0},
    {"FireB does not join", {F, F, F, F}, 0, -1, 0, -1, 0, {BtnFireB}, 0, 0, 0, -1, 0, {}},
    {"player 2 joins", {F, F, F, F}, 0, -1, 4, 0, 0, {BtnStart}, 0, 0, 1, -1, 0, {51}, false, true},
    // waiting: the first selection opens after 31 frames
    {"30 frames: still waiting", {F, F, F, F}, 1, -1, 0, -1, 30, {}, 0, 0, 1, -1, 0, {}},
    {"31 frames: first free", {L, F, F, F}, 1, -1, 0, -1, 31, {}, 0, 0, 2, 1, 0, {}},
    {"stage over: still waiting", {F, F, F, F}, 1, -1, 0, -1, 31, {}, 0, 0, 1, -1, 0, {}, false, false, true},
    {"nobody free: still waiting", {P, L, U, U}, 1, 2, 0, -1, 99, {}, 0, 0, 1, 2, 0, {}},
    {"same as partner: one step back", {L, F, F, F}, 1, -1, 4, 1, 31, {}, 0, 0, 2, 3, 0, {}, false, true},
    {"partner's stale choice counts too", {F, F, F, F}, 1, 5, 1, 0, 40, {}, 0, 0, 2, 3, 0, {}},
    {"back from 0 wraps to the last free", {F, U, U, U, U, U, F, U}, 1, -1, 2, 0, 31, {}, 0, 0, 2, 6, 0, {}},
    // choosingCharacter
    {"10 frames: cursor held", {F, F, F, F}, 2, 0, 0, -1, 10, {BtnRight}, 0, 0, 2, 0, 0, {}},
    {"right", {F, F, F, F}, 2, 0, 0, -1, 11, {BtnRight}, 0, 0, 2, 1, 0, {50}},
    {"right skips taken characters", {F, P, L, F}, 2, 0, 0, -1, 11, {BtnRight}, 0, 0, 2, 3, 0, {50}},
    {"right wraps", {F, F, F, F}, 2, 3, 0, -1, 11, {BtnRight}, 0, 0, 2, 0, 0, {50}},
    {"left wraps", {F, F, F, F}, 2, 0, 0, -1, 11, {BtnLeft}, 0, 0, 2, 3, 0, {50}},
    {"only one free: stays", {F, P, P, P}, 2, 0, 0, -1, 11, {BtnRight}, 0, 0, 2, 0, 0, {50}},
    {"right onto a choosing partner: one more", {F, F, F, F}, 2, 0, 3, 1, 11, {BtnRight}, 0, 0, 2, 2, 0, {50}},
    {"left onto a choosing partner: one more", {F, F, F, F}, 2, 0, 2, 3, 11, {BtnLeft}, 0, 0, 2, 2, 0, {50}},
    {"waiting partner may share", {F, F, F, F}, 2, 0, 1, 1, 11, {BtnRight}, 0, 0, 2, 1, 0, {50}},
    {"FireA decides, spell 0", {F, F, F, F}, 2, 2, 0, -1, 11, {BtnFireA}, 3, 2, 3, 2, 0, {51}},
    {"Start decides", {F, F, F, F}, 2, 2, 0, -1, 11, {BtnStart}, 3, 1, 3, 2, 0, {51}},
    {"FireB does nothing", {F, F, F, F}, 2, 2, 0, -1, 11, {BtnFireB}, 3, 1, 2, 2, 1, {}},
    {"nothing free: back to waiting", {P, P, L, L}, 2, 1, 0, -1, 2, {BtnFireA}, 0, 0, 1, 1, 0, {}},
    // choosingSpell
    {"10 frames: list held", {F, F, F, F}, 3, 1, 0, -1, 10, {BtnRight}, 3, 0, 3, 1, 0, {}},
    {"spell right", {F, F, F, F}, 3, 1, 0, -1, 11, {BtnRight}, 3, 0, 3, 1, 1, {50}},
    {"spell right wraps", {F, F, F, F}, 3, 1, 0, -1, 11, {BtnRight}, 3, 2, 3, 1, 0, {50}},
    {"spell left wraps", {F, F, F, F}, 3, 1, 0, -1, 11, {BtnLeft}, 3, 0, 3, 1, 2, {50}},
    {"one spell: right keeps 0", {F, F, F, F}, 3, 1, 0, -1, 11, {BtnRight}, 1, 0, 3, 1, 0, {50}},
    {"one spell: left keeps 0", {F, F, F, F}, 3, 1, 0, -1, 11, {BtnLeft}, 1, 0, 3, 1, 0, {50}},
    {"no spells: index stays 0", {F, F, F, F}, 3, 1, 0, -1, 11, {BtnLeft}, 0, 0, 3, 1, 0, {50}},
    {"stale index starts over", {F, F, F, F}, 3, 1, 0, -1, 11, {BtnRight}, 2, 7, 3, 1, 0, {50}},
    {"FireA confirms", {F, F, F, F}, 3, 1, 0, -1, 11, {BtnFireA}, 2, 1, 4, 1, 1, {51}, true},
    {"FireA and FireB: confirms", {F, F, F, F}, 3, 1, 0, -1, 11, {BtnFireA, BtnFireB}, 2, 1, 4, 1, 1, {51}, true},
    {"FireB goes back", {F, F, F, F}, 3, 1, 0, -1, 11, {BtnFireB}, 2, 1, 2, 1, 1, {52}},
    {"player 2 confirms into slot 1", {F, F, F, F}, 3, 2, 4, 0, 11, {BtnStart}, 2, 0, 4, 2, 0, {51}, true, true},
    {"confirming a character taken this frame: back to waiting", {F, P, F, F}, 3, 1, 4, 1, 11, {BtnFireA}, 2, 0, 1, 1, 0, {}},
    {"last free taken: back to waiting", {P, P, P, P}, 3, 3, 4, 3, 50, {BtnFireA}, 2, 0, 1, 3, 0, {}},
    // playing
    {"playing ignores the buttons", {P, F, F, F}, 4, 0, 0, -1, 99, {BtnFireA, BtnLeft}, 2, 0, 4, 0, 0, {}},
};

TEST(EntryStep, TableOfSituations)
{
    for (const EntryCase& c : kCases) {
        EntryFakeStage stage;
        // Also recounts the waiting characters, so the stage's count agrees with the states the
        // step sees.
        stage.setStates(c.states);
        stage.isOver = c.over;
        gameState.continuesLeft = c.continues;
        const int self = c.second ? 1 : 0;
        gameState.players[self].status = c.status;
        gameState.players[self].character = c.character;
        gameState.players[1 - self].status = c.partnerStatus;
        gameState.players[1 - self].character = c.partnerCharacter;
        // A character of -1 would index in front of the arrays.
        if (c.character >= 0) {
            stage.spells[c.character].assign(static_cast<size_t>(c.spellCount), "spell");
            stage.selected[c.character] = c.selected;
        }
        EntryFakeStage::press(self, c.press);
        EntryFakeStage::press(1 - self, {BtnFireA, BtnRight}); // the partner's buttons are not ours

        entryStep(self, c.frames);

        const PlayerRecord& p = gameState.players[self];
        EXPECT_EQ(p.status, c.wantStatus) << c.what;
        EXPECT_EQ(p.character, c.wantCharacter) << c.what;
        // Looks at the character held after the step, which may be a new one: in the row "right"
        // it moves from 0 to 1, whose untouched selection is 0.
        if (p.character >= 0) {
            EXPECT_EQ(stage.selected[p.character], c.wantSelected) << c.what;
        }
        EXPECT_EQ(EntryFakeStage::takeSounds(), std::vector<int>(c.wantSounds)) << c.what;
        if (c.wantStart) {
            // Exactly one tank, in the slot with the player's own number.
            EXPECT_EQ(stage.started, (std::vector<std::pair<int, int>>{{self, c.wantCharacter}})) << c.what;
        } else {
            EXPECT_TRUE(stage.started.empty()) << c.what;
        }
        EXPECT_EQ(gameState.players[1 - self].status, c.partnerStatus) << c.what << ": partner untouched";
    }
}

TEST(EntryStep, APracticeGameOpensTheFirstChoiceOnItsCharacterOnce)
{
    struct Case {
        const char* what;
        std::initializer_list<int> states;
        // A character index, or -1 for no wish; 99 checks that the range is tested before the
        // eight states are indexed.
        int wanted;
        int wantCharacter;
    } cases[] = {
        {"the picked one", {F, F, F, F, U, F, U, U}, 5, 5},
        {"picked but lost: the first free", {L, F, F, F, L, U, U, U}, 4, 1},
        {"none picked", {L, F, F, F}, -1, 1},
        {"out of range", {F, F, F, F}, 99, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntryFakeStage stage;
        stage.setStates(c.states);
        gameState.players[0].status = 1;
        gameState.players[0].character = -1;
        gameState.players[1].status = 0;
        gameState.players[1].character = -1;
        gameState.practiceCharacter[0] = c.wanted;
        // 31 frames is the shortest wait that opens the selection.
        entryStep(0, 31);
        EXPECT_EQ(gameState.players[0].status, 2);
        EXPECT_EQ(gameState.players[0].character, c.wantCharacter);
        // Holds for each row, including those where the wish could not be met, so it cannot steer
        // a later selection.
        EXPECT_EQ(gameState.practiceCharacter[0], -1) << "used once";
    }
}

TEST(EntryStep, FreeCharacterSearch)
{
    EntryFakeStage stage;
    // Nothing has been set free yet, so the first search reports -1 while the cyclic ones hand
    // back their argument.
    EXPECT_EQ(firstFreeCharacter(), -1);
    EXPECT_EQ(nextFreeCharacter(5), 5) << "none free: k itself";
    EXPECT_EQ(previousFreeCharacter(5), 5);

    stage.setStates({U, U, F, U, U, U, U, F});
    EXPECT_EQ(firstFreeCharacter(), 2);
    EXPECT_EQ(nextFreeCharacter(2), 7);
    EXPECT_EQ(nextFreeCharacter(7), 2);
    // Going down from 2 passes 1 and 0, neither free, and wraps round to 7.
    EXPECT_EQ(previousFreeCharacter(2), 7);
    EXPECT_EQ(previousFreeCharacter(7), 2);
    EXPECT_EQ(nextFreeCharacter(3), 7) << "from a character that is not free";
    EXPECT_EQ(previousFreeCharacter(0), 7);
    // One step on from -1 is 0, and the search then runs on to 2, so a player without a character
    // needs no special case.
    EXPECT_EQ(nextFreeCharacter(-1), 2) << "no character yet counts cyclically";

    stage.setStates({U, U, F, U, U, U, U, U});
    EXPECT_EQ(nextFreeCharacter(2), 2) << "the only free one";
}

TEST(EntryStep, NormalGameCyclesOverTheFirstFour)
{
    EntryFakeStage stage;
    stage.setStates({F, F, F, F, U, U, U, U});
    PlayerRecord& p = gameState.players[0];
    p.status = 2;
    p.character = 0;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        // Pressed anew before each step, with 20 frames to be past the time the cursor is held.
        EntryFakeStage::press(0, {BtnRight});
        entryStep(0, 20);
        seen.push_back(p.character);
    }
    // Five steps from 0 are enough to pass the wrap from 3 to 0, and none lands on the unavailable
    // 4 to 7.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
}

} // namespace
