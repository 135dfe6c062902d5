#include "bind/BindingTables.h"
#include "bind/FunctionSets.h"

namespace {
// The ending's functions come out of the stage set; a table listed here
// (an ending-only variant such as its setBackGround) replaces the stage
// function of the same name.
const BindingTable* const endingTables[] = {
    &bindDebugTable,
    &bindEndingTable,
};

const char* const talkNames[] = {
    "loadGraphic",
    "deleteGraphic",
    "cutGraphic",
    "setBackGround",
    "loadSound",
    "playSound",
    "deleteSound",
    "playMusic",
    "stopMusic",
    "fadeMusic",
    "isMemberInTeam",
    "getGlobalVar",
    "setGlobalVar",
    "say",
    "setActor",
    "setWait",
    "bringUp",
    "bringDown",
    "dbgprint",
};
} // namespace

const FunctionSet TalkApi{endingTables, talkNames, &StageApi};
