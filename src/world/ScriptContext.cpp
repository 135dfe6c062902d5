/*
 * Defines the shared script state, starting with no actor and the enemy side.
 */
#include "world/ScriptContext.h"

Actor* currentActor = nullptr;
SpawnSide spawnSide = SpawnSide::enemy;
