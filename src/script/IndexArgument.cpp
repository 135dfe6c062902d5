/*
 * Stops a bad table index from a script with a Lua error, so callers only ever get one in range.
 */
#include "script/IndexArgument.h"

#include "script/Binding.h"

#include <lua.hpp>

void raiseIndexOutOfRange(lua_State* L, const char* function)
{
    lua_pushfstring(L, "index out of range @ %s", function);
    lua_error(L);
    // lua_error never returns but is declared int.
    __builtin_unreachable();
}

int checkedIndex(lua_State* L, const char* function, int index, int count)
{
    if (index < 0 || index >= count) raiseIndexOutOfRange(L, function);
    return index;
}

int indexArgument(FixedCall& call, int k, int count)
{
    return checkedIndex(call.lua(), call.name(), call.integer(k), count);
}
