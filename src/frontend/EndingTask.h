#pragma once
// The ending after the last stage of a normal game: the ending script's
// conversation ("main" of s/ed.lua) over its pictures, then the staff roll
// (at the latest 2800 frames into the conversation, so both may run
// together), then the result screen. It unlocks the extra game as it
// starts. Start skips to the end once the conversation has run a while.

#include "play/EndingLink.h"
#include "script/ScriptHost.h"
#include "shell/Task.h"

#include <memory>

class StaffRoll;
class TalkEvent;

constexpr const char* kEndingScript = "s/ed.lua";

class EndingTask : public Task, private EndingLink {
public:
    // A missing or broken script is fatal (after the unlock is saved).
    explicit EndingTask(const char* scriptPath = kEndingScript);
    ~EndingTask() override;
    EndingTask(const EndingTask&) = delete;
    EndingTask& operator=(const EndingTask&) = delete;

    bool update() override;
    void draw() override;

    static constexpr int kRollAtTheLatest = 2800; // conversation frames before the roll starts anyway
    static constexpr int kNoSkipFrames = 120;     // Start does nothing this early in the conversation

    int gradient = -1;
    int frame = 0; // frames of phase 2; it keeps its value from the roll's start on
    int phase = 0; // 0 fade in, 1 wait for it, 2 conversation, 3 roll, 4 fade out, 5 hand over
    std::unique_ptr<ScriptHost, ScriptHostDeleter> script;
    std::unique_ptr<TalkEvent> talk;
    std::unique_ptr<StaffRoll> roll;
    int picture = 0;

private:
    void setPicture(int image) override { picture = image; }
    bool startPressed() const;
};

// The running ending; null when there is none.
extern EndingTask* endingTask;
