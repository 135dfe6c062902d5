#include "app/HeadlessRunner.h"

#include "app/Game.h"
#include "app/GameReplay.h"
#include "app/StageFlow.h"
#include "platform/Kit.h"
#include "play/StateHash.h"
#include "shell/FileIO.h"
#include "shell/FrameState.h"
#include "shell/Settings.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

bool parseLong(const char* s, long& out)
{
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (errno || !end || *end || end == s || v < 0) return false;
    out = v;
    return true;
}

std::string absolute(const std::string& path)
{
    std::error_code ec;
    auto p = std::filesystem::absolute(path, ec);
    return ec ? path : p.string();
}

} // namespace

const char* headlessUsage()
{
    return "usage: qtr_headless [options]\n"
           "  --dir DIR              working directory (qtr.cfg, rank.dat, AppLog.txt, data paths)\n"
           "  --frames N             run N frames, then shut down normally\n"
           "  --input FILE           per-frame input (see the README)\n"
           "  --screenshot N:FILE    save the presented frame N as PNG (repeatable)\n"
           "  --no-render            skip drawing; game logic is unchanged\n"
           "  --stage SCRIPT         start a game straight at this stage script\n"
           "  --players 1|2|12       players joined at --stage (default 1)\n"
           "  --bot 1|2|12           let the built-in bot play for those players\n"
           "  --bot-skill S          how well the bots play, 0.0 to 1.0 (default 1.0): lower\n"
           "                         skills react later, steer looser, look less far ahead\n"
           "                         and use the spell card late\n"
           "  --extra                play --stage as an extra game (all eight crew free); with\n"
           "                         --bot and no --stage, the bot picks the extra game on\n"
           "                         the title (it must be unlocked in rank.dat)\n"
           "  --seed N               seed the scripts' random generator with N (the game uses 0)\n"
           "  --record               record the games of this run into replays/\n"
           "  --replay FILE          play a recorded game back\n"
           "  --verify               with --replay: check every stored state hash\n"
           "  --help                 this text\n";
}

bool parseHeadlessArgs(int argc, char** argv, HeadlessConfig& config, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            config.showHelp = true;
            return false;
        } else if (arg == "--dir") {
            const char* v = value("--dir");
            if (!v) return false;
            config.dir = v;
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            if (!parseLong(v, config.frames)) return error = "--frames takes a whole number", false;
        } else if (arg == "--input") {
            const char* v = value("--input");
            if (!v) return false;
            config.inputFile = absolute(v);
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            const char* colon = std::strchr(v, ':');
            long frame;
            if (!colon || !parseLong(std::string(v, colon).c_str(), frame) || frame < 1 || !colon[1])
                return error = "--screenshot takes FRAME:FILE.png", false;
            config.screenshots.emplace_back(frame, absolute(colon + 1));
        } else if (arg == "--no-render") {
            config.noRender = true;
        } else if (arg == "--stage") {
            const char* v = value("--stage");
            if (!v) return false;
            config.stageScript = v;
        } else if (arg == "--players") {
            const char* v = value("--players");
            if (!v) return false;
            config.players = v;
            if (config.players != "1" && config.players != "2" && config.players != "12")
                return error = "--players takes 1, 2 or 12", false;
        } else if (arg == "--bot") {
            const char* v = value("--bot");
            if (!v) return false;
            config.bots = v;
            if (config.bots != "1" && config.bots != "2" && config.bots != "12")
                return error = "--bot takes 1, 2 or 12", false;
        } else if (arg == "--bot-skill") {
            const char* v = value("--bot-skill");
            if (!v) return false;
            char* end = nullptr;
            errno = 0;
            const double skill = std::strtod(v, &end);
            if (errno || end == v || *end || !(skill >= 0.0 && skill <= 1.0))
                return error = "--bot-skill takes a number from 0.0 to 1.0", false;
            config.botSkill = skill;
        } else if (arg == "--extra") {
            config.extra = true;
        } else if (arg == "--seed") {
            const char* v = value("--seed");
            if (!v) return false;
            long seed = -1;
            if (!parseLong(v, seed) || seed < 0 || seed > 0xffffffffL)
                return error = "--seed takes a whole number from 0 to 4294967295", false;
            config.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--replay") {
            const char* v = value("--replay");
            if (!v) return false;
            config.replayFile = absolute(v);
        } else if (arg == "--verify") {
            config.verify = true;
        } else if (arg == "--record") {
            config.record = true;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (!config.players.empty() && config.stageScript.empty()) return error = "--players goes with --stage", false;
    if (config.extra && config.stageScript.empty() && config.bots.empty())
        return error = "--extra goes with --stage, or with --bot to play the extra game from the title", false;
    if (config.botSkill != 1.0 && config.bots.empty()) return error = "--bot-skill goes with --bot", false;
    if (config.verify && config.replayFile.empty()) return error = "--verify goes with --replay", false;
    if (!config.replayFile.empty() &&
        (!config.stageScript.empty() || !config.inputFile.empty() || !config.bots.empty() || config.record))
        return error = "--replay plays the recorded inputs alone: no --stage, --input, --bot or --record", false;
    return true;
}

