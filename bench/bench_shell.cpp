// Start-up and the cost of a front-end frame, headless with rendering.

#include "BenchSupport.h"

#include "app/Game.h"
#include "platform/Kit.h"

#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// From the start of the program's own start-up to the first presented frame.
void StartupToFirstFrame(benchmark::State& state)
{
    BenchDir dir;
    RunOptions options;
    options.headless = true;
    options.paced = false;
    FrameShare share(state);
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (startupGame(options) != 0) {
            state.SkipWithError("start-up failed");
            return;
        }
        runFrame(options, 1);
        auto t1 = Clock::now();
        share.add(seconds(t0, t1));
        state.SetIterationTime(seconds(t0, t1));
        shutdownGame();
    }
}
BENCHMARK(StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of the version screen (the first screen), drawn for real.
void VersionScreenFrame(benchmark::State& state)
{
    BenchDir dir;
    RunOptions options;
    options.headless = true;
    options.paced = false;
    if (startupGame(options) != 0) {
        state.SkipWithError("start-up failed");
        return;
    }
    long frame = 1;
    for (int i = 0; i < 30; ++i) runFrame(options, frame++); // fade in
    FrameShare share(state);
    for (auto _ : state) {
        std::clock_t c0 = std::clock();
        runFrame(options, frame++);
        std::clock_t c1 = std::clock();
        double cpu = double(c1 - c0) / CLOCKS_PER_SEC;
        share.add(cpu);
        state.SetIterationTime(cpu);
    }
    shutdownGame();
}
BENCHMARK(VersionScreenFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace
