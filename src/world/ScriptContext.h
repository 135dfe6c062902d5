#pragma once
// Who the running script acts for, and which side its creations join.

class Actor;

// The actor whose event is running: the implicit self of the script
// functions. Set before every actor event and left set afterwards; null
// during stage events. An actor being destroyed clears it, so it never
// names freed memory.
extern Actor* currentActor;

// The side whose code is running: what it fires or spawns joins that side.
// The play task sets it before each of its passes (PlayTask::update) and
// leaves it as its last pass had it; an enemy's death event is always
// enemy code.
enum class SpawnSide { enemy, player };
extern SpawnSide spawnSide;
