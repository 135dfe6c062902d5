// Memory over a whole game: the real game from power-on, both players
// played by the headless bots from the title to the ranking, with drawing
// on the software renderer (and once without, to tell drawing's share).
// After each stage it prints the resident memory and what holds it (the
// heap in use and held free, the turned-sprite copies, the cached texts,
// the decoded images); a game whose figures level off after the first
// stages holds nothing for the whole run. The counters give the resident
// memory after the first and the last stage and at the peak, in MB, and
// the mean frame as a share of the 16.67 ms frame. A drawn game takes
// minutes; QTR_BENCH_STAGES=N stops after N stages for a quicker look.

#include "BenchSupport.h"

#include "app/Game.h"
#include "frontend/ScreenBot.h"
#include "platform/KitTesting.h"
#include "play/GameState.h"
#include "play/PlayTask.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Longer than any whole game the bots play (about twenty stages of at most
// 16,200 frames, the screens around them included).
constexpr long kMaxFrames = 400000;

constexpr double kMiB = 1024.0 * 1024.0;

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

struct Figures {
    std::string stage;
    long frame = 0;
    double resident = 0, heapUsed = 0, heapFree = 0, turned = 0;
    int texts = 0, images = 0;
};

Figures measure(const std::string& stage, long frame)
{
    const struct mallinfo2 info = mallinfo2();
    Figures f;
    f.stage = stage;
    f.frame = frame;
    f.resident = residentMiB();
    f.heapUsed = static_cast<double>(info.uordblks + info.hblkhd) / kMiB;
    f.heapFree = static_cast<double>(info.fordblks) / kMiB;
    f.turned = static_cast<double>(TurnedCopyBytes()) / kMiB;
    f.texts = TextCacheSize();
    f.images = ImageTextureCount();
    return f;
}

void print(const Figures& f, bool render)
{
    std::printf("%s %-12s frame %6ld  resident %6.1f MB  heap %6.1f MB used %6.1f MB free  turned %5.1f MB  "
                "texts %3d  images %3d\n",
        render ? "drawn  " : "undrawn", f.stage.c_str(), f.frame, f.resident, f.heapUsed, f.heapFree, f.turned,
        f.texts, f.images);
    std::fflush(stdout);
}

// Arg: 1 to draw every frame, 0 for the game logic alone.
void WholeGameMemory(benchmark::State& state)
{
    const bool render = state.range(0) != 0;
    const char* limit = std::getenv("QTR_BENCH_STAGES");
    const size_t stageLimit = limit ? static_cast<size_t>(std::max(std::atol(limit), 1L)) : 0;
    for (auto _ : state) {
        BenchDir dir;
        ScreenBot bots[2] = {ScreenBot(0), ScreenBot(1)};
        std::vector<Figures> stages;
        bool stageRunning = false; // a new stage's task may take the old one's address
        double frameSeconds = 0;
        long frames = 0;
        RunOptions options;
        options.headless = true;
        options.paced = false;
        options.noRender = !render;
        options.maxFrames = kMaxFrames;
        options.beforeInput = [&](long) { pressBotKeys(bots); };
        // The figures the moment a stage is decided, as its "stage end:"
        // line is printed.
        options.afterPass = [&](long frame) {
            if (playTask && playTask->running()) stageRunning = true;
            if (!playTask || playTask->running() || !stageRunning) return;
            stageRunning = false;
            const int i = gameState.stageIndex;
            std::string name = i >= 0 && i < static_cast<int>(gameState.stageList.size())
                                   ? gameState.stageList[static_cast<size_t>(i)]
                                   : "?";
            name = name.substr(name.find_last_of("/\\") + 1);
            stages.push_back(measure(name, frame));
            print(stages.back(), render);
        };
        const double t0 = threadSeconds();
        if (startupGame(options) != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        for (long frame = 1; frame <= kMaxFrames; ++frame) {
            ++frames;
            if (!runFrame(options, frame)) break;
            if (stageLimit && stages.size() >= stageLimit) break;
        }
        shutdownGame();
        frameSeconds = (threadSeconds() - t0) / static_cast<double>(std::max(frames, 1L));
        if (stages.empty()) {
            state.SkipWithError("no stage was played");
            return;
        }
        double peak = 0;
        for (const Figures& f : stages) peak = std::max(peak, f.resident);
        state.counters["stages"] = static_cast<double>(stages.size());
        state.counters["first_MB"] = stages.front().resident;
        state.counters["last_MB"] = stages.back().resident;
        state.counters["peak_MB"] = peak;
        state.counters["frame_share"] = frameSeconds / kFrameSeconds;
    }
}
BENCHMARK(WholeGameMemory)->ArgName("drawn")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
