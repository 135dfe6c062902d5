// Every text the shipped scripts show has its Japanese in s/lang/ja.txt,
// and the catalogue holds nothing they do not show. The texts are
// collected by running the scripts in a bare Lua state whose engine
// functions are stand-ins: the talk functions and the functions that take
// a text record it, the rest return 0. Each stage's talks run once per
// crew member speaking; the ending once per team.

#include "bind/FunctionSets.h"
#include "shell/Language.h"
#include "shell/ScriptText.h"
#include "support/GameGlobals.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The trailing slash matters: paths such as "s/ed.lua" are appended as they are, both here and in
// the driver's dofile, which gets this folder as ROOT.
const std::string kData = std::string(QTR_SOURCE_DIR) + "/data/";
// Frames of each stage's timetable run: past every boss's arrival.
constexpr int kSteps = 60 * 150;

// Binary mode hands the parser the file's own line ends and UTF-8 bytes. A file that cannot be
// opened gives an empty string.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names the engine registers for scripts.
std::vector<std::string> engineFunctionNames()
{
    // The names a plain Lua state already has are collected first and subtracted from those of a
    // state with the stage functions. The driver overwrites the names it is given, so pcall, type
    // or ipairs among them would break the driver itself.
    std::set<std::string> base;
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    lua_pushnil(plain);
    while (lua_next(plain, LUA_GLOBALSINDEX)) {
        // The key's type is checked before lua_tostring, which turns a number key into a string in
        // place and would upset lua_next.
        if (lua_type(plain, -2) == LUA_TSTRING) base.insert(lua_tostring(plain, -2));
        lua_pop(plain, 1);
    }
    lua_close(plain);
    std::vector<std::string> names;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    registerFunctionSet(L, StageApi);
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX)) {
        // A standard name that the function set registers again counts as plain and is left out.
        // The names are copied here because lua_close frees the Lua strings.
        if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1) && !base.count(lua_tostring(L, -2)))
            names.push_back(lua_tostring(L, -2));
        lua_pop(L, 1);
    }
    lua_close(L);
    return names;
}

// The stand-ins and the driver, in Lua: SCRIPT runs, its start events
// run, then every conversation to its end.
constexpr const char* kDriver = R"lua(
local shown, errors = {}, {}
SHOWN, ERRORS = shown, errors
-- The Lua 5.0 names the game's hosts provide.
math.mod = math.mod or math.fmod
string.gfind = string.gfind or string.gmatch
table.getn = table.getn or function(t) return #t end
local function keep(...)
    for _, v in ipairs({...}) do if type(v) == "string" then shown[v] = true end end
end
for name in string.gmatch(ENGINE, "%S+") do _G[name] = function() return 0 end end
say = function(a, b) keep(a, b) end
showCaption = function(a, b) keep(a, b) end
playMusic = function(path, ...) keep(...) end
playerAddSubWeapon = function(name) keep(name) end
getPlayerCharacter = function(p) if p == 0 then return SPEAKER end return -1 end
isMemberInTeam = function(c) return math.fmod(math.floor(TEAM / 2 ^ c), 2) == 1 end
dofile = function(path)
    local f, e = loadfile(ROOT .. path)
    if not f then error(e, 2) end
    return f()
end
local ok, e = pcall(dofile, SCRIPT)
if not ok then table.insert(errors, "loading: " .. tostring(e)) return end
for _, event in ipairs({"stage_OnStart", "player_OnLoad", "player_OnStart"}) do
    if type(_G[event]) == "function" then pcall(_G[event]) end
end
-- The stage's timetable (bosses arrive with their music), a bounded
-- number of steps, each cut short if it runs away.
for _ = 1, STEPS do
    if type(stage_OnStep) ~= "function" then break end
    local co = coroutine.create(stage_OnStep)
    debug.sethook(co, function() error("runaway step") end, "", 1000000)
    coroutine.resume(co)
end
local talks = {}
for name, f in pairs(_G) do
    if type(f) == "function" and (string.find(name, "^talk_") or (SCRIPT == "s/ed.lua" and name == "main")) then
        table.insert(talks, name)
    end
end
table.sort(talks)
for _, name in ipairs(talks) do
    local co = coroutine.create(_G[name])
    for _ = 1, 10000 do
        local ok, e = coroutine.resume(co)
        if not ok then table.insert(errors, name .. ": " .. tostring(e)) break end
        if coroutine.status(co) == "dead" then break end
    end
end
)lua";

// Gathered over many runs: a text shown by several speakers counts once, while a script error is
// kept once per run that met it.
struct Collected {
    std::set<std::string> texts;
    std::vector<std::string> errors;
};

