// Two sessions in one process over 127.0.0.1 (the host accepting in a
// thread of its own): what the hello refuses, and what each side is told.

#include "net/NetSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Runs a host and a guest NetSession against each other in one process and compares what each side
// reports. The meeting tests use the blocking pair, accept in a thread and join in the test's own,
// since each waits for the other. The lobby tests begin with startJoin and then step both sides in
// turn from one thread through lobbyStep until they are linked; from there the host sends choices,
// starts the game or leaves. The host listens on port 0 and the guest asks it for the real number.
// Each wait has a time limit, so a silent partner fails a test instead of hanging it.
struct Meeting {
    bool accepted = false, joined = false;
    std::string hostError, guestError;
    NetSettings taken;
};

Meeting meet(const std::string& hostBuild, const std::string& guestBuild, uint64_t hostStage, uint64_t guestStage)
{
    Meeting m;
    NetSession host, guest;
    // Port 0 lets the system pick a free port, which host.port() gives to the guest below. When
    // listening fails, the Meeting goes back with both flags false and the reason in hostError.
    if (!host.host("127.0.0.1", 0, m.hostError)) return m;
    NetSettings settings;
    // The test looks for 4242 and 1 in what the guest took, which shows that the host's settings
    // crossed over.
    settings.seed = 4242;
    settings.expert = 1;
    settings.stageKey = hostStage;
    // This thread writes accepted and hostError while the caller's writes joined, taken and
    // guestError, so the two share no field. Nothing may read m before hosting.join().
    std::thread hosting([&] { m.accepted = host.accept(settings, hostBuild, 10000, m.hostError); });
    m.joined = guest.join("127.0.0.1", host.port(), guestBuild, guestStage, 10000, m.taken, m.guestError);
    hosting.join();
    return m;
}

} // namespace

