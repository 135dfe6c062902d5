/*
 * Tracks the loudest channel of each frame with one gain that drops at once, creeps back and
 * carries over between calls.
 */
#include "platform/MixLimiter.h"

#include <algorithm>
#include <cmath>

MixLimiter::MixLimiter(int rate) : release(1.0f - float(std::exp(-1.0 / (0.1 * std::max(rate, 1))))) {}

void MixLimiter::process(float* samples, int frames, int channels)
{
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        gain += (1.0f - gain) * release;
        // A peak of 1.782 at full gain sets the gain to 0.5.
        if (peak * gain > kCeiling) gain = kCeiling / peak;
        if (gain < 1.0f)
            for (int c = 0; c < channels; ++c) frame[c] *= gain;
    }
}
