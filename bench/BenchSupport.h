#pragma once
// Shared pieces of the benchmarks: every figure is also printed as a share
// of the 16.67 ms frame.

#include <benchmark/benchmark.h>

#include "platform/Kit.h"
#include "shell/Input.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

constexpr double kFrameSeconds = 1.0 / 60.0;

// CPU time of the calling thread: what it spent, not what it waited.
inline double threadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Accumulates the measured time of the benchmark's timed sections and puts
// the mean and its share of a frame into the counters.
class FrameShare {
public:
    explicit FrameShare(benchmark::State& state) : state(state) {}
    ~FrameShare()
    {
        if (runs == 0) return;
        const double mean = meanSeconds();
        state.counters["ms"] = mean * 1000.0;
        state.counters["frame_share"] = mean / kFrameSeconds;
    }
    void add(double seconds)
    {
        total += seconds;
        ++runs;
    }

    double meanSeconds() const { return runs == 0 ? 0.0 : total / runs; }

private:
    benchmark::State& state;
    double total = 0;
    long runs = 0;
};

// The two bots decide this frame's buttons; they are pressed on the
// keyboard, as a person would press them.
template <class Bot>
void pressBotKeys(Bot (&bots)[2])
{
    uint8_t keys[256] = {};
    for (int p = 0; p < 2; ++p) {
        const PlayerInput* in = playerInput(p);
        if (!in) continue;
        bool held[kButtonCount];
        bots[p].decide(held);
        for (int b = 0; b < kButtonCount; ++b)
            if (held[b] && in->keyCode[b] >= 0 && in->keyCode[b] < 256) keys[in->keyCode[b]] = 1;
    }
    InjectKeyboard(keys);
}

// A scratch working directory whose data folders point at the run
// directory's generated data.
class BenchDir {
public:
    BenchDir();
    ~BenchDir();

private:
    std::filesystem::path dir;
    std::filesystem::path previous;
};
