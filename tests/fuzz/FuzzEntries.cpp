#include "fuzz/FuzzEntries.h"

#include "platform/Kit.h"
#include "bind/FunctionSets.h"
#include "script/ScriptHost.h"
#include "script/ScriptMemory.h"
#include "script/ScriptWatchdog.h"
#include "shell/Fatal.h"
#include "shell/InputScript.h"
#include "shell/Ranking.h"
#include "shell/ReplayFile.h"
#include "shell/Settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <lua.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct FuzzFatal {};

// Enough for any sane script; a script that asks for more gets Lua's
// "not enough memory" instead of the fuzzer's memory limit.
constexpr size_t kFuzzScriptMemory = size_t{256} << 20;

void writeInput(const char* path, const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void settingsFile(const uint8_t* data, size_t size)
{
    // The loader's decoder, on what its bounded read gives it.
    settings = decodeSettings(data, std::min(size, kSettingsSize));
    // What the game writes back reads back the same.
    const SettingsBytes saved = encodeSettings(settings);
    const Settings again = decodeSettings(saved.data(), saved.size());
    if (encodeSettings(again) != saved) std::abort();
}

void rankingFile(const uint8_t* data, size_t size)
{
    // The loader's decoder on what its bounded read gives it: loading the
    // file itself would write a default file (with a flush to disk) for
    // most inputs.
    const size_t read = std::min(size, kRankingFileSize);
    if (!decodeRankings(std::vector<uint8_t>(data, data + read))) createDefaultRankings();
    const std::vector<uint8_t> encoded = encodeRankings();
    if (encoded.size() != kRankingFileSize) std::abort();
    for (int t = 0; t < kRankingTables; ++t) {
        if (rankingTables[t].size() != kRankingEntries) std::abort();
        const int score = size >= 4 ? static_cast<int>(data[size - 1]) << 16 : 0;
        rankPosition(t, score);
    }
}

void inputFile(const uint8_t* data, size_t size)
{
    InputScript script;
    std::string error;
    if (!parseInputScript(std::string(reinterpret_cast<const char*>(data), size), script, error)) return;
    unsigned char keys[256];
    for (long frame : {1L, 2L, 60L, 1000000L}) script.keysForFrame(frame, keys);
}

void imageFile(const uint8_t* data, size_t size)
{
    writeInput("fuzz.gfx", data, size);
    const int image = ImageLoad("fuzz.gfx");
    int w = 0, h = 0;
    if (image != -1 && ImageSize(image, &w, &h)) {
        DrawSprite(0, 0, image, true);
        DrawSpriteRotated(320, 240, 0.5, 1.0, image, true, true);
    }
    ImageDelete(image);
    // Cut into cells, as the sheets are.
    int cells[4] = {-1, -1, -1, -1};
    if (ImageLoadGridT("fuzz.gfx", 4, 2, 2, 8, 8, true, cells) != -1)
        for (int cell : cells) ImageDelete(cell);
}

// Scripts in the fuzzer run a bounded number of steps: a loop that never
// ends is the watchdog's to stop in the game, and would only stall here.
constexpr int kHookEvery = 1000;
constexpr long kStepBudget = 2000000;
long stepsLeft = 0;

void stepLimit(lua_State* L, lua_Debug*)
{
    stepsLeft -= kHookEvery;
    if (stepsLeft < 0) luaL_error(L, "steps exhausted");
}

void scriptFile(const uint8_t* data, size_t size)
{
    writeInput("fuzz.lua", data, size);
    ScriptHost* host = createScriptHost(StageApi);
    lua_State* L = host->state();
    // Hooks only run in the interpreter.
    luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    stepsLeft = kStepBudget;
    lua_sethook(L, stepLimit, LUA_MASKCOUNT, kHookEvery);
    try {
        if (loadScriptFile(*host, "fuzz.lua"))
            for (const char* event : {"stage_OnStart", "stage_OnStep", "stage_OnVanish"})
                callScriptFunction(*host, event, nullptr, 0, false, nullptr);
    } catch (const FuzzFatal&) {
        // The game's report: the end a broken script is allowed.
    }
    destroyScriptHost(host);
}

void replayFile(const uint8_t* data, size_t size)
{
    Replay replay;
    std::string error;
    if (!decodeReplay(data, size, replay, error)) {
        if (error.empty()) std::abort(); // a refusal always says why
        return;
    }
    // What was accepted writes back and reads back the same.
    const std::vector<uint8_t> bytes = encodeReplay(replay, error);
    Replay again;
    if (bytes.empty() || !decodeReplay(bytes.data(), bytes.size(), again, error)) std::abort();
    if (again.frames[0] != replay.frames[0] || again.frames[1] != replay.frames[1] ||
        again.hashes.size() != replay.hashes.size() || again.stages != replay.stages)
        std::abort();
}

} // namespace

const char* fuzzFormatName(FuzzFormat format)
{
    switch (format) {
    case FuzzFormat::Cfg: return "cfg";
    case FuzzFormat::Rank: return "rank";
    case FuzzFormat::Input: return "input";
    case FuzzFormat::Gfx: return "gfx";
    case FuzzFormat::Lua: return "lua";
    case FuzzFormat::Rpy: return "rpy";
    }
    return "?";
}

bool fuzzFormatByName(std::string_view name, FuzzFormat& format)
{
    for (FuzzFormat f : kFuzzFormats)
        if (name == fuzzFormatName(f)) {
            format = f;
            return true;
        }
    return false;
}

FuzzSession::FuzzSession()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qtr-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir_);
    PlatformSetHeadless(true);
    if (PlatformInit() != 0) std::abort();
    setFatalHandler([](const char*, const char*) { throw FuzzFatal{}; });
    watchdogBudget_ = scriptWatchdogBudget();
    setScriptWatchdogBudget(0);
    setScriptMemoryLimit(kFuzzScriptMemory);
}

FuzzSession::~FuzzSession()
{
    setScriptMemoryLimit(kScriptMemoryLimit);
    setScriptWatchdogBudget(watchdogBudget_);
    setFatalHandler(nullptr);
    PlatformEnd();
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(dir_, ec);
}

void fuzzOneInput(FuzzFormat format, const uint8_t* data, size_t size)
{
    try {
        switch (format) {
        case FuzzFormat::Cfg: settingsFile(data, size); break;
        case FuzzFormat::Rank: rankingFile(data, size); break;
        case FuzzFormat::Input: inputFile(data, size); break;
        case FuzzFormat::Gfx: imageFile(data, size); break;
        case FuzzFormat::Lua: scriptFile(data, size); break;
        case FuzzFormat::Rpy: replayFile(data, size); break;
        }
    } catch (const FuzzFatal&) {
    }
}
