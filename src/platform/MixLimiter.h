#pragma once
// The last stage of the mix: music and every effect are summed in floating
// point (no clipping on the way), then this limiter keeps the sum under a
// ceiling just below full scale. Quiet passages pass untouched; a peak that
// would go over pulls the gain down at once, and the gain comes back over
// about a tenth of a second, so several loud effects over loud music duck
// briefly instead of clipping.

struct MixLimiter {
    static constexpr float kCeiling = 0.891f; // -1 dBFS
    float gain = 1.0f;
    float release = 0.0f; // per sample frame: the share of the way back to 1

    explicit MixLimiter(int rate = 44100);
    // Interleaved samples, `channels` per frame, limited in place (all
    // channels share one gain so the stereo image holds).
    void process(float* samples, int frames, int channels);
};
