#pragma once
// The play task of one stage: it owns the stage script, the actor lists,
// the spawn queue and the play map, runs the per-frame passes and their
// collision tests, and decides when the stage is cleared or lost.

#include "script/ScriptHost.h"
#include "shell/Task.h"
#include "world/Actor.h"
#include "world/HitGrid.h"
#include "world/HitShape.h"
#include "world/ListCodes.h"
#include "world/PlayMap.h"
#include "world/Sprite.h"
#include "world/StageLink.h"
#include "world/WalkPattern.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class FieldTank;
class ScriptHost;
struct FunctionSet;

constexpr int kWalkPatternSlots = 64;

using ActorList = std::vector<std::unique_ptr<Actor>>;

struct SpawnEntry {
    std::unique_ptr<Actor> actor;
    int listCode = 0;
};

struct StartPoint {
    double x = 0.0;
    double y = 0.0;
};

// Makes the stage result task when a stage ends (clear or defeat form).
// The task must call playTask->close() when it is done. Without a factory
// the play task closes itself once the music has faded.
using StageResultFactory = Task* (*)(bool cleared);
void setStageResultFactory(StageResultFactory factory);
// Frames the stage stays on screen after its end when no result task runs.
constexpr int kEndFramesWithoutResult = 180;

class PlayTask : public Task {
public:
    // Loads and starts the stage script (a missing or broken script is fatal).
    explicit PlayTask(const char* scriptPath);
    // The same with another function set (tests add their own functions).
    PlayTask(const char* scriptPath, const FunctionSet& functions);
    ~PlayTask() override;
    PlayTask(const PlayTask&) = delete;
    PlayTask& operator=(const PlayTask&) = delete;

    bool update() override;
    void draw() override;
    bool close() override;

    // Recount the waiting and exited characters; the stage ends when no
    // character is left to send in and no tank is in the field.
    void checkStageEnd();
    // The first tank of the stage arrives: all enemy fire vanishes.
    void onFirstTankEnters();
    // A tank is lost or has left: its slot holds nothing any more.
    void dropTank(int slot);

    // Park a new actor until the next flush; the queue owns it from now on.
    // A null actor is ignored; an unknown list code destroys the actor.
    void enqueue(std::unique_ptr<Actor> actor, int listCode);
    void enqueue(Actor* actor, int listCode) { enqueue(std::unique_ptr<Actor>(actor), listCode); }
    // Move every queued actor into its list and raise its _OnStart (twice
    // for enemy bullets, enemies and player bullets). Actors queued by
    // those events join in the same flush.
    void flushSpawnQueue();
    // The list of a list code; null for an unknown code.
    ActorList* listFor(int listCode);

    bool running() const { return !cleared && !defeated; }

    std::deque<SpawnEntry> spawnQueue;
    ActorList enemyBullets;
    ActorList enemies;
    ActorList playerBullets;
    ActorList enemyLasers;
    ActorList playerLasers;
    ActorList effects;
    ActorList captives;
    FieldTank* tanks[2] = {}; // not owned
    std::unique_ptr<ScriptHost, ScriptHostDeleter> script;
    // Ids of the tanks in play by player slot; -1 once a tank is lost or
    // has left, so that scripts never aim at where it was.
    int playerIds[4] = {-1, -1, -1, -1};
    int background = -1;
    HitShape playerShapes[2];
    std::array<std::unique_ptr<WalkPattern>, kWalkPatternSlots> walkPatterns;
    // Images the stage's own script loaded or cut and did not delete: freed
    // with the stage, so a whole game does not keep every stage's pictures.
    std::vector<int> scriptImages;
    std::unique_ptr<PlayMap> map;
    int globalTimer = 0;
    int enemyCount = 0;
    StartPoint startPoints[2];
    int playersInPlay = 0;
    int waitingCount = 0;
    int exitedCount = 0;
    bool defeated = false;
    bool cleared = false;
    bool paused = false;
    int endFrames = 0;
    long framesPlayed = 0; // updates since the stage started, paused ones included
    bool deployedOnce = false;
    std::unique_ptr<Sprite> exitMarker;
    int exitMarkerImage = -1;
    std::string caption1;
    std::string caption2;
    Task* resultTask = nullptr; // not owned (it is in the task list)

private:
    void start(const char* scriptPath, const FunctionSet& functions);
    void timeOver();
    void runEndSequence();
    void removalEffect(const Actor& bullet);
    void updateEnemyBullets();
    void updateEnemyLasers();
    void updatePlayerBullets();
    // Hits of a player bullet on the enemies, in the enemies' order.
    void hitEnemies(Actor& bullet);
    // The enemies' grid, made again when a script or a hit may have moved them.
    void refreshEnemyGrid();
    void updatePlayerLasers();
    void updateEnemies();
    void updateTanks();
    void updateTank(int slot);
    void updateCaptives();
    void updateEffects();

    // How the actor kinds reach this stage (effects, enemy deaths).
    class Link : public StageLink {
    public:
        explicit Link(PlayTask& stage) : stage(stage) {}
        void queueEffect(Actor* effect) override;
        void enemyDown(bool counted) override;

    private:
        PlayTask& stage;
    };
    Link link{*this};

    HitGrid enemyGrid;
    bool enemyGridValid = false;
    uint64_t enemyGridScripts = 0; // scriptRunCount() when the grid was made
};

// The running stage; null between stages.
extern PlayTask* playTask;
