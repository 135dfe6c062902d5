/*
 * Puts the game's global state back to its starting values: tasks, stage and banner pointers,
 * actors, game state, input and per-frame flags. Another global that tests change needs its reset
 * here as well, or its value carries over between tests.
 */
#include "support/GameGlobals.h"

#include "play/GameState.h"
#include "play/RunningStage.h"
#include "play/PlayTask.h"
#include "play/SpellCardBanner.h"
#include "play/StageTasks.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/Language.h"
#include "shell/TaskList.h"
#include "world/ActorTable.h"
#include "world/ScriptContext.h"
#include "world/StageLink.h"

#include <cstring>

void resetGameGlobals()
{
    // Tasks first: their destructors may still reach the pointers below.
    taskList.destroyAll();
    // The list has just destroyed its tasks, so a pointer kept from here on could lead to a freed
    // one.
    playTask = nullptr;
    gaugeTask = nullptr;
    sidebarTask = nullptr;
    playerBanner = nullptr;
    enemyBanner = nullptr;
    stageLink = nullptr;
    setHudStage(&runningHudStage()); // as the game installs it
    clearActorTable();
    currentActor = nullptr;
    spawnSide = SpawnSide::enemy;
    gameState = GameState{};
    inputSet.reset();
    std::memset(keyboardState, 0, sizeof keyboardState);
    std::memset(soundPlayedThisFrame, 0, sizeof soundPlayedThisFrame);
    pendingScene = 0;
    quitRequested = 0;
    trailMode = 0;
    language = Language::English;
}
