/*
 * Supplies the Lua side and the fixture of the stage tests. A stage script runs with the engine's
 * stage functions plus a few test functions, which queue actors, change their fields and report
 * back. Results return in two ways: as Lua globals read from the live script host, or through
 * `notes`, which outlives it. Each test starts from default settings and a new game, and the play
 * task is destroyed before the task list.
 */
#include "play/PlayTestSupport.h"

#include "bind/FunctionSets.h"
#include "play/SpellCardBanner.h"
#include "script/BindingHelpers.h"
#include "script/ScriptHost.h"
#include "shell/FrameState.h"
#include "shell/Settings.h"
#include "shell/TaskList.h"
#include "world/ActorTable.h"
#include "world/ScriptContext.h"

#include <lua.hpp>
#include <string_view>

std::vector<double> notes;

namespace {

int tSpawn(lua_State* L)
{
    // The result is the index of the signature that matched, so 1 means that a prefix was given; a
    // negative value means that none did.
    const int list = matchArgumentLists(L, {"nnnn", "nnnns"});
    if (list < 0) raiseInvalidCall(L, "tSpawn");
    const double x = lua_tonumber(L, 2), y = lua_tonumber(L, 3);
    std::unique_ptr<Actor> actor;
    if (list == 1) {
        const std::string prefix(stringArgument(L, 5));
        actor = std::make_unique<Actor>(x, y, 0.0, 0.0, 0, playTask->script.get(), prefix.c_str());
    } else {
        actor = std::make_unique<Actor>(x, y, 0.0, 0.0, 0);
    }
    actor->shape.radius = lua_tonumber(L, 4);
    // Read before the move below, which leaves `actor` null.
    const int id = actor->id;
    playTask->enqueue(std::move(actor), static_cast<int>(lua_tonumber(L, 1)));
    lua_pushnumber(L, id);
    return 1;
}

int tSet(lua_State* L)
{
    if (!argsAre(L, "nsn")) raiseInvalidCall(L, "tSet");
    // An id whose actor is gone gets its own error, apart from the one for wrong arguments or an
    // unknown field name.
    Actor* a = actorArgument(L, 1);
    if (!a) raiseNotAlive(L, "tSet");
    const std::string_view field = stringArgument(L, 2);
    const double v = lua_tonumber(L, 3);
    if (field == "x") a->x = v;
    else if (field == "y") a->y = v;
    else if (field == "vx") a->vx = v;
    else if (field == "vy") a->vy = v;
    else if (field == "z") a->z = v;
    else if (field == "intangible") a->intangibleTime = static_cast<int>(v);
    else if (field == "immortal") a->immortalTime = static_cast<int>(v);
    else if (field == "vanish") a->vanishing = v != 0;
    else raiseInvalidCall(L, "tSet");
    return 0;
}

const Binding testEntries[] = {
    overloadedBinding("tSpawn", tSpawn),
    overloadedBinding("tSet", tSet),
    fixedBinding("tRelease", "", BindingResult::None, [](FixedCall& c) { requireSelf(c).releaseRequested = true; }),
    fixedBinding("tSelf", "", BindingResult::Number,
        [](FixedCall& c) { c.returnNumber(currentActor ? currentActor->id : -1); }),
    fixedBinding("tSide", "", BindingResult::Number, [](FixedCall& c) { c.returnNumber(spawnSide == SpawnSide::player ? 1 : 0); }),
    fixedBinding("tLive", "", BindingResult::Number, [](FixedCall& c) { c.returnNumber(liveActorCount()); }),
    fixedBinding("tNote", "n", BindingResult::None, [](FixedCall& c) { notes.push_back(c.number(0)); }),
};
const BindingTable testTable{testEntries};

} // namespace

const FunctionSet& playTestFunctions()
{
    // Built at the first call, when the engine's table list in another source file is already set
    // up, and kept for the whole run so that returned references stay valid.
    static const std::vector<const BindingTable*> tables = [] {
        std::vector<const BindingTable*> t(StageApi.tables.begin(), StageApi.tables.end());
        t.push_back(&testTable);
        return t;
    }();
    static const FunctionSet set{tables, {}};
    return set;
}

std::string playFixture(const char* name)
{
    return std::string(QTR_FIXTURES_DIR) + "/play/" + name;
}

RecordingActor::RecordingActor(double x, double y, double radius, int kind) : Actor(x, y, 0.0, 0.0, 0)
{
    this->kind = kind;
    shape.radius = radius;
}

void PlayTest::SetUp()
{
    settings = Settings{};
    startGame(NormalGame, 0);
    // `notes` is global and would otherwise carry over from the test before.
    notes.clear();
}

void PlayTest::TearDown()
{
    // The stage goes first, while the tasks it may point to, such as a result task, still exist.
    task.reset();
    taskList.destroyAll();
}

PlayTask& PlayTest::startStage(const char* name)
{
    task = std::make_unique<PlayTask>(playFixture(name).c_str(), playTestFunctions());
    return *task;
}

// This and the two readers below need a started stage, since they use its script host unchecked.
std::string PlayTest::lua(const char* source)
{
    return runLua(*task->script, source);
}

double PlayTest::number(const char* global)
{
    return luaNumber(*task->script, global);
}

std::string PlayTest::text(const char* global)
{
    return luaString(*task->script, global);
}
