/*
 * Installs engine functions as Lua globals, checks their arguments and raises their script errors.
 * Each closure carries a pointer to its Binding as upvalue 1, through which a running call finds
 * its own declaration and name, so the binding tables must stay in place as long as the Lua state
 * can call them. Fixed calls are checked and converted into a FixedCall before the handler runs;
 * overloaded handlers get the raw stack and match it with the helpers here.
 */
#include "script/BindingHelpers.h"

#include "script/Binding.h"
#include "script/FunctionSetCheck.h"
#include "shell/Fatal.h"
#include "world/Actor.h"
#include "world/ActorTable.h"
#include "world/ScriptContext.h"
#include "world/Truncate.h"

#include <cstring>
#include <lua.hpp>

namespace {
// Tests the actual Lua type without converting: the string "5" fails 'n', while the number 5
// passes 's'. An explicit nil satisfies '.', a missing argument does not.
bool argMatches(lua_State* L, int index, char letter)
{
    const int t = lua_type(L, index);
    switch (letter) {
    case 'n': return t == LUA_TNUMBER;
    case 's': return t == LUA_TSTRING || t == LUA_TNUMBER;
    case 'b': return t == LUA_TBOOLEAN;
    case '.': return t != LUA_TNONE;
    default: return false;
    }
}

// Valid only inside a closure made by registerOne; in another C function upvalue 1 is not a
// Binding.
const Binding& runningBinding(lua_State* L)
{
    return *static_cast<const Binding*>(lua_touserdata(L, lua_upvalueindex(1)));
}
} // namespace

bool argsStartWith(lua_State* L, const char* pattern)
{
    const int count = static_cast<int>(std::strlen(pattern));
    if (lua_gettop(L) < count) return false;
    for (int i = 0; i < count; ++i)
        if (!argMatches(L, i + 1, pattern[i])) return false;
    return true;
}

bool argsAre(lua_State* L, const char* pattern)
{
    return lua_gettop(L) == static_cast<int>(std::strlen(pattern)) && argsStartWith(L, pattern);
}

// Order matters where lists overlap: with {"s", "n"} a number already matches "s" and gives 0, so
// "n" must come first to be reached.
int matchArgumentLists(lua_State* L, std::initializer_list<const char*> lists)
{
    int index = 0;
    for (const char* list : lists) {
        if (argsAre(L, list)) return index;
        ++index;
    }
    return -1;
}

// lua_tolstring turns a number into a string in place on the stack, so a later 'n' match on it
// fails. The view points into Lua's memory and holds only while that string stays referenced.
std::string_view stringArgument(lua_State* L, int index)
{
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text ? std::string_view(text, length) : std::string_view();
}

const char* bindingName(lua_State* L)
{
    return runningBinding(L).name;
}

// lua_error never returns. Where Lua is built to unwind with longjmp, destructors of the caller's
// locals do not run.
void raiseScriptError(lua_State* L, const char* text)
{
    lua_pushstring(L, text);
    lua_error(L);
    __builtin_unreachable();
}

void raiseInvalidCall(lua_State* L, const char* function)
{
    lua_pushfstring(L, "invalid function call @ %s", function);
    lua_error(L);
    __builtin_unreachable();
}

void raiseNotAlive(lua_State* L, const char* function)
{
    lua_pushfstring(L, "specified actor isn't alive. @ %s", function);
    lua_error(L);
    __builtin_unreachable();
}

void raiseTooManyArguments(lua_State* L)
{
    raiseScriptError(L, "too many arguments");
}

void raiseTooManyActors(lua_State* L)
{
    raiseScriptError(L, "too many actors");
}

Actor& requireSelf(lua_State* L, const char* function)
{
    if (!currentActor) raiseNotAlive(L, function);
    return *currentActor;
}

Actor& requireSelf(FixedCall& call)
{
    return requireSelf(call.lua(), call.name());
}

Actor* actorArgument(lua_State* L, int index)
{
    return actorAtNumber(lua_tonumber(L, index));
}