TEST(NetSessionMeeting, TheHelloAdmitsOnlyTheSameBuildAndGame)
{
    const uint64_t st11 = netStageKey("s/st11.lua"), st12 = netStageKey("s/st12.lua");
    struct Case {
        const char* name;
        const char* hostBuild;
        const char* guestBuild;
        // 0 means the guest names no stage and takes the host's; another value has to equal the
        // host's key, which is st11 in each case.
        uint64_t guestStage;
        bool meets;
        const char* hostSays;  // part of the host's message ("" when it meets)
        const char* guestSays;
    };
    const Case cases[] = {
        {"the same build and stage", "b1", "b1", st11, true, "", ""},
        {"a guest that takes the host's stage", "b1", "b1", 0, true, "", ""},
        {"another build", "b1", "b2", st11, false, "the partner runs build b2, this is build b1",
            "the partner runs build b1, this is build b2"},
        {"another stage", "b1", "b1", st12, false, "the partner chose another game", "the host plays another stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Meeting m = meet(c.hostBuild, c.guestBuild, st11, c.guestStage);
        EXPECT_EQ(m.joined, c.meets) << m.guestError;
        // An empty string is found in any text, so the cases that meet pass here whatever the
        // message; the refused ones need their words somewhere in it.
        EXPECT_NE(m.guestError.find(c.guestSays), std::string::npos) << m.guestError;
        if (c.meets) {
            EXPECT_TRUE(m.accepted) << m.hostError;
            EXPECT_EQ(m.taken.seed, 4242u);
            EXPECT_EQ(m.taken.expert, 1);
        } else {
            // A refusal has to end both sides: the host must not go on alone with a guest it
            // turned away.
            EXPECT_FALSE(m.accepted);
            EXPECT_NE(m.hostError.find(c.hostSays), std::string::npos) << m.hostError;
        }
    }
}

TEST(NetSessionMeeting, NobodyAtTheAddressEndsTheJoinInTime)
{
    // A port nobody listens on: take one and let it go.
    uint16_t port = 0;
    {
        NetSession probe;
        std::string error;
        ASSERT_TRUE(probe.host("127.0.0.1", 0, error)) << error;
        // The probe gives the port up when the block ends, so its number is copied out first.
        port = probe.port();
    }
    NetSession guest;
    NetSettings settings;
    std::string error;
    // A limit of 1500, against the 10000 in meet, keeps this failing join short.
    EXPECT_FALSE(guest.join("127.0.0.1", port, "b1", 0, 1500, settings, error));
    EXPECT_NE(error.find("no answer from 127.0.0.1:" + std::to_string(port)), std::string::npos) << error;
}

namespace {

// Steps both sides of a lobby until `done` holds or five seconds pass.
template <class Done> bool stepLobbies(NetSession& host, NetSession& guest, const std::string& hostBuild,
    const std::string& guestBuild, NetSession::Lobby& hostAt, NetSession::Lobby& guestAt, std::string& hostError,
    std::string& guestError, Done done)
{
    const auto start = std::chrono::steady_clock::now();
    // The condition is asked before each round, so a state that already holds returns true without
    // a step.
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return false;
        // A side that failed is not stepped again, which keeps its error text as the failure left
        // it. A guest that has started is also past its lobby steps.
        if (hostAt != NetSession::Lobby::failed) hostAt = host.lobbyStep(hostBuild, hostError);
        if (guestAt != NetSession::Lobby::failed && guestAt != NetSession::Lobby::started)
            guestAt = guest.lobbyStep(guestBuild, guestError);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

TEST(NetSessionLobby, TheGuestSeesTheHostsChoiceAndTakesItsGame)
{
    using Lobby = NetSession::Lobby;
    NetSession host, guest;
    std::string hostError, guestError;
    ASSERT_TRUE(host.host("127.0.0.1", 0, hostError)) << hostError;
    ASSERT_TRUE(guest.startJoin("127.0.0.1", host.port(), guestError)) << guestError;
    // The states live outside stepLobbies because several calls carry on from where the last one
    // stopped.
    Lobby hostAt = Lobby::waiting, guestAt = Lobby::waiting;
    ASSERT_TRUE(stepLobbies(host, guest, "b1", "b1", hostAt, guestAt, hostError, guestError,
        [&] { return hostAt == Lobby::linked && guestAt == Lobby::linked; }))
        << hostError << " / " << guestError;

    // The choice as it changes: the guest shows the latest.
    NetSettings seen;
    // Nothing has been sent yet, so there is no choice to show.
    EXPECT_FALSE(guest.hostChoice(seen));
    // 1 comes first and then 0, so the second round ends only when the newer choice has replaced
    // the older one in what the guest sees.
    for (uint8_t expert : {1, 0}) {
        NetSettings choice;
        choice.extra = 1;
        choice.expert = expert;
        host.sendChoice(choice);
        ASSERT_TRUE(stepLobbies(host, guest, "b1", "b1", hostAt, guestAt, hostError, guestError,
            [&] { return guest.hostChoice(seen) && seen.expert == expert; }));
        EXPECT_EQ(seen.extra, 1);
    }

    // The host starts (waiting for the guest's ready); the guest steps into the game.
    NetSettings game;
    game.seed = 777;
    game.expert = 1;
    bool hostStarted = false;
    // startGame blocks until the guest answers, so it needs its own thread. The host belongs to
    // that thread until the join, which is why the loop below steps the guest alone and does not
    // use stepLobbies.
    std::thread starting([&] { hostStarted = host.startGame(game, 5000, hostError); });
    const auto start = std::chrono::steady_clock::now();
    while (guestAt != Lobby::started && guestAt != Lobby::failed &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        guestAt = guest.lobbyStep("b1", guestError);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The thread writes hostStarted and hostError, so both are read after this. The join also has
    // to come before the ASSERT below: leaving the test with a thread still joinable would end the
    // whole process.
    starting.join();
    EXPECT_TRUE(hostStarted) << hostError;
    ASSERT_EQ(guestAt, Lobby::started) << guestError;
    EXPECT_EQ(guest.settings(), game);
    EXPECT_EQ(host.settings(), game);
    EXPECT_GE(guest.delay(), 1);
}

TEST(NetSessionLobby, AnotherBuildOrAPartnerLeavingEndsTheLobbyOnBothSides)
{
    using Lobby = NetSession::Lobby;
    struct Case {
        const char* what;
        const char* guestBuild;
        bool hostLeaves; // once linked
        const char* hostSays;
        const char* guestSays;
    } cases[] = {
        {"another build", "b2", false, "the partner runs build b2, this is build b1",
            "another build or version"},
        {"the host leaves", "b1", true, "", "partner left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetSession host, guest;
        std::string hostError, guestError;
        ASSERT_TRUE(host.host("127.0.0.1", 0, hostError)) << hostError;
        ASSERT_TRUE(guest.startJoin("127.0.0.1", host.port(), guestError)) << guestError;
        Lobby hostAt = Lobby::waiting, guestAt = Lobby::waiting;
        // Leaving needs a link first, while the case of another build goes straight to the wait
        // for both failures.
        if (c.hostLeaves) {
            ASSERT_TRUE(stepLobbies(host, guest, "b1", c.guestBuild, hostAt, guestAt, hostError, guestError,
                [&] { return hostAt == Lobby::linked && guestAt == Lobby::linked; }));
            host.leave(ByeReason::left, 0);
            // The host that left is marked failed by hand, so stepLobbies steps only the guest and
            // waits for its failure alone.
            hostAt = Lobby::failed;
        }
        ASSERT_TRUE(stepLobbies(host, guest, "b1", c.guestBuild, hostAt, guestAt, hostError, guestError,
            [&] { return hostAt == Lobby::failed && guestAt == Lobby::failed; }))
            << hostError << " / " << guestError;
        EXPECT_NE(hostError.find(c.hostSays), std::string::npos) << hostError;
        EXPECT_NE(guestError.find(c.guestSays), std::string::npos) << guestError;
    }
}
