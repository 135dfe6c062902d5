#pragma once
// What happened to the player's files, said where the player is looking: a
// line across the top of whatever screen is up, a few seconds each, the
// same line in AppLog.txt and on standard error (read when the log itself
// cannot be written, on a full disk). Every text is made here, in one
// place, so that it can be translated.

#include <string>
#include <vector>

// The texts.
std::string damagedFileNotice(const std::string& file, const std::string& reason, const std::string& keptAs);
std::string damagedFileKeptNotice(const std::string& file, const std::string& reason);
std::string rankingUnsavableNotice(const std::string& reason);
std::string saveFailedNotice(const std::string& writerMessage);

// Logs `text` and queues it for the screen (once while it is still queued).
void postSaveNotice(const std::string& text);
// The queue, oldest first (the first one is on screen).
const std::vector<std::string>& pendingSaveNotices();
void clearSaveNotices();

// Called by the frame loop after the tasks: shows the oldest notice, and
// drops it when its time is up.
void drawSaveNotices();
void updateSaveNotices();
