/*
 * Lists the binding tables of the full function set; bindEndingTable is absent because the
 * ending's own function belongs elsewhere.
 */
#include "bind/BindingTables.h"
#include "bind/FunctionSets.h"

namespace {
const BindingTable* const stageTables[] = {
    &bindDebugTable,
    &bindCursorTable,
    &bindPlayerTable,
    &bindStageTable,
    &bindActorTable,
    &bindQueryTable,
    &bindSpawnTable,
    &bindGraphicsTable,
    &bindSoundTable,
    &bindTeamTable,
    &bindVarsTable,
    &bindHudTable,
    &bindTalkTable,
};
}

const FunctionSet StageApi{stageTables, {}};
