#include "app/SceneFlow.h"

#include "app/Game.h"
#include "app/GameReplay.h"
#include "app/StageFlow.h"
#include "app/TitlePlayback.h"
#include "shell/SceneFlow.h"

#include "frontend/EndingTask.h"
#include "frontend/LogoScreen.h"
#include "frontend/ResultTask.h"
#include "frontend/TitleScreen.h"
#include "frontend/VersionScreen.h"
#include "play/CharacterTanks.h"
#include "play/GameState.h"
#include "shell/FrameState.h"
#include "shell/PracticeFile.h"
#include "shell/Task.h"
#include "shell/TaskList.h"
#include "world/ActorTable.h"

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

void clearToTitle(int titleMode)
{
    clearTasks();
    changeScene(SceneTitle, titleMode, 0);
}

namespace {
void runScene(int code, int mode, int player)
{
    switch (code) {
    case SceneVersion: appendTask(new FrontEndStart(new VersionScreen())); break;
    case SceneLogo:
        // Back to the logo only after a game's result: that game is over.
        replayGameEnded();
        appendTask(new LogoScreen());
        break;
    case SceneTitle: appendTask(new TitleScreen(mode == 1)); break;
    case SceneNewGame:
        renewCharacterTanks();
        startGame(mode, player);
        replayGameStarted(mode, player);
        startStageTasks();
        break;
    case SceneStageStart: startStageTasks(); break;
    case ScenePractice:
        startPracticeGame(player);
        break;
    case ScenePracticeOver:
        replayGameEnded();
        clearToTitle(0);
        break;
    case ScenePlayReplay: startTitlePlayback(); break;
    case SceneStageCleared:
        settleClearedStage();
        // Practice plays one stage; the title comes once this frame is over.
        if (gameState.practice) {
            pendingScene = ScenePracticeOver;
            break;
        }
        gameState.stageIndex += 1;
        // Past the last stage: the ending after a normal game, the result
        // screen after the extra game.
        if (gameState.stageIndex >= static_cast<int>(gameState.stageList.size()))
            changeScene(gameState.extraMode ? SceneResult : SceneEnding, 0, 0);
        else
            pendingScene = SceneStageStart;
        break;
    case SceneGameOver:
        settleLostStage();
        if (gameState.practice) {
            pendingScene = ScenePracticeOver;
            break;
        }
        changeScene(SceneResult, 0, 0);
        break;
    case SceneEnding: appendTask(new EndingTask()); break;
    case SceneResult: appendTask(new ResultTask()); break;
    default: break;
    }
}

class GameSceneDirector final : public SceneDirector {
public:
    void changeScene(int code, int mode, int player) override { runScene(code, mode, player); }
};
} // namespace

SceneDirector& gameSceneDirector()
{
    static GameSceneDirector director;
    return director;
}
