#pragma once
// Where the game's files live. The data folder holds what the game reads
// (s/, img/, sfx/, bgm/); the save folder holds the player's own files
// (qtr.cfg, rank.dat, practice.dat, keys.cfg, replays/, AppLog.txt).
//
// A portable copy (the build folder, an unpacked archive) has its data
// beside the program and keeps the player's files there too while that
// folder is writable. An installed game reads its data from the installed
// folder and writes under $XDG_DATA_HOME/qtr (default ~/.local/share/qtr),
// so nothing is ever written into the installed tree.
//
// The game and the settings dialog both choose through this file, so they
// always edit the same qtr.cfg. It depends on the C++ library only.

#include <filesystem>
#include <string>

struct FileLocations {
    std::filesystem::path data;
    std::filesystem::path save;
    std::string error; // non-empty when no save folder could be named
};

// What the choice depends on, gathered once; tests give their own.
struct LocationInputs {
    std::filesystem::path programDir;    // the folder holding the running program
    std::filesystem::path installedData; // where an installed tree keeps the data (may not exist)
    std::string xdgDataHome;             // $XDG_DATA_HOME, "" when unset
    std::string home;                    // $HOME, or the password entry's home
};

// The inputs of this process: /proc/self/exe, the installed data folder
// relative to it (../share/games/qtr as installed), and the environment.
LocationInputs currentLocationInputs();

// Installed: no s/ beside the program but one in the installed data folder.
// Then the data is the installed folder; otherwise it is the program's own
// (missing scripts are reported as usual). Save: beside the program unless
// installed or that folder is not writable; else $XDG_DATA_HOME/qtr (an
// absolute one only) or $HOME/.local/share/qtr. Touches nothing; only looks.
FileLocations chooseFileLocations(const LocationInputs& in);

// Creates the save folder (and its parents) when missing. "" on success,
// else a message naming the folder.
std::string prepareSaveFolder(const std::filesystem::path& save);

// The save folder in use. Empty (the start) means the current directory:
// the tests and qtr_headless --dir work that way.
void setSaveFolder(const std::filesystem::path& save);
const std::filesystem::path& saveFolder();
// `name` inside the save folder, as a path to open.
std::string savePath(const std::string& name);
