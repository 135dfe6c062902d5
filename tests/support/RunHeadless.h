#pragma once
// Runs qtr_headless as a child process and collects what it printed.

#include <string>
#include <vector>

struct HeadlessResult {
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

HeadlessResult runHeadless(const std::vector<std::string>& args);

// The first of `parts` that does not appear in `text` after the one before
// it (a program's lines must come in this order), or nullptr when all do.
const char* missingInOrder(const std::string& text, const std::vector<const char*>& parts);