int runHeadless(const HeadlessConfig& config, const KeyOverlay& overlay)
{
    InputScript input;
    if (!config.inputFile.empty()) {
        const FileRead file = readRegularFile(config.inputFile, kMaxInputFileBytes, true);
        if (file.status == FileRead::TooLarge) {
            std::fprintf(stderr, "qtr_headless: %s is larger than %zu MiB\n", config.inputFile.c_str(),
                kMaxInputFileBytes >> 20);
            return 2;
        }
        if (!file.ok()) {
            std::fprintf(stderr, "qtr_headless: cannot read %s: %s\n", config.inputFile.c_str(),
                file.reason().c_str());
            return 2;
        }
        std::string error;
        if (!parseInputScript(std::string(file.bytes.begin(), file.bytes.end()), input, error)) {
            std::fprintf(stderr, "qtr_headless: %s: %s\n", config.inputFile.c_str(), error.c_str());
            return 2;
        }
    }
    Replay replay;
    if (!config.replayFile.empty()) {
        std::string error;
        if (!loadReplayFile(config.replayFile, replay, error)) {
            std::fprintf(stderr, "qtr_headless: %s\n", error.c_str());
            return 2;
        }
    }
    if (!config.dir.empty() && ::chdir(config.dir.c_str()) != 0) {
        std::fprintf(stderr, "qtr_headless: cannot enter %s: %s\n", config.dir.c_str(), std::strerror(errno));
        return 2;
    }
    RunOptions options;
    options.headless = true;
    options.noRender = config.noRender;
    options.paced = false;
    options.maxFrames = config.frames;
    options.record = config.record;
    options.seed = config.seed;
    // The keyboard is always the input file's (empty without one), so a run
    // never depends on the machine it runs on.
    options.beforeInput = [&](long frame) {
        unsigned char keys[256];
        input.keysForFrame(frame, keys);
        if (overlay) overlay(frame, keys);
        InjectKeyboard(keys);
        InjectPadMenu(input.padBackForFrame(frame));
    };
    int shotFailures = 0;
    options.afterFlip = [&](long frame) {
        for (auto& [n, path] : config.screenshots)
            if (n == frame && !SaveScreenshot(path.c_str())) {
                std::fprintf(stderr, "qtr_headless: cannot write screenshot %s\n", path.c_str());
                ++shotFailures;
            }
    };
    if (!config.stageScript.empty()) {
        bool p1 = config.players.empty() || config.players.find('1') != std::string::npos;
        bool p2 = config.players.find('2') != std::string::npos;
        options.afterStartup = [&, p1, p2] {
            std::string error;
            if (startGameAtStage(config.stageScript, p1, p2, error, config.extra)) return true;
            std::fprintf(stderr, "qtr_headless: %s\n", error.c_str());
            return false;
        };
    }
    if (config.extra && config.stageScript.empty())
        options.afterStartup = [] {
            // The bot can only choose what the title offers.
            if (settings.extraUnlocked) return true;
            std::fprintf(stderr, "qtr_headless: --extra: the extra game is still locked in rank.dat "
                                 "(a cleared normal game unlocks it)\n");
            return false;
        };
    long differsAt = 0;
    size_t hashesChecked = 0;
    if (!config.replayFile.empty()) {
        const long length = static_cast<long>(replay.frameCount());
        if (options.maxFrames < 0 || options.maxFrames > length) options.maxFrames = length;
        options.afterStartup = [&] {
            std::string error;
            if (beginPlayback(replay, error)) return true;
            std::fprintf(stderr, "qtr_headless: %s: %s\n", config.replayFile.c_str(), error.c_str());
            return false;
        };
        options.playInput = [&](long frame) { playbackInput(replay, frame); };
        if (config.verify)
            options.afterPass = [&](long frame) {
                if (differsAt || hashesChecked >= replay.hashes.size()) return;
                const ReplayHash& expected = replay.hashes[hashesChecked];
                if (expected.frame != static_cast<uint32_t>(frame)) return;
                ++hashesChecked;
                if (gameStateHash() != expected.value) {
                    differsAt = frame;
                    quitRequested = true; // this frame is the last
                }
            };
    }
    int status = runGame(options);
    if (status) return status;
    // A playback that stopped before its last stored hash went another way.
    if (!differsAt && config.verify && config.frames < 0 && hashesChecked < replay.hashes.size())
        differsAt = replay.hashes[hashesChecked].frame;
    if (differsAt) {
        std::fprintf(stderr, "qtr_headless: replay differs at frame %ld\n", differsAt);
        return 4;
    }
    if (config.verify)
        std::printf("replay verified: %u frames, %zu state hashes\n", replay.frameCount(), hashesChecked);
    if (config.record && !lastReplayWritten().empty()) std::printf("replay written: %s\n", lastReplayWritten().c_str());
    return shotFailures ? 3 : 0;
}
