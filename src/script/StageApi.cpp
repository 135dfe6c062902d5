#include "script/BindingTables.h"
#include "script/FunctionSets.h"

namespace {
const BindingTable* const stageTables[] = {
    &bindDebugTable,
};
}

const FunctionSet StageApi{stageTables, {}};
