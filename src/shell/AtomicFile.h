#pragma once
// The one way qtr.cfg and rank.dat are replaced, shared by the game and the
// settings dialog (which compiles this file and nothing else of the game).
// This file depends on the C library only.
//
// The content goes to a temporary file in the target's directory, is
// flushed to disk and renamed over the target, and the directory is flushed
// after the rename, so a crash never leaves a half-written file. A symbolic
// link is followed, so the file it points at is the one replaced. An
// existing target keeps its permission bits; one that is not a regular
// file, or that may not be written (no write permission for us, or no write
// bit at all, which even the superuser respects here), is refused.

#include <functional>
#include <string>

// Fills an open descriptor with the new content; returns an error text or "".
using AtomicFileFiller = std::function<std::string(int fd)>;

// Returns "" on success, else a message "cannot write <shown>: <reason>"
// (or the filler's own text). `shown` names the file in messages.
std::string replaceFileAtomically(const std::string& target, const std::string& shown, const AtomicFileFiller& fill);

// Writes all of `size` bytes, retrying short writes; false with errno set.
bool writeAllBytes(int fd, const void* data, size_t size);

// Removes the temporary files an interrupted replacement of `target` left
// in its directory. Only regular files with the temporary name are touched.
void removeStaleTemporaries(const std::string& target);
// The same for every file of `folder` (the replays, whose names vary).
void removeStaleTemporariesIn(const std::string& folder);
