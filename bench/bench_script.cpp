// The cost of one actor event: C++ into an empty Lua _OnStep.

#include "BenchSupport.h"

#include "bind/FunctionSets.h"
#include "script/ScriptHost.h"
#include "world/Actor.h"
#include "world/ActorTable.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

void ActorStepEvent(benchmark::State& state)
{
    BenchDir dir;
    {
        // The stream closes at the end of this block, so the script is fully written before
        // loadScriptFile reads it.
        std::ofstream script("bench_event.lua");
        script << "function b_OnStart() end\nfunction b_OnStep() end\nfunction b_OnVanish() end\n";
    }
    clearActorTable();
    ScriptHost* host = createScriptHost(StageApi);
    if (!host || !loadScriptFile(*host, "bench_event.lua")) {
        state.SkipWithError("no script host");
        return;
    }
    {
        // The inner scope destroys the actor before destroyScriptHost runs, since it was built
        // with a pointer to that host.
        Actor actor(100, 100, 0, 0, -1, host, "b");
        // One pair of clock reads spans 1000 calls, which spreads its own cost thin: a batch of 50
        // us counts as 50 ns a call.
        constexpr int kBatch = 1000;
        std::vector<double> perCall;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kBatch; ++i) actor.raiseStepEvent();
            auto t1 = std::chrono::steady_clock::now();
            double seconds = std::chrono::duration<double>(t1 - t0).count();
            perCall.push_back(seconds / kBatch);
            state.SetIterationTime(seconds / kBatch);
        }
        std::sort(perCall.begin(), perCall.end());
        // With 2000 batches this is element 1000 of the sorted times; a few interrupted batches
        // barely move it.
        double median = perCall.empty() ? 0 : perCall[perCall.size() / 2];
        state.counters["median_ns"] = median * 1e9;
        state.counters["frame_share"] = median / kFrameSeconds;
    }
    destroyScriptHost(host);
}
BENCHMARK(ActorStepEvent)->UseManualTime()->Unit(benchmark::kNanosecond)->Iterations(2000);

} // namespace
