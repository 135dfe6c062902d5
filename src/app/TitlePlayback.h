#pragma once
// Decides how a replay plays from the title's list with the normal
// screens. Start or FireA ends it at once, FireB held runs it four times as
// fast (three of every four frames are not shown); at its last frame, or
// when ended, the title comes back on its replay list. Nothing the played game does is
// kept: the settings and the ranking tables are as before, and no file is
// written.

#include <string>

// Loads and checks a replay file for the next playback (the list's loader).
bool prepareTitlePlayback(const std::string& path, std::string& error);
// Scene code 14: between two task passes, the prepared replay starts.
void startTitlePlayback();
bool titlePlaybackActive();
// The frame loop's input step while a playback runs: the recorded buttons
// go into the records and true is returned; false when the playback has
// just ended (this frame then counts the real controls).
bool titlePlaybackInput();
// After the frame's task pass: the stored state hash of this frame, if
// any, is compared; a playback that went another way stops there and the
// list says so.
void titlePlaybackAfterPass();
// True when this frame is one the fast-forward does not show.
bool titlePlaybackHidesFrame();
