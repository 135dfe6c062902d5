// A busy stage: 10,000 enemy bullets (2,000 of them scripted), 100
// scripted enemies, 300 player bullets and a tank in the field. One play
// update with every pass and collision test, its draw with the software
// renderer, and what the scene costs in memory over an empty stage. The
// update is also measured with every count grown in proportion to 32,768
// actors, the most a stage may hold, to show how it scales.

#include "BenchSupport.h"

#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "play/GameState.h"
#include "play/PlayTask.h"
#include "shell/CommonAssets.h"
#include "world/ActorTable.h"
#include "world/EnemyActor.h"
#include "world/FieldTank.h"
#include "world/Projectiles.h"
#include "world/ScriptContext.h"
#include "world/WalkPattern.h"

#include <ctime>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

// The counts of the base scene (10,402 sprites with the tank and the exit marker).
struct SceneCounts {
    int simpleEnemyBullets = 8000;
    int scriptedEnemyBullets = 2000;
    int enemies = 100;
    int playerBullets = 300;

    int actors() const { return simpleEnemyBullets + scriptedEnemyBullets + enemies + playerBullets + 2; }
    // Every count grown by the same factor, so that the scene holds `total` actors.
    static SceneCounts scaledTo(int total)
    {
        const SceneCounts base;
        const double f = static_cast<double>(total - 2) / (base.actors() - 2);
        SceneCounts c;
        c.scriptedEnemyBullets = static_cast<int>(base.scriptedEnemyBullets * f + 0.5);
        c.enemies = static_cast<int>(base.enemies * f + 0.5);
        c.playerBullets = static_cast<int>(base.playerBullets * f + 0.5);
        c.simpleEnemyBullets = total - 2 - c.scriptedEnemyBullets - c.enemies - c.playerBullets;
        return c;
    }
};

const char* const kStageScript = R"(
function stage_OnStart() setGlobalTimer(600) end
function stage_OnStep() end
function stage_OnVanish() end
function b_OnStart() end
function b_OnStep() end
function b_OnVanish() end
function e_OnStart() end
function e_OnStep() end
function e_OnVanish() end
)";