// The fixed-signature check, once for every such function: each declared
// parameter in order must have the declared Lua type; a missing one fails
// alike; extra arguments are ignored.
int callFixedBinding(lua_State* L)
{
    const Binding& binding = runningBinding(L);
    FixedCall call(L, binding);
    for (int k = 0; binding.params[k] && k < kMaxFixedParams; ++k) {
        const int type = lua_type(L, k + 1);
        const bool wantBoolean = binding.params[k] == 'b';
        // No conversion here either: "5" is refused for a number and nil for a boolean.
        if (type != (wantBoolean ? LUA_TBOOLEAN : LUA_TNUMBER)) {
            lua_pushfstring(L, "bad argument #%d to `%s' (%s)", k + 1, binding.name, "bad argument");
            return lua_error(L);
        }
        if (wantBoolean) {
            call.booleans_[k] = lua_toboolean(L, k + 1) != 0;
        } else {
            // Both readings are kept, so a handler may take 2.7 as it is or as the integer 2.
            const double v = lua_tonumber(L, k + 1);
            call.numbers_[k] = v;
            call.integers_[k] = truncToInt(v);
        }
    }
    binding.fixed(call);
    // A handler that sets no result answers 0 or false, the FixedCall defaults.
    switch (binding.result) {
    case BindingResult::Number: lua_pushnumber(L, call.resultNumber_); return 1;
    case BindingResult::Boolean: lua_pushboolean(L, call.resultBoolean_); return 1;
    case BindingResult::None: break;
    }
    return 0;
}

namespace {
void registerOne(lua_State* L, const Binding& binding)
{
    lua_pushlightuserdata(L, const_cast<Binding*>(&binding));
    lua_pushcclosure(L, binding.params ? callFixedBinding : binding.overloaded, 1);
    lua_setfield(L, LUA_GLOBALSINDEX, binding.name);
}

// Empty params still mean the fixed form, with no parameters; only null selects the overloaded
// one. Longer lists than kMaxFixedParams are refused because FixedCall's arrays have no room for
// them.
bool usable(const Binding& b)
{
    if (!b.name) return false;
    if (b.params) return b.fixed && std::strlen(b.params) <= static_cast<size_t>(kMaxFixedParams);
    return b.overloaded != nullptr;
}
} // namespace

void registerBindings(lua_State* L, const BindingTable& table)
{
    for (const Binding& b : table)
        if (usable(b)) registerOne(L, b);
}

namespace {
// The last usable entry named `name` in the set's tables, base first.
const Binding* findBinding(const FunctionSet& set, const char* name)
{
    const Binding* found = set.base ? findBinding(*set.base, name) : nullptr;
    for (const BindingTable* table : set.tables)
        for (const Binding& b : *table)
            if (usable(b) && std::strcmp(b.name, name) == 0) found = &b;
    return found;
}

// The base goes first so that a later function of the same name overwrites its global, agreeing
// with findBinding's choice of the last entry.
void registerAll(lua_State* L, const FunctionSet& set)
{
    if (set.base) registerAll(L, *set.base);
    for (const BindingTable* table : set.tables) registerBindings(L, *table);
}
} // namespace

std::vector<std::string> missingFunctions(const FunctionSet& set)
{
    std::vector<std::string> missing;
    for (const char* name : set.only)
        if (!name || !findBinding(set, name)) missing.emplace_back(name ? name : "(null)");
    return missing;
}

void checkFunctionSet(const FunctionSet& set)
{
    const std::vector<std::string> missing = missingFunctions(set);
    if (missing.empty()) return;
    std::string text = "the function set names functions that do not exist:";
    for (const std::string& name : missing) text += " " + name;
    fatalError("LuaQTR", text.c_str());
}

void registerFunctionSet(lua_State* L, const FunctionSet& set)
{
    // Checked before the first global is set, so missing names are reported together. An empty
    // `only` list has nothing to miss.
    checkFunctionSet(set);
    if (set.only.empty()) {
        registerAll(L, set);
        return;
    }
    for (const char* name : set.only)
        if (const Binding* found = findBinding(set, name)) registerOne(L, *found);
}
