// Every function registered in the stage and ending function sets, called
// from C with argument lists that each put one hostile value (missing,
// wrong-typed, NaN, infinite, huge, out of range) among otherwise usable
// numbers, so the overloaded forms' deeper paths see it too; then what the
// calls made lives through frames of play, collisions and drawing. Each
// call must give a result or a Lua error with a message: never a crash,
// never undefined behaviour (run it in the sanitizer build), never a fatal
// end, never a C++ exception inside Lua. The names come from the function
// sets themselves, so functions added later are covered as well.

#include "bind/FunctionSets.h"
#include "play/PlayTestSupport.h"
#include "script/ScriptHost.h"
#include "support/FakeTank.h"
#include "world/EnemyActor.h"
#include "world/WalkPattern.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <lua.hpp>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
// Functions that end the game on purpose would stop the run; list them
// here with the reason. None does so far.
const std::set<std::string> kEndsTheGame = {};

enum class Value {
    Nil,
    True,
    False,
    NumericString,
    Text,
    EmptyText,
    LongText,
    Table,
    Function,
    NaN,
    Inf,
    NegInf,
    Huge,
    NegHuge,
    TwoPow31,
    TwoPow53,
    MinusOne,
    Zero,
    One,
    Slot65535,
    Slot65536,
    Half,
    NegHalf,
    IntMax,
    BelowIntMin,
    Denormal,
};
constexpr Value kValues[] = {
    Value::Nil,
    Value::True,
    Value::False,
    Value::NumericString,
    Value::Text,
    Value::EmptyText,
    Value::LongText,
    Value::Table,
    Value::Function,
    Value::NaN,
    Value::Inf,
    Value::NegInf,
    Value::Huge,
    Value::NegHuge,
    Value::TwoPow31,
    Value::TwoPow53,
    Value::MinusOne,
    Value::Zero,
    Value::One,
    Value::Slot65535,
    Value::Slot65536,
    Value::Half,
    Value::NegHalf,
    Value::IntMax,
    Value::BelowIntMin,
    Value::Denormal,
};

void push(lua_State* L, Value v)
{
    switch (v) {
    case Value::Nil: lua_pushnil(L); break;
    case Value::True: lua_pushboolean(L, 1); break;
    case Value::False: lua_pushboolean(L, 0); break;
    case Value::NumericString: lua_pushstring(L, "3"); break;
    case Value::Text: lua_pushstring(L, "abc"); break;
    case Value::EmptyText: lua_pushstring(L, ""); break;
    case Value::LongText: lua_pushstring(L, std::string(5000, 'x').c_str()); break;
    case Value::Table: lua_newtable(L); break;
    case Value::Function: lua_getglobal(L, "defineEvents"); break;
    case Value::NaN: lua_pushnumber(L, std::numeric_limits<double>::quiet_NaN()); break;
    case Value::Inf: lua_pushnumber(L, HUGE_VAL); break;
    case Value::NegInf: lua_pushnumber(L, -HUGE_VAL); break;
    case Value::Huge: lua_pushnumber(L, 1e308); break;
    case Value::NegHuge: lua_pushnumber(L, -1e308); break;
    case Value::TwoPow31: lua_pushnumber(L, 2147483648.0); break;
    case Value::TwoPow53: lua_pushnumber(L, 9007199254740992.0); break;
    case Value::MinusOne: lua_pushnumber(L, -1); break;
    case Value::Zero: lua_pushnumber(L, 0); break;
    case Value::One: lua_pushnumber(L, 1); break;
    case Value::Slot65535: lua_pushnumber(L, 65535); break;
    case Value::Slot65536: lua_pushnumber(L, 65536); break;
    case Value::Half: lua_pushnumber(L, 0.5); break;
    case Value::NegHalf: lua_pushnumber(L, -0.5); break;
    case Value::IntMax: lua_pushnumber(L, 2147483647.0); break;
    case Value::BelowIntMin: lua_pushnumber(L, -2147483649.0); break;
    case Value::Denormal: lua_pushnumber(L, 5e-324); break;
    }
}

