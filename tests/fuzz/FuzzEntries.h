#pragma once
// One input of each file format a player can hand the game, taken through
// the functions the game reads it with. The fuzzing engine's targets
// (tests/fuzz/targets, built by tools/fuzz.sh) and the corpus replay in the
// ordinary test suite share these, so the suite replays exactly what was
// fuzzed.
//
// Every entry must return normally for any bytes: a crash, a hang or a
// sanitizer report is a fault of the game. A fatal end the game would show
// (a script that does not compile) counts as a normal return.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class FuzzFormat { Cfg,
    Rank,
    Input,
    Gfx,
    Lua,
    Rpy,
    Net };

constexpr FuzzFormat kFuzzFormats[] = {FuzzFormat::Cfg, FuzzFormat::Rank, FuzzFormat::Input, FuzzFormat::Gfx,
    FuzzFormat::Lua, FuzzFormat::Rpy, FuzzFormat::Net};

// "cfg", "rank", "input", "gfx", "lua", "rpy", "net": also the corpus folder names.
const char* fuzzFormatName(FuzzFormat format);
bool fuzzFormatByName(std::string_view name, FuzzFormat& format);

// While alive: a private working folder is the current directory, the kit
// runs headless, fatal ends become returns, the script watchdog is off
// (script steps are bounded instead) and script hosts have a memory limit.
// Everything comes back as it was when it goes.
class FuzzSession {
public:
    FuzzSession();
    ~FuzzSession();
    FuzzSession(const FuzzSession&) = delete;
    FuzzSession& operator=(const FuzzSession&) = delete;

private:
    std::string dir_;
    std::string previous_;
    int watchdogBudget_ = 0;
};

// Needs a FuzzSession.
void fuzzOneInput(FuzzFormat format, const uint8_t* data, size_t size);
