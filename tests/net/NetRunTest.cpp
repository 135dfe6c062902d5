// Two qtr_headless processes playing one game over 127.0.0.1, one bot on
// each side: straight, through a lossy slow relay, with the guest killed,
// and with hostile packets thrown at the host.

#include "app/NetPlay.h"
#include "net/NetSession.h"
#include "shell/ReplayFile.h"
#include "support/ChildProcess.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"
#include "support/UdpRelay.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kStartMs = 60000;  // a loaded machine starts the program slowly
constexpr int kGameMs = 600000;  // bounds a whole game

// Both sides get the same stage and seed, and differ only in directory, network option and
// address. An empty frames text sets no limit, so the game runs to its own end.
std::vector<std::string> sideArgs(const fs::path& dir, const std::string& netOption, const std::string& at,
    const std::string& frames = "")
{
    std::vector<std::string> args = {"--dir", dir.string(), "--stage", "s/st11.lua", "--bot", "1", "--seed", "77",
        "--no-render", netOption, at};
    if (!frames.empty()) args.insert(args.end(), {"--frames", frames});
    return args;
}

// The tests host on port 0, which lets the system pick a free one, so the real number has to be
// read from the output. Returns 0 if the line does not come in time; callers check for that before
// they start a guest.
uint16_t hostedPort(ChildProcess& host)
{
    std::string line;
    if (!host.waitForLine("hosting on port ", kStartMs, &line)) return 0;
    // The number follows the last space, so "hosting on port 40123" gives 40123.
    return static_cast<uint16_t>(std::stoi(line.substr(line.rfind(' ') + 1)));
}

// Returns the text from the match up to the line break, or an empty string without a match. If the
// last line has no break, the length becomes huge and substr stops at the end of the text.
std::string lineWith(const std::string& text, const std::string& what)
{
    const size_t at = text.find(what);
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('\n', at) - at);
}

std::string writtenReplay(const std::string& out, const fs::path& dir)
{
    const std::string line = lineWith(out, "replay written: ");
    if (line.empty()) return "";
    // A relative path is taken from the side's directory; if the printed path is absolute, the /
    // operator keeps it alone.
    return (dir / line.substr(std::string("replay written: ").size())).string();
}

// Uses EXPECT because ASSERT cannot leave a function that returns a value. After a failed decode
// the caller still gets a Replay, so its own checks go on.
Replay loaded(const std::string& path)
{
    Replay r;
    std::string error;
    const std::vector<uint8_t> bytes = readBytes(path);
    EXPECT_TRUE(decodeReplay(bytes.data(), bytes.size(), r, error)) << path << ": " << error;
    return r;
}

// Plays the replay in a process of its own, without a partner, so the file alone must be enough to
// repeat the game. Both the status and the printed line are checked.
void expectVerifies(const std::string& replay, const fs::path& dir)
{
    auto play = runHeadless({"--dir", dir.string(), "--replay", replay, "--verify", "--no-render"});
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_NE(play.out.find("replay verified: "), std::string::npos) << play.out;
}

// Each side has its own directory, so replays, logs and rankings with the same name do not
// overwrite each other. The tests declare it before the processes, so it is destroyed after them.
struct Game {
    TempDir hostDir, guestDir;
    Game()
    {
        hostDir.linkGameData();
        guestDir.linkGameData();
    }
};

