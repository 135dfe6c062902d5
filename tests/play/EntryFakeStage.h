#pragma once
// A stage for the heads-up display's tests: counters and flags set by the
// test, eight tanks reduced to their spell lists, and a record of the tanks
// put into the field. Installed while it lives; also resets the game state,
// the input records and this frame's sound flags.

#include "play/GameState.h"
#include "play/RunningStage.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/Sound.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class EntryFakeStage : public HudStage {
public:
    EntryFakeStage()
    {
        gameState = GameState{};
        inputSet = createInputSet();
        clearSoundFrameFlags();
        setHudStage(this);
    }
    ~EntryFakeStage() override
    {
        setHudStage(&runningHudStage());
        inputSet.reset();
        gameState = GameState{};
    }

    bool exists() const override { return present; }
    bool paused() const override { return isPaused; }
    bool over() const override { return isOver; }
    int playersInPlay() const override { return inPlay; }
    int globalTimer() const override { return timer; }
    int enemyCount() const override { return enemies; }
    int waitingCount() const override { return waiting; }
    int exitedCount() const override { return exited; }

    int spellCount(int c) const override { return valid(c) ? static_cast<int>(spells[c].size()) : 0; }
    int selectedSpell(int c) const override { return valid(c) ? selected[c] : 0; }
    void setSelectedSpell(int c, int index) override
    {
        if (valid(c)) selected[c] = index;
    }
    bool spellReady(int c) const override { return valid(c) && ready[c]; }
    std::string_view selectedSpellName(int c) const override
    {
        if (!valid(c) || selected[c] < 0 || selected[c] >= spellCount(c)) return {};
        return spells[c][static_cast<size_t>(selected[c])];
    }
    void startTank(int slot, int c) override
    {
        started.emplace_back(slot, c);
        if (valid(c)) gameState.characterState[c] = CharInPlay;
        ++inPlay;
    }

    // Recount the free characters as the play task does every frame.
    void recountWaiting()
    {
        waiting = 0;
        for (int s : gameState.characterState) waiting += s == CharWaiting;
    }
    void setStates(std::initializer_list<int> states)
    {
        int c = 0;
        for (int s : states) gameState.characterState[c++] = s;
        recountWaiting();
    }

    // Buttons of `player` as pressed in this frame (held 1); others released.
    static void press(int player, std::initializer_list<Button> buttons)
    {
        PlayerInput* in = playerInput(player);
        for (int& h : in->held) h = 0;
        for (Button b : buttons) in->held[b] = 1;
    }
    static void releaseAll()
    {
        press(0, {});
        press(1, {});
    }
    // Sound ids started since the last call (and a new frame for them).
    static std::vector<int> takeSounds()
    {
        std::vector<int> ids;
        for (int id = 0; id < 256; ++id)
            if (soundPlayedThisFrame[id]) ids.push_back(id);
        clearSoundFrameFlags();
        return ids;
    }

    bool present = true;
    bool isPaused = false;
    bool isOver = false;
    int inPlay = 0;
    int timer = 0;
    int enemies = 0;
    int waiting = 0;
    int exited = 0;
    std::vector<std::string> spells[8];
    int selected[8] = {};
    bool ready[8] = {true, true, true, true, true, true, true, true};
    std::vector<std::pair<int, int>> started; // (slot, character)

private:
    static bool valid(int c) { return c >= 0 && c < 8; }
};
