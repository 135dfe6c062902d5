// Decides how stages start and end (see StageFlow.h).

#include "app/StageFlow.h"

#include "app/GameReplay.h"
#include "app/OnlineGame.h"
#include "app/TaskReset.h"
#include "play/CharacterTanks.h"
#include "play/EntryState.h"
#include "play/GameState.h"
#include "play/GaugeTask.h"
#include "play/PlayTask.h"
#include "play/SidebarTask.h"
#include "play/SpellCardBanner.h"
#include "play/StageTasks.h"
#include "shell/FrameState.h"
#include "shell/PracticeFile.h"
#include "shell/Task.h"
#include "shell/TaskList.h"

#include <memory>

void startCurrentStage()
{
    const int index = gameState.stageIndex;
    if (index < 0 || index >= static_cast<int>(gameState.stageList.size())) return;
    startStageTasks(gameState.stageList[index]);
}

void startStageTasks(const std::string& script)
{
    // Every stage a real game starts opens for practice.
    if (!gameState.practice) markStageReached(script);
    // The gauge exists before the stage script starts (its stage_OnStart
    // may set the timer); the sidebar is appended last so it is drawn on top.
    auto sidebar = std::make_unique<SidebarTask>();
    auto gauge = std::make_unique<GaugeTask>();
    appendTask(new PlayTask(script.c_str()));
    appendTask(gauge.release());
    appendTask(sidebar.release());
}

void settleClearedStage()
{
    trailMode = false;
    if (sidebarTask) sidebarTask->close();
    paySpellCardBonus(playerBanner);
    paySpellCardBonus(enemyBanner);
    if (gaugeTask) gaugeTask->close();
    for (int& state : gameState.characterState) {
        if (state == CharInPlay || state == CharExited || state == CharRescued) state = CharWaiting;
        else if (state == CharLost) state = CharUnavailable;
    }
    for (PlayerRecord& p : gameState.players)
        if (!isStatus(p.status, EntryState::absent)) p.status = statusCode(EntryState::waiting);
}

void settleLostStage()
{
    paySpellCardBonus(playerBanner);
    paySpellCardBonus(enemyBanner);
    trailMode = false;
    if (sidebarTask) sidebarTask->close();
    if (gaugeTask) gaugeTask->close();
}

bool startGameAtStage(const std::string& script, bool player1, bool player2, std::string& error, bool extra)
{
    if (!player1 && !player2) {
        error = "--stage needs at least one player";
        return false;
    }
    dropFrontEnd();
    const GameMode mode = extra ? ExtraGame : NormalGame;
    startGame(mode, player1 ? 0 : 1);
    if (player1 && player2) gameState.players[1].status = statusCode(EntryState::waiting);
    // The list holds the stage for the replay and for what follows its end.
    gameState.stageList.assign(1, script);
    gameState.stageIndex = 0;
    replayGameStarted(mode, player1 ? 0 : 1);
    startStageTasks(script);
    return true;
}

void startPracticeGame(int player)
{
    PracticeChoice& c = practiceChoice;
    c.player = player == 1 ? 1 : 0;
    renewCharacterTanks();
    const bool extra = practiceStageIsExtra(c.stage);
    startPractice(extra, extra ? c.stage - 20 : c.stage, c.expert, c.player, c.character);
    // Online both players play, one on each side.
    if (onlineGameRunning()) gameState.players[1 - c.player].status = statusCode(EntryState::waiting);
    replayGameStarted(extra ? ExtraGame : NormalGame, c.player);
    startCurrentStage();
}

void retryPracticeStage()
{
    replayGameAbandoned();
    clearTasks();
    startPracticeGame(practiceChoice.player);
}
