// Script debugging aids.

#include "bind/BindingTables.h"
#include "platform/Kit.h"
#include "script/BindingHelpers.h"

#include <lua.hpp>
#include <string>

namespace {
// dbgprint(text): the text and a line break in the on-screen debug area.
// A first argument that is neither string nor number is a script error.
int dbgprint(lua_State* L)
{
    if (!argsStartWith(L, "s")) raiseInvalidCall(L, "dbgprint");
    std::string line(stringArgument(L, 1));
    line += "\r\n";
    DebugPrint(line.c_str());
    return 0;
}

// The argument lists of the overloaded functions, for the reference.
const char* const dbgprintForms[] = {"text: string, ..."};

const Binding entries[] = {
    overloadedBinding("dbgprint", dbgprint, dbgprintForms),
};
} // namespace

const BindingTable bindDebugTable{entries};
