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
};
}

const FunctionSet StageApi{stageTables, {}};
