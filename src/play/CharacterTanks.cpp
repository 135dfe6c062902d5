#include "play/CharacterTanks.h"

#include "play/GameState.h"
#include "play/PlayerTank.h"
#include "world/ActorTable.h"
#include "world/CharacterWalk.h"
#include "world/Random.h"
#include "world/WalkPattern.h"

#include <string>

namespace {

struct CharacterEntry {
    const char* walkSheet;
    const char* script;
    double speed;
    double hitRadius;
};

// The eight playable characters, in character-number order.
const CharacterEntry kCharacterEntries[kCharacterCount] = {
    {"img/charas/hazel.gfx", "s\\hazel.lua", 0.64, 1.5},
    {"img/charas/juniper.gfx", "s\\juniper.lua", 1.0, 2.5},
    {"img/charas/rowan.gfx", "s\\rowan.lua", 0.65, 2.0},
    {"img/charas/tansy.gfx", "s\\tansy.lua", 0.875, 2.0},
    {"img/charas/bryony.gfx", "s\\bryony.lua", 0.94, 2.0},
    {"img/charas/yarrow.gfx", "s\\yarrow.lua", 0.875, 2.0},
    {"img/charas/linden.gfx", "s\\linden.lua", 0.775, 2.0},
    {"img/charas/myrtle.gfx", "s\\myrtle.lua", 0.615, 2.0},
};

} // namespace

namespace {

void makeTanks()
{
    for (int i = 0; i < kCharacterCount; ++i) {
        const CharacterEntry& entry = kCharacterEntries[i];
        auto* tank = new PlayerTank(&characterWalk[i], entry.script, i, 320, 420, entry.speed);
        // The hit circle is far smaller than the 32-pixel cell.
        tank->shape.centerDx = 0;
        tank->shape.centerDy = 0;
        tank->shape.radius = entry.hitRadius;
        tank->characterIndex = i;
        gameState.characters[i] = tank;
    }
}

} // namespace

void createCharacterTanks()
{
    for (int i = 0; i < kCharacterCount; ++i) loadWalkPattern(kCharacterEntries[i].walkSheet, characterWalk[i], 8, 32, 32);
    makeTanks();
}

void renewCharacterTanks()
{
    // Nothing to renew where start-up made no tanks (tests of the flow).
    if (!gameState.characters[0]) return;
    const std::string random = randomState();
    destroyCharacterTanks();
    // Their ids are the lowest again, as at start-up.
    nextIdHint = 0;
    makeTanks();
    setRandomState(random);
}

void destroyCharacterTanks()
{
    for (PlayerTank*& tank : gameState.characters) {
        delete tank;
        tank = nullptr;
    }
}
