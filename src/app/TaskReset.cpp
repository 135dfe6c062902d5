// Decides what the task list holds after a reset (see TaskReset.h).

#include "app/TaskReset.h"

#include "play/SpellCardBanner.h"
#include "shell/FrameState.h"
#include "shell/SceneFlow.h"
#include "shell/Task.h"
#include "shell/TaskList.h"
#include "world/ActorTable.h"
#include "world/CursorTask.h"

#include <memory>

namespace {

// Start-up's first screen runs inside this holder so that a run started
// straight at a stage can take the front end away before it shows; the
// screen itself behaves as if it were in the list.
class FrontEndStart : public Task {
public:
    explicit FrontEndStart(Task* screen) : screen(screen) { current = this; }
    ~FrontEndStart() override
    {
        if (current == this) current = nullptr;
    }
    bool update() override { return !screen || screen->update(); }
    void draw() override
    {
        if (screen) screen->draw();
    }
    bool close() override
    {
        screen.reset();
        return true;
    }

    static FrontEndStart* current;

private:
    std::unique_ptr<Task> screen;
};

FrontEndStart* FrontEndStart::current = nullptr;

} // namespace

void appendLastingTasks()
{
    // The spell-card banners stay in the list for the whole run.
    playerBanner = createPlayerBanner();
    enemyBanner = createEnemyBanner();
    appendTask(playerBanner);
    appendTask(enemyBanner);
    appendTask(new CursorTask());
}

void appendFrontEnd(Task* screen)
{
    appendTask(new FrontEndStart(screen));
}

void dropFrontEnd()
{
    if (FrontEndStart::current) FrontEndStart::current->close();
}

void clearTasks()
{
    // Every task goes; the list starts again as start-up left it.
    taskList.destroyAll();
    // The lasting tasks' actors take the lowest free ids again, as at
    // start-up, wherever the game left the search hint: a game started
    // after this one finds the ids a fresh run would give.
    nextIdHint = 0;
    appendLastingTasks();
    trailMode = false;
}

void clearToTitle(TitleMode mode)
{
    clearTasks();
    changeScene(SceneTitle, mode, 0);
}
