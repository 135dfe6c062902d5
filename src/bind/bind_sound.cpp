// Sound effects by id and the one music stream. The scripts' samples share
// the id table with the game's own effects.

#include "bind/BindingTables.h"
#include "platform/Audio.h"
#include "script/BindingHelpers.h"
#include "script/IndexArgument.h"
#include "shell/MusicPlayer.h"
#include "shell/ScriptFiles.h"
#include "shell/ScriptText.h"
#include "shell/Sound.h"
#include "world/Truncate.h"

#include <cmath>
#include <lua.hpp>
#include <string>

namespace {

// loadSound(id, path): id through Lua's number conversion (anything else is
// 0). A sample already in the slot is freed first: nothing else can reach
// it, and a stage loading into the same id every time would otherwise keep
// one more sample each time, for the whole run.
int loadSound(lua_State* L)
{
    static constexpr const char* kName = "loadSound";
    if (!argsStartWith(L, ".s")) return 0;
    const int id = checkedIndex(L, kName, truncToInt(lua_tonumber(L, 1)), kSoundIds);
    const ScriptReadable file(stringArgument(L, 2));
    SampleFree(soundTable[id]);
    soundTable[id] = SampleLoad(file.path().c_str());
    return 0;
}

void playSoundFn(FixedCall& c)
{
    playSound(indexArgument(c, 0, kSoundIds));
}

void deleteSound(FixedCall& c)
{
    const int id = indexArgument(c, 0, kSoundIds);
    SampleFree(soundTable[id]);
    soundTable[id] = 0;
}

// playMusic(path, caption, loop) or (path, upperCaption, caption, loop).
// The three-argument form drops an upper caption left by an earlier call.
int playMusic(lua_State* L)
{
    const int form = matchArgumentLists(L, {"ssb", "sssb"});
    if (form < 0 || !musicPlayer) return 0;
    const ScriptReadable file(stringArgument(L, 1));
    const std::string& path = file.path();
    if (form == 0) {
        const std::string caption = scriptText(stringArgument(L, 2));
        musicPlayer->playMusic(lua_toboolean(L, 3) != 0, path.c_str(), caption.c_str());
    } else {
        const std::string top = scriptText(stringArgument(L, 2));
        const std::string caption = scriptText(stringArgument(L, 3));
        musicPlayer->playMusic(lua_toboolean(L, 4) != 0, path.c_str(), caption.c_str(), top.c_str());
    }
    return 0;
}

void stopMusic(FixedCall&)
{
    if (musicPlayer) musicPlayer->close();
}

// fadeMusic(step): the level falls from 100 by step a frame. A step that is
// not a finite number would leave the level undefined; it is ignored.
void fadeMusic(FixedCall& c)
{
    if (musicPlayer && std::isfinite(c.number(0))) musicPlayer->fadeOut(c.number(0));
}

// The argument lists of the overloaded functions, for the reference.
const char* const loadSoundForms[] = {"id: integer, path: string, ..."};
const char* const playMusicForms[] = {"path: string, caption: string, loop: boolean", "path: string, upperCaption: string, caption: string, loop: boolean"};

const Binding entries[] = {
    overloadedBinding("loadSound", loadSound, loadSoundForms),
    fixedBinding("playSound", "i", BindingResult::None, playSoundFn, "id"),
    fixedBinding("deleteSound", "i", BindingResult::None, deleteSound, "id"),
    overloadedBinding("playMusic", playMusic, playMusicForms),
    fixedBinding("stopMusic", "", BindingResult::None, stopMusic),
    fixedBinding("fadeMusic", "n", BindingResult::None, fadeMusic, "step"),
};

} // namespace

const BindingTable bindSoundTable{entries};
