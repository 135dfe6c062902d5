// Decides what each scene code creates, closes and changes (see SceneFlow.h).

#include "app/SceneFlow.h"

#include "app/GameReplay.h"
#include "app/OnlineGame.h"
#include "app/StageFlow.h"
#include "app/TaskReset.h"
#include "app/TitlePlayback.h"
#include "shell/SceneFlow.h"

#include "frontend/EndingTask.h"
#include "frontend/LogoScreen.h"
#include "frontend/ResultTask.h"
#include "frontend/TitleScreen.h"
#include "frontend/VersionScreen.h"
#include "play/CharacterTanks.h"
#include "play/EntryState.h"
#include "play/GameState.h"
#include "shell/FrameState.h"
#include "shell/PracticeFile.h"
#include "shell/Task.h"
#include "shell/TaskList.h"

namespace {
void runScene(int code, int mode, int player)
{
    switch (code) {
    case SceneVersion: appendFrontEnd(new VersionScreen()); break;
    case SceneLogo:
        // Back to the logo only after a game's result: that game is over.
        replayGameEnded();
        // A network game goes back to the lobby instead, between two frames.
        if (onlineGameRunning()) {
            onlineGameOver();
            pendingScene = SceneNetGameOver;
            break;
        }
        appendTask(new LogoScreen());
        break;
    case SceneTitle: appendTask(new TitleScreen(mode == TitleAtReplayList, mode == TitleAtLobby)); break;
    case SceneNetGameOver: clearToTitle(TitleAtLobby); break;
    case SceneNewGame:
        renewCharacterTanks();
        startGame(static_cast<GameMode>(mode), player);
        // Online both players play, one on each side.
        if (onlineGameRunning()) gameState.players[1 - (player == 1)].status = statusCode(EntryState::waiting);
        replayGameStarted(static_cast<GameMode>(mode), player);
        startCurrentStage();
        break;
    case SceneStageStart: startCurrentStage(); break;
    case ScenePractice:
        startPracticeGame(player);
        break;
    case ScenePracticeOver: {
        replayGameEnded();
        const bool online = onlineGameRunning();
        onlineGameOver();
        clearToTitle(online ? TitleAtLobby : TitleAtMenu);
        break;
    }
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
