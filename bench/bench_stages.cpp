// Every shipped stage (s/st*.lua in the run directory, the extra stages
// included) at its busiest: the real game with two bots in the field,
// measured at the frame where the most actors are in play while both tanks
// are out. The update is a whole frame without drawing (every task's
// update, the kit's draw calls skipped, the bots' own thinking taken out);
// the draw is every task's draw of that frame with the software renderer.
// Both as a share of the 16.67 ms frame. One pair of benchmarks per stage,
// named after its script: --benchmark_filter=st12 runs one stage's.

#include "BenchSupport.h"

#include "app/Game.h"
#include "app/StageFlow.h"
#include "platform/Kit.h"
#include "play/Bot.h"
#include "play/PlayTask.h"
#include "play/SpellCardBanner.h"
#include "play/StageTasks.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/MusicPlayer.h"
#include "shell/ScreenFader.h"
#include "world/FieldTank.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Looked at for the busiest frame, unless the stage ends before: longer
// than any stage lasts.
constexpr long kSearchFrames = 12600;
// Frames drawn for real before the measured one, so that the screen holds
// what it would (the spell-card trail keeps earlier frames).
constexpr long kWarmFrames = 30;

struct Census {
    long enemyBullets = 0, enemies = 0, enemyLasers = 0, playerShots = 0, effects = 0;
    long total() const { return enemyBullets + enemies + enemyLasers + playerShots + effects; }
};

Census census()
{
    Census c;
    if (!playTask) return c;
    c.enemyBullets = static_cast<long>(playTask->enemyBullets.size());
    c.enemies = static_cast<long>(playTask->enemies.size());
    c.enemyLasers = static_cast<long>(playTask->enemyLasers.size());
    c.playerShots = static_cast<long>(playTask->playerBullets.size() + playTask->playerLasers.size());
    c.effects = static_cast<long>(playTask->effects.size());
    return c;
}

bool bothTanksOut()
{
    return playTask && playTask->tanks[0] && playTask->tanks[1] && playTask->running();
}

// The real game at a stage with both players joined and played by bots.
class StageRun {
public:
    explicit StageRun(const std::string& script)
    {
        options.headless = true;
        options.paced = false;
        options.beforeInput = [this](long) {
            const double t0 = threadSeconds();
            pressBotKeys(bots);
            botSeconds += threadSeconds() - t0;
        };
        std::string error;
        // The extra game's stages are played as the extra game plays them.
        const bool extra = std::filesystem::path(script).stem().string().rfind("stx", 0) == 0;
        ok = startupGame(options) == 0 && startGameAtStage(script, true, true, error, extra);
    }
    ~StageRun() { shutdownGame(); }

    // One frame, with or without drawing; the seconds it took, bots aside.
    double frame(bool render)
    {
        PlatformSetNoRender(!render);
        botSeconds = 0;
        const double t0 = threadSeconds();
        runFrame(options, ++frames);
        return threadSeconds() - t0 - botSeconds;
    }

    void runTo(long target, bool render)
    {
        while (frames < target) frame(render);
    }

    // Every task's draw of the current frame, as the frame loop does it.
    void draw()
    {
        PlatformSetNoRender(false);
        SetBrightness(255, 255, 255);
        SetBlend(1, 255);
        if (!trailMode) DrawFilledBox(0, 0, 640, 480, ColorOf(0, 0, 0), true);
        for (Task* t : {static_cast<Task*>(playTask), gaugeTask, sidebarTask, static_cast<Task*>(playerBanner),
                 static_cast<Task*>(enemyBanner)})
            if (t) t->draw();
        SetBrightness(255, 255, 255);
        SetBlend(1, 255);
        musicPlayer->draw();
        screenFader->draw();
    }

    bool ok = false;
    long frames = 0;

private:
    RunOptions options;
    Bot bots[2] = {Bot(0), Bot(1)};
    double botSeconds = 0;
};

// The busiest frame of a whole bot run of a stage (found once per stage;
// the run is deterministic, so a new run reaches the same frame in the
// same state).
long busiestFrame(const std::string& script)
{
    static std::map<std::string, long> known;
    auto at = known.find(script);
    if (at != known.end()) return at->second;
    long found = 0;
    StageRun run(script);
    if (run.ok) {
        long best = 0;
        for (long f = 1; f <= kSearchFrames; ++f) {
            run.frame(false);
            if (playTask && !playTask->running()) break;
            if (!bothTanksOut()) continue;
            const long n = census().total();
            if (n > best) best = n, found = f;
        }
    }
    known[script] = found;
    return found;
}

void report(benchmark::State& state, long frame)
{
    const Census c = census();
    state.counters["frame"] = static_cast<double>(frame);
    state.counters["enemy_bullets"] = static_cast<double>(c.enemyBullets);
    state.counters["enemies"] = static_cast<double>(c.enemies);
    state.counters["enemy_lasers"] = static_cast<double>(c.enemyLasers);
    state.counters["player_shots"] = static_cast<double>(c.playerShots);
}

// The frames around the busiest one, without drawing.
void busiestUpdate(benchmark::State& state, const std::string& script)
{
    BenchDir dir;
    const long peak = busiestFrame(script);
    if (peak <= 0) {
        state.SkipWithError("no frame with both tanks out");
        return;
    }
    StageRun run(script);
    const long from = peak - static_cast<long>(state.max_iterations) / 2;
    run.runTo(from - 1, false);
    FrameShare share(state);
    for (auto _ : state) {
        const double s = run.frame(false);
        share.add(s);
        state.SetIterationTime(s);
        if (run.frames == peak) report(state, peak);
    }
}

// The busiest frame drawn again and again (drawing changes nothing).
void busiestDraw(benchmark::State& state, const std::string& script)
{
    BenchDir dir;
    const long peak = busiestFrame(script);
    if (peak <= 0) {
        state.SkipWithError("no frame with both tanks out");
        return;
    }
    StageRun run(script);
    run.runTo(peak - kWarmFrames, false);
    run.runTo(peak, true);
    report(state, peak);
    FrameShare share(state);
    for (auto _ : state) {
        const double t0 = threadSeconds();
        run.draw();
        const double s = threadSeconds() - t0;
        share.add(s);
        state.SetIterationTime(s);
    }
}

// The stage scripts the run directory holds, in name order.
std::vector<std::string> stageScripts()
{
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QTR_RUN_DIR) / "s", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("st", 0) == 0 && entry.path().extension() == ".lua") out.push_back("s/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

const bool registered = [] {
    for (const std::string& script : stageScripts()) {
        const std::string stage = std::filesystem::path(script).stem().string();
        benchmark::RegisterBenchmark(("StageBusiestUpdate/" + stage).c_str(), busiestUpdate, script)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(30);
        benchmark::RegisterBenchmark(("StageBusiestDraw/" + stage).c_str(), busiestDraw, script)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(30);
    }
    return true;
}();

} // namespace