// Host and guest play st11 to its end and agree on everything.
void playInStep(Game& g, const std::function<uint16_t(uint16_t)>& guestPortFor, int* delayGrowths)
{
    ChildProcess host(sideArgs(g.hostDir.path(), "--host", "127.0.0.1:0"));
    const uint16_t port = hostedPort(host);
    ASSERT_NE(port, 0) << host.err();
    // The guest dials whatever port the caller's function returns: the host's own, or that of a
    // relay in front of it.
    ChildProcess guest(sideArgs(g.guestDir.path(), "--join", "127.0.0.1:" + std::to_string(guestPortFor(port))));
    // Both processes are awaited before either status is judged, so a failure on one side does not
    // hide how the other ended.
    const int guestStatus = guest.finish(kGameMs);
    const int hostStatus = host.finish(kGameMs);
    ASSERT_EQ(hostStatus, 0) << host.out() << host.err();
    ASSERT_EQ(guestStatus, 0) << guest.out() << guest.err();
    // The whole line is compared between the sides, so the result has to match too. The checks for
    // text and stage name keep two missing lines from passing as equal.
    const std::string hostEnd = lineWith(host.out(), "stage end: ");
    EXPECT_NE(hostEnd, "") << host.out();
    EXPECT_NE(hostEnd.find("s/st11.lua"), std::string::npos) << hostEnd;
    EXPECT_EQ(lineWith(guest.out(), "stage end: "), hostEnd);

    const std::string hostReplay = writtenReplay(host.out(), g.hostDir.path());
    const std::string guestReplay = writtenReplay(guest.out(), g.guestDir.path());
    ASSERT_NE(hostReplay, "") << host.out();
    ASSERT_NE(guestReplay, "") << guest.out();
    const Replay a = loaded(hostReplay), b = loaded(guestReplay);
    // A minimum count, so that two short or empty lists cannot pass as agreement.
    EXPECT_GT(a.hashes.size(), 30u);
    EXPECT_EQ(a.hashes.size(), b.hashes.size());
    // A difference in size does not stop the test above, so the loop keeps to the shorter list. It
    // stops at the first mismatch, which names the earliest recorded frame where the games differ.
    for (size_t i = 0; i < std::min(a.hashes.size(), b.hashes.size()); ++i) {
        ASSERT_EQ(a.hashes[i].frame, b.hashes[i].frame) << i;
        ASSERT_EQ(a.hashes[i].value, b.hashes[i].value) << "apart at frame " << a.hashes[i].frame;
    }
    // The recorded buttons of both players must match as well, not only the states they led to.
    EXPECT_EQ(a.frames[0], b.frames[0]);
    EXPECT_EQ(a.frames[1], b.frames[1]);
    // One bit for each player, 1 and 2, so 3 means both took part.
    EXPECT_EQ(a.joined, 3);
    expectVerifies(hostReplay, g.hostDir.path());
    expectVerifies(guestReplay, g.guestDir.path());
    if (delayGrowths) {
        *delayGrowths = 0;
        // Counts the places where " at frame " follows "delay " before the line ends. Other
        // mentions of a delay are passed over.
        for (size_t at = guest.out().find("delay "); at != std::string::npos; at = guest.out().find("delay ", at + 1))
            if (guest.out().compare(at, 6, "delay ") == 0 && guest.out().find(" at frame ", at) < guest.out().find('\n', at))
                ++*delayGrowths;
    }
}

} // namespace

// The plain case: the guest dials the host directly, and a null counter skips the search for delay
// changes.
TEST(NetRun, TwoBotsOnLoopbackPlayOneGameInStep)
{
    Game g;
    playInStep(g, [](uint16_t port) { return port; }, nullptr);
}

TEST(NetRun, ALossySlowRelayCostsDelayButNeverStep)
{
    Game g;
    // Declared out here because the lambda can only create it once the host's port is known, while
    // it has to live through the game and be asked for its losses afterwards.
    std::unique_ptr<UdpRelay> relay;
    int growths = 0;
    playInStep(
        g,
        [&](uint16_t port) {
            relay = std::make_unique<UdpRelay>(port, RelayShape {0.10, 60, 120, 20});
            return relay->port();
        },
        &growths);
    // A failed ASSERT inside playInStep leaves only that function. If it failed before the guest
    // was started, no relay exists, and the lines below would use a null pointer.
    ASSERT_TRUE(relay);
    // Shows that packets really were lost, as otherwise the game would prove nothing about loss.
    EXPECT_GT(relay->dropped(), 0u);
    EXPECT_GT(growths, 0) << "late buttons make the delay grow";
}

