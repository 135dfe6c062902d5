// Conversations: starting one over the stage, and what the running one
// shows (text box, caption, portraits, the wait before the next resume).
// Every function but startTalkEvent acts on the newest conversation and
// does nothing while there is none. Also the ending's own setBackGround.

#include "bind/BindingTables.h"
#include "platform/Kit.h"
#include "play/EndingLink.h"
#include "play/GameState.h"
#include "play/PlayTask.h"
#include "play/StageTasks.h"
#include "play/TalkEvent.h"
#include "script/BindingHelpers.h"
#include "shell/ScriptText.h"
#include "shell/TaskList.h"
#include "world/Truncate.h"

#include <cstdint>
#include <lua.hpp>
#include <string>

namespace {

// startTalkEvent(name, skippable): a conversation over the running stage,
// on the stage's own host (also when a character script asks), placed
// under the sidebar so that the sidebar is drawn over it. skippable must
// be a boolean or nil. Nothing happens with "Demo Scene" set to WITHOUT,
// with other arguments, or while no stage with its sidebar is running (the
// event would never be updated and the stage would stay still).
int startTalkEvent(lua_State* L)
{
    if (gameState.skipDemo || !argsStartWith(L, "s")) return 0;
    const int type = lua_type(L, 2);
    if (type != LUA_TBOOLEAN && type != LUA_TNIL && type != LUA_TNONE) return 0;
    if (!playTask || !playTask->script || !sidebarTask || !taskList.contains(sidebarTask)) return 0;
    const std::string name(stringArgument(L, 1));
    TalkEvent* talk = createTalkEvent(*playTask->script, name.c_str(), lua_toboolean(L, 2) != 0);
    taskList.insertBefore(talk, sidebarTask);
    return 0;
}

uint32_t colourArgs(lua_State* L, int first)
{
    return ColorOf(truncToInt(lua_tonumber(L, first)), truncToInt(lua_tonumber(L, first + 1)),
        truncToInt(lua_tonumber(L, first + 2)));
}

// say(line1, line2, r, g, b) or say(line1, line2, r1, g1, b1, r2, g2, b2).
int say(lua_State* L)
{
    const int form = matchArgumentLists(L, {"ssnnn", "ssnnnnnn"});
    if (form < 0 || !currentTalk) return 0;
    const std::string line1 = scriptText(stringArgument(L, 1));
    const std::string line2 = scriptText(stringArgument(L, 2));
    const uint32_t colour1 = colourArgs(L, 3);
    const uint32_t colour2 = form == 0 ? colour1 : colourArgs(L, 6);
    currentTalk->say(line1.c_str(), line2.c_str(), colour1, colour2);
    return 0;
}

// showCaption(line1, line2): further arguments are not looked at.
int showCaption(lua_State* L)
{
    if (!argsStartWith(L, "ss") || !currentTalk) return 0;
    const std::string line1 = scriptText(stringArgument(L, 1));
    const std::string line2 = scriptText(stringArgument(L, 2));
    currentTalk->showCaption(line1.c_str(), line2.c_str());
    return 0;
}

void setActor(FixedCall& c)
{
    if (currentTalk) currentTalk->setActor(c.integer(0), c.integer(1));
}

void setWait(FixedCall& c)
{
    if (currentTalk) currentTalk->setWait(c.integer(0));
}

void bringUp(FixedCall& c)
{
    if (currentTalk) currentTalk->bringUp(c.integer(0));
}

void bringDown(FixedCall& c)
{
    if (currentTalk) currentTalk->bringDown(c.integer(0));
}

// The argument lists of the overloaded functions, for the reference.
const char* const startTalkEventForms[] = {"name: string", "name: string, skippable: boolean, ..."};
const char* const sayForms[] = {"line1: string, line2: string, r: integer, g: integer, b: integer", "line1: string, line2: string, r1: integer, g1: integer, b1: integer, r2: integer, g2: integer, b2: integer"};
const char* const showCaptionForms[] = {"line1: string, line2: string, ..."};

const Binding talkEntries[] = {
    overloadedBinding("startTalkEvent", startTalkEvent, startTalkEventForms),
    overloadedBinding("say", say, sayForms),
    overloadedBinding("showCaption", showCaption, showCaptionForms),
    fixedBinding("setActor", "ii", BindingResult::None, setActor, "slot, image"),
    fixedBinding("setWait", "i", BindingResult::None, setWait, "frames"),
    fixedBinding("bringUp", "i", BindingResult::None, bringUp, "slot"),
    fixedBinding("bringDown", "i", BindingResult::None, bringDown, "slot"),
};

// The ending's setBackGround: the picture behind its conversation.
void setEndingPicture(FixedCall& c)
{
    if (endingLink) endingLink->setPicture(c.integer(0));
}

const Binding endingEntries[] = {
    fixedBinding("setBackGround", "i", BindingResult::None, setEndingPicture, "handle"),
};

} // namespace

const BindingTable bindTalkTable{talkEntries};
const BindingTable bindEndingTable{endingEntries};
