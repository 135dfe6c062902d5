/*
 * Keeps a test tank's counters in step with the running stage. enter() registers the tank and
 * raises playersInPlay, while tankLost() and tankExits() lower it and record the character's
 * state. enter() needs a playTask; the other two also work without one.
 */
#include "support/FakeTank.h"

#include "play/GameState.h"
#include "play/PlayTask.h"
#include "world/ActorKind.h"

FakeTank::FakeTank(double x, double y, int slot, int character, double radius) : FieldTank(x, y, 0)
{
    kind = KindPlayerTank;
    playerSlot = slot;
    characterIndex = character;
    if (radius >= 0.0) shape.radius = radius;
}

bool FakeTank::step()
{
    ++steps;
    return update(false);
}

void FakeTank::hit(Actor& other)
{
    hitBy.push_back(other.id);
    if (!survivesHits) tankLost();
}

void FakeTank::tankLost()
{
    ++lost;
    gameState.characterState[characterIndex] = CharLost;
    if (playTask) --playTask->playersInPlay;
}

void FakeTank::tankExits()
{
    ++exits;
    gameState.characterState[characterIndex] = CharExited;
    if (playTask) --playTask->playersInPlay;
}

void FakeTank::enter()
{
    // Tested before the count goes up, so only a tank entering an empty stage triggers the call.
    if (playTask->playersInPlay == 0) playTask->onFirstTankEnters();
    ++playTask->playersInPlay;
    playTask->tanks[playerSlot] = this;
    playTask->playerIds[playerSlot] = id;
    gameState.characterState[characterIndex] = CharInPlay;
}
