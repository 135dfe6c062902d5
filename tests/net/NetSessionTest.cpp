// Two sessions in one process over 127.0.0.1 (the host accepting in a
// thread of its own): what the hello refuses, and what each side is told.

#include "net/NetSession.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Meeting {
    bool accepted = false, joined = false;
    std::string hostError, guestError;
    NetSettings taken;
};

Meeting meet(const std::string& hostBuild, const std::string& guestBuild, uint64_t hostStage, uint64_t guestStage)
{
    Meeting m;
    NetSession host, guest;
    if (!host.host("127.0.0.1", 0, m.hostError)) return m;
    NetSettings settings;
    settings.seed = 4242;
    settings.expert = 1;
    settings.stageKey = hostStage;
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
        EXPECT_NE(m.guestError.find(c.guestSays), std::string::npos) << m.guestError;
        if (c.meets) {
            EXPECT_TRUE(m.accepted) << m.hostError;
            EXPECT_EQ(m.taken.seed, 4242u);
            EXPECT_EQ(m.taken.expert, 1);
        } else {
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
        port = probe.port();
    }
    NetSession guest;
    NetSettings settings;
    std::string error;
    EXPECT_FALSE(guest.join("127.0.0.1", port, "b1", 0, 1500, settings, error));
    EXPECT_NE(error.find("no answer from 127.0.0.1:" + std::to_string(port)), std::string::npos) << error;
}
