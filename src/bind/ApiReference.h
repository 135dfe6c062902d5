#pragma once
// The modders' reference of the script API (data/s/API.md), made from the
// binding tables and the doc comments of the script kit, so it cannot
// drift from what the engine registers.

#include <string>

// The whole reference as Markdown. `kitDir` is the kit's folder (every
// .lua file in it, by name); a missing or empty folder gives a reference
// without kit functions.
std::string apiReference(const std::string& kitDir);

// The documented functions of one kit file: a run of lines starting with
// "--- " right above "function NAME(ARGS)" documents NAME; its first line
// is the summary, "--- @param name type text" lines describe arguments and
// "--- @return type text" the result. Markdown, empty when nothing is
// documented.
std::string kitFileReference(const std::string& source);
