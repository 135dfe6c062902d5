// Script variables: the 72 numbers every actor carries, and the 32
// integers of the game that live from a new game to its ending.

#include "bind/BindingTables.h"
#include "play/GameState.h"
#include "script/BindingHelpers.h"
#include "script/IndexArgument.h"
#include "world/Actor.h"
#include "world/ActorTable.h"
#include "world/Truncate.h"

#include <lua.hpp>

namespace {

constexpr int kScriptVarCount = static_cast<int>(sizeof gameState.scriptVars / sizeof gameState.scriptVars[0]);

void getv(FixedCall& c)
{
    const int index = indexArgument(c, 0, kActorVarCount);
    c.returnNumber(requireSelf(c).vars[index]);
}

void setv(FixedCall& c)
{
    const int index = indexArgument(c, 0, kActorVarCount);
    requireSelf(c).vars[index] = c.number(1);
}

// receivev(id, index) and sendv(id, index, value) reach another actor's
// variables. An empty slot, or an id that names no slot at all (-1 is "no
// actor"), reads 0 and takes no write; the index is checked either way.
void receivev(FixedCall& c)
{
    const int index = indexArgument(c, 1, kActorVarCount);
    const Actor* actor = actorAt(c.integer(0));
    c.returnNumber(actor ? actor->vars[index] : 0.0);
}

void sendv(FixedCall& c)
{
    const int index = indexArgument(c, 1, kActorVarCount);
    if (Actor* actor = actorAt(c.integer(0))) actor->vars[index] = c.number(2);
}

void getGlobalVar(FixedCall& c)
{
    c.returnNumber(gameState.scriptVars[indexArgument(c, 0, kScriptVarCount)]);
}

// setGlobalVar(index, value): exactly two arguments, a number first; a
// boolean stores 1 or 0, a number its integer part. Any other call is
// ignored.
int setGlobalVar(lua_State* L)
{
    const int form = matchArgumentLists(L, {"nb", "nn"});
    if (form < 0) return 0;
    const int index = checkedIndex(L, "setGlobalVar", truncToInt(lua_tonumber(L, 1)), kScriptVarCount);
    gameState.scriptVars[index] = form == 0 ? (lua_toboolean(L, 2) ? 1 : 0) : truncToInt(lua_tonumber(L, 2));
    return 0;
}

// The argument lists of the overloaded functions, for the reference.
const char* const setGlobalVarForms[] = {"index: integer, value: boolean", "index: integer, value: number"};

const Binding entries[] = {
    fixedBinding("getv", "i", BindingResult::Number, getv, "index"),
    fixedBinding("setv", "in", BindingResult::None, setv, "index, value"),
    fixedBinding("receivev", "ii", BindingResult::Number, receivev, "id, index"),
    fixedBinding("sendv", "iin", BindingResult::None, sendv, "id, index, value"),
    fixedBinding("getGlobalVar", "i", BindingResult::Number, getGlobalVar, "index"),
    overloadedBinding("setGlobalVar", setGlobalVar, setGlobalVarForms),
};

} // namespace

const BindingTable bindVarsTable{entries};
