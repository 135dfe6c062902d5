// The input streams and hashes of a network game, without a transport: two
// Locksteps wired back to back, packets lost, repeated and forged.

#include "net/Lockstep.h"
#include "net/NetSession.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a side sends: its buttons from the first frame the partner lacks.
std::vector<uint8_t> unsent(const Lockstep& side, long& first)
{
    // The partner's acknowledgement is the last frame it holds, so each packet starts right after
    // it. A lost packet needs no resend of its own: its frames stay unacknowledged and go out
    // again with the next one.
    first = side.peerAck() + 1;
    std::vector<uint8_t> bits;
    // At most 64 frames go in one packet; the rest waits until the acknowledgement moves on. With
    // everything acknowledged, first is localEnd() + 1 and the list stays empty.
    for (long f = first; f <= side.localEnd() && bits.size() < 64; ++f) bits.push_back(side.local(f));
    return bits;
}

// The verdict of acceptRemote is dropped here, because a run sent twice is normal on a lossy line
// and may come back as stale.
void deliver(const Lockstep& from, Lockstep& to)
{
    long first = 0;
    const std::vector<uint8_t> bits = unsent(from, first);
    if (!bits.empty()) to.acceptRemote(static_cast<uint32_t>(first), bits.data(), static_cast<int>(bits.size()));
}

} // namespace

// With a delay of 3, frames 1 to 3 are there from the start with no buttons. What is pushed while
// frame 1 runs is stored for frame 1 + 3 = 4.
TEST(Lockstep, TheFirstFramesRunWithNothingHeldAndButtonsArriveDFramesLater)
{
    Lockstep a(3);
    EXPECT_EQ(a.localEnd(), 3);
    for (long f = 1; f <= 3; ++f) EXPECT_EQ(a.local(f), 0u);
    a.pushLocal(1, 0x05);
    EXPECT_EQ(a.localEnd(), 4);
    EXPECT_EQ(a.local(4), 0x05u);
    EXPECT_FALSE(a.ready(1)) << "the partner's first frame is not known yet";
}

// The sides start with unequal delays, 2 and 4, and advance independently, each waiting only for
// its own next frame to be ready.
TEST(Lockstep, TwoSidesStayInStepThroughLossAndAGrowingDelay)
{
    Lockstep host(2), guest(4);
    std::vector<unsigned> hostRan, guestRan;
    unsigned seed = 12345;
    // The seed is fixed, so the buttons and the pattern of losses are the same on each run. The
    // high half is taken because the low bits of such a generator repeat quickly.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    long hf = 1, gf = 1;
    bool hostPushed = false, guestPushed = false;
    // The step limit ends the loop if the sides block each other; the size check below then fails.
    // A side done with frame 600 keeps delivering, so the slower one can finish.
    for (int step = 0; step < 4000 && (hf <= 600 || gf <= 600); ++step) {
        // As the frame loop does: push this frame's buttons once, run it when both are known.
        if (!hostPushed) {
            host.running(hf);
            // The push for frame 299 reached frame 301; after growing, the push for 300 lands on
            // 303. Both sides must still agree on frame 302 in between.
            if (hf == 300) host.growDelay();
            host.pushLocal(hf, next() & 0x7f);
            hostPushed = true;
        }
        if (!guestPushed) {
            guest.running(gf);
            guest.pushLocal(gf, next() & 0x7f);
            guestPushed = true;
        }
        if (hf <= 600 && host.ready(hf)) {
            // The host's buttons take the low byte and the guest's the high byte. The guest swaps
            // local and remote below, so equal frames give equal numbers in both lists.
            hostRan.push_back(host.local(hf) | host.remote(hf) << 8);
            ++hf;
            hostPushed = false;
        }
        if (gf <= 600 && guest.ready(gf)) {
            guestRan.push_back(guest.remote(gf) | guest.local(gf) << 8);
            ++gf;
            guestPushed = false;
        }
        // A third of the packets are lost; acknowledgements ride along.
        if (next() % 3) deliver(host, guest), guest.peerHas(static_cast<uint32_t>(host.remoteEnd()));
        if (next() % 3) deliver(guest, host), host.peerHas(static_cast<uint32_t>(guest.remoteEnd()));
        // Acknowledgements also pass in every step, whatever was lost above, so only the button
        // runs suffer the losses.
        host.peerHas(static_cast<uint32_t>(guest.remoteEnd()));
        guest.peerHas(static_cast<uint32_t>(host.remoteEnd()));
    }
    ASSERT_EQ(hostRan.size(), 600u);
    EXPECT_EQ(hostRan, guestRan) << "both ran every frame with the same buttons";
    EXPECT_EQ(host.delay(), 3);
}

