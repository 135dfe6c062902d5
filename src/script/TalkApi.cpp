#include "script/BindingTables.h"
#include "script/FunctionSets.h"

namespace {
// Tables are searched last to first, so an ending-only variant of a
// function (setBackGround) goes after the stage tables.
const BindingTable* const talkTables[] = {
    &bindDebugTable,
};

const char* const talkNames[] = {
    "loadGraphic", "deleteGraphic", "cutGraphic", "setBackGround", "loadSound",
    "playSound",   "deleteSound",   "playMusic",  "stopMusic",     "fadeMusic",
    "isMemberInTeam", "getGlobalVar", "setGlobalVar", "say",       "setActor",
    "setWait",     "bringUp",       "bringDown",  "dbgprint",
};
}

const FunctionSet TalkApi{talkTables, talkNames};
