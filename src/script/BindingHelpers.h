#pragma once
// Shared pieces of the binding files: argument matching for the overloaded
// forms, the exact error texts, and actor lookups that never index outside
// the actor table.

#include <initializer_list>
#include <string_view>

struct lua_State;
class Actor;
class FixedCall;

// ---- overloaded forms: argument lists ----
// Pattern letters: 'n' a Lua number, 's' a string or a number (numbers are
// used in their decimal text), 'b' a boolean, '.' any value.
// Exactly these arguments, no more and no fewer.
bool argsAre(lua_State* L, const char* pattern);
// At least these arguments; further ones are not looked at.
bool argsStartWith(lua_State* L, const char* pattern);
// Index of the first list that argsAre accepts, or -1.
int matchArgumentLists(lua_State* L, std::initializer_list<const char*> lists);

// The argument at `index` as text; call only after an 's' matched.
std::string_view stringArgument(lua_State* L, int index);

// Name of the registered function that is running (from its closure).
const char* bindingName(lua_State* L);

// ---- errors (plain messages, no position prefix) ----
[[noreturn]] void raiseScriptError(lua_State* L, const char* text);
// "invalid function call @ <function>"
[[noreturn]] void raiseInvalidCall(lua_State* L, const char* function);
// "specified actor isn't alive. @ <function>"
[[noreturn]] void raiseNotAlive(lua_State* L, const char* function);
// "too many arguments"
[[noreturn]] void raiseTooManyArguments(lua_State* L);
// "too many actors": the actor table is full.
[[noreturn]] void raiseTooManyActors(lua_State* L);

// ---- actors ----
// currentActor, or the not-alive error naming `function` when there is
// none (stage events, top-level code).
Actor& requireSelf(lua_State* L, const char* function);
Actor& requireSelf(FixedCall& call);
// The actor named by argument `index` read with Lua's number conversion (a
// numeric string converts, anything else is 0), truncated toward zero.
// Null for an empty slot or a number outside the table.
Actor* actorArgument(lua_State* L, int index);
