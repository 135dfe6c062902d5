/*
 * Joins seven binding tables into one function set, whose second member, TalkApi's name list,
 * stays empty.
 */
#include "script/BindingTables.h"
#include "script/FunctionSets.h"

namespace {
const BindingTable* const stageTables[] = {
    &bindDebugTable,
    &bindPlayerTable,
    &bindStageTable,
    &bindActorTable,
    &bindQueryTable,
    &bindSpawnTable,
    &bindHudTable,
};
}

const FunctionSet StageApi{stageTables, {}};
