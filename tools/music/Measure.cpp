/*
 * Judges a track by how loud it is, how high it peaks and how cleanly its loop joins. Decoding
 * yields two float channels of equal length plus a rate, and the measuring functions only read
 * them. Loudness runs each channel through two filters into 100 ms sums, then averages overlapping
 * blocks that pass two gates. The seam check reads the signal as a player would, wrapping at the
 * loop's end, and returns three figures that smooth() turns into a verdict. A signal too short or
 * too quiet for a loudness figure gives minus infinity, while a bad loop or an unreadable file
 * throws.
 */
#include "Measure.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace measure {
namespace {

// A second-order filter whose coefficients are already divided by a0. z1 and z2 carry the past
// from sample to sample, so each channel needs its own copy, fed in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double step(double x)
    {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages (a high shelf for the head, then a high pass),
// derived for any sample rate from their analogue prototypes.
std::vector<Biquad> kWeighting(int rate)
{
    const double pi = 3.14159265358979323846;
    double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent makes up for the frequency bending of the bilinear transform, so the corner
    // lands at f0 at any rate.
    double k = std::tan(pi * f0 / rate);
    double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
        2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(pi * f0 / rate);
    a0 = 1.0 + k / q + k * k;
    // The numerator is left undivided by a0; scaling it would shift the readings against the fixed
    // offset in toLufs.
    Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    return {shelf, highPass};
}

double toLufs(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

} // namespace

double integratedLoudness(const Stereo& pcm, int rate)
{
    const size_t n = pcm.size();
    // At 44100 Hz a hop is 4410 samples and a block 17640. Anything shorter than one block has no
    // loudness.
    const size_t hop = size_t(rate) / 10, block = 4 * hop;
    if (n < block) return -std::numeric_limits<double>::infinity();
    // energy of each 100 ms step of the weighted signal, both channels summed
    std::vector<double> steps(n / hop, 0.0);
    for (const std::vector<float>* ch : {&pcm.l, &pcm.r}) {
        // Made anew for each channel, so that the left one's filter state does not run into the
        // right.
        auto filters = kWeighting(rate);
        // Stops at the last whole hop, which also keeps i / hop inside steps.
        for (size_t i = 0; i < steps.size() * hop; ++i) {
            double x = (*ch)[i];
            for (auto& f : filters) x = f.step(x);
            steps[i / hop] += x * x;
        }
    }
    std::vector<double> blocks;
    // Each block shares three steps with the one before: one second gives 10 steps and 7 blocks.
    // The channels stay summed, not averaged.
    for (size_t s = 0; s + 4 <= steps.size(); ++s)
        blocks.push_back((steps[s] + steps[s + 1] + steps[s + 2] + steps[s + 3]) / double(block));
    // Averages energies, not decibels, over the blocks above the floor. Silent blocks are left out
    // before the logarithm, and 0 means that none passed.
    auto gatedMean = [&](double floorLufs) {
        double sum = 0;
        size_t count = 0;
        for (double b : blocks)
            if (b > 0 && toLufs(b) > floorLufs) {
                sum += b;
                ++count;
            }
        return count ? sum / double(count) : 0.0;
    };
    double absolute = gatedMean(-70.0);
    if (absolute <= 0) return -std::numeric_limits<double>::infinity();
    double relative = gatedMean(toLufs(absolute) - 10.0);
    return relative > 0 ? toLufs(relative) : -std::numeric_limits<double>::infinity();
}

double samplePeakDb(const Stereo& pcm)
{
    // Looks at the samples themselves, not at the curve between them; 0.5 gives about -6 dB.
    float peak = 0;
    for (size_t i = 0; i < pcm.size(); ++i) peak = std::max({peak, std::fabs(pcm.l[i]), std::fabs(pcm.r[i])});
    return peak > 0 ? 20.0 * std::log10(double(peak)) : -std::numeric_limits<double>::infinity();
}

Seam seam(const Stereo& pcm, long loopStart, long loopLength, int rate)
{
    const long end = loopStart + loopLength; // one past the loop's last sample
    // At 44100 Hz these are 441 and 2205 samples. Short loops shrink them, so reading on past the
    // end wraps at most once.
    const long window = std::min(long(rate) / 100, loopLength / 4), levelWindow = std::min(long(rate) / 20, loopLength / 2);
    if (loopStart < 0 || window < 3 || end > long(pcm.size())) throw std::runtime_error("loop outside the signal");
    // the loop as played: index past the end wraps to the loop start
    auto at = [&](const std::vector<float>& ch, long i) { return double(ch[size_t(i)]); };
    auto played = [&](const std::vector<float>& ch, long i) {
        return double(ch[size_t(i < end ? i : i - loopLength)]);
    };
    // Second difference: 0 on a straight line, large at a jump. The samples 0, 0, 1 give 1.
    auto curve = [&](const std::vector<float>& ch, long i) {
        return std::fabs(played(ch, i + 1) - 2.0 * played(ch, i) + played(ch, i - 1));
    };
    // The small starting values keep silence from dividing by zero, and the one in own also keeps
    // faint noise from looking like a jump.
    double own = 1e-4, atSeam = 0, before = 1e-12, after = 1e-12;
    for (const std::vector<float>* ch : {&pcm.l, &pcm.r}) {
        // The four positions around the seam are left out, so a jump there cannot raise the
        // yardstick it is measured against.
        for (long i = end - window; i < end + window; ++i)
            if (i < end - 2 || i > end + 1) own = std::max(own, curve(*ch, i));
        atSeam = std::max({atSeam, curve(*ch, end - 1), curve(*ch, end)});
        for (long i = end - levelWindow; i < end; ++i) before += played(*ch, i) * played(*ch, i);
        for (long i = end; i < end + levelWindow; ++i) after += played(*ch, i) * played(*ch, i);
    }
    // The codec's own noise differs between two places of the same music,
    // so compare below 1.5 kHz, through a filter that runs into the seam
    // from the loop's end: a jump, a gap or other music shows there.
    double residual = std::nan("");
    const long tail = long(pcm.size()) - end, span = std::min(long(rate) / 10, loopLength / 2);
    if (tail >= span) {
        // Share of the gap closed per sample, about 0.19 at 44100 Hz. Each signal passes two such
        // stages.
        const double k = 1.0 - std::exp(-2.0 * 3.14159265358979323846 * 1500.0 / rate);
        double diff = 1e-12, level = 1e-12;
        for (const std::vector<float>* ch : {&pcm.l, &pcm.r}) {
            double a1 = 0, a2 = 0;
            for (long i = end - span; i < end; ++i) {
                a1 += k * (at(*ch, i) - a1);
                a2 += k * (a1 - a2);
            }
            // Both paths start from the same state, so any difference comes from what follows the
            // loop's end.
            double b1 = a1, b2 = a2;
            for (long i = 0; i < span; ++i) {
                a1 += k * (at(*ch, loopStart + i) - a1); // heard: the jump back
                a2 += k * (a1 - a2);
                b1 += k * (at(*ch, end + i) - b1); // what the music plays next
                b2 += k * (b1 - b2);
                diff += (a2 - b2) * (a2 - b2);
                level += b2 * b2;
            }
        }
        residual = 10.0 * std::log10(diff / level);
    }
    return {atSeam / own, 10.0 * std::log10(after / before), residual};
}

bool Seam::smooth() const
{
    if (stepRatio > 2.0) return false;
    // Without a continuation residualDb is NaN, and every comparison with NaN is false, so that
    // case must be picked out first.
    return std::isnan(residualDb) ? std::fabs(levelDb) <= 6.0 : residualDb <= -20.0;
}

Track decodeOgg(const std::string& path)
{
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) throw std::runtime_error("cannot decode " + path);
    Track t;
    vorbis_info* vi = ov_info(&vf, -1);
    t.rate = int(vi->rate);
    int channels = vi->channels;
    if (vorbis_comment* vc = ov_comment(&vf, -1)) {
        for (int i = 0; i < vc->comments; ++i) {
            std::string c(vc->user_comments[i], size_t(vc->comment_lengths[i]));
            auto value = [&](const char* key) {
                size_t k = std::strlen(key);
                // A tag with nothing after the = counts as absent. Keys match in either case, and
                // when one is repeated the last wins.
                return c.size() > k && strncasecmp(c.c_str(), key, k) == 0 ? c.substr(k) : std::string();
            };
            if (auto v = value("LOOPSTART="); !v.empty()) t.loopStart = std::atol(v.c_str());
            if (auto v = value("LOOPLENGTH="); !v.empty()) t.loopLength = std::atol(v.c_str());
            if (auto v = value("TITLE="); !v.empty()) t.title = v;
        }
    }
    int section = 0;
    float** buf = nullptr;
    long got;
    // The count is per channel, 0 at the end and negative on an error. The buffer belongs to the
    // library, so it is copied before the next read.
    while ((got = ov_read_float(&vf, &buf, 4096, &section)) > 0) {
        t.pcm.l.insert(t.pcm.l.end(), buf[0], buf[0] + got);
        // Mono goes into both sides, which keeps l and r equally long, as Stereo::size() assumes.
        t.pcm.r.insert(t.pcm.r.end(), buf[channels > 1 ? 1 : 0], buf[channels > 1 ? 1 : 0] + got);
    }
    // Comes before the error test so that the file is closed on that path too.
    ov_clear(&vf);
    if (got < 0) throw std::runtime_error("corrupt stream in " + path);
    return t;
}

} // namespace measure