const char* describe(Value v)
{
    static const char* const names[] = {
        "nil",
        "true",
        "false",
        "'3'",
        "'abc'",
        "''",
        "<long text>",
        "{}",
        "<function>",
        "0/0",
        "1/0",
        "-1/0",
        "1e308",
        "-1e308",
        "2^31",
        "2^53",
        "-1",
        "0",
        "1",
        "65535",
        "65536",
        "0.5",
        "-0.5",
        "2^31-1",
        "-2^31-1",
        "5e-324",
    };
    return names[static_cast<int>(v)];
}

std::string describe(const std::string& name, const std::vector<Value>& args)
{
    std::string text = name + "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + std::string(describe(args[i]));
    return text + ")";
}

// None; each value alone; 1 to 9 zeros or ones with one position replaced
// by each value (zero is a usable cell, slot, effect and id in the test
// stage); each value repeated; and a fixed sample of mixtures up to 10 long.
std::vector<std::vector<Value>> argumentLists()
{
    std::vector<std::vector<Value>> lists;
    lists.push_back({});
    for (Value v : kValues) lists.push_back({v});
    for (Value base : {Value::Zero, Value::One})
        for (size_t n = 1; n <= 9; ++n)
            for (size_t k = 0; k < n; ++k)
                for (Value v : kValues) {
                    std::vector<Value> list(n, base);
                    list[k] = v;
                    lists.push_back(list);
                }
    for (size_t n = 2; n <= 9; ++n)
        for (Value v : kValues) lists.push_back(std::vector<Value>(n, v));
    std::mt19937 random(3);
    for (int i = 0; i < 300; ++i) {
        std::vector<Value> list(random() % 11);
        for (Value& v : list) v = kValues[random() % std::size(kValues)];
        lists.push_back(list);
    }
    return lists;
}

void tableNames(const FunctionSet& set, std::set<std::string>& names)
{
    if (set.base) tableNames(*set.base, names);
    for (const BindingTable* table : set.tables)
        for (const Binding& b : *table)
            if (b.name) names.insert(b.name);
}

// Every name the set registers, read from its tables (and its base's).
std::vector<std::string> registeredNames(const FunctionSet& set)
{
    std::set<std::string> names;
    tableNames(set, names);
    if (!set.only.empty()) {
        std::set<std::string> chosen;
        for (const char* name : set.only)
            if (names.count(name)) chosen.insert(name);
        names = chosen;
    }
    return {names.begin(), names.end()};
}

// Who is calling: the current actor, the side, and whether a stage runs.
struct Context {
    const char* what;
    Actor* self;
    SpawnSide side;
    bool stage;
};

