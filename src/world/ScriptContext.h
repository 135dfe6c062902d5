#pragma once
// Who the running script acts for, and which side its creations join.

class Actor;

// The actor whose event is running: the implicit self of the script
// functions. Set before every actor event and left set afterwards; null
// during stage events. An actor being destroyed clears it, so it never
// names freed memory.
extern Actor* currentActor;

// 1 while player-side code runs, 0 (or 2) while enemy-side code runs.
extern int spawnSide;
