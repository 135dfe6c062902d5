// Decides the headless command line, a run's hooks and its exit status (see HeadlessRunner.h).

#include "app/HeadlessRunner.h"

#include "app/Folders.h"
#include "app/Game.h"
#include "app/GameReplay.h"
#include "app/NetPlay.h"
#include "app/StageFlow.h"
#include "app/StageReload.h"
#include "app/TaskReset.h"
#include "bind/ApiReference.h"
#include "net/NetSession.h"
#include "platform/Kit.h"
#include "play/StateHash.h"
#include "shell/FileIO.h"
#include "shell/FrameState.h"
#include "shell/Settings.h"
#include "world/Random.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// Turns a command line into a HeadlessConfig, runs the game with hooks built from it, and turns
// the outcome into an exit status. Options are parsed from a table, then checked against each
// other. A run first reads its input and replay files, then changes folder, then builds the hooks
// for runGame. The hooks share RunNotes, where they record failed screenshots and replay
// differences, and the verdict is read from it afterwards. A network run skips judgeRun and puts
// NetPlay between the hooks and the game.
bool parseLong(const char* s, long& out)
{
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    long v = std::strtol(s, &end, 10);
    // The whole text must be a number: an empty string, "12x", "-1" and an overflowing value all
    // fail, and out is left as it was.
    if (errno || !end || *end || end == s || v < 0) return false;
    out = v;
    return true;
}

std::string absolute(const std::string& path)
{
    std::error_code ec;
    auto p = std::filesystem::absolute(path, ec);
    // If the path cannot be resolved, it is used as given.
    return ec ? path : p.string();
}

} // namespace

const char* headlessUsage()
{
    return "usage: qtr_headless [options]\n"
           "  --dir DIR              data and save folder (qtr.cfg, rank.dat, AppLog.txt, data paths);\n"
           "                         default: the game's own folders, as qtr chooses them\n"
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
           "  --host PORT|ADDR:PORT  host a network game (with --stage) and wait for the\n"
           "                         partner; port 0 takes a free one (printed)\n"
           "  --join ADDR:PORT       join the network game hosted there (the same --stage);\n"
           "                         --bot plays this side's player, the host is player 1\n"
           "  --lobby host|join      with --bot and no --stage: the bot opens NETWORK on the\n"
           "                         title and hosts on net.cfg's port or joins net.cfg's\n"
           "                         address; the host's bot starts a normal game, and after\n"
           "                         it both bots leave the lobby and quit\n"
           "  --leave-after FRAMES   with --lobby: the bot presses Escape after this many\n"
           "                         frames of the network game\n"
           "  --watch                with --stage: run in real time and restart the stage when a\n"
           "                         .lua file in its folder changes; a script error is shown\n"
           "                         (and printed) until the file is fixed\n"
           "  --watch-poll FRAMES    how often --watch looks at the files (default 60, a second)\n"
           "  --api FILE             write the script API reference (data/s/API.md) and stop\n"
           "  --help                 this text\n";
}

