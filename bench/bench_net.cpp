// The netcode's costs: two sessions in one process over 127.0.0.1, each
// side in its own thread paced at 60 frames a second, its buttons changing
// every frame (the size of a message depends on how many frames are not
// acknowledged yet, not on the stage, so this is the busiest stream).
//   - bytes a second each way, on the wire (UDP payload with ENet's headers,
//     acknowledgements and pings): goal <= 8 KB/s;
//   - CPU per frame spent in the session (thread time of the exchange, the
//     waits' polling included) as a share of the 16.67 ms frame: goal <= 1 %;
//   - the input delay D the session chose (the added latency in frames),
//     and where it ended, at 0, 50 and 150 ms round trip through a relay
//     (tests/support/UdpRelay) that delays each way by half of it.

#include "BenchSupport.h"

#include "net/NetSession.h"
#include "support/UdpRelay.h"

#include <memory>
#include <thread>

namespace {

constexpr long kFrames = 300;

struct Side {
    double cpu = 0;
    bool ok = true;
    NetCounters counters;
    int firstDelay = 0;
    int lastDelay = 0;
};

void play(NetSession& session, Side& out)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    out.firstDelay = session.delay();
    for (long f = 1; f <= kFrames && out.ok; ++f) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667 * f));
        const double t0 = threadSeconds();
        unsigned bits[2];
        out.ok = session.frameInputs(f, static_cast<unsigned>(f * 37) & 0x7f, bits) == NetStep::ready;
        if (f % 60 == 0) session.stateHash(static_cast<uint32_t>(f), static_cast<uint64_t>(f));
        out.cpu += threadSeconds() - t0;
    }
    out.lastDelay = session.delay();
    out.counters = session.counters();
}

void NetSessionPaced(benchmark::State& state)
{
    const int roundTrip = static_cast<int>(state.range(0));
    for (auto _ : state) {
        NetSession host, guest;
        std::string error;
        if (!host.host("127.0.0.1", 0, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::unique_ptr<UdpRelay> relay;
        uint16_t port = host.port();
        if (roundTrip > 0) {
            relay = std::make_unique<UdpRelay>(port, RelayShape {0.0, roundTrip / 2, roundTrip / 2, 1});
            port = relay->port();
        }
        NetSettings settings;
        bool accepted = false;
        std::thread hosting([&] {
            std::string e;
            accepted = host.accept(settings, "bench", 10000, e);
        });
        NetSettings taken;
        const bool joined = guest.join("127.0.0.1", port, "bench", 0, 10000, taken, error);
        hosting.join();
        if (!joined || !accepted) {
            state.SkipWithError("the sessions did not meet");
            return;
        }
        Side a, b;
        std::thread other([&] { play(guest, b); });
        play(host, a);
        other.join();
        if (!a.ok || !b.ok) {
            state.SkipWithError("a side left");
            return;
        }
        const double seconds = kFrames / 60.0;
        state.counters["host_out_Bps"] = a.counters.wireSent / seconds;
        state.counters["guest_out_Bps"] = b.counters.wireSent / seconds;
        state.counters["frame_share"] = std::max(a.cpu, b.cpu) / kFrames / kFrameSeconds;
        state.counters["delay_start"] = std::max(a.firstDelay, b.firstDelay);
        state.counters["delay_end"] = std::max(a.lastDelay, b.lastDelay);
        state.counters["rtt_ms"] = host.roundTripMs();
    }
}
BENCHMARK(NetSessionPaced)->Arg(0)->Arg(50)->Arg(150)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
