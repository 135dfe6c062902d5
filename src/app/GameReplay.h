#pragma once
// Decides what a replay holds and when: recording every game into replays/
// and playing one back.
//
// A game is recorded from the frame it starts in (the title's decision, or
// a run started straight at a stage) to the frame it ends in (back to the
// logo after its result, or the program closing while it runs). Frames are
// recorded as the buttons each player's input record counted, so a replay
// needs neither the keyboard layout nor the pads it was played with.

#include "play/GameState.h"
#include "shell/ReplayFile.h"

#include <string>

// The build's identity; a replay made by another build is refused.
const char* gameBuildId();

// --- recording (the frame loop and the scene flow call these) ---
void replayRecordingEnabled(bool on);
// Before the frame's input records are counted, with this frame's buttons.
void replayFrameInput(const unsigned bits[2]);
// After the frame's task pass.
void replayFrameEnd();
// A game has started (gameState holds its players and stages).
void replayGameStarted(GameMode mode, int startingPlayer);
// The game in progress (if any) has ended: written to replays/.
void replayGameEnded();
// The game in progress (if any) is dropped unrecorded (a practice retry
// starts its replay over).
void replayGameAbandoned();
// The path of the last replay written, or "" (for the headless runner's log).
const std::string& lastReplayWritten();

// --- playback ---
// Loads a replay file; false with a message.
bool loadReplayFile(const std::string& path, Replay& out, std::string& error);
// Sets up the game as the recording's first frame found it. Call after
// start-up, before the first frame.
bool beginPlayback(const Replay& replay, std::string& error);
// The recorded buttons of playback frame `frame` (1-based) into both records.
void playbackInput(const Replay& replay, long frame);