namespace {

// One command-line option: its name, whether a value follows, and what it
// stores. A new option is one more row.
struct HeadlessOption {
    const char* name;
    bool takesValue;
    // `value` is null for a flag; false with `error` set.
    bool (*apply)(HeadlessConfig& config, const char* value, std::string& error);
};

bool oneOrTwo(const std::string& players)
{
    // The text is compared as a whole, so "21" is refused.
    return players == "1" || players == "2" || players == "12";
}

// In the short rows the comma operator stores the value and returns true. In the others, a failed
// check falls through to an expression that sets the message and yields false.
const HeadlessOption kHeadlessOptions[] = {
    {"--dir", true, [](HeadlessConfig& c, const char* v, std::string&) { return c.dir = v, true; }},
    {"--frames", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            return parseLong(v, c.frames) || (error = "--frames takes a whole number", false);
        }},
    {"--input", true, [](HeadlessConfig& c, const char* v, std::string&) { return c.inputFile = absolute(v), true; }},
    {"--screenshot", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            // The first colon splits the value, so "120:out.png" means frame 120 and file out.png,
            // and any later colon belongs to the file name.
            const char* colon = std::strchr(v, ':');
            long frame;
            // The order of the tests matters: frame has no value until parseLong succeeds, and the
            // pointer to the colon is used only once it is known to exist. The last test refuses
            // an empty file name.
            if (!colon || !parseLong(std::string(v, colon).c_str(), frame) || frame < 1 || !colon[1])
                return error = "--screenshot takes FRAME:FILE.png", false;
            // Screenshots are collected rather than replaced, so the option may be repeated, even
            // for the same frame.
            c.screenshots.emplace_back(frame, absolute(colon + 1));
            return true;
        }},
    {"--no-render", false, [](HeadlessConfig& c, const char*, std::string&) { return c.noRender = true; }},
    {"--stage", true, [](HeadlessConfig& c, const char* v, std::string&) { return c.stageScript = v, true; }},
    {"--players", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            c.players = v;
            return oneOrTwo(c.players) || (error = "--players takes 1, 2 or 12", false);
        }},
    {"--bot", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            c.bots = v;
            return oneOrTwo(c.bots) || (error = "--bot takes 1, 2 or 12", false);
        }},
    {"--bot-skill", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            char* end = nullptr;
            errno = 0;
            const double skill = std::strtod(v, &end);
            // Written as a negated range so that "nan", which strtod accepts, is refused too:
            // every comparison with it is false.
            if (errno || end == v || *end || !(skill >= 0.0 && skill <= 1.0))
                return error = "--bot-skill takes a number from 0.0 to 1.0", false;
            c.botSkill = skill;
            return true;
        }},
    {"--extra", false, [](HeadlessConfig& c, const char*, std::string&) { return c.extra = true; }},
    {"--seed", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            long seed = -1;
            // The upper bound is the largest 32-bit value, so the cast below loses nothing.
            if (!parseLong(v, seed) || seed < 0 || seed > 0xffffffffL)
                return error = "--seed takes a whole number from 0 to 4294967295", false;
            c.seed = static_cast<uint32_t>(seed);
            return true;
        }},
    {"--replay", true, [](HeadlessConfig& c, const char* v, std::string&) { return c.replayFile = absolute(v), true; }},
    {"--verify", false, [](HeadlessConfig& c, const char*, std::string&) { return c.verify = true; }},
    {"--record", false, [](HeadlessConfig& c, const char*, std::string&) { return c.record = true; }},
    {"--host", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            c.hostAt = v;
            std::string address;
            uint16_t port = 0;
            long bare = -1;
            // A bare number is tried as a port first, then the text as an address with a port. The
            // parsed parts serve as a check alone; the text itself is kept in hostAt and handed to
            // NetPlay later.
            return (parseLong(v, bare) && bare <= 65535) || parseNetAddress(v, address, port, true) ||
                   (error = "--host takes PORT or ADDR:PORT (an IPv4 address)", false);
        }},
    {"--join", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            c.joinAt = v;
            std::string address;
            uint16_t port = 0;
            return parseNetAddress(v, address, port) || (error = "--join takes ADDR:PORT (an IPv4 address)", false);
        }},
    {"--lobby", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            c.lobby = v;
            return c.lobby == "host" || c.lobby == "join" || (error = "--lobby takes host or join", false);
        }},
    {"--leave-after", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            // parseLong accepts 0, so the second test is needed. Zero has to stay out because
            // checkOptionsAgree reads it as the option not being given.
            return (parseLong(v, c.leaveAfter) && c.leaveAfter > 0) ||
                   (error = "--leave-after takes a number of frames from 1", false);
        }},
    {"--watch", false, [](HeadlessConfig& c, const char*, std::string&) { return c.watch = true; }},
    {"--watch-poll", true,
        [](HeadlessConfig& c, const char* v, std::string& error) {
            return (parseLong(v, c.watchPollFrames) && c.watchPollFrames >= 1) ||
                (error = "--watch-poll takes a number of frames from 1", false);
        }},
    {"--api", true, [](HeadlessConfig& c, const char* v, std::string&) { return c.apiFile = v, true; }},
};

