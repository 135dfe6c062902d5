// The heads-up display from the scripts: the stage timer and the boss life
// gauge, and the spell-card banners with their bonus. Without a stage (a
// character script at start-up) the gauge functions do nothing and the
// timer reads 0.

#include "bind/BindingTables.h"
#include "play/GaugeTask.h"
#include "play/PlayTask.h"
#include "play/SpellCardBanner.h"
#include "script/BindingHelpers.h"
#include "shell/Sound.h"
#include "world/Actor.h"
#include "world/ActorTable.h"
#include "world/FieldTank.h"
#include "world/ScriptContext.h"
#include "world/Truncate.h"

#include <cstdint>
#include <lua.hpp>

namespace {

constexpr int kSoundSpellEnd = 23;

// Seconds to frames with the machine's wrapping int arithmetic.
int secondsToFrames(int seconds)
{
    return static_cast<int>(static_cast<uint32_t>(seconds) * 60u);
}

void setTimer(FixedCall& c)
{
    if (GaugeTask* gauge = currentGauge()) gauge->timeLeft = secondsToFrames(c.integer(0));
}

void getTimer(FixedCall& c)
{
    const GaugeTask* gauge = currentGauge();
    c.returnNumber(gauge ? gauge->timeLeft : 0);
}

// setLifeGauge(bars): the calling actor's present life is a full bar.
void setLifeGauge(FixedCall& c)
{
    const Actor& self = requireSelf(c);
    GaugeTask* gauge = currentGauge();
    if (!gauge) return;
    gauge->gaugeLife = self.life;
    gauge->gaugeBarsLeft = static_cast<int>(static_cast<uint32_t>(c.integer(0)) - 1u);
    gauge->gaugeActorId = self.id;
    gauge->timerStopped = false;
    gauge->alive = true;
}

// The next bar of the actor the gauge shows (not of the caller). With no
// such actor left there is nothing to refill, and the count stays.
void resetLifeGauge(FixedCall&)
{
    GaugeTask* gauge = currentGauge();
    if (!gauge) return;
    const Actor* shown = actorAt(gauge->gaugeActorId);
    if (!shown) return;
    gauge->gaugeLife = shown->life;
    if (gauge->gaugeBarsLeft > 0) gauge->gaugeBarsLeft -= 1;
}

void hideLifeGauge(FixedCall&)
{
    GaugeTask* gauge = currentGauge();
    if (!gauge) return;
    gauge->gaugeActorId = -1;
    gauge->alive = false;
}

int imageArgument(lua_State* L, int index)
{
    return truncToInt(lua_tonumber(L, index));
}

// startSpellCard(name, picture): the player's banner.
// startSpellCard(name, picture, bonus, step, unused [, offsetX]): the
// enemy's banner with a bonus that falls by step each frame. The banner
// follows from the count alone; any other call does nothing.
int startSpellCard(lua_State* L)
{
    switch (matchArgumentLists(L, {"nn", "nnnnn", "nnnnnn"})) {
    case 0:
        if (playerBanner) playerBanner->start(imageArgument(L, 1), imageArgument(L, 2), 0.0);
        break;
    case 1:
    case 2: {
        const double offsetX = lua_gettop(L) == 6 ? lua_tonumber(L, 6) : 0.0;
        if (enemyBanner)
            enemyBanner->startWithBonus(imageArgument(L, 1), imageArgument(L, 2), offsetX,
                truncToInt(lua_tonumber(L, 3)), truncToInt(lua_tonumber(L, 4)));
        break;
    }
    default: break;
    }
    return 0;
}

void endSpellCard(FixedCall&)
{
    if (spawnSide == SpawnSide::player) {
        paySpellCardBonus(playerBanner);
        return;
    }
    playSound(kSoundSpellEnd);
    paySpellCardBonus(enemyBanner);
}

void lostSpellCard(FixedCall&)
{
    if (enemyBanner) enemyBanner->bonus = 0;
}

// A player's spell card is running: a tank in the field has its attached script.
void isBombActive(FixedCall& c)
{
    bool active = false;
    if (playTask)
        for (const FieldTank* tank : playTask->tanks)
            if (tank && tank->hasAttachedScript()) active = true;
    c.returnBoolean(active);
}

const Binding entries[] = {
    fixedBinding("setTimer", "i", BindingResult::None, setTimer),
    fixedBinding("getTimer", "", BindingResult::Number, getTimer),
    fixedBinding("setLifeGauge", "i", BindingResult::None, setLifeGauge),
    fixedBinding("resetLifeGauge", "", BindingResult::None, resetLifeGauge),
    fixedBinding("hideLifeGauge", "", BindingResult::None, hideLifeGauge),
    overloadedBinding("startSpellCard", startSpellCard),
    fixedBinding("endSpellCard", "", BindingResult::None, endSpellCard),
    fixedBinding("lostSpellCard", "", BindingResult::None, lostSpellCard),
    fixedBinding("isBombActive", "", BindingResult::Boolean, isBombActive),
};

} // namespace

const BindingTable bindHudTable{entries};
