/*
 * Defines the single walk pattern table, one entry per character index.
 */
#include "world/CharacterWalk.h"

#include "world/WalkPattern.h"

WalkPattern characterWalk[kCharacterCount];