// Runs one script under the driver in a fresh Lua state, so globals set by one script or speaker
// cannot reach the next run. The inputs go in as the globals ENGINE, ROOT, SCRIPT, SPEAKER, TEAM
// and STEPS; the results come back in SHOWN and ERRORS and are added to out.
void runScript(const std::string& script, int speaker, int team, const std::string& engine, Collected& out)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    auto setString = [&](const char* name, const std::string& v) {
        lua_pushlstring(L, v.data(), v.size());
        lua_setglobal(L, name);
    };
    setString("ENGINE", engine);
    setString("ROOT", kData);
    setString("SCRIPT", script);
    lua_pushinteger(L, speaker);
    lua_setglobal(L, "SPEAKER");
    // A bit mask of crew members, read by the driver's isMemberInTeam: team 5 holds members 0 and
    // 2.
    lua_pushinteger(L, team);
    lua_setglobal(L, "TEAM");
    // The timetable does not depend on who speaks: stepped once per script.
    lua_pushinteger(L, speaker == 0 && team == 0 ? kSteps : 0);
    lua_setglobal(L, "STEPS");
    // Errors from loading a script or from its talks are caught inside the driver and land in
    // ERRORS, so this branch is for the driver itself failing. Either call leaves its message on
    // top of the stack, and it must be copied before the state is closed.
    if (luaL_loadstring(L, kDriver) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        out.errors.push_back(script + ": " + lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    lua_getglobal(L, "SHOWN");
    lua_pushnil(L);
    // SHOWN is used as a set, with the text as the key and true as the value, so the key at -2 is
    // what is read.
    while (lua_next(L, -2)) {
        out.texts.insert(lua_tostring(L, -2));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_getglobal(L, "ERRORS");
    // ERRORS is filled by table.insert and therefore counts from 1.
    for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
        lua_rawgeti(L, -1, i);
        out.errors.push_back(script + ": " + lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}

// What every shipped script shows, in every crew and team it can show it.
const Collected& shippedTexts()
{
    // Built on the first call and kept, since it takes eight runs per stage script and 256 for the
    // ending.
    static const Collected all = [] {
        Collected c;
        std::string engine;
        // The driver splits this list at white space.
        for (const std::string& n : engineFunctionNames()) engine += n + " ";
        std::vector<std::string> scripts;
        // Only the folder itself is listed, not the folders below it. The "s/" prefix is what the
        // comparisons with "s/ed.lua" here and in the driver rely on.
        for (const auto& e : fs::directory_iterator(kData + "s"))
            if (e.is_regular_file() && e.path().extension() == ".lua") scripts.push_back("s/" + e.path().filename().string());
        for (const std::string& s : scripts) {
            if (s == "s/ed.lua") {
                // 256 masks cover every subset of eight crew members. For this script the driver
                // also runs main as a conversation.
                for (int team = 0; team < 256; ++team) runScript(s, 0, team, engine, c);
            } else {
                for (int speaker = 0; speaker < 8; ++speaker) runScript(s, speaker, 0, engine, c);
            }
        }
        c.texts.erase("");
        return c;
    }();
    return all;
}

ScriptTextCatalogue shippedCatalogue()
{
    return parseScriptTexts(readText(kData + kJapaneseTextsFile));
}

TEST(ScriptTexts, EveryShownTextHasJapaneseAndEveryEntryIsShown)
{
    const Collected& shown = shippedTexts();
    for (const std::string& e : shown.errors) ADD_FAILURE() << e;
    // Without this bound, an empty collection would pass the loop over shown texts unnoticed.
    EXPECT_GT(shown.texts.size(), 100u) << "the stand-ins no longer reach the conversations";
    const ScriptTextCatalogue catalogue = shippedCatalogue();
    for (const std::string& f : catalogue.faults) ADD_FAILURE() << kJapaneseTextsFile << ": " << f;
    for (const std::string& t : shown.texts)
        if (!catalogue.japanese.count(t)) ADD_FAILURE() << "no Japanese for: en " << t;
    for (const auto& [english, japanese] : catalogue.japanese) {
        if (!shown.texts.count(english)) ADD_FAILURE() << "no script shows: en " << english;
        if (japanese.empty()) ADD_FAILURE() << "empty Japanese for: en " << english;
    }
}

TEST(ScriptTexts, CatalogueFormat)
{
    // Gives raw catalogue bytes, the pairs that must survive and the number of faults. In "en
    // without ja", A is a fault because B follows it and C because the input ends, which makes 2,
    // while B still gets its Japanese. One space after "en" is the separator; further spaces
    // belong to the text.
    struct Case {
        const char* name;
        const char* bytes;
        std::vector<std::pair<std::string, std::string>> entries;
        size_t faults;
    };
    const Case cases[] = {
        {"pairs, comments, blank lines, CRLF", "# note\nen Hello.\nja こんにちは。\n\r\nen  two  spaces \r\nja 二\n",
            {{"Hello.", "こんにちは。"}, {" two  spaces ", "二"}}, 0},
        {"no line break at the end", "en A\nja あ", {{"A", "あ"}}, 0},
        {"ja without en", "ja あ\nen B\nja い\n", {{"B", "い"}}, 1},
        {"en without ja", "en A\nen B\nja い\nen C\n", {{"B", "い"}}, 2},
        {"twice: the first counts", "en A\nja あ\nen A\nja い\n", {{"A", "あ"}}, 1},
        {"unknown line", "hello\nen A\nja あ\n", {{"A", "あ"}}, 1},
        {"empty", "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptTextCatalogue got = parseScriptTexts(c.bytes);
        EXPECT_EQ(got.faults.size(), c.faults);
        // Equal sizes together with the lookups below mean that the map holds the expected pairs
        // and no others.
        EXPECT_EQ(got.japanese.size(), c.entries.size());
        for (const auto& [en, ja] : c.entries) {
            auto found = got.japanese.find(en);
            // Must stop the test on a miss, since the next line reads through the iterator.
            ASSERT_NE(found, got.japanese.end()) << en;
            EXPECT_EQ(found->second, ja);
        }
    }
}

} // namespace
