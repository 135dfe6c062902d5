#pragma once
// The two function sets a host can be created with.

#include "script/Binding.h"

// Everything: spawning, actor control, stage and world, talk events.
// Registered into stage hosts and character hosts.
extern const FunctionSet StageApi;
// The ending's reduced set.
extern const FunctionSet TalkApi;
