// Images and the stage's walk patterns. Image handles are the kit's: a
// failed load gives -1, which draws nothing and may be passed anywhere.

#include "bind/BindingTables.h"
#include "platform/Kit.h"
#include "play/PlayTask.h"
#include "script/BindingHelpers.h"
#include "script/IndexArgument.h"
#include "shell/ScriptFiles.h"
#include "shell/ScriptText.h"
#include "world/ActorKind.h"
#include "world/ActorTable.h"
#include "world/EnemyActor.h"
#include "world/Truncate.h"
#include "world/WalkPattern.h"

#include <algorithm>
#include <climits>
#include <lua.hpp>
#include <memory>
#include <string>

namespace {

int argInt(lua_State* L, int index) { return truncToInt(lua_tonumber(L, index)); }

// The running stage's own script (any of its coroutines), not a character's
// or the ending's: their images live as long as their hosts.
bool fromStageScript(lua_State* L)
{
    if (!playTask || !playTask->script) return false;
    return lua_topointer(L, LUA_REGISTRYINDEX) == lua_topointer(playTask->script->state(), LUA_REGISTRYINDEX);
}

// Pushes `handle` as the result; the stage frees it when it ends.
int stageImage(lua_State* L, int handle)
{
    if (handle >= 0 && fromStageScript(L)) playTask->scriptImages.push_back(handle);
    lua_pushnumber(L, handle);
    return 1;
}

// loadGraphic(path) -> handle; anything but a string or number as the
// first argument gives no value. In Japanese "x.ja.gfx" beside "x.gfx"
// (a spell card's name) is loaded instead when there is one.
int loadGraphic(lua_State* L)
{
    if (!argsStartWith(L, "s")) return 0;
    const std::string japanese = japaneseImagePath(stringArgument(L, 1));
    if (!japanese.empty()) {
        const ScriptReadable file(japanese);
        const int handle = file.path().empty() ? -1 : ImageLoad(file.path().c_str());
        if (handle >= 0) return stageImage(L, handle);
    }
    const ScriptReadable file(stringArgument(L, 1));
    return stageImage(L, ImageLoad(file.path().c_str()));
}

void deleteGraphic(FixedCall& c)
{
    const int handle = c.integer(0);
    ImageDelete(handle);
    if (playTask) std::erase(playTask->scriptImages, handle);
}

// cutGraphic(x, y, w, h, source) -> handle of that rectangle of source.
int cutGraphic(lua_State* L)
{
    if (!argsStartWith(L, "nnnnn")) return 0;
    return stageImage(L, ImageDerive(argInt(L, 1), argInt(L, 2), argInt(L, 3), argInt(L, 4), argInt(L, 5)));
}

// Enemies keep a plain pointer to their slot's pattern. When a script
// frees a pattern that live enemies still use, they lose their walk cells
// (and keep the last image handle, now stale, which draws nothing) instead
// of reading freed memory.
void forgetPattern(const WalkPattern* pattern)
{
    for (Actor* actor : actorTable) {
        if (!actor || actor->kind != KindEnemy) continue;
        if (auto* enemy = dynamic_cast<EnemyActor*>(actor); enemy && enemy->walkPattern == pattern)
            enemy->walkPattern = nullptr;
    }
}

void clearSlot(PlayTask& stage, int slot)
{
    std::unique_ptr<WalkPattern>& pattern = stage.walkPatterns[slot];
    if (!pattern) return;
    freeWalkPattern(*pattern);
    forgetPattern(pattern.get());
    pattern.reset();
}

// Cell offsets are cell size x (0..3) and x (0..7); a size beyond any image
// is cut down so that the products stay inside int. The cells it gives are
// the same: the kit clips every rectangle to its image.
int cellSize(lua_State* L, int index)
{
    constexpr int kLimit = INT_MAX / 8;
    const double v = lua_tonumber(L, index);
    if (v != v) return 0;
    return truncToInt(std::clamp(v, double(-kLimit), double(kLimit)));
}

// loadWalkPattern(slot, path, rows, cellW, cellH): row r of the file holds
// the four frames of direction r. An occupied slot is emptied first.
int loadWalkPatternFn(lua_State* L)
{
    static constexpr const char* kName = "loadWalkPattern";
    if (!argsStartWith(L, "nsnnn")) return 0;
    const int slot = checkedIndex(L, kName, argInt(L, 1), kWalkPatternSlots);
    if (!playTask) return 0;
    const ScriptReadable file(stringArgument(L, 2));
    const int rows = argInt(L, 3);
    const int cellW = cellSize(L, 4);
    const int cellH = cellSize(L, 5);
    clearSlot(*playTask, slot);
    auto pattern = std::make_unique<WalkPattern>();
    loadWalkPattern(file.path().c_str(), *pattern, rows, cellW, cellH);
    playTask->walkPatterns[slot] = std::move(pattern);
    return 0;
}

void deleteWalkPattern(FixedCall& c)
{
    const int slot = indexArgument(c, 0, kWalkPatternSlots);
    if (playTask) clearSlot(*playTask, slot);
}

// The argument lists of the overloaded functions, for the reference.
const char* const loadGraphicForms[] = {"path: string, ..."};
const char* const cutGraphicForms[] = {"x: integer, y: integer, w: integer, h: integer, source: integer, ..."};
const char* const loadWalkPatternForms[] = {"slot: integer, path: string, rows: integer, cellW: integer, cellH: integer, ..."};

const Binding entries[] = {
    overloadedBinding("loadGraphic", loadGraphic, loadGraphicForms, "image handle (-1 when the file could not be loaded)"),
    fixedBinding("deleteGraphic", "i", BindingResult::None, deleteGraphic, "handle"),
    overloadedBinding("cutGraphic", cutGraphic, cutGraphicForms, "image handle"),
    overloadedBinding("loadWalkPattern", loadWalkPatternFn, loadWalkPatternForms),
    fixedBinding("deleteWalkPattern", "i", BindingResult::None, deleteWalkPattern, "slot"),
};

} // namespace

const BindingTable bindGraphicsTable{entries};
