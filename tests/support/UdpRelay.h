#pragma once
// A lossy, slow UDP relay on 127.0.0.1 for network tests: the guest talks
// to the relay's port, the relay to the host's. Each packet is dropped
// with the given chance or held for a random delay (jitter reorders some).
// It runs in a thread of its own, holds a bounded queue and stops when the
// object goes.

#include <atomic>
#include <cstdint>
#include <thread>

struct RelayShape {
    double dropChance = 0.10;
    int minDelayMs = 60;
    int maxDelayMs = 120;
    uint32_t seed = 1;
};

class UdpRelay {
public:
    UdpRelay(uint16_t hostPort, const RelayShape& shape);
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    uint16_t port() const { return frontPort; } // 0 when it could not start
    uint64_t forwarded() const { return sent.load(); }
    uint64_t dropped() const { return lost.load(); }

private:
    void run();
    int front = -1; // the guest's side
    int back = -1;  // the host's side
    uint16_t frontPort = 0;
    uint16_t hostPort;
    RelayShape shape;
    std::atomic<bool> stop {false};
    std::atomic<uint64_t> sent {0}, lost {0};
    std::thread worker;
};
