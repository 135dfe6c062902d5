#pragma once
// How the title's replay list hands a file to the program for playback.
// The list lives below the program's replay code, so the program installs
// the loader at start-up; with none installed nothing can be played.

#include <string>

// Loads and checks `path` and keeps it for scene code 14; false with a
// message for the player.
using ReplayPreparer = bool (*)(const std::string& path, std::string& error);
extern ReplayPreparer replayPreparer;

// Set by the program when a playback could not start or stopped on a
// fault; the replay list shows it once and clears it.
extern std::string replayListMessage;
