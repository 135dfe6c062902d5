// Every registered function of both function sets, called with hostile
// argument lists in every context a script can call it from. Errors are
// the expected answer; a crash or a sanitizer report is the failure.

#include "bind/FunctionSets.h"
#include "play/PlayTestSupport.h"
#include "script/ScriptHost.h"
#include "script/ScriptWatchdog.h"
#include "support/FakeTank.h"
#include "world/EnemyActor.h"
#include "world/LaserActor.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <set>
#include <string>

namespace {
std::set<std::string> namesOf(const FunctionSet& set)
{
    std::set<std::string> names;
    if (!set.only.empty()) {
        for (const char* name : set.only) names.insert(name);
        return names;
    }
    for (const BindingTable* table : set.tables)
        for (const Binding& b : *table) names.insert(b.name);
    return names;
}

// Run sweep() over the functions of `set` registered in `host`; returns
// the number of calls made (0 when the sweep itself failed).
double sweep(ScriptHost& host, const FunctionSet& set)
{
    lua_State* L = host.state();
    const int top = lua_gettop(L);
    lua_getglobal(L, "sweep");
    lua_newtable(L);
    int i = 0;
    for (const std::string& name : namesOf(set)) {
        lua_getglobal(L, name.c_str());
        const bool registered = lua_isfunction(L, -1);
        lua_pop(L, 1);
        if (!registered) continue;
        lua_pushstring(L, name.c_str());
        lua_rawseti(L, -2, ++i);
    }
    double calls = 0;
    if (lua_pcall(L, 1, 1, 0) == 0) calls = lua_tonumber(L, -1);
    else ADD_FAILURE() << lua_tostring(L, -1);
    lua_settop(L, top);
    EXPECT_EQ(scriptCallDepth(), 0);
    return calls;
}
} // namespace

class HostileArguments : public PlayTest {};

TEST_F(HostileArguments, StageFunctionsInEveryContext)
{
    task = std::make_unique<PlayTask>(fixturePath("hostile_stage.lua").c_str(), StageApi);
    ScriptHost& host = *task->script;

    // From stage events and top-level code: no current actor.
    currentActor = nullptr;
    EXPECT_GT(sweep(host, StageApi), 0);

    // From an enemy's, a bullet's, a laser's and a tank's events.
    auto& enemy = add<EnemyActor>(task->enemies, 100.0, 100.0, 90.0, 0.0, nullptr, &host, "h");
    auto& bullet = add<Actor>(task->enemyBullets, 50.0, 50.0, 0.0, 1.0, 0, &host, "h");
    bullet.kind = KindEnemyBullet;
    auto& laser = add<LaserActor>(task->enemyLasers, 50.0, 50.0, 0.0, 1.0, 1.0, 0, &host, "h");
    laser.kind = KindEnemyLaser;
    FakeTank tank(200, 400, 0, 0, 2.0);
    tank.scriptState = &host;
    tank.enter();
    for (Actor* self : {static_cast<Actor*>(&enemy), &bullet, static_cast<Actor*>(&laser), static_cast<Actor*>(&tank)}) {
        currentActor = self;
        EXPECT_GT(sweep(host, StageApi), 0);
    }

    // What the sweep made (NaN positions, huge scales, ...) goes through
    // whole frames of updates, collisions and drawing. Prefixes other than
    // "h" name no functions and would end the game at their first event,
    // so those actors go on without their scripts.
    auto quieten = [](Actor& a) {
        if (a.eventPrefix && a.eventPrefix->text() != "h") a.dropScript();
        if (a.attachedPrefix && a.attachedPrefix->text() != "h") {
            a.attachedThread.reset();
            a.attachedPrefix.reset();
        }
    };
    for (ActorList* list : {&task->enemyBullets, &task->enemies, &task->playerBullets, &task->effects,
             &task->enemyLasers, &task->playerLasers, &task->captives})
        for (auto& a : *list) quieten(*a);
    for (SpawnEntry& entry : task->spawnQueue) quieten(*entry.actor);
    quieten(tank);
    const size_t made = task->spawnQueue.size();
    EXPECT_GT(made, 0u);
    for (int frame = 0; frame < 5; ++frame) {
        try {
            task->update();
            task->draw();
        } catch (const FatalEnd& end) {
            FAIL() << end.text;
        }
    }
    task->tanks[0] = nullptr;
}

TEST_F(HostileArguments, TalkFunctions)
{
    ScriptHost* host = createScriptHost(TalkApi);
    ASSERT_TRUE(loadScriptFile(*host, fixturePath("hostile_stage.lua").c_str()));
    currentActor = nullptr;
    EXPECT_GT(sweep(*host, TalkApi), 0);
    destroyScriptHost(host);
}
