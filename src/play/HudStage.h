#pragma once
// The running stage as the sidebar, the gauge and the banners see it: its
// counters and flags and the eight characters' tanks. The game installs
// the one that reads the play task and the game state (play/RunningStage.h);
// tests install a stage of their own. With none installed there is no
// stage: nothing exists, every count is 0, no character has a tank.

#include <string_view>

class HudStage {
public:
    virtual ~HudStage() = default;

    virtual bool exists() const = 0; // a stage is running
    virtual bool paused() const = 0; // a talk event holds the play
    virtual bool over() const = 0;   // cleared or defeated
    virtual int playersInPlay() const = 0;
    virtual int globalTimer() const = 0;
    virtual int enemyCount() const = 0;
    virtual int waitingCount() const = 0; // characters free to choose
    virtual int exitedCount() const = 0;  // characters out (exited or rescued)

    // The tank of character c (0..7). A character without a tank has no
    // spells, no spell card ready and no name to show.
    virtual int spellCount(int character) const = 0;
    virtual int selectedSpell(int character) const = 0;
    virtual void setSelectedSpell(int character, int index) = 0;
    virtual bool spellReady(int character) const = 0;
    virtual std::string_view selectedSpellName(int character) const = 0;
    // The character's tank enters the field for player slot 0 or 1.
    virtual void startTank(int slot, int character) = 0;
};

HudStage& hudStage();
// Install the stage the display reads; null installs none.
void setHudStage(HudStage* stage);
