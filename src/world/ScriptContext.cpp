#include "world/ScriptContext.h"

Actor* currentActor = nullptr;
int spawnSide = 0;
