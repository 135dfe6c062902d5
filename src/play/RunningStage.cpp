/*
 * Answers the HUD's questions about the running game from playTask, for counters and flags, and
 * from gameState.characters, for the tanks. Both globals are read again on each call and the
 * object keeps no state of its own. Without a play task the counters read 0 and the stage counts
 * as over; without a tank the spell queries give 0, false or an empty name.
 */
#include "play/RunningStage.h"

#include "play/GameState.h"
#include "play/PlayTask.h"
#include "play/PlayerTank.h"

namespace {

// The range test lets callers pass a player's character number unchecked.
PlayerTank* tankOf(int character)
{
    return character >= 0 && character < kCharacterCount ? gameState.characters[character] : nullptr;
}

class RunningStage final : public HudStage {
public:
    bool exists() const override { return playTask != nullptr; }
    bool paused() const override { return playTask && playTask->paused; }
    bool over() const override { return !playTask || playTask->cleared || playTask->defeated; }
    int playersInPlay() const override { return playTask ? playTask->playersInPlay : 0; }
    int globalTimer() const override { return playTask ? playTask->globalTimer : 0; }
    int enemyCount() const override { return playTask ? playTask->enemyCount : 0; }
    int waitingCount() const override { return playTask ? playTask->waitingCount : 0; }
    int exitedCount() const override { return playTask ? playTask->exitedCount : 0; }

    int spellCount(int character) const override
    {
        const PlayerTank* tank = tankOf(character);
        return tank ? static_cast<int>(tank->spells.size()) : 0;
    }
    int selectedSpell(int character) const override
    {
        const PlayerTank* tank = tankOf(character);
        return tank ? tank->selectedSpell : 0;
    }
    void setSelectedSpell(int character, int index) override
    {
        if (PlayerTank* tank = tankOf(character)) tank->selectedSpell = index;
    }
    bool spellReady(int character) const override
    {
        const PlayerTank* tank = tankOf(character);
        return tank && tank->spellReady();
    }
    std::string_view selectedSpellName(int character) const override
    {
        const PlayerTank* tank = tankOf(character);
        const char* name = tank ? tank->selectedSpellName() : nullptr;
        return name ? std::string_view(name) : std::string_view();
    }
    void startTank(int slot, int character) override
    {
        PlayerTank* tank = tankOf(character);
        // The slot is tested here although tankStart() ignores a bad one, because it first indexes
        // playTask->tanks.
        if (!playTask || !tank || slot < 0 || slot > 1) return;
        playTask->tanks[slot] = tank;
        tank->tankStart(slot);
    }
};

} // namespace

HudStage& runningHudStage()
{
    static RunningStage stage;
    return stage;
}
