/*
 * Makes and shapes sounds held as vectors of doubles at one fixed sample rate. Generators return a
 * new buffer, envelopes, filters and level changes rewrite one in place, and mixing adds one into
 * another. No state survives a call: phase, filter memory and noise state start afresh each time.
 * Values may pass 1.0 between steps, since only the WAV writer clamps them, so a recipe normally
 * scales its peak last.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace sfx {

// Rounds to the nearest sample but gives at least 1, so a zero length still makes a non-empty
// buffer and fadeEdges can divide by the count. 0.07 s is 3087 samples.
int samples(double seconds) { return std::max(1, int(std::lround(seconds * kRate))); }
Buffer silence(double seconds) { return Buffer(size_t(samples(seconds)), 0.0); }

// Phase is counted in cycles and advanced by freq/kRate after each sample, so a change of pitch
// bends the wave without a jump. At 441 Hz each sample adds 0.01, a cycle of 100 samples.
Buffer tone(double seconds, Wave wave, const std::function<double(double)>& freq)
{
    Buffer b = silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double p = phase - std::floor(phase);
        switch (wave) {
        case Wave::Sine: b[i] = std::sin(2 * M_PI * p); break;
        case Wave::Square: b[i] = p < 0.5 ? 0.8 : -0.8; break;
        case Wave::Saw: b[i] = 2 * p - 1; break;
        // Runs from -1 at p = 0 up to 1 at p = 0.5 and back.
        case Wave::Triangle: b[i] = 1 - 4 * std::fabs(p - 0.5); break;
        }
        phase += freq(t) / kRate;
    }
    return b;
}

std::function<double(double)> glide(double f0, double f1, double seconds)
{
    // Equal times cover equal musical intervals: 1400 to 700 Hz over 0.4 s passes 990 Hz at 0.2 s.
    // After the given time it holds f1. The ratio needs f0 and f1 non-zero and of the same sign.
    return [=](double t) { return f0 * std::pow(f1 / f0, std::min(1.0, t / seconds)); };
}

Buffer noise(double seconds, uint64_t seed)
{
    Buffer b = silence(seconds);
    // An xorshift state of zero would stay zero for good; the + 1 keeps seed 0 from starting
    // there.
    uint64_t s = seed * 0x9E3779B97F4A7C15ull + 1;
    for (auto& v : b) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // The top 53 bits divided by 2^52 give 0 up to just under 2, shifted to -1 up to just
        // under 1.
        v = double(s >> 11) / 4503599627370496.0 - 1.0;
    }
    return b;
}

// One decayTime after the attack the level is down to 0.37, and it never quite reaches zero. An
// attack of 0 skips the ramp and its division.
void attackDecay(Buffer& b, double attack, double decayTime)
{
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double e = t < attack ? t / attack : std::exp(-(t - attack) / decayTime);
        b[i] *= e;
    }
}

void adsr(Buffer& b, double a, double d, double sustain, double r)
{
    double len = double(b.size()) / kRate;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate, e;
        if (t < a) e = t / a;
        else if (t < a + d) e = 1 - (1 - sustain) * (t - a) / d;
        else e = sustain;
        // The release multiplies whatever stage is running, so in a short buffer it can overlap
        // the decay or even the attack.
        if (t > len - r) e *= std::max(0.0, (len - t) / r);
        b[i] *= e;
    }
}

// The outermost sample at each end becomes exactly 0. In a buffer shorter than the two fades
// together they overlap and multiply.
void fadeEdges(Buffer& b, double in, double out)
{
    int ni = samples(in), no = samples(out), n = int(b.size());
    for (int i = 0; i < std::min(ni, n); ++i) b[size_t(i)] *= double(i) / ni;
    for (int i = 0; i < std::min(no, n); ++i) b[size_t(n - 1 - i)] *= double(i) / no;
}

void lowpass(Buffer& b, const std::function<double(double)>& cutoff)
{
    double y = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double fc = std::clamp(cutoff(double(i) / kRate), 10.0, kRate * 0.45);
        // The share of the gap to the input closed per sample, about 0.51 at 5000 Hz. It is worked
        // out again for each sample because the cutoff may move.
        double a = 1 - std::exp(-2 * M_PI * fc / kRate);
        y += a * (b[i] - y);
        b[i] = y;
    }
}

// Tracks the low part as lowpass does and subtracts it, leaving what lies above the cutoff.
void highpass(Buffer& b, double cutoff)
{
    double a = 1 - std::exp(-2 * M_PI * cutoff / kRate), low = 0;
    for (auto& v : b) {
        low += a * (v - low);
        v -= low;
    }
}

void bandpass(Buffer& b, const std::function<double(double)>& centre, double q)
{
    double low = 0, band = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        // The centre stops at 8820 Hz, where f is about 1.18, because this form of filter turns
        // unstable as f nears 2. A larger q means less damping and a narrower band, and q must not
        // be 0.
        double f = 2 * std::sin(M_PI * std::clamp(centre(double(i) / kRate), 20.0, kRate * 0.2) / kRate);
        double high = b[i] - low - band / q;
        band += f * high;
        low += f * band;
        b[i] = band;
    }
}

void gain(Buffer& b, double g)
{
    for (auto& v : b) v *= g;
}

// A start at or before 0 means the first sample. The target grows with silence when the source
// runs past its end, so mixing can lengthen a sound.
void mixInto(Buffer& dst, const Buffer& src, double at, double g)
{
    size_t off = at <= 0 ? 0 : size_t(std::lround(at * kRate));
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * g;
}

void normalise(Buffer& b, double peak)
{
    double m = 0;
    for (double v : b) m = std::max(m, std::fabs(v));
    // An all-zero buffer is left alone rather than divided by zero.
    if (m > 0) gain(b, peak / m);
}

// With levels 10 values snap to steps of 0.1, and anything below 0.05 in size rounds to silence. A
// hold of 4 keeps each value for four samples. hold must be above 0.
void bitcrush(Buffer& b, int levels, int hold)
{
    double held = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i % size_t(hold) == 0) held = std::round(b[i] * levels) / levels;
        b[i] = held;
    }
}

void writeWav(const std::string& path, const Buffer& b)
{
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    // Bytes are split out by hand so the file is little-endian, as WAV requires, on any host.
    auto u32 = [&](uint32_t v) {
        unsigned char c[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(c, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char c[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(c, 1, 2, f);
    };
    uint32_t dataBytes = uint32_t(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2); // bytes per second
    u16(2);         // block align
    u16(16);        // bits per sample
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (double v : b) {
        // Scaling by 32767 keeps both signs symmetric: -1.0 becomes -32767.
        long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        u16(uint16_t(int16_t(s)));
    }
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

} // namespace sfx