// All cases share one Lockstep that holds frames 1 to 4. That works because a refused run must
// leave remoteEnd() at 4.
TEST(Lockstep, ForgedAndRepeatedInputsAreRefused)
{
    Lockstep a(1);
    const uint8_t run[] = {1, 2, 3, 4};
    ASSERT_EQ(a.acceptRemote(1, run, 4), RemoteInputs::accepted);
    const uint8_t other[] = {1, 2, 9};
    const uint8_t far[] = {5};
    struct Case {
        const char* name;
        uint32_t first;
        const uint8_t* bits;
        int count;
        RemoteInputs expected;
    };
    // The conflict case offers 1, 2, 9 for frames 2 to 4, which are held as 2, 3, 4. The gap case
    // starts at 7 while 5 is the next frame wanted.
    const Case cases[] = {
        {"the same run again", 1, run, 4, RemoteInputs::stale},
        {"an older part of it", 2, run + 1, 2, RemoteInputs::stale},
        {"a held frame changed", 2, other, 3, RemoteInputs::conflict},
        {"after a hole", 7, far, 1, RemoteInputs::gap},
        {"no frames at all", 5, nullptr, 0, RemoteInputs::stale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(a.acceptRemote(c.first, c.bits, c.count), c.expected);
        EXPECT_EQ(a.remoteEnd(), 4);
    }
    // A flood running ahead of the frame being played is held off at the window.
    std::vector<uint8_t> many(kLockstepWindow, 0);
    // The run would cover frames 5 to kLockstepWindow + 4. It is refused whole, with no part of it
    // stored.
    EXPECT_EQ(a.acceptRemote(5, many.data(), static_cast<int>(many.size())), RemoteInputs::tooFar);
    EXPECT_EQ(a.remoteEnd(), 4);
    // An acknowledgement of frames never sent is not believed.
    a.peerHas(1000000);
    // The value is cut to localEnd(), because sending starts after peerAck() and a larger one
    // would skip frames the partner still needs.
    EXPECT_EQ(a.peerAck(), a.localEnd());
}

// Both hash calls return 0 while no difference is known, and otherwise the frame that differs. The
// accepted flag tells separately whether the partner's hash was new.
TEST(Lockstep, HashesAgreeDisagreeAndAreNotTakenTwice)
{
    Lockstep a(1);
    bool accepted = false;
    EXPECT_EQ(a.localHash(60, 111), 0);
    EXPECT_EQ(a.remoteHash(60, 111, accepted), 0);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(a.remoteHash(60, 999, accepted), 0) << "a hash of a frame already compared";
    EXPECT_FALSE(accepted);
    // The partner's hash may come first.
    EXPECT_EQ(a.remoteHash(120, 222, accepted), 0);
    EXPECT_EQ(a.remoteHash(120, 222, accepted), 0);
    EXPECT_FALSE(accepted) << "a copy";
    EXPECT_EQ(a.localHash(120, 222), 0);
    EXPECT_EQ(a.remoteHash(180, 333, accepted), 0);
    EXPECT_EQ(a.localHash(180, 334), 180) << "the frame where the games went apart";
    // A flood of hashes is bounded.
    Lockstep b(1);
    // The loop offers 199 hashes, for frames 60 to 11940, all behind the running frame 12000. With
    // no local hash to compare them with, only the first kLockstepMaxHashes are taken.
    b.running(60 * 200);
    int taken = 0;
    for (uint32_t f = 60; f < 60u * 200; f += 60) {
        b.remoteHash(f, f, accepted);
        taken += accepted;
    }
    EXPECT_EQ(taken, kLockstepMaxHashes);
}

TEST(NetSession, AddressesAndDelays)
{
    struct Case {
        const char* text;
        bool ok;
        const char* address;
        uint16_t port;
    };
    // Only four dotted numbers and a port pass; names are not looked up. 65536 is one past the
    // 16-bit range, and 0007610 is refused although its value would fit.
    const Case cases[] = {
        {"127.0.0.1:7610", true, "127.0.0.1", 7610},
        {"192.168.1.20:1", true, "192.168.1.20", 1},
        {"127.0.0.1:0", false, "", 0},
        {"127.0.0.1:65536", false, "", 0},
        {"127.0.0.1", false, "", 0},
        {":7610", false, "", 0},
        {"127.0.0.256:7610", false, "", 0},
        {"127.0.0:7610", false, "", 0},
        {"localhost:7610", false, "", 0},
        {"1.2.3.4.5:7610", false, "", 0},
        {"127.0.0.1:76x0", false, "", 0},
        {"127.0.0.1:0007610", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string address;
        uint16_t port = 0;
        EXPECT_EQ(parseNetAddress(c.text, address, port), c.ok);
        if (c.ok) {
            EXPECT_EQ(address, c.address);
            EXPECT_EQ(port, c.port);
        }
    }
    std::string address;
    // Starts at 1 so that the 0 expected below shows the port was really written.
    uint16_t port = 1;
    EXPECT_TRUE(parseNetAddress("127.0.0.1:0", address, port, true)) << "a host may take any free port";
    EXPECT_EQ(port, 0);
    EXPECT_EQ(delayForRoundTrip(0), 1);
    EXPECT_EQ(delayForRoundTrip(50), 3);
    EXPECT_EQ(delayForRoundTrip(150), 6);
    // Long round trips stop at kLockstepMaxDelay, and a negative one counts like zero, so the
    // delay is at least 1.
    EXPECT_EQ(delayForRoundTrip(100000), kLockstepMaxDelay);
    EXPECT_EQ(delayForRoundTrip(-5), 1);
}
