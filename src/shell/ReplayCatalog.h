#pragma once
// The replays in a folder, newest first, for the title's list. Only the
// file names are read (replays/<date>-<table>-<score>.rpy), so a folder of
// thousands of files lists in a moment; a file is opened only to play it.

#include <cstddef>
#include <string>
#include <vector>

struct ReplayListing {
    std::string path;  // folder/name
    std::string name;  // the file name
    std::string date;  // "2026-12-15 14:30:05", or "" when the name is not ours
    std::string kind;  // "Normal 1P", "Practice", ... or "?"
    long long score = 0;
    int sequence = 1;  // the -N of games ending in the same second
};

// Parses one of our file names; false (with `out.date` empty) otherwise.
bool parseReplayName(const std::string& name, ReplayListing& out);

// At most `keep` replays, newest first (names that are not ours last, by
// name), however many the folder holds. No more than `scanLimit` folder
// entries are looked at (`stopped` is then set); `more` is set when some
// were left unlooked or unkept. `error` says why a folder that is there
// could not be read ("" otherwise).
std::vector<ReplayListing> listReplays(const std::string& folder, size_t keep, size_t scanLimit, bool& more,
    std::string* error = nullptr, bool* stopped = nullptr);
