#pragma once
// A recorded game: what it started from and every frame's buttons for both
// players, with a state hash every kReplayHashInterval frames, stored as
// one zlib stream behind a small fixed prefix.
//
// The reader takes any bytes: a file it cannot trust in full is refused
// with a message, and nothing it declares (lengths, counts) is allocated
// before it has been checked against the file and the limits below.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Version 2 added the practice flag and the first stage; version 1 files
// still read (as games from the first stage).
constexpr uint32_t kReplayFormatVersion = 2;
constexpr int kReplayHashInterval = 60;
// Six hours of frames; a longer game is not recorded.
constexpr uint32_t kReplayMaxFrames = 60u * 60u * 60u * 6u;
constexpr size_t kReplayMaxFileBytes = 16u << 20;
constexpr size_t kReplayMaxBodyBytes = 32u << 20;
constexpr const char* kReplayFolder = "replays";
constexpr const char* kReplayExtension = ".rpy";

// Held and idle frame counters of one player's buttons (7 each).
struct ReplayCounters {
    int32_t held[7] = {};
    int32_t idle[7] = {};
};

struct ReplayHash {
    uint32_t frame = 0; // 1-based frame of the game after which it was taken
    uint64_t value = 0;
};

struct Replay {
    std::string buildId;
    uint8_t mode = 0;        // 0 normal, 1 extra
    uint8_t expert = 0;      // the settings that change play
    uint8_t skipDemo = 0;
    int8_t startingPlayer = 0;    // who started the game (0 or 1)
    uint8_t joined = 0;           // bit 0: player 1 in, bit 1: player 2 in, at the start
    uint8_t practice = 0;         // a practice game of stages[firstStage] alone
    uint8_t firstStage = 0;       // index into stages of the stage played first
    int32_t characters[2] = {-1, -1}; // practice: the character each player's choice opens on
    std::vector<std::string> stages;
    std::string randomState; // the generator's state, as its own text form
    // The screen fader as the game found it (scenes wait on its state).
    uint8_t faderState = 0;
    double faderLevel = 0.0;
    double faderStep = 0.0;
    ReplayCounters counters[2];
    std::vector<uint8_t> frames[2]; // one button byte per frame and player (bit n = button n)
    std::vector<ReplayHash> hashes;
    int32_t finalScore = 0;

    uint32_t frameCount() const { return static_cast<uint32_t>(frames[0].size()); }
};

// The whole file's bytes; empty with `error` set when compression fails.
std::vector<uint8_t> encodeReplay(const Replay& replay, std::string& error);
// False with a message naming the fault.
bool decodeReplay(const uint8_t* data, size_t size, Replay& out, std::string& error);

// "replays/<date>-<table>-<score>.rpy"; `date` as YYYYMMDD-HHMMSS.
std::string replayFileName(const std::string& date, const std::string& table, int score);
