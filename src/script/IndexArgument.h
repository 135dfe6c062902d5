#pragma once
// Table indices handed in by scripts (walk-pattern slots, sound ids, vars,
// script variables, players, characters, bullet cells, effects, player
// slots). An index outside its table is a
// Lua error naming the function: "index out of range @ <function>".

struct lua_State;
class FixedCall;

// The error itself, for tables whose bounds are not a plain count.
[[noreturn]] void raiseIndexOutOfRange(lua_State* L, const char* function);
// `index` if it lies in [0, count), otherwise the error; does not return then.
int checkedIndex(lua_State* L, const char* function, int index, int count);
// Integer parameter k of a fixed-signature call, checked the same way.
int indexArgument(FixedCall& call, int k, int count);