class HostileCalls : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        task = std::make_unique<PlayTask>(fixturePath("hostile_calls.lua").c_str(), StageApi);
        task->walkPatterns[0] = std::make_unique<WalkPattern>();
        task->walkPatterns[1] = std::make_unique<WalkPattern>();
        task->walkPatterns[1]->directionCount = 8;
    }

    // Quiet event functions for every text a list can carry.
    void defineEventsForAllTexts(lua_State* L)
    {
        for (Value v : kValues) {
            const int top = lua_gettop(L);
            lua_getglobal(L, "defineEvents");
            push(L, v);
            if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
                EXPECT_EQ(lua_pcall(L, 1, 0, 0), 0) << describe(v);
            }
            lua_settop(L, top);
        }
    }

    void callOnce(lua_State* L, const std::string& name, const std::vector<Value>& args, const Context& context)
    {
        currentActor = context.self;
        spawnSide = context.side;
        playTask = context.stage ? task.get() : nullptr;
        const int top = lua_gettop(L);
        lua_getglobal(L, name.c_str());
        ASSERT_TRUE(lua_isfunction(L, -1)) << name << " is not registered";
        for (Value v : args) push(L, v);
        const int status = lua_pcall(L, static_cast<int>(args.size()), LUA_MULTRET, 0);
        const std::string call = describe(name, args) + " in " + context.what;
        if (status != 0) {
            ++errors;
            EXPECT_EQ(status, LUA_ERRRUN) << call;
            const char* message = lua_tostring(L, -1);
            EXPECT_TRUE(message && *message) << call;
            if (message && std::string(message) == "C++ exception" && !trap.caught)
                ADD_FAILURE() << call << " threw a C++ exception";
        } else {
            ++results;
        }
        if (trap.caught) {
            if (!kEndsTheGame.count(name)) ADD_FAILURE() << call << " ended the game: " << trap.first.text;
            trap.caught = false;
        }
        lua_settop(L, top);
        playTask = task.get();
    }

    // What the calls made joins the lists and lives two frames of play and
    // drawing; then the field is cleared so the lists stay small.
    void playAndClear()
    {
        playTask = task.get();
        currentActor = nullptr;
        task->globalTimer = 1000;
        task->defeated = task->cleared = task->paused = 0;
        task->endFrames = 0;
        for (int c = 1; c < 4; ++c) gameState.characterState[c] = CharWaiting;
        for (int frame = 0; frame < 2; ++frame) {
            task->update();
            task->draw();
        }
        EXPECT_FALSE(trap.caught) << trap.first.text;
        trap.caught = false;
        task->spawnQueue.clear();
        for (ActorList* list : {&task->enemyBullets, &task->enemies, &task->playerBullets, &task->effects,
                 &task->enemyLasers, &task->playerLasers, &task->captives})
            list->clear();
    }

    void callEverything(ScriptHost& host, const FunctionSet& set, const std::vector<Context>& contexts)
    {
        lua_State* L = host.state();
        const std::vector<std::vector<Value>> lists = argumentLists();
        int sinceClear = 0;
        for (const std::string& name : registeredNames(set))
            for (const Context& context : contexts)
                for (const std::vector<Value>& args : lists) {
                    callOnce(L, name, args, context);
                    if (HasFatalFailure()) return;
                    if (++sinceClear == 400) {
                        playAndClear();
                        sinceClear = 0;
                    }
                }
        playAndClear();
        EXPECT_EQ(runLua(host, "local t = {} for i = 1, 100 do t[i] = i end assert(#t == 100)"), "")
            << "the state is still sound";
        EXPECT_GT(results, 0);
    }

    long results = 0;
    long errors = 0;
};
} // namespace

TEST_F(HostileCalls, StageFunctionSet)
{
    ScriptHost& host = *task->script;
    defineEventsForAllTexts(host.state());
    const std::vector<std::string> names = registeredNames(StageApi);
    for (const char* expected : {"createBullet", "getX", "addMoverTo", "dbgprint"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    // Creators of every kind. None is in a list, so no update destroys them
    // under the calls.
    runLua(host, "defineEvents('quiet')");
    EnemyActor enemy(100, 100, 90, 1, task->walkPatterns[1].get(), &host, "quiet");
    FakeTank tank(200, 400, 0, 0, 2.0);
    tank.scriptState = &host;
    tank.survivesHits = true;
    tank.enter();
    task->playerIds[0] = tank.id;
    Actor bullet(50, 50, 45, 2, 0);
    bullet.kind = KindEnemyBullet;
    bullet.masterId = tank.id;
    const std::vector<Context> contexts = {
        {"an enemy's event", &enemy, SpawnSide::enemy, true},
        {"a tank's event", &tank, SpawnSide::player, true},
        {"a bullet's event", &bullet, SpawnSide::enemy, true},
        {"a stage event", nullptr, SpawnSide::enemy, true},
        {"no stage", &enemy, SpawnSide::enemy, false},
    };
    callEverything(host, StageApi, contexts);
    EXPECT_GT(errors, 0);
    task->tanks[0] = nullptr;
    task->playerIds[0] = -1;
}

TEST_F(HostileCalls, EndingFunctionSet)
{
    ScriptHost* host = createScriptHost(TalkApi);
    runLua(*host, "function defineEvents() end");
    Actor someone(10, 10, 0);
    const std::vector<std::string> names = registeredNames(TalkApi);
    EXPECT_NE(std::find(names.begin(), names.end(), "loadGraphic"), names.end()) << "names come from the base set";
    callEverything(*host, TalkApi, {{"the ending", nullptr, SpawnSide::enemy, false}, {"an actor", &someone, SpawnSide::enemy, false}});
    destroyScriptHost(host);
}
