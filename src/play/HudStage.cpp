/*
 * Keeps the stage the display reads and hands it out by reference. With none installed, callers
 * get an empty stage that answers every query and ignores changes, so they need no null check.
 */
#include "play/HudStage.h"

namespace {

// What the HUD reads while nothing is installed: no stage, no tanks.
class NoStage final : public HudStage {
public:
    bool exists() const override { return false; }
    bool paused() const override { return false; }
    bool over() const override { return true; }
    int playersInPlay() const override { return 0; }
    int globalTimer() const override { return 0; }
    int enemyCount() const override { return 0; }
    int waitingCount() const override { return 0; }
    int exitedCount() const override { return 0; }
    int spellCount(int) const override { return 0; }
    int selectedSpell(int) const override { return 0; }
    void setSelectedSpell(int, int) override {}
    bool spellReady(int) const override { return false; }
    std::string_view selectedSpellName(int) const override { return {}; }
    void startTank(int, int) override {}
};

NoStage noStage;
HudStage* installed = nullptr;

} // namespace

HudStage& hudStage()
{
    return installed ? *installed : noStage;
}

void setHudStage(HudStage* stage)
{
    // Only the pointer is kept, so a stage must be uninstalled before it is destroyed, or hudStage
    // would return a dangling reference.
    installed = stage;
}
