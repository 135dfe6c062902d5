#pragma once
// The two input streams of a network game and the state hashes of both
// sides, without any transport: what the session feeds and asks.
//
// Each side's local buttons read at frame f are its buttons for frame
// f + D (D, the input delay, frames 1..D start with none held), so they
// have D frames to reach the other side before that frame runs. D only
// grows: the frames a larger D skips over get the same buttons, and the
// other side never needs to know this side's D. Memory is fixed: a ring
// of frames around the one running, and a bounded list of hashes.

#include <array>
#include <cstdint>

constexpr int kLockstepMaxDelay = 30;
// Frames held per stream; a remote frame further ahead than the window
// is refused (no honest peer runs that far ahead).
constexpr int kLockstepRing = 256;
constexpr int kLockstepWindow = 128;
constexpr int kLockstepMaxHashes = 32;

enum class RemoteInputs {
    accepted,   // at least one new frame
    stale,      // nothing new (a copy or an older packet)
    gap,        // starts after a frame still missing
    tooFar,     // beyond the window
    conflict,   // disagrees with a frame already held
};

class Lockstep {
public:
    explicit Lockstep(int delay = 2);

    int delay() const { return delay_; }
    // One frame more of delay, up to kLockstepMaxDelay; false at the limit.
    bool growDelay();

    // The local buttons read before frame `frame` runs (1-based, called once
    // per frame in order).
    void pushLocal(long frame, unsigned bits);
    long localEnd() const { return localEnd_; }
    unsigned local(long frame) const { return localBits_[slot(frame)]; }

    // A run of the peer's buttons from frame `first`.
    RemoteInputs acceptRemote(uint32_t first, const uint8_t* bits, int count);
    // The last frame of the peer's buttons held without a hole.
    long remoteEnd() const { return remoteEnd_; }
    unsigned remote(long frame) const { return remoteBits_[slot(frame)]; }
    // The peer holds our buttons up to this frame (from its acknowledgement).
    void peerHas(uint32_t frame);
    long peerAck() const { return peerAck_; }

    // Both buttons of `frame` are known.
    bool ready(long frame) const { return frame <= localEnd_ && frame <= remoteEnd_; }
    // The frame about to run; older frames may be forgotten.
    void running(long frame) { running_ = frame; }

    // State hashes. Each returns the frame where the two sides disagree
    // (0 while they agree or one is missing); a hash for a frame already
    // compared, or beyond the bound, is refused (false in `accepted`).
    long localHash(uint32_t frame, uint64_t value);
    long remoteHash(uint32_t frame, uint64_t value, bool& accepted);

private:
    static int slot(long frame) { return static_cast<int>(frame % kLockstepRing); }
    struct Hash {
        uint32_t frame = 0;
        uint64_t value = 0;
    };
    long compareHashes();

    int delay_;
    long localEnd_ = 0;
    long remoteEnd_ = 0;
    long peerAck_ = 0;
    long running_ = 1;
    std::array<uint8_t, kLockstepRing> localBits_ {};
    std::array<uint8_t, kLockstepRing> remoteBits_ {};
    std::array<Hash, kLockstepMaxHashes> local_ {};
    std::array<Hash, kLockstepMaxHashes> remote_ {};
    int localCount_ = 0;
    int remoteCount_ = 0;
    uint32_t compared_ = 0; // the last frame whose hashes were compared
};
