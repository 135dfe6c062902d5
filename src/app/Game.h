#pragma once
// Decides the order of one run: start-up, what a frame does and in which
// order (input, pause, task pass, scene change, overlays, present), shutdown.

#include <cstdint>
#include <functional>

struct RunOptions {
    bool headless = false;
    bool noRender = false;
    bool paced = true;   // false: run frames back to back (headless)
    long maxFrames = -1; // stop after this many frames; -1: until a quit condition
    // Called at the start of frame n (1-based), before the keyboard snapshot.
    std::function<void(long frame)> beforeInput;
    // Called after frame n was presented.
    std::function<void(long frame)> afterFlip;
    // Called once after start-up, before the first frame (e.g. to start a
    // stage); returning false shuts down at once with exit status 2.
    std::function<bool()> afterStartup;
    // The scripts' random generator starts from this (the game uses 0).
    uint32_t seed = 0;
    // Record every game into replays/.
    bool record = false;
    // Replaces counting the keyboard and pads into the input records for
    // frame n (a replay's recorded buttons); the keyboard snapshot is still taken.
    std::function<void(long frame)> playInput;
    // Called after frame n's task pass and scene change, before drawing on top.
    std::function<void(long frame)> afterPass;
};

constexpr const char* kWindowTitle = "VeilmoorCogsaga ～ Tipsyturrets Battle in the Hinterfold.";

// Returns the process exit status.
int runGame(const RunOptions& options);

// The pieces of runGame, for tests that step frames themselves.
int startupGame(const RunOptions& options);           // 0, or the exit status of a failed start
bool runFrame(const RunOptions& options, long frame); // false once a quit condition holds
void shutdownGame();
