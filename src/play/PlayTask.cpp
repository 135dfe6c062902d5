#include "play/PlayTask.h"

#include "platform/Kit.h"
#include "play/GameState.h"
#include "play/SpellCardBanner.h"
#include "play/StageFunctions.h"
#include "play/StageTasks.h"
#include "script/ScriptEvents.h"
#include "script/ScriptHost.h"
#include "shell/MusicPlayer.h"
#include "shell/ScreenFader.h"
#include "shell/TaskList.h"
#include "world/Actor.h"
#include "world/FieldTank.h"
#include "world/Sprite.h"

#include <utility>

PlayTask* playTask = nullptr;

namespace {
StageResultFactory resultFactory = nullptr;
}

void setStageResultFactory(StageResultFactory factory)
{
    resultFactory = factory;
}

PlayTask::PlayTask(const char* scriptPath) : PlayTask(scriptPath, stageFunctions()) {}

PlayTask::PlayTask(const char* scriptPath, const FunctionSet& functions)
{
    try {
        start(scriptPath, functions);
    } catch (...) {
        // Only tests get here (a fatal end normally leaves the process):
        // leave no global pointing at the half-built task. The members
        // (the host among them) free themselves.
        if (playTask == this) playTask = nullptr;
        if (stageLink == &link) stageLink = nullptr;
        if (exitMarkerImage != -1) ImageDelete(exitMarkerImage);
        throw;
    }
}

void PlayTask::start(const char* scriptPath, const FunctionSet& functions)
{
    alive = true;
    background = -1;
    defeated = cleared = paused = deployedOnce = false;
    endFrames = 0;
    playTask = this;
    stageLink = &link;

    exitMarkerImage = ImageLoad("img/charas/exitmark.gfx");
    exitMarker = std::make_unique<Sprite>(800, 800, exitMarkerImage);
    exitMarker->headSync = false;
    exitMarker->spin = true;
    exitMarker->spinSpeed = 0.6;
    exitMarker->blendMode = 2;

    for (int& id : playerIds) id = -1;

    script.reset(createScriptHost(functions));
    loadScriptFile(*script, scriptPath ? scriptPath : "");

    map = std::make_unique<PlayMap>();
    globalTimer = 0;
    enemyCount = 0;

    raiseHostEvent(*script, "stage_OnStart", ScriptReport::Host, nullptr);
    flushSpawnQueue();

    tanks[0] = tanks[1] = nullptr;
    playersInPlay = 0;
    checkStageEnd();

    if (screenFader) screenFader->fadeIn(4.0);
    paySpellCardBonus(playerBanner);
    paySpellCardBonus(enemyBanner);
    for (PlayerRecord& p : gameState.players) p.contribution = 0.0;
    stageCaptions(gameState, caption1, caption2);
}

PlayTask::~PlayTask()
{
    for (ActorList* list : {&enemies, &enemyLasers, &enemyBullets, &playerLasers, &playerBullets, &effects, &captives})
        list->clear();
    if (gaugeTask) gaugeTask->close();
    if (script) {
        raiseHostEvent(*script, "stage_OnVanish", ScriptReport::Host, nullptr);
        script.reset();
    }
    map.reset();
    exitMarker.reset();
    ImageDelete(exitMarkerImage);
    exitMarkerImage = -1;
    if (playTask == this) playTask = nullptr;
    if (stageLink == &link) stageLink = nullptr;
    // What stage_OnVanish may still have made, and what never left the queue.
    for (ActorList* list : {&enemies, &enemyLasers, &enemyBullets, &playerLasers, &playerBullets, &effects, &captives})
        list->clear();
    spawnQueue.clear();
    for (auto& pattern : walkPatterns)
        if (pattern) {
            freeWalkPattern(*pattern);
            pattern.reset();
        }
    for (int image : scriptImages) ImageDelete(image);
    scriptImages.clear();
}

void PlayTask::Link::queueEffect(Actor* effect)
{
    stage.enqueue(effect, ListEffects);
}

void PlayTask::Link::enemyDown(bool counted)
{
    // Wrapping, as the machine's int does: a script may set any count.
    if (counted) stage.enemyCount = static_cast<int>(static_cast<unsigned>(stage.enemyCount) - 1u);
    if (stage.enemyCount <= 0) stage.cleared = true;
}

bool PlayTask::close()
{
    alive = false;
    return true;
}

ActorList* PlayTask::listFor(int listCode)
{
    switch (listCode) {
    case ListEnemyBullets: return &enemyBullets;
    case ListEnemies: return &enemies;
    case ListPlayerBullets: return &playerBullets;
    case ListEffects: return &effects;
    case ListEnemyLasers: return &enemyLasers;
    case ListPlayerLasers: return &playerLasers;
    default: return nullptr;
    }
}

void PlayTask::enqueue(std::unique_ptr<Actor> actor, int listCode)
{
    if (!actor || !listFor(listCode)) return;
    spawnQueue.push_back(SpawnEntry{std::move(actor), listCode});
}

void PlayTask::flushSpawnQueue()
{
    // Events raised here may queue more actors at the back; they join in
    // this same flush, after everything queued before them.
    while (!spawnQueue.empty()) {
        SpawnEntry entry = std::move(spawnQueue.front());
        spawnQueue.pop_front();
        Actor* actor = entry.actor.get();
        listFor(entry.listCode)->push_back(std::move(entry.actor));
        // Enemy bullets, enemies and player bullets get their start event
        // twice in a row; a release during the first drops the second.
        actor->raiseStartEvent();
        if (entry.listCode <= ListPlayerBullets) actor->raiseStartEvent();
    }
}

void PlayTask::checkStageEnd()
{
    waitingCount = 0;
    exitedCount = 0;
    for (int state : gameState.characterState) {
        if (state == CharWaiting) ++waitingCount;
        if (state == CharExited || state == CharRescued) ++exitedCount;
    }
    if (waitingCount == 0 && playersInPlay == 0) {
        if (exitedCount == 0) defeated = true;
        else cleared = true;
    }
}

void PlayTask::onFirstTankEnters()
{
    for (auto& bullet : enemyBullets) bullet->vanishing = true;
    for (auto& laser : enemyLasers) laser->vanishing = true;
}

void PlayTask::dropTank(int slot)
{
    tanks[slot] = nullptr;
    playerIds[slot] = -1;
}

void PlayTask::timeOver()
{
    for (int& state : gameState.characterState)
        if (state == CharWaiting || state == CharInPlay) state = CharLost;
    for (int slot = 0; slot < 2; ++slot)
        if (FieldTank* tank = tanks[slot]) {
            tank->tankLost();
            dropTank(slot);
        }
}

void PlayTask::runEndSequence()
{
    if (endFrames == 0) {
        if (musicPlayer) musicPlayer->fadeOut(0.6);
        if (resultFactory) {
            resultTask = resultFactory(cleared);
            if (resultTask) appendTask(resultTask);
        }
    }
    ++endFrames;
    // Until a result screen takes over, the stage stays up while the music
    // fades and then hands over by itself.
    if (!resultTask && endFrames >= kEndFramesWithoutResult) close();
}
