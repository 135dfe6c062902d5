#pragma once
// Measurements of a rendered or decoded track: integrated loudness (ITU
// BS.1770 / EBU R128: K-weighting, 400 ms blocks every 100 ms, an absolute
// gate at -70 LUFS and a relative gate 10 LU under the gated mean), sample
// peak, and the step across a loop seam.
#include <string>
#include <vector>

namespace measure {

struct Stereo {
    std::vector<float> l, r;
    size_t size() const { return l.size(); }
};

// LUFS of the whole signal; -inf (or below -70) for silence.
double integratedLoudness(const Stereo& pcm, int rate);

// The largest |sample| in dBFS.
double samplePeakDb(const Stereo& pcm);

// What the player hears where the loop's last sample (loopStart +
// loopLength - 1) is followed by its first (loopStart).
struct Seam {
    // the seam's second difference over the largest second difference in
    // 10 ms on either side: about 1 or less when the music runs on, large
    // when the waveform jumps
    double stepRatio = 0;
    // level of the 50 ms after the seam over the 50 ms before it, in dB: a
    // tail that dies away and restarts loud shows here
    double levelDb = 0;
    // when the file goes on past the loop's end with what the music plays
    // next (a rendered continuation): the difference between that and the
    // loop start over 100 ms, in dB under their level; far below 0 when the
    // loop point is seamless. NaN when the file ends with the loop.
    double residualDb = 0;
    // the verdict: a step like the music's own and, with a continuation,
    // a residual 20 dB down, else a level change under 6 dB
    bool smooth() const;
};
// Throws std::runtime_error unless 0 <= loopStart and the loop ends inside
// the signal.
Seam seam(const Stereo& pcm, long loopStart, long loopLength, int rate);

// A decoded Ogg Vorbis file with its loop comments (0 when absent).
struct Track {
    Stereo pcm;
    int rate = 0;
    long loopStart = 0, loopLength = 0;
    std::string title;
};
// Throws std::runtime_error when the file cannot be read.
Track decodeOgg(const std::string& path);

} // namespace measure
