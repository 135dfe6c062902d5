#pragma once
// Shared pieces of the benchmarks: every figure is also printed as a share
// of the 16.67 ms frame.

#include <benchmark/benchmark.h>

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