TEST(NetRun, AKilledGuestLeavesTheHostWithItsReplay)
{
    Game g;
    ChildProcess host(sideArgs(g.hostDir.path(), "--host", "127.0.0.1:0"));
    const uint16_t port = hostedPort(host);
    ASSERT_NE(port, 0) << host.err();
    {
        // The guest draws (no --no-render) so it can tell the frame it was
        // killed at by the screenshot it wrote there.
        std::mt19937 rng(std::random_device {}());
        // A new frame is drawn on each run, so the break falls at different moments; the trace
        // below names it when a check fails.
        const int frame = std::uniform_int_distribution<int>(60, 600)(rng);
        SCOPED_TRACE("killed at frame " + std::to_string(frame));
        const std::string shot = (g.guestDir.path() / "at.png").string();
        std::vector<std::string> args = sideArgs(g.guestDir.path(), "--join", "127.0.0.1:" + std::to_string(port));
        // sideArgs puts --no-render in every list, so find always has an element to erase.
        args.erase(std::find(args.begin(), args.end(), "--no-render"));
        args.insert(args.end(), {"--screenshot", std::to_string(frame) + ":" + shot});
        ChildProcess guest(args);
        ASSERT_TRUE(guest.waitForLine("partner joined", kStartMs)) << guest.err();
        // The wait serves as a short pause between looks at the file. If each lasts its full 20
        // ms, 6000 of them give the guest about two minutes.
        for (int i = 0; i < 6000 && !fs::exists(shot); ++i) guest.waitForLine("\n\n", 20);
        ASSERT_TRUE(fs::exists(shot)) << guest.out() << guest.err();
        guest.kill();
    }
    // The host has 30 seconds to notice the silence, write its replay and exit with the status
    // kept for a lost partner.
    const int status = host.finish(30000);
    EXPECT_EQ(status, kPartnerLeftStatus) << host.out() << host.err();
    EXPECT_NE(host.err().find("partner left"), std::string::npos) << host.err();
    const std::string replay = writtenReplay(host.out(), g.hostDir.path());
    ASSERT_NE(replay, "") << host.out();
    EXPECT_GT(loaded(replay).frameCount(), 0u);
    // A game cut off in the middle must still leave a replay that verifies by itself.
    expectVerifies(replay, g.hostDir.path());
}