// Stands in the field, away from all fire, so every hazard is tested and
// none hits.
class StandingTank : public FieldTank {
public:
    StandingTank() : FieldTank(192.0, 470.0, 0)
    {
        kind = KindPlayerTank;
        playerSlot = 0;
        shape.radius = 2.0;
    }
    void hit(Actor&) override {}
    void tankLost() override {}
    void tankExits() override {}
};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Resident memory of the process (the Lua hosts allocate outside malloc).
double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The heap in use, blocks the allocator maps on their own (the actors'
// blocks among them) included.
double heapMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

class BusyStage {
public:
    BusyStage()
    {
        std::ofstream("bench_stage.lua") << kStageScript;
        PlatformSetHeadless(true);
        PlatformInit();
        ImageLoadGrid("img\\ebullets.gfx", 256, 16, 16, 32, 32, bulletImages);
        clearActorTable();
        resetGameState(false);
        gameState.players[0].status = 4;
        for (int i = 0; i < 4; ++i) pattern.cells[i] = bulletImages[16 * 3 + i];
        pattern.directionCount = 1;
        stage = std::make_unique<PlayTask>("bench_stage.lua");
        emptyMiB = residentMiB();
        emptyHeapMiB = heapMiB();
    }
    ~BusyStage()
    {
        stage.reset();
        tank.reset();
        clearActorTable();
        PlatformEnd();
    }

    void fill(const SceneCounts& counts = SceneCounts())
    {
        this->counts = counts;
        PlayTask& s = *stage;
        // Deterministic spread over the upper field: a coprime stride walks
        // a 96 x 100 grid of 4-pixel cells.
        auto spot = [](int i, double top, double height, double& x, double& y) {
            const int cell = (i * 7919) % 9600;
            x = 2.0 + (cell % 96) * 4.0;
            y = top + (cell / 96) * (height / 100.0);
        };
        spawnSide = SpawnSide::enemy;
        const int bullets = counts.simpleEnemyBullets + counts.scriptedEnemyBullets;
        for (int i = 0; i < bullets; ++i) {
            double x, y;
            spot(i, 4.0, 396.0, x, y);
            std::unique_ptr<Actor> b;
            if (i < counts.scriptedEnemyBullets) b = std::make_unique<Actor>(x, y, 90.0, 0.0, 0, s.script.get(), "b");
            else b = std::make_unique<Actor>(x, y, 90.0, 0.0, 0);
            b->kind = KindEnemyBullet;
            setUpBullet(*b, -(i % 10), 0, 1.0, nullptr, i >= counts.scriptedEnemyBullets);
            s.enqueue(std::move(b), ListEnemyBullets);
        }
        // Ten columns; more rows come closer together so that they stay
        // above the player bullets.
        const int enemyRows = (counts.enemies + 9) / 10;
        const double enemyStep = enemyRows > 20 ? 360.0 / enemyRows : 18.0;
        for (int i = 0; i < counts.enemies; ++i) {
            auto e = std::make_unique<EnemyActor>(20.0 + (i % 10) * 36.0, 20.0 + (i / 10) * enemyStep, 90.0, 0.0,
                &pattern, s.script.get(), "e");
            e->shape.radius = 16.0;
            s.enqueue(std::move(e), ListEnemies);
        }
        const int shotRows = (counts.playerBullets + 74) / 75;
        const double shotStep = shotRows > 5 ? 50.0 / shotRows : 10.0;
        for (int i = 0; i < counts.playerBullets; ++i) {
            auto p = std::make_unique<Actor>(4.0 + (i % 75) * 5.0, 420.0 + (i / 75) * shotStep, 270.0, 0.0, 0);
            p->kind = KindPlayerBullet;
            p->image = bulletImages[16 * 2];
            p->shape.radius = 4.0;
            s.enqueue(std::move(p), ListPlayerBullets);
        }
        s.flushSpawnQueue();
        tank = std::make_unique<StandingTank>();
        s.tanks[0] = tank.get();
        s.playersInPlay = 1;
        s.deployedOnce = 1;
    }

    // Keeps the clock from running out over many frames.
    void update()
    {
        stage->globalTimer = 600;
        stage->update();
    }

    size_t sprites() const
    {
        const PlayTask& s = *stage;
        return s.enemyBullets.size() + s.enemies.size() + s.playerBullets.size() + s.enemyLasers.size() +
               s.playerLasers.size() + s.effects.size() + s.captives.size() + 2; // the tank, the exit marker
    }

    BenchDir dir;
    SceneCounts counts;
    WalkPattern pattern;
    std::unique_ptr<PlayTask> stage;
    std::unique_ptr<StandingTank> tank;
    double emptyMiB = 0.0;
    double emptyHeapMiB = 0.0;
};

// The argument is the number of actors in the scene.
void PlayUpdateBusyStage(benchmark::State& state)
{
    BusyStage scene;
    scene.fill(SceneCounts::scaledTo(static_cast<int>(state.range(0))));
    for (int i = 0; i < 10; ++i) scene.update();
    FrameShare share(state);
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        scene.update();
        const double t = cpuSeconds() - t0;
        share.add(t);
        state.SetIterationTime(t);
    }
    const double actors = static_cast<double>(scene.sprites());
    state.counters["actors"] = actors;
    state.counters["ns_per_actor"] = share.meanSeconds() * 1e9 / actors;
    state.counters["alive_after"] = static_cast<int>(scene.stage->enemyBullets.size()) ==
                                    scene.counts.simpleEnemyBullets + scene.counts.scriptedEnemyBullets;
}
BENCHMARK(PlayUpdateBusyStage)->Arg(10402)->Arg(32768)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// The play task's draw of the same scene, presented, with the software
// renderer of the headless kit. Every bullet keeps its heading, as bullets
// do in flight; with `varied` each one has a heading of its own, the worst
// case for the renderer's turned copies (they hold a few thousand).
void drawBusyStage(benchmark::State& state, bool varied)
{
    BusyStage scene;
    scene.fill();
    scene.update();
    if (varied) {
        int i = 0;
        for (auto& b : scene.stage->enemyBullets) b->heading = 0.37 * i++;
    }
    // The steady frame: the renderer makes its turned copies on the second
    // sight of a picture, so the first two frames are not counted.
    for (int i = 0; i < 2; ++i) {
        scene.stage->draw();
        FlipScreen();
    }
    FrameShare share(state);
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        scene.stage->draw();
        FlipScreen();
        const double t = cpuSeconds() - t0;
        share.add(t);
        state.SetIterationTime(t);
    }
    state.counters["sprites"] = static_cast<double>(scene.sprites());
    state.counters["bullet_images"] = bulletImages[0] > 0;
    state.counters["turned_copies"] = TurnedCopyCount();
}

void PlayDrawBusyStage(benchmark::State& state) { drawBusyStage(state, false); }
BENCHMARK(PlayDrawBusyStage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void PlayDrawBusyStageVariedHeadings(benchmark::State& state) { drawBusyStage(state, true); }
BENCHMARK(PlayDrawBusyStageVariedHeadings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Memory of the busy scene over the same stage empty: the heap in use,
// and the resident size (run this one alone for a fair figure, since
// pages freed by earlier benchmarks stay resident).
void PlayMemoryBusyStage(benchmark::State& state)
{
    for (auto _ : state) {
        BusyStage scene;
        scene.fill();
        for (int i = 0; i < 5; ++i) scene.update();
        state.counters["heap_MiB_over_empty"] = heapMiB() - scene.emptyHeapMiB;
        state.counters["resident_MiB_over_empty"] = residentMiB() - scene.emptyMiB;
    }
}
BENCHMARK(PlayMemoryBusyStage)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
