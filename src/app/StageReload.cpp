/*
 * Turns script errors, F5 presses and edited .lua files into stage restarts. The catcher only
 * stores the first error text; stageReloadAfterPass later replaces the tasks with a message
 * screen, because tasks may only be cleared between passes. It then looks at F5 and, when a watch
 * is set, at the folder's signature. A watch restarts through its own callback, a practice game
 * through retryPracticeStage.
 */
#include "app/StageReload.h"

#include "app/TaskReset.h"
#include "app/StageFlow.h"
#include "frontend/ScriptErrorScreen.h"
#include "platform/Kit.h"
#include "play/GameState.h"
#include "play/PlayTask.h"
#include "script/ScriptErrors.h"
#include "shell/ScriptText.h"
#include "shell/TaskList.h"

#include <cstdio>
#include <filesystem>

namespace {
constexpr int kScanF5 = 0x3F;
// A stage folder is small; a watch pointed at a huge tree stops counting here.
constexpr int kMaxWatchedEntries = 4096;

bool watching = false;
StageWatch watch;
size_t watchedSignature = 0;
long framesSincePoll = 0;

std::string pending;       // the first failure since the last pass
bool showingError = false; // a message stands in the field
bool f5Held = false;

// showingError keeps this true while the message stands, whether or not playTask is still set, so
// F5 goes on working after a failure.
bool practicePlay()
{
    return gameState.practice && (playTask || showingError);
}

std::string watchedFolder()
{
    // A bare file name has an empty parent path, which cannot be walked, so it becomes the current
    // folder.
    const std::filesystem::path folder = std::filesystem::path(watch.script).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

bool active()
{
    return watching || practicePlay();
}

void restartStage()
{
    pending.clear();
    showingError = false; // clearing the tasks takes the message
    forgetScriptTexts(); // an edited s/lang/ja.txt counts too
    // Said first: what the new stage prints comes after it.
    if (watching) std::printf("stage restarted: %s\n", watch.script.c_str());
    else std::printf("stage restarted\n");
    std::fflush(stdout);
    if (watching) watch.restart();
    else retryPracticeStage();
}

void showFailure()
{
    const std::string text = std::move(pending);
    // A moved-from string has no guaranteed content, and the catcher stores a text only when this
    // one is empty.
    pending.clear();
    clearTasks();
    // Closing the broken stage may fail again: the first message is the one that matters.
    pending.clear();
    const char* hint = watching ? "Save the file to restart the stage." : "Press F5 to load the stage again.";
    appendTask(new ScriptErrorScreen(text, hint));
    showingError = true;
    std::printf("script error:\n%s\n%s\n", text.c_str(), watching ? "waiting for the file to change" : "press F5");
    std::fflush(stdout);
}
} // namespace

size_t scriptFilesSignature(const std::string& folder)
{
    namespace fs = std::filesystem;
    size_t signature = 0;
    auto mix = [&](size_t v) { signature ^= v + 0x9e3779b97f4a7c15ULL + (signature << 6) + (signature >> 2); };
    std::error_code ec;
    int entries = 0;
    // The cap counts folders and other files too, not just scripts. An error ends the walk, so a
    // missing folder gives 0.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end && entries < kMaxWatchedEntries;
         it.increment(ec), ++entries) {
        if (it->path().extension() != ".lua" || !it->is_regular_file(ec)) continue;
        mix(std::hash<std::string>{}(it->path().string()));
        mix(static_cast<size_t>(it->file_size(ec)));
        mix(static_cast<size_t>(it->last_write_time(ec).time_since_epoch().count()));
    }
    return signature;
}

void installStageReload()
{
    setScriptErrorCatcher([](const std::string& text) {
        // Returning false declines the error when no reload could follow it.
        if (!active()) return false;
        if (pending.empty()) pending = text;
        return true;
    });
}

void watchStage(StageWatch w)
{
    watch = std::move(w);
    watching = true;
    framesSincePoll = 0;
    watchedSignature = scriptFilesSignature(watchedFolder());
    std::printf("watching %s\n", watchedFolder().c_str());
    std::fflush(stdout);
}

void stageReloadAfterPass()
{
    if (!pending.empty() && active()) showFailure();
    const bool f5 = KeyDown(kScanF5);
    const bool f5Pressed = f5 && !f5Held;
    // Updated even while inactive, so a key already held when a practice game begins does not
    // count as a press.
    f5Held = f5;
    if (f5Pressed && active()) {
        restartStage();
        return;
    }
    if (!watching || ++framesSincePoll < watch.pollFrames) return;
    framesSincePoll = 0;
    const size_t now = scriptFilesSignature(watchedFolder());
    if (now == watchedSignature) return;
    // Stored before the restart, so one edit restarts the stage once.
    watchedSignature = now;
    restartStage();
}
