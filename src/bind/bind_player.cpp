// What only a character script does: declaring its tank's FireB choices.

#include "bind/BindingTables.h"
#include "play/PlayerTank.h"
#include "script/BindingHelpers.h"

#include <lua.hpp>

namespace {

// playerAddSubWeapon(name, prefix): exactly two strings (numbers pass as
// their text). It acts on the running tank, normally from player_OnLoad;
// for another kind of actor it is refused like a wrong argument list, and
// with no actor at all (top-level code) it gives the not-alive error.
int playerAddSubWeapon(lua_State* L)
{
    static constexpr const char* kName = "playerAddSubWeapon";
    if (!argsAre(L, "ss")) raiseInvalidCall(L, kName);
    Actor& self = requireSelf(L, kName);
    // By class, not by kind: the tank only takes kind 4 after player_OnLoad.
    auto* tank = dynamic_cast<PlayerTank*>(&self);
    if (!tank) raiseInvalidCall(L, kName);
    tank->addSpell(stringArgument(L, 1), stringArgument(L, 2));
    return 0;
}

// The argument lists of the overloaded functions, for the reference.
const char* const playerAddSubWeaponForms[] = {"name: string, prefix: string"};

const Binding entries[] = {
    overloadedBinding("playerAddSubWeapon", playerAddSubWeapon, playerAddSubWeaponForms),
};

} // namespace

const BindingTable bindPlayerTable{entries};
