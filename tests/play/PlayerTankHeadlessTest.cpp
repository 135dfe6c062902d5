// Broken character scripts in the real game: qtr_headless in a scratch
// directory holding the shipped scripts, one of them spoilt. Every fault
// ends the run with its report and a failure status, never a crash.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

const char* const kCharacters[] = {"hazel", "juniper", "rowan", "tansy", "bryony", "yarrow", "linden", "myrtle"};

// The shipped character scripts in dir/s with the kit they load, `extra`
// appended to hazel.lua (its last word wins over the definitions above it).
void writeScripts(const TempDir& dir, const std::string& extra)
{
    std::filesystem::create_directory(dir.path() / "s");
    std::filesystem::copy(std::filesystem::path(QTR_SOURCE_DIR) / "data" / "s" / "kit", dir.path() / "s" / "kit",
        std::filesystem::copy_options::recursive);
    for (const char* name : kCharacters) {
        const std::string file = std::string(name) + ".lua";
        const auto target = dir.path() / "s" / file;
        std::filesystem::copy_file(std::filesystem::path(QTR_SOURCE_DIR) / "data" / "s" / file, target);
        if (std::string(name) == "hazel") std::ofstream(target, std::ios::app) << "\n"
                                                                               << extra << "\n";
    }
}

// Player 1 joins, takes the first character (hazel) and her first FireB
// choice, then presses `fire` a few times. Single-frame lines are presses.
std::string joinAndFire(const std::string& fire)
{
    std::string text;
    for (int f = 45; f <= 300; f += 15) text += std::to_string(f) + " p1.FireA\n";
    for (int f = 320; f <= 400; f += 20) text += std::to_string(f) + " " + fire + "\n";
    return text;
}

TEST(PlayerTankHeadless, BrokenCharacterScriptsEndTheRunWithTheirReport)
{
    struct Case {
        const char* extra;
        const char* fire; // null: the fault shows at start-up
        const char* message;
    } cases[] = {
        {"player_OnLoad = nil", nullptr, "Function Not Declared"},
        {"function broken(", nullptr, "[string \"s\\hazel.lua\"]:"},
        {"function player_OnLoad() error('no tank today') end", nullptr, "no tank today"},
        {"function fireA_OnStart(n) error('jammed') end", "p1.FireA", "LuaQTR ERROR at fireA_OnStart:\n"},
        {"function fireA_OnStep() error('overheated') end", "p1.FireA", "overheated"},
        {"function rivet_OnStart(n) error('no rivets') end", "p1.FireB", "LuaQTR ERROR at rivet_OnStart:\n"},
        {"function spellcard_OnStart() error('card torn') end", "p1.FireA p1.FireB",
            "LuaQTR ERROR at spellcard_OnStart:\n"},
        {"function player_OnDispose() error('will not leave') end", nullptr, "will not leave"},
    };
    const std::string stage = std::string(QTR_FIXTURES_DIR) + "/tank/stage.lua";
    for (const Case& c : cases) {
        TempDir dir;
        writeScripts(dir, c.extra);
        std::vector<std::string> args = {"--dir", dir.path().string(), "--no-render", "--frames", "450"};
        if (c.fire) {
            std::ofstream("input.txt") << joinAndFire(c.fire);
            args.insert(args.end(), {"--stage", stage, "--players", "1", "--input", dir.file("input.txt")});
        }
        const HeadlessResult r = runHeadless(args);
        EXPECT_NE(r.status, 0) << c.extra;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.extra << "\n"
                                                            << r.err;
    }
}

TEST(PlayerTankHeadless, TheTankEntersFiresAndUsesItsSpellCard)
{
    // The same input as above, with the weapons reporting that they ran:
    // so the faults above were met in play, not missed.
    TempDir dir;
    writeScripts(dir, "local a, c = fireA_OnStart, spellcard_OnStart\n"
                      "function fireA_OnStart(n) dbgprint('fireA ' .. n) a(n) end\n"
                      "function spellcard_OnStart() dbgprint('card') c() end");
    std::ofstream("input.txt") << joinAndFire("p1.FireA p1.FireB");
    const std::string stage = std::string(QTR_FIXTURES_DIR) + "/tank/stage.lua";
    const HeadlessResult r = runHeadless({"--dir", dir.path().string(), "--no-render", "--frames", "450", "--stage",
        stage, "--players", "1", "--input", dir.file("input.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("fireA 3\ncard\n"), std::string::npos) << r.out;
}

TEST(PlayerTankHeadless, ALostTankIsNoLongerFoundOrAimedAt)
{
    TempDir dir;
    dir.linkGameData();
    std::string join;
    for (int f = 45; f <= 150; f += 15) join += std::to_string(f) + " p1.FireA\n";
    std::ofstream("input.txt") << join;
    const HeadlessResult r = runHeadless({"--dir", dir.path().string(), "--no-render", "--frames", "700", "--stage",
        std::string(QTR_FIXTURES_DIR) + "/tank/lost_tank.lua", "--players", "1", "--input", dir.file("input.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("before\ttrue\ttrue\n"), std::string::npos) << "the tank was found and aimed at\n"
                                                                     << r.out;
    // iPlayer(0), iPlayer(1), iNearestPlayer(), aim(iNearestPlayer()).
    EXPECT_NE(r.out.find("after\t-1\t-1\t-1\t90\n"), std::string::npos) << r.out;
}

} // namespace