// A network game has both players, one on each side; the bot plays this side's.
bool settleNetworkOptions(HeadlessConfig& config, std::string& error)
{
    // Through the lobby the host is player 1 and the guest player 2.
    if (!config.lobby.empty()) config.bots = config.lobby == "host" ? "1" : "2";
    // Runs without --host or --join stop here, with the lobby's choice of bot already made.
    if (config.hostAt.empty() && config.joinAt.empty()) return true;
    if (!config.hostAt.empty() && !config.joinAt.empty()) return error = "--host or --join, not both", false;
    if (config.stageScript.empty()) return error = "a network game needs --stage", false;
    if (!config.replayFile.empty()) return error = "a network game plays no --replay", false;
    if (!config.players.empty() && config.players != "12")
        return error = "a network game has both players, one on each side", false;
    // Both players join whichever side this is, so setHooks later finds both digits and starts the
    // stage with two players.
    config.players = "12";
    // The digit given to --bot is replaced by this side's player: --host --bot 2 still plays
    // player 1, and --join --bot 1 plays player 2.
    if (!config.bots.empty()) config.bots = config.hostAt.empty() ? "2" : "1";
    return true;
}

// The options that only make sense together (or apart).
bool checkOptionsAgree(const HeadlessConfig& config, std::string& error)
{
    if (!config.players.empty() && config.stageScript.empty()) return error = "--players goes with --stage", false;
    if (config.watch && config.stageScript.empty()) return error = "--watch goes with --stage", false;
    // The bot is accepted in place of a stage because it can pick the extra game on the title.
    if (config.extra && config.stageScript.empty() && config.bots.empty())
        return error = "--extra goes with --stage, or with --bot to play the extra game from the title", false;
    // A skill of 1.0 cannot be told from the default, so giving it without --bot passes.
    if (config.botSkill != 1.0 && config.bots.empty()) return error = "--bot-skill goes with --bot", false;
    if (config.verify && config.replayFile.empty()) return error = "--verify goes with --replay", false;
    if (!config.lobby.empty() && (config.bots.empty() || !config.stageScript.empty() || !config.hostAt.empty() ||
                                     !config.joinAt.empty() || !config.replayFile.empty()))
        return error = "--lobby goes with --bot, without --stage, --host, --join or --replay", false;
    if (config.leaveAfter && config.lobby.empty()) return error = "--leave-after goes with --lobby", false;
    // A recording supplies both players' buttons, so other sources of input or another start would
    // work against it.
    if (!config.replayFile.empty() &&
        (!config.stageScript.empty() || !config.inputFile.empty() || !config.bots.empty() || config.record))
        return error = "--replay plays the recorded inputs alone: no --stage, --input, --bot or --record", false;
    return true;
}

} // namespace

bool parseHeadlessArgs(int argc, char** argv, HeadlessConfig& config, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            config.showHelp = true;
            // Help leaves by the failure path with no message set; the caller tells it apart by
            // showHelp.
            return false;
        }
        const HeadlessOption* option = nullptr;
        for (const HeadlessOption& o : kHeadlessOptions)
            if (arg == o.name) option = &o;
        if (!option) return error = "unknown option " + arg, false;
        const char* value = nullptr;
        if (option->takesValue) {
            if (i + 1 >= argc) return error = arg + " needs a value", false;
            // The next argument is taken as the value whatever it looks like: "--dir --record"
            // names a folder called --record.
            value = argv[++i];
        }
        // Options apply in the order given, so a repeated one overwrites the earlier value, apart
        // from --screenshot.
        if (!option->apply(config, value, error)) return false;
    }
    // The agreement check has to see the options as typed. Settling first would fill in bots for
    // --lobby and hide that --bot was missing.
    return checkOptionsAgree(config, error) && settleNetworkOptions(config, error);
}

