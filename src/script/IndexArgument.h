#pragma once
// Table indices handed in by scripts (walk-pattern slots, sound ids, vars,
// script variables, players, characters). An index outside its table is a
// Lua error naming the function: "index out of range @ <function>".

struct lua_State;
class FixedCall;

// `index` if it lies in [0, count), otherwise the error; does not return then.
int checkedIndex(lua_State* L, const char* function, int index, int count);
// Integer parameter k of a fixed-signature call, checked the same way.
int indexArgument(FixedCall& call, int k, int count);
