#pragma once
// A tiny offline synthesizer for the sound effects: oscillators with pitch
// sweeps, seeded noise, envelopes, simple filters, and a 44.1 kHz 16-bit
// mono WAV writer. Everything is plain arithmetic on doubles, so the same
// recipe always gives the same bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;

using Buffer = std::vector<double>;

Buffer silence(double seconds);
int samples(double seconds);

enum class Wave { Sine,
    Square,
    Saw,
    Triangle };

// Oscillator whose frequency follows f(t) (t in seconds); phase-continuous.
Buffer tone(double seconds, Wave wave, const std::function<double(double)>& freq);
// Exponential glide from f0 to f1 over the length.
std::function<double(double)> glide(double f0, double f1, double seconds);

// White noise from a fixed seed.
Buffer noise(double seconds, uint64_t seed);

// Envelopes multiply in place.
void attackDecay(Buffer& b, double attack, double decayTime); // exponential tail
void adsr(Buffer& b, double a, double d, double sustain, double r);
void fadeEdges(Buffer& b, double in, double out); // short linear fades

// One-pole filters with a cutoff that may move over time.
void lowpass(Buffer& b, const std::function<double(double)>& cutoff);
void highpass(Buffer& b, double cutoff);
// Resonant band-pass (state-variable), centre may move.
void bandpass(Buffer& b, const std::function<double(double)>& centre, double q);

void gain(Buffer& b, double g);
void mixInto(Buffer& dst, const Buffer& src, double at = 0.0, double g = 1.0);
void normalise(Buffer& b, double peak);
void bitcrush(Buffer& b, int levels, int hold);

void writeWav(const std::string& path, const Buffer& b);

} // namespace sfx
