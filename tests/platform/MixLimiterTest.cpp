// The limiter at the end of the mix, on the game's own effects summed the
// way SDL_mixer sums them (SDL_MixAudioFormat on float samples) over music
// at the loudest the music check allows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/MixLimiter.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A WAV as interleaved stereo float at 44.1 kHz, as the mixer holds it.
std::vector<float> loadEffect(const std::string& path)
{
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) return {};
    SDL_AudioStream* conv = SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, kRate);
    SDL_AudioStreamPut(conv, buf, int(len));
    SDL_AudioStreamFlush(conv);
    std::vector<float> out(size_t(SDL_AudioStreamAvailable(conv)) / sizeof(float));
    SDL_AudioStreamGet(conv, out.data(), int(out.size() * sizeof(float)));
    SDL_FreeAudioStream(conv);
    SDL_FreeWAV(buf);
    return out;
}

float peakOf(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX)
{
    float p = 0;
    for (size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

TEST(MixLimiter, TheGamesEffectsOverTheLoudestMusicStayUnderFullScale)
{
    std::vector<std::vector<float>> effects;
    for (const auto& e : std::filesystem::directory_iterator(std::string(QTR_RUN_DIR) + "/sfx"))
        if (e.path().extension() == ".wav") effects.push_back(loadEffect(e.path().string()));
    ASSERT_GE(effects.size(), 6u) << "the sound effects are generated with the assets";
    // the loudest effects first: in a busy moment they all start together
    std::sort(effects.begin(), effects.end(), [](const auto& a, const auto& b) { return peakOf(a) > peakOf(b); });
    size_t longest = 0;
    for (size_t i = 0; i < 6; ++i) longest = std::max(longest, effects[i].size());

    struct Case {
        const char* what;
        double musicPeakDb; // the music check keeps every track under -1 dBFS
        int musicVolume, effectVolume, effectCount; // 0..100 as the settings hold them
        bool overFullScale;
    } cases[] = {
        {"music alone at the loudest a track may be", -1, 100, 100, 0, false},
        {"one effect over quiet music", -20, 85, 100, 1, false},
        {"six effects at once over the loudest music", -1, 100, 100, 6, true},
        {"three effects over music at the default volume", -1, 85, 100, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // music: a low chord at its peak level, running a second past the effects
        const size_t frames = longest / 2 + kRate;
        std::vector<float> mix(frames * 2);
        const double a = std::pow(10.0, c.musicPeakDb / 20.0) / 2.0;
        for (size_t f = 0; f < frames; ++f) {
            const double t = double(f) / kRate;
            const float v = float(a * (std::sin(2 * kPi * 110 * t) + std::sin(2 * kPi * 165 * t + 0.3)));
            mix[2 * f] = mix[2 * f + 1] = v;
        }
        std::vector<float> music(mix.size());
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(music.data()), reinterpret_cast<const Uint8*>(mix.data()),
            AUDIO_F32SYS, Uint32(mix.size() * sizeof(float)), c.musicVolume * SDL_MIX_MAXVOLUME / 100);
        mix = music;
        for (int i = 0; i < c.effectCount; ++i)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(mix.data()), reinterpret_cast<const Uint8*>(effects[size_t(i)].data()),
                AUDIO_F32SYS, Uint32(effects[size_t(i)].size() * sizeof(float)), c.effectVolume * SDL_MIX_MAXVOLUME / 100);
        const float raw = peakOf(mix);
        EXPECT_EQ(raw > 1.0f, c.overFullScale) << "peak of the sum " << 20 * std::log10(raw) << " dBFS";
        std::printf("%-48s sum %+6.2f dBFS", c.what, 20 * std::log10(double(raw)));

        std::vector<float> limited = mix;
        MixLimiter limiter(kRate);
        for (size_t f = 0; f < frames; f += 1024) // in the device's blocks
            limiter.process(limited.data() + 2 * f, int(std::min<size_t>(1024, frames - f)), 2);
        const float out = peakOf(limited);
        std::printf(", limited %+6.2f dBFS\n", 20 * std::log10(double(out)));
        EXPECT_LE(out, MixLimiter::kCeiling + 1e-6f);
        if (raw <= MixLimiter::kCeiling) {
            EXPECT_EQ(limited, mix) << "what never reaches the ceiling passes untouched";
        }
        // once the effects are over, the music is back at its own level
        const size_t tail = mix.size() - size_t(kRate / 5) * 2;
        EXPECT_NEAR(peakOf(limited, tail), peakOf(mix, tail), 0.01f);
    }
}

TEST(MixLimiter, GainFallsAtOnceAndComesBackSmoothly)
{
    // a burst four times full scale in the middle of a quiet tone
    std::vector<float> s(2 * kRate);
    for (size_t f = 0; f < s.size() / 2; ++f) {
        float v = 0.25f * float(std::sin(2 * kPi * 440 * double(f) / kRate));
        if (f >= size_t(kRate) / 4 && f < size_t(kRate) / 2) v *= 16.0f;
        s[2 * f] = s[2 * f + 1] = v;
    }
    MixLimiter limiter(kRate);
    limiter.process(s.data(), kRate, 2);
    EXPECT_LE(peakOf(s), MixLimiter::kCeiling + 1e-6f);
    EXPECT_NEAR(peakOf(s, 0, size_t(kRate) / 4 * 2), 0.25f, 0.001f) << "untouched before the burst";
    // a tenth of a second after the burst the gain is most of the way back,
    // and no sample-to-sample jump is larger than the tone's own
    EXPECT_GT(peakOf(s, size_t(kRate) * 2 * 7 / 10), 0.24f);
    float step = 0;
    for (size_t f = size_t(kRate) / 2 + 1; f < size_t(kRate); ++f) step = std::max(step, std::fabs(s[2 * f] - s[2 * f - 2]));
    EXPECT_LT(step, 0.25f * float(2 * kPi * 440 / kRate) * 1.05f);
}

} // namespace
