// The team: who drives which character, which characters can still be
// sent in, and captives placed by the stage script.

#include "bind/BindingTables.h"
#include "play/GameState.h"
#include "play/PlayTask.h"
#include "script/BindingHelpers.h"
#include "script/IndexArgument.h"
#include "shell/CommonAssets.h"
#include "world/CaptiveActor.h"
#include "world/CharacterWalk.h"

#include <lua.hpp>
#include <memory>

namespace {

void getPlayerCharacter(FixedCall& c)
{
    c.returnNumber(gameState.players[indexArgument(c, 0, 2)].character);
}

// Unavailable (0) and lost (4) characters are not in the team.
void isMemberInTeam(FixedCall& c)
{
    const int state = gameState.characterState[indexArgument(c, 0, kCharacterCount)];
    c.returnBoolean(state != CharUnavailable && state != CharLost);
}

// createCaptive(character, x, y): only a character that is unavailable or
// lost can wait on the field, and never in expert mode. The captive joins
// the list at once, without the spawn queue and without _OnStart. Outside
// a stage there is nowhere to put it and nothing happens.
void createCaptive(FixedCall& c)
{
    const int character = indexArgument(c, 0, kCharacterCount);
    if (gameState.expert || !playTask) return;
    const int state = gameState.characterState[character];
    if (state != CharUnavailable && state != CharLost) return;
    auto captive = std::make_unique<CaptiveActor>(character, false, c.number(1), c.number(2), &characterWalk[character]);
    if (!captive->hasId()) {
        captive.reset();
        raiseTooManyActors(c.lua());
    }
    playTask->captives.push_back(std::move(captive));
}

const Binding entries[] = {
    fixedBinding("getPlayerCharacter", "i", BindingResult::Number, getPlayerCharacter, "player"),
    fixedBinding("isMemberInTeam", "i", BindingResult::Boolean, isMemberInTeam, "character"),
    fixedBinding("createCaptive", "inn", BindingResult::None, createCaptive, "character, x, y"),
};

} // namespace

const BindingTable bindTeamTable{entries};
