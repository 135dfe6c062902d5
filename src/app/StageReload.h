#pragma once
// Reloading the stage script without restarting the program, for modders:
// F5 during a practice game, and qtr_headless --stage --watch. While one of
// them is in use a failing script does not end the program: the stage
// goes, its message is shown in the field (and printed), and the next
// reload starts the stage again from its file.

#include <functional>
#include <string>

// Installs the script-error catcher; once, at start-up.
void installStageReload();

// The headless runner's --watch: every `pollFrames` frames the .lua files
// in the stage script's folder (and below) are looked at; a change calls
// `restart`, which must start the stage again.
struct StageWatch {
    std::string script;
    long pollFrames = 60;
    std::function<void()> restart;
};
void watchStage(StageWatch watch);

// Between task passes, every frame: shows a caught failure, and restarts
// the stage on F5 or a changed file.
void stageReloadAfterPass();

// A signature of the .lua files under `folder` (names, sizes, times).
size_t scriptFilesSignature(const std::string& folder);
