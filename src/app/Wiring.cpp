// Decides which implementation each lower layer's port gets (see Wiring.h).

#include "app/Wiring.h"

#include "app/GameReplay.h"
#include "app/SceneFlow.h"
#include "app/TitlePlayback.h"
#include "bind/FunctionSets.h"
#include "net/NetHandover.h"
#include "play/GameState.h"
#include "play/RunningStage.h"
#include "play/StageFunctions.h"
#include "script/ScriptEvents.h"
#include "shell/ReplayPort.h"
#include "shell/SceneFlow.h"
#include "world/ScoreLink.h"
#include "world/ScriptPort.h"

void connectLayers()
{
    scriptPort = &luaScriptPort();        // the world raises script events
    scoreLink = &gameScoreLink();         // kills reach the players' scores
    sceneDirector = &gameSceneDirector(); // screens and stages ask for scenes
    setStageFunctions(StageApi);          // stage and character hosts get the engine functions
    setHudStage(&runningHudStage());      // the HUD reads the running stage
    replayPreparer = prepareTitlePlayback; // the title's replay list plays files
    setNetBuildId(gameBuildId());          // the lobby admits a partner of this build only
}