TEST(NetRun, HostilePacketsAndAThirdPartyDoNotDisturbTheGame)
{
    Game g;
    // Both sides stop after 2400 frames, so the test does not depend on how long the stage lasts.
    ChildProcess host(sideArgs(g.hostDir.path(), "--host", "127.0.0.1:0", "2400"));
    const uint16_t port = hostedPort(host);
    ASSERT_NE(port, 0) << host.err();
    ChildProcess guest(sideArgs(g.guestDir.path(), "--join", "127.0.0.1:" + std::to_string(port), "2400"));
    // The junk starts only once the real guest is in; otherwise the later join could take the free
    // place.
    ASSERT_TRUE(host.waitForLine("partner joined", kStartMs)) << host.err();

    // Junk of every length at the host's port, some of it shaped like ENet's header.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    std::mt19937 rng(5);
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 1499 bytes, so empty packets are sent too. The fixed seed above
        // repeats the same junk on each run.
        std::vector<uint8_t> junk(rng() % 1500);
        for (uint8_t& b : junk) b = static_cast<uint8_t>(rng());
        if (i % 3 == 0 && junk.size() >= 4) junk[0] = 0x80, junk[1] = 0;
        ::sendto(fd, junk.data(), junk.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    ::close(fd);
    // A third program asking to join is turned away.
    {
        NetSession third;
        NetSettings settings;
        std::string error;
        // A refusal is the expected result: the host already has its partner, and the game must go
        // on undisturbed.
        EXPECT_FALSE(third.join("127.0.0.1", port, "some-build", 0, 8000, settings, error));
    }
    // Status 0 on both sides means that neither lost its partner nor saw the games go apart.
    EXPECT_EQ(guest.finish(kGameMs), 0) << guest.out() << guest.err();
    EXPECT_EQ(host.finish(kGameMs), 0) << host.out() << host.err();
    const std::string hostReplay = writtenReplay(host.out(), g.hostDir.path());
    const std::string guestReplay = writtenReplay(guest.out(), g.guestDir.path());
    ASSERT_NE(hostReplay, "");
    ASSERT_NE(guestReplay, "");
    const Replay a = loaded(hostReplay), b = loaded(guestReplay);
    // The sizes have to be equal before the loop, since it indexes both lists by the length of the
    // first.
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    for (size_t i = 0; i < a.hashes.size(); ++i) EXPECT_EQ(a.hashes[i].value, b.hashes[i].value) << i;
}

TEST(NetRun, ABadAddressOrAMissingStageIsRefusedAtOnce)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each command line has one mistake. 70000 does not fit a port, while port 0 is allowed for a
    // host, so the later cases fail for their missing stage, double role or player count.
    const Case cases[] = {
        {{"--join", "localhost:7610", "--stage", "s/st11.lua"}, "--join takes ADDR:PORT"},
        {{"--host", "70000", "--stage", "s/st11.lua"}, "--host takes PORT or ADDR:PORT"},
        {{"--host", "0"}, "a network game needs --stage"},
        {{"--host", "0", "--join", "127.0.0.1:1", "--stage", "s/st11.lua"}, "--host or --join, not both"},
        {{"--host", "0", "--stage", "s/st11.lua", "--players", "1"}, "both players"},
    };
    for (const Case& c : cases) {
        auto r = runHeadless(c.args);
        // Status 2 is the answer to a bad command line, apart from the statuses for a lost partner
        // or differing games.
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// The guest's copy of the stage differs (a mod on one side only): the
// state hashes say so at the first exchange, and both sides stop there
// with their replays.
TEST(NetRun, GamesThatGoApartStopBothSidesAtTheFrame)
{
    Game g;
    const fs::path stage = fs::path(QTR_RUN_DIR) / "s" / "st11.lua";
    // Both sides name the stage mod.lua, so the game can start, and the difference only shows once
    // the script has run.
    std::filesystem::copy_file(stage, g.hostDir.path() / "mod.lua");
    std::vector<uint8_t> changed = readBytes(stage.string());
    // The added line draws one random number when the script is loaded. That moves the guest's
    // generator one step ahead of the host's.
    const std::string extra = "\nmath.random()\n";
    changed.insert(changed.end(), extra.begin(), extra.end());
    writeBytes((g.guestDir.path() / "mod.lua").string(), changed);

    auto args = [&](const fs::path& dir, const std::string& option, const std::string& at) {
        // The limit of 3000 frames ends the game if the difference is not found; the statuses
        // below then fail the test.
        std::vector<std::string> a = sideArgs(dir, option, at, "3000");
        *std::find(a.begin(), a.end(), "s/st11.lua") = "mod.lua";
        return a;
    };
    ChildProcess host(args(g.hostDir.path(), "--host", "127.0.0.1:0"));
    const uint16_t port = hostedPort(host);
    ASSERT_NE(port, 0) << host.err();
    ChildProcess guest(args(g.guestDir.path(), "--join", "127.0.0.1:" + std::to_string(port)));
    EXPECT_EQ(guest.finish(kGameMs), kApartStatus) << guest.out() << guest.err();
    EXPECT_EQ(host.finish(kGameMs), kApartStatus) << host.out() << host.err();
    // The same sentence, with the same frame, has to appear in the error output and in the log of
    // both sides.
    const std::string said = "the two games went apart at frame 60";
    for (ChildProcess* side : {&host, &guest}) EXPECT_NE(side->err().find(said), std::string::npos) << side->err();
    for (const TempDir* dir : {&g.hostDir, &g.guestDir}) {
        EXPECT_NE(readText((dir->path() / "AppLog.txt").string()).find(said), std::string::npos);
        // Picks the process that belongs to the directory, so its printed replay path is joined to
        // the right place.
        ChildProcess* side = dir == &g.hostDir ? &host : &guest;
        const std::string replay = writtenReplay(side->out(), dir->path());
        ASSERT_NE(replay, "") << side->out();
        // The replay must reach the frame at which the difference was reported, so the break can
        // be studied from either file.
        EXPECT_GE(loaded(replay).frameCount(), 60u);
    }
}

namespace {

// Both sides' net.cfg name one free port: the host listens there, the guest joins it.
uint16_t shareAFreePort(const Game& g)
{
    uint16_t port = 0;
    {
        // The probe lives only in this block. It must be gone before the host starts, because it
        // holds the port itself until then. A result of 0 tells the caller that no port could be
        // opened.
        NetSession probe;
        std::string error;
        if (!probe.host("127.0.0.1", 0, error)) return 0;
        port = probe.port();
    }
    // Both files carry both lines; each side uses the one for its role.
    const std::string cfg = "host " + std::to_string(port) + "\njoin 127.0.0.1:" + std::to_string(port) + "\n";
    for (const TempDir* dir : {&g.hostDir, &g.guestDir})
        writeBytes((dir->path() / "net.cfg").string(), std::vector<uint8_t>(cfg.begin(), cfg.end()));
    return port;
}

// A bot that goes through the title's lobby as host or guest.
std::vector<std::string> lobbySide(const fs::path& dir, const char* role, std::vector<std::string> more = {})
{
    // No stage, seed or address is given, unlike in sideArgs: the lobby agrees on the game, and
    // net.cfg supplies the port.
    std::vector<std::string> args = {"--dir", dir.string(), "--bot", "1", "--lobby", role, "--no-render"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

} // namespace

TEST(NetRun, TheLobbyStartsOneGameOnBothSidesAndEscapeSendsThePartnerBack)
{
    Game g;
    const uint16_t port = shareAFreePort(g);
    ASSERT_NE(port, 0);
    ChildProcess host(lobbySide(g.hostDir.path(), "host"));
    // The guest is started only after this line, so that it finds a host listening.
    ASSERT_TRUE(host.waitForLine("lobby: hosting on port " + std::to_string(port), kStartMs)) << host.out() << host.err();
    // The guest leaves by Escape a few seconds into the game.
    ChildProcess guest(lobbySide(g.guestDir.path(), "join", {"--leave-after", "300"}));
    ASSERT_TRUE(guest.waitForLine("lobby: joining 127.0.0.1:" + std::to_string(port), kStartMs)) << guest.out();
    ASSERT_TRUE(host.waitForLine("lobby: partner joined", kStartMs)) << host.out() << host.err();
    std::string hostStart, guestStart;
    ASSERT_TRUE(host.waitForLine("lobby: game starts: normal", kStartMs, &hostStart)) << host.out() << host.err();
    ASSERT_TRUE(guest.waitForLine("lobby: game starts: normal", kStartMs, &guestStart)) << guest.out() << guest.err();
    // Only the text before the first comma has to match, as the rest of the line may differ
    // between the sides.
    EXPECT_EQ(hostStart.substr(0, hostStart.find(',')), guestStart.substr(0, guestStart.find(',')));

    ASSERT_TRUE(guest.waitForLine("lobby: you left the network game", kGameMs)) << guest.out() << guest.err();
    // The host learns of the leaving from its partner and not from its own keys, and has 30
    // seconds to report it.
    ASSERT_TRUE(host.waitForLine("lobby: partner left", 30000)) << host.out() << host.err();
    // Back in the lobby, each bot leaves it and quits: both programs end by themselves.
    EXPECT_EQ(host.finish(kStartMs), 0) << host.out() << host.err();
    EXPECT_EQ(guest.finish(kStartMs), 0) << guest.out() << guest.err();
    // The search starts at the partner's leaving, so the line printed when the lobby first opened
    // does not count. Without that leaving, the start is past the end and nothing is found.
    EXPECT_NE(host.out().find("lobby: open", host.out().find("lobby: partner left")), std::string::npos)
        << "the host went back to the lobby: " << host.out();

    // Both kept the game, the guest up to its Escape, the host up to the
    // partner's leaving; each replay plays back on its machine.
    for (auto [out, dir] : {std::pair {host.out(), g.hostDir.path()}, std::pair {guest.out(), g.guestDir.path()}}) {
        const std::string replay = writtenReplay(out, dir);
        ASSERT_NE(replay, "") << out;
        const Replay r = loaded(replay);
        // The guest leaves after 300, so a shorter replay on either side would have lost part of
        // the game.
        EXPECT_GE(r.frameCount(), 300u);
        EXPECT_EQ(r.joined, 3) << "both players were in the game";
        expectVerifies(replay, dir);
    }
}

TEST(NetRun, AGameOverInStepSendsBothBackToTheLobbyEachWithItsOwnRanking)
{
    Game g;
    const uint16_t port = shareAFreePort(g);
    ASSERT_NE(port, 0);
    // Weak bots lose the first stage soon; the result, the shared name entry
    // and the ranking run on both sides, then both are back in the lobby.
    ChildProcess host(lobbySide(g.hostDir.path(), "host", {"--bot-skill", "0"}));
    ASSERT_TRUE(host.waitForLine("lobby: hosting on port " + std::to_string(port), kStartMs)) << host.out() << host.err();
    ChildProcess guest(lobbySide(g.guestDir.path(), "join", {"--bot-skill", "0"}));
    // Here nobody is stopped from outside: the bots have to play, enter the name, leave the lobby
    // and quit, all within the limit.
    EXPECT_EQ(guest.finish(kGameMs), 0) << guest.out() << guest.err();
    EXPECT_EQ(host.finish(kGameMs), 0) << host.out() << host.err();
    const std::string hostEnd = lineWith(host.out(), "stage end: ");
    ASSERT_NE(hostEnd, "") << host.out();
    EXPECT_EQ(lineWith(guest.out(), "stage end: "), hostEnd);
    for (const std::string& out : {host.out(), guest.out()}) {
        // Both sides must end through the game over; a lost connection could also lead back to the
        // lobby and would hide a failure.
        EXPECT_EQ(out.find("partner left"), std::string::npos) << out;
        // Looks only behind the stage's end, since the lobby also opens once before the game.
        EXPECT_NE(out.find("lobby: open", out.find("stage end: ")), std::string::npos) << "back in the lobby: " << out;
    }
    // Each side saved its own rank.dat, with both players' names.
    const std::vector<uint8_t> hostRank = readBytes((g.hostDir.path() / "rank.dat").string());
    // The exact size is checked first, so two missing or cut files cannot pass as equal rankings.
    ASSERT_EQ(hostRank.size(), 1394u);
    EXPECT_EQ(readBytes((g.guestDir.path() / "rank.dat").string()), hostRank);
    const Replay a = loaded(writtenReplay(host.out(), g.hostDir.path()));
    const Replay b = loaded(writtenReplay(guest.out(), g.guestDir.path()));
    // The hashes have to agree through the whole recording, so the equal rankings come from one
    // game and not from chance.
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    for (size_t i = 0; i < a.hashes.size(); ++i) ASSERT_EQ(a.hashes[i].value, b.hashes[i].value) << i;
}
