#pragma once
// A failed stage script's message, shown in the field while a modder fixes
// the file (F5 in practice, qtr_headless --watch). It stays until the
// stage is started again.

#include "shell/Task.h"

#include <string>
#include <vector>

class ScriptErrorScreen : public Task {
public:
    // `hint` is the last line: what brings the stage back.
    ScriptErrorScreen(const std::string& text, const std::string& hint);
    bool update() override { return !alive; }
    void draw() override;
    bool close() override
    {
        alive = false;
        return false;
    }

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// `text` cut into lines of at most `width` bytes, at spaces where it can,
// never inside a UTF-8 character; tabs become two spaces.
std::vector<std::string> wrapErrorText(const std::string& text, size_t width);
