// The mouse cursor's actor id for scripts.

#include "script/BindingHelpers.h"
#include "script/BindingTables.h"
#include "shell/CursorTask.h"
#include "world/CursorActor.h"

namespace {
// Scripts get -1 while there is no cursor task or its actor is null; both are tested before the id
// is read.
const Binding entries[] = {
    fixedBinding("iMouse", "", BindingResult::Number,
        [](FixedCall& c) { c.returnNumber(cursorTask && cursorTask->actor ? cursorTask->actor->id : -1); }),
};
}

const BindingTable bindCursorTable{entries};
