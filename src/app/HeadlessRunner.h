#pragma once
// Decides what the headless runner's command line means, which hooks a run
// gets, and the exit status a finished run reports.

#include "shell/InputScript.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct HeadlessConfig {
    std::string dir; // working directory; empty = current
    long frames = -1;
    std::string inputFile;
    std::vector<std::pair<long, std::string>> screenshots;
    bool noRender = false;
    std::string stageScript;
    std::string players; // "1", "2" or "12"
    std::string bots;    // players driven by the built-in bot: "1", "2" or "12"
    double botSkill = 1.0; // how well the bots play, 0 to 1
    bool extra = false;  // the --stage game is an extra game; without --stage the bot picks the extra game
    uint32_t seed = 0;   // the scripts' random generator starts from this
    std::string replayFile; // play this replay back instead of a game of our own
    bool verify = false;    // compare the replay's state hashes while playing it
    bool record = false;    // record the games of this run into replays/
    std::string hostAt;  // a network game hosted here: "PORT" or "ADDR:PORT"
    std::string joinAt;  // a network game joined at "ADDR:PORT"
    std::string lobby;   // "host" or "join": the bot goes through the title's lobby (net.cfg's port and address)
    long leaveAfter = 0; // with --lobby: the bot presses Escape after this many frames of the network game
    bool showHelp = false;
    std::string apiFile;    // write the script API reference here and stop
    bool watch = false;     // with --stage: restart the stage when its scripts change
    long watchPollFrames = 60; // how often --watch looks at the files
};

const char* headlessUsage();
bool parseHeadlessArgs(int argc, char** argv, HeadlessConfig& config, std::string& error);
// Adds keys to those of the input file for a frame (the bot).
using KeyOverlay = std::function<void(long frame, unsigned char keys[256])>;
// --api: the reference, with the kit read from the folder "kit" beside the
// file. Returns the exit status.
int writeApiReference(const std::string& path);
int runHeadless(const HeadlessConfig& config, const KeyOverlay& overlay = {});
