#include "script/BindingTables.h"
#include "script/FunctionSets.h"

namespace {
const BindingTable* const stageTables[] = {
    &bindDebugTable,
    &bindPlayerTable,
    &bindStageTable,
};
}

const FunctionSet StageApi{stageTables, {}};
