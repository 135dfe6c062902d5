/*
 * Passes datagrams between two loopback sockets on one worker thread: what arrives at front leaves
 * through back for the host port, and what arrives at back leaves through front for the latest
 * guest address. The loop in run sends what is due, polls briefly, then drops or queues new
 * arrivals. The stop flag and the counters are atomic because other threads use them while the
 * worker runs.
 */
#include "support/UdpRelay.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

int loopbackSocket(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Held {
    long long due;
    int fd;
    sockaddr_in to;
    std::vector<uint8_t> bytes;
};

} // namespace

UdpRelay::UdpRelay(uint16_t hostPort_, const RelayShape& shape_) : hostPort(hostPort_), shape(shape_)
{
    front = loopbackSocket(0);
    back = loopbackSocket(0);
    if (front < 0 || back < 0) return;
    // Binding to port 0 let the system choose a free port, so the real number has to be read back.
    sockaddr_in a {};
    socklen_t len = sizeof a;
    if (::getsockname(front, reinterpret_cast<sockaddr*>(&a), &len) != 0) return;
    frontPort = ntohs(a.sin_port);
    worker = std::thread([this] { run(); });
}

UdpRelay::~UdpRelay()
{
    stop = true;
    // Joining before the closes keeps the worker from using a closed descriptor.
    if (worker.joinable()) worker.join();
    if (front >= 0) ::close(front);
    if (back >= 0) ::close(back);
}

void UdpRelay::run()
{
    std::mt19937 rng(shape.seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<int> delay(shape.minDelayMs, shape.maxDelayMs);
    sockaddr_in host {};
    host.sin_family = AF_INET;
    host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    host.sin_port = htons(hostPort);
    sockaddr_in guest {};
    bool knowGuest = false;
    std::vector<Held> held;
    constexpr size_t kMaxHeld = 4096;
    while (!stop) {
        long long now = nowMs();
        // Caps the poll at 5 ms, so an idle relay still notices stop soon.
        int wait = 5;
        for (size_t i = 0; i < held.size();) {
            if (held[i].due <= now) {
                ::sendto(held[i].fd, held[i].bytes.data(), held[i].bytes.size(), 0,
                    reinterpret_cast<const sockaddr*>(&held[i].to), sizeof held[i].to);
                ++sent;
                // The last entry fills the gap, and i stays put so that the moved entry is checked
                // too.
                held[i] = std::move(held.back());
                held.pop_back();
            } else {
                wait = static_cast<int>(std::min<long long>(wait, held[i].due - now));
                ++i;
            }
        }
        pollfd fds[2] = {{front, POLLIN, 0}, {back, POLLIN, 0}};
        if (::poll(fds, 2, wait) <= 0) continue;
        for (int side = 0; side < 2; ++side) {
            if (!(fds[side].revents & POLLIN)) continue;
            uint8_t buf[2048];
            sockaddr_in from {};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(fds[side].fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n <= 0) continue;
            if (side == 0) {
                // Replies go to whoever sent last; until a first guest packet arrives, host
                // packets are discarded without counting as lost.
                guest = from;
                knowGuest = true;
            } else if (!knowGuest) {
                continue;
            }
            // chance is below 1, so a dropChance of 0 loses packets only when the queue is full.
            if (chance(rng) < shape.dropChance || held.size() >= kMaxHeld) {
                ++lost;
                continue;
            }
            Held h;
            // Each packet draws its own delay: one held 60 ms overtakes one that came 10 ms
            // earlier and is held 120.
            h.due = nowMs() + delay(rng);
            h.fd = side == 0 ? back : front;
            h.to = side == 0 ? host : guest;
            h.bytes.assign(buf, buf + n);
            held.push_back(std::move(h));
        }
    }
}
