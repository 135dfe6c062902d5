#include "net/Lockstep.h"

#include <algorithm>

Lockstep::Lockstep(int delay) : delay_(std::clamp(delay, 1, kLockstepMaxDelay))
{
    // The first D frames run with nothing held on this side.
    for (long f = 1; f <= delay_; ++f) localBits_[slot(f)] = 0;
    localEnd_ = delay_;
}

bool Lockstep::growDelay()
{
    if (delay_ >= kLockstepMaxDelay) return false;
    ++delay_;
    return true;
}

void Lockstep::pushLocal(long frame, unsigned bits)
{
    const long target = frame + delay_;
    // Never more than the ring ahead of the oldest frame still needed.
    if (target - running_ >= kLockstepRing - kLockstepWindow) return;
    for (long f = localEnd_ + 1; f <= target; ++f) localBits_[slot(f)] = static_cast<uint8_t>(bits & 0x7f);
    localEnd_ = std::max(localEnd_, target);
}

RemoteInputs Lockstep::acceptRemote(uint32_t first, const uint8_t* bits, int count)
{
    if (count < 1 || !bits) return RemoteInputs::stale;
    const long from = first;
    const long last = from + count - 1;
    if (from > remoteEnd_ + 1) return RemoteInputs::gap;
    if (last <= remoteEnd_) {
        // Old frames must agree with what we hold; the ring keeps the recent ones.
        for (long f = std::max(from, remoteEnd_ - kLockstepWindow + 1); f <= last; ++f)
            if (f >= 1 && remoteBits_[slot(f)] != bits[f - from]) return RemoteInputs::conflict;
        return RemoteInputs::stale;
    }
    if (last - running_ >= kLockstepWindow) return RemoteInputs::tooFar;
    for (long f = std::max(from, remoteEnd_ - kLockstepWindow + 1); f <= remoteEnd_; ++f)
        if (f >= 1 && remoteBits_[slot(f)] != bits[f - from]) return RemoteInputs::conflict;
    for (long f = remoteEnd_ + 1; f <= last; ++f) remoteBits_[slot(f)] = bits[f - from] & 0x7f;
    remoteEnd_ = last;
    return RemoteInputs::accepted;
}

void Lockstep::peerHas(uint32_t frame)
{
    // An acknowledgement beyond what we sent is not believed.
    peerAck_ = std::max(peerAck_, std::min<long>(frame, localEnd_));
}

long Lockstep::localHash(uint32_t frame, uint64_t value)
{
    if (frame <= compared_) return 0;
    if (localCount_ == kLockstepMaxHashes) {
        // The peer is that far behind: keep the newest.
        std::move(local_.begin() + 1, local_.end(), local_.begin());
        --localCount_;
    }
    local_[localCount_++] = {frame, value};
    return compareHashes();
}

long Lockstep::remoteHash(uint32_t frame, uint64_t value, bool& accepted)
{
    accepted = false;
    if (frame <= compared_ || remoteCount_ == kLockstepMaxHashes) return 0;
    for (int i = 0; i < remoteCount_; ++i)
        if (remote_[i].frame >= frame) return 0; // out of order or a copy
    if (frame > static_cast<uint64_t>(running_) + kLockstepRing) return 0;
    accepted = true;
    remote_[remoteCount_++] = {frame, value};
    return compareHashes();
}

long Lockstep::compareHashes()
{
    // Both lists are in frame order; compare where they meet, drop what is behind.
    int li = 0, ri = 0;
    long apart = 0;
    while (li < localCount_ && ri < remoteCount_) {
        const Hash& a = local_[li];
        const Hash& b = remote_[ri];
        if (a.frame < b.frame) {
            ++li;
        } else if (b.frame < a.frame) {
            ++ri;
        } else {
            if (a.value != b.value && !apart) apart = a.frame;
            compared_ = a.frame;
            ++li;
            ++ri;
        }
    }
    // Everything up to the last compared frame is done with.
    auto keep = [&](std::array<Hash, kLockstepMaxHashes>& list, int& count) {
        int n = 0;
        for (int i = 0; i < count; ++i)
            if (list[i].frame > compared_) list[n++] = list[i];
        count = n;
    };
    keep(local_, localCount_);
    keep(remote_, remoteCount_);
    return apart;
}
