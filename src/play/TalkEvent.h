#pragma once
// A conversation over the stage or the ending: two portraits that glide up
// while their speaker talks and sink back when silent, a two-line text box
// at the bottom of the field and a two-line caption that fades by itself.
// The conversation is one global Lua function run as a coroutine: each
// resume runs it to its next yield, then the event waits `wait` frames
// (players may cut a skippable wait short) and resumes it again. One wait
// after the function has returned, or at once when it fails, the event
// ends; the stage stands still while it runs.

#include "shell/Task.h"

#include <cstdint>
#include <memory>
#include <string>

class ScriptHost;
class ScriptThread;
class Sprite;
class TextSprite;

class TalkEvent : public Task {
public:
    // Prefer createTalkEvent, which also makes the event the current one.
    TalkEvent(ScriptHost& host, const char* name, bool skippable);
    ~TalkEvent() override;
    TalkEvent(const TalkEvent&) = delete;
    TalkEvent& operator=(const TalkEvent&) = delete;

    bool update() override;
    void draw() override;
    bool close() override { return false; }

    // What the script functions do to the current event. Slots other than
    // 0 (left) and 1 (right) are ignored.
    void say(const char* line1, const char* line2, uint32_t colour1, uint32_t colour2);
    void showCaption(const char* line1, const char* line2);
    void setActor(int slot, int image);
    void setWait(int frames) { wait = frames; }
    void bringUp(int slot);
    void bringDown(int slot);

    static constexpr int kSlots = 2;
    static constexpr int kCaptionFrames = 364; // 300 at full strength, then a 64-frame fade

    ScriptThread* thread = nullptr;
    bool skippable = false;
    std::string name;
    int wait = 360;
    int counter = 360;
    int captionFont = -1;
    std::unique_ptr<TextSprite> textLine1;
    std::unique_ptr<TextSprite> textLine2;
    std::unique_ptr<TextSprite> captionLine1;
    std::unique_ptr<TextSprite> captionLine2;
    std::unique_ptr<Sprite> portraits[kSlots];
    int raised[kSlots] = {};
    int captionTimer = 0;
    bool firstResume = true;

private:
    bool skipPressed() const;
    void glidePortraits();
    void fadeCaption();
    void fadeInText();
    // Leave the stage free to move again.
    static void releaseStage();
};

// The most recently created event that still exists; the talk functions
// act on it. Null when there is none (also once it has ended).
extern TalkEvent* currentTalk;

// A new event running `name` on a thread of `host`; it becomes
// currentTalk and holds the running stage (when there is one) until it
// ends. The caller owns it.
TalkEvent* createTalkEvent(ScriptHost& host, const char* name, bool skippable);