namespace {

// What a run reads before it starts (paths are taken before --dir is entered).
struct HeadlessInputs {
    // Both members stay as constructed when their option is absent.
    InputScript input;
    Replay replay;
};

// What the hooks note while the run goes, for the verdict.
struct RunNotes {
    int shotFailures = 0;
    // Frames count from 1, so 0 can stand for no difference.
    long differsAt = 0; // the first frame whose state hash differs from the replay's
    // Doubles as the index of the next stored hash to compare.
    size_t hashesChecked = 0;
    bool quitSaid = false;
};

// Reads the input file and the replay, then enters --dir or the game's own
// folders; 0, or the exit status of a failure (already reported).
int loadInputs(const HeadlessConfig& config, HeadlessInputs& in)
{
    if (!config.inputFile.empty()) {
        // Read before the folder changes below. The path was made absolute while parsing, as were
        // those of the replay and the screenshots.
        const FileRead file = readRegularFile(config.inputFile, kMaxInputFileBytes, true);
        if (file.status == FileRead::TooLarge) {
            // Shifting right by 20 turns bytes into MiB; 16777216 bytes, for instance, would print
            // as 16.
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
        if (!parseInputScript(std::string(file.bytes.begin(), file.bytes.end()), in.input, error)) {
            std::fprintf(stderr, "qtr_headless: %s: %s\n", config.inputFile.c_str(), error.c_str());
            return 2;
        }
    }
    if (!config.replayFile.empty()) {
        std::string error;
        if (!loadReplayFile(config.replayFile, in.replay, error)) {
            std::fprintf(stderr, "qtr_headless: %s\n", error.c_str());
            return 2;
        }
    }
    // --dir DIR is both the data and the save folder, as a scratch copy
    // for tests wants; without it the folders are the game's own.
    FileLocations where{".", ".", ""};
    // After this step "." is the given folder, which is why where can name it for both data and
    // saves.
    if (!config.dir.empty() && ::chdir(config.dir.c_str()) != 0) {
        std::fprintf(stderr, "qtr_headless: cannot enter %s: %s\n", config.dir.c_str(), std::strerror(errno));
        return 2;
    }
    // Without --dir the defaults above are replaced by the locations chosen for this machine.
    if (config.dir.empty()) where = chooseFileLocations(currentLocationInputs());
    // An empty string means the folders were entered. This failure gives status 1, while the ones
    // above give 2.
    if (const std::string error = enterFolders(where); !error.empty()) {
        std::fprintf(stderr, "qtr_headless: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The frame loop's hooks for this run; they refer to `config`, `in` and
// `notes`, which outlive the run.
RunOptions setHooks(const HeadlessConfig& config, const HeadlessInputs& in, const KeyOverlay& overlay, RunNotes& notes)
{
    RunOptions options;
    options.headless = true;
    options.noRender = config.noRender;
    options.paced = false;
    options.maxFrames = config.frames;
    // Both sides of a network game keep it.
    options.record = config.record || !config.lobby.empty();
    options.seed = config.seed;
    // The keyboard is always the input file's (empty without one), so a run
    // never depends on the machine it runs on.
    options.beforeInput = [&config, &in, overlay](long frame) {
        // The order is the file's keys first, then the overlay on the same array, then injection.
        // The overlay therefore sees what the script pressed and can add to it.
        unsigned char keys[256];
        in.input.keysForFrame(frame, keys);
        // Calling an empty std::function throws, and a run without bots passes an empty one.
        if (overlay) overlay(frame, keys);
        InjectKeyboard(keys);
        InjectPadMenu(in.input.padBackForFrame(frame));
    };
    options.afterFlip = [&config, &notes](long frame) {
        // The whole list is gone through, so several files can be saved from one frame.
        for (auto& [n, path] : config.screenshots)
            if (n == frame && !SaveScreenshot(path.c_str())) {
                std::fprintf(stderr, "qtr_headless: cannot write screenshot %s\n", path.c_str());
                // The run goes on after a failed screenshot; the count turns into exit status 3 at
                // the end.
                ++notes.shotFailures;
            }
        // The title's QUIT has faded out: what follows is shutdown alone,
        // which a watcher can time from here.
        if (quitRequested && !notes.quitSaid && !notes.differsAt) {
            notes.quitSaid = true;
            std::printf("quit at frame %ld\n", frame);
            // Output to a pipe is buffered, so without the flush a watching program could see the
            // line only when the process ends.
            std::fflush(stdout);
        }
    };
    if (!config.stageScript.empty()) {
        // Without --players, player 1 plays alone. With "2" only the second flag is set, and with
        // "12" both are.
        bool p1 = config.players.empty() || config.players.find('1') != std::string::npos;
        bool p2 = config.players.find('2') != std::string::npos;
        // The two flags are copied because they are locals of setHooks, which has returned by the
        // time the hook runs. config may be held by reference, since it outlives the run.
        options.afterStartup = [&config, p1, p2] {
            std::string error;
            // The files are looked at before the stage loads them, so an
            // edit made while it starts is seen.
            if (config.watch)
                watchStage({config.stageScript, config.watchPollFrames, [&config, p1, p2] {
                                // A restart happens in the middle of a run, so the old tasks are
                                // cleared before the stage is started again.
                                clearTasks();
                                // Goes back to the run's own seed, so each restart begins from the
                                // same random numbers as the first start.
                                seedRandom(config.seed);
                                std::string ignored; // the players were fine the first time
                                startGameAtStage(config.stageScript, p1, p2, ignored, config.extra);
                            }});
            // Returning false ends the run at once, with exit status 2 from runGame.
            if (startGameAtStage(config.stageScript, p1, p2, error, config.extra)) return true;
            std::fprintf(stderr, "qtr_headless: %s\n", error.c_str());
            return false;
        };
        // A modder watches the stage as it plays.
        if (config.watch) options.paced = true;
    }
    // checkOptionsAgree has already made sure that a bot is playing here.
    if (config.extra && config.stageScript.empty())
        options.afterStartup = [] {
            // The bot can only choose what the title offers.
            if (settings.extraUnlocked) return true;
            std::fprintf(stderr, "qtr_headless: --extra: the extra game is still locked in rank.dat "
                                 "(a cleared normal game unlocks it)\n");
            return false;
        };
    if (!config.replayFile.empty()) {
        const Replay& replay = in.replay;
        const long length = static_cast<long>(replay.frameCount());
        // The run ends with the recording at the latest. For a replay of 600 frames, no --frames
        // or --frames 1000 gives 600, and --frames 200 stays 200.
        if (options.maxFrames < 0 || options.maxFrames > length) options.maxFrames = length;
        // No earlier start hook is lost here: a replay is refused together with --stage or --bot,
        // and --extra needs one of those.
        options.afterStartup = [&config, &replay] {
            std::string error;
            if (beginPlayback(replay, error)) return true;
            std::fprintf(stderr, "qtr_headless: %s: %s\n", config.replayFile.c_str(), error.c_str());
            return false;
        };
        options.playInput = [&replay](long frame) { playbackInput(replay, frame); };
        if (config.verify)
            options.afterPass = [&replay, &notes](long frame) {
                // Nothing more is compared after the first difference, so differsAt keeps the
                // earliest frame that went wrong.
                if (notes.differsAt || notes.hashesChecked >= replay.hashes.size()) return;
                const ReplayHash& expected = replay.hashes[notes.hashesChecked];
                // The stored hashes are walked in order, and the index waits until its frame
                // comes. With hashes for frames 60 and 120, frame 60 checks the first, and frames
                // 61 to 119 return here.
                if (expected.frame != static_cast<uint32_t>(frame)) return;
                ++notes.hashesChecked;
                if (gameStateHash() != expected.value) {
                    notes.differsAt = frame;
                    quitRequested = true; // this frame is the last
                }
            };
    }
    return options;
}

// The exit status of a finished run, with what it prints about it.
int judgeRun(const HeadlessConfig& config, const HeadlessInputs& in, int status, RunNotes& notes)
{
    // A failure of the game itself comes first, whatever the notes say.
    if (status) return status;
    const Replay& replay = in.replay;
    // A playback that stopped before its last stored hash went another way.
    if (!notes.differsAt && config.verify && config.frames < 0 && notes.hashesChecked < replay.hashes.size())
        notes.differsAt = replay.hashes[notes.hashesChecked].frame;
    // Reached by a hash that did not match or by a playback that ended too early. With --frames an
    // early end is intended, so hashes left over do not count then.
    if (notes.differsAt) {
        std::fprintf(stderr, "qtr_headless: replay differs at frame %ld\n", notes.differsAt);
        return 4;
    }
    if (config.verify)
        std::printf("replay verified: %u frames, %zu state hashes\n", replay.frameCount(), notes.hashesChecked);
    if (config.record && !lastReplayWritten().empty()) std::printf("replay written: %s\n", lastReplayWritten().c_str());
    // Screenshots have the lowest priority: status 3 is returned only when nothing else failed.
    return notes.shotFailures ? 3 : 0;
}

} // namespace

int writeApiReference(const std::string& path)
{
    // The kit folder is looked for beside the output file: data/s/API.md gives data/s/kit.
    const std::filesystem::path kit = std::filesystem::path(path).parent_path() / "kit";
    const std::string text = apiReference(kit.string());
    if (!writeFileAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size())) {
        std::fprintf(stderr, "qtr_headless: cannot write %s\n", path.c_str());
        return 2;
    }
    std::printf("API reference written: %s\n", path.c_str());
    return 0;
}

int runHeadless(const HeadlessConfig& config, const KeyOverlay& overlay)
{
    // in and notes live here, not in setHooks, because the hooks hold references to them for as
    // long as runGame runs.
    HeadlessInputs in;
    if (int status = loadInputs(config, in)) return status;
    RunNotes notes;
    RunOptions options = setHooks(config, in, overlay, notes);
    // notes is passed by reference, so judgeRun sees what the hooks wrote while runGame was being
    // evaluated as its argument.
    if (config.hostAt.empty() && config.joinAt.empty()) return judgeRun(config, in, runGame(options), notes);

    NetPlay net;
    std::string error;
    // Opened before the game starts, so a connection that cannot be set up ends with status 2 and
    // no start-up to undo.
    if (!net.open(config.hostAt, config.joinAt, error)) {
        std::fprintf(stderr, "qtr_headless: %s\n", error.c_str());
        return 2;
    }
    // The stage's start hook is handed over together with the options, so this must come after
    // setHooks has built both.
    net.install(options, config.stageScript, config.seed, config.extra, options.afterStartup);
    long lastFrame = 0;
    // Wraps the hook as it stands after install. The capture copies the old function before the
    // new one is assigned, so the wrapper calls the earlier hook and not itself.
    options.afterFlip = [&lastFrame, after = options.afterFlip](long frame) {
        lastFrame = frame;
        after(frame);
    };
    const int status = runGame(options);
    // Called even when the game failed, with the last frame presented, or 0 if there was none.
    const int ended = net.finish(lastFrame);
    if (!lastReplayWritten().empty()) std::printf("replay written: %s\n", lastReplayWritten().c_str());
    if (status) return status;
    // The order sets the priority: the game's own failure, then how the network game ended, then
    // failed screenshots.
    if (ended) return ended;
    return notes.shotFailures ? 3 : 0;
}
