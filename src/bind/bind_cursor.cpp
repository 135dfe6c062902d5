// The mouse cursor's actor id for scripts.

#include "bind/BindingTables.h"
#include "script/BindingHelpers.h"
#include "world/CursorActor.h"
#include "world/CursorTask.h"

namespace {
// With no cursor task or no actor in it, iMouse returns -1, an id for which aim gives 90 degrees.
const Binding entries[] = {
    fixedBinding("iMouse", "", BindingResult::Number,
        [](FixedCall& c) { c.returnNumber(cursorTask && cursorTask->actor ? cursorTask->actor->id : -1); }),
};
}

const BindingTable bindCursorTable{entries};
