// The 23 sound effects the game loads at start-up, written as
// sfx/<name>.wav (44.1 kHz, 16-bit, mono). Each recipe is a few lines of
// synthesis; frequent sounds (shots) are short and quiet, rare ones (boss
// explosion, spell card) are long and full.
//   qtr_gen_sfx OUTDIR
#include "Synth.h"

#include <cmath>
#include <cstdio>

namespace {
using namespace sfx;

using Recipe = Buffer (*)();

// Filtering and the envelope both change the peak, so normalise comes last; the 0.45 then sets the
// loudness relative to other effects.
Buffer plFire1()
{ // quick bright shot
    Buffer b = tone(0.07, Wave::Square, glide(1500, 520, 0.07));
    lowpass(b, [](double) { return 5000.0; });
    attackDecay(b, 0.002, 0.025);
    normalise(b, 0.45);
    return b;
}

// The noise tick has its own faster envelope and ends at 0.03 s, well inside the 0.09 s tone, so
// mixing it does not lengthen the sound.
Buffer plFire2()
{ // soft thump and tick
    Buffer b = tone(0.09, Wave::Sine, glide(320, 120, 0.09));
    attackDecay(b, 0.002, 0.03);
    Buffer n = noise(0.03, 2);
    highpass(n, 2500);
    attackDecay(n, 0.001, 0.008);
    mixInto(b, n, 0, 0.6);
    normalise(b, 0.5);
    return b;
}

// The partials are not whole multiples of the lowest (3720/2350 is about 1.58, 5310/2350 about
// 2.26), which is what sounds like metal. They are mixed before the envelope so that all three
// decay together.
Buffer enHit()
{ // metallic tink on armour
    Buffer b = tone(0.12, Wave::Sine, [](double) { return 2350.0; });
    mixInto(b, tone(0.12, Wave::Sine, [](double) { return 3720.0; }), 0, 0.6);
    mixInto(b, tone(0.12, Wave::Sine, [](double) { return 5310.0; }), 0, 0.3);
    attackDecay(b, 0.001, 0.03);
    Buffer n = noise(0.02, 3);
    highpass(n, 4000);
    attackDecay(n, 0.0005, 0.004);
    mixInto(b, n, 0, 0.8);
    normalise(b, 0.55);
    return b;
}

// Shared explosion: noise whose cutoff closes as it decays, over a falling sine thump. Times scale
// with the length, so a longer blast is the same shape stretched. With bright 4000 the cutoff
// falls from 4200 Hz to about 210 Hz. body is the thump's gain against the noise. The result is
// not normalised; callers do that after layering.
Buffer boom(double seconds, double bright, double body, uint64_t seed)
{
    Buffer n = noise(seconds, seed);
    lowpass(n, [=](double t) { return 200 + bright * std::exp(-t * 6 / seconds); });
    attackDecay(n, 0.004, seconds / 4.5);
    Buffer thump = tone(seconds * 0.6, Wave::Sine, glide(110, 38, seconds * 0.6));
    attackDecay(thump, 0.003, seconds / 6);
    mixInto(n, thump, 0, body);
    return n;
}

Buffer plLost()
{ // the tank's engine dies in a long fall, then blows
    Buffer b = tone(0.6, Wave::Square, glide(700, 55, 0.6));
    lowpass(b, [](double t) { return 3000 * std::exp(-t * 3) + 300; });
    adsr(b, 0.01, 0.1, 0.7, 0.2);
    gain(b, 0.5);
    // The blast starts at 0.35 s, under the last 0.25 s of the fall, and stretches the sound to
    // 1.45 s.
    mixInto(b, boom(1.1, 4000, 1.2, 17), 0.35, 1.0);
    normalise(b, 0.85);
    return b;
}

Buffer enBomb1()
{
    Buffer b = boom(0.5, 5000, 0.7, 18);
    normalise(b, 0.7);
    return b;
}

Buffer enBomb2()
{
    Buffer b = boom(0.8, 3500, 1.0, 19);
    // A brighter, shorter blast 80 ms later gives a second crack. It ends at 0.48 s, so the length
    // stays 0.8 s.
    mixInto(b, boom(0.4, 6000, 0.2, 191), 0.08, 0.5);
    normalise(b, 0.8);
    return b;
}

Buffer bossBomb()
{ // chained blasts over a long rumble
    Buffer b = boom(2.2, 2500, 1.4, 20);
    // Blasts start from 0.12 s to 0.80 s while their gain drops from 0.6 to 0.28. Each has its own
    // seed; with a shared one the same noise would be heard repeating.
    for (int i = 0; i < 5; ++i) mixInto(b, boom(0.5, 6000, 0.5, 200 + uint64_t(i)), 0.12 + 0.17 * i, 0.6 - 0.08 * i);
    normalise(b, 0.9);
    return b;
}

Buffer enBomb3()
{ // crunchy, lo-fi pop
    Buffer b = boom(0.5, 7000, 0.6, 21);
    // Crushing works on the raw blast, so its steps of 0.1 are relative to the unscaled level and
    // the quiet tail drops out in chunks. The low-pass after it takes the harshest edge off the
    // steps.
    bitcrush(b, 10, 4);
    lowpass(b, [](double) { return 9000.0; });
    normalise(b, 0.7);
    return b;
}

Buffer spell()
{ // a rising shimmer: a bright chord opening up, sparkles on top
    const double notes[4] = {261.63, 329.63, 392.0, 523.25};
    Buffer b = silence(1.1);
    for (double f : notes) {
        // A vibrato of 0.4 percent either way at about 4.8 Hz (30 radians per second).
        Buffer v = tone(1.1, Wave::Saw, [f](double t) { return f * (1 + 0.004 * std::sin(t * 30)); });
        mixInto(b, v, 0, 0.25);
    }
    // Opens from 300 to 6300 Hz over the first half second, then stays there.
    lowpass(b, [](double t) { return 300 + 6000 * std::min(1.0, t / 0.5); });
    adsr(b, 0.05, 0.3, 0.6, 0.5);
    // Sparkles are added after the chord's filter and envelope, so neither dulls them. Each is a
    // quarter octave above the last: 1046.5 Hz at i = 0, 2093 Hz at i = 4. The final one ends at
    // 0.79 s, within the chord's 1.1 s.
    for (int i = 0; i < 8; ++i) {
        double f = 1046.5 * std::pow(2.0, i / 4.0);
        Buffer s = tone(0.25, Wave::Sine, [f](double) { return f; });
        attackDecay(s, 0.002, 0.06);
        mixInto(b, s, 0.05 + i * 0.07, 0.25);
    }
    normalise(b, 0.8);
    return b;
}

Buffer spellBreak()
{ // glass and springs flying apart
    Buffer b = noise(0.9, 23);
    highpass(b, 3000);
    attackDecay(b, 0.001, 0.12);
    gain(b, 0.6);
    uint64_t s = 99;
    for (int i = 0; i < 14; ++i) {
        // A small generator with a fixed start picks the same scattered pitches on every run.
        // Unsigned overflow wraps, which it relies on.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // The top 24 bits over 2^24 give a fraction from 0 to just under 1, so pitches fall from
        // 1800 up to 6000 Hz.
        double f = 1800 + double(s >> 40) / double(1 << 24) * 4200;
        Buffer p = tone(0.3, Wave::Sine, [f](double) { return f; });
        attackDecay(p, 0.001, 0.05);
        mixInto(b, p, 0.01 + i * 0.035, 0.35);
    }
    Buffer down = tone(0.7, Wave::Triangle, glide(1200, 150, 0.7));
    attackDecay(down, 0.01, 0.2);
    mixInto(b, down, 0.0, 0.5);
    normalise(b, 0.85);
    return b;
}

Buffer plLaser()
{ // a buzzing beam
    // The pitch swings between 140 and 220 Hz 28 times a second, fast enough to be heard as a buzz
    // rather than a wobble.
    Buffer b = tone(0.4, Wave::Saw, [](double t) { return 180 + 40 * std::sin(t * 2 * M_PI * 28); });
    mixInto(b, tone(0.4, Wave::Square, glide(1400, 700, 0.4)), 0, 0.3);
    // Falls to 2400 Hz at the 0.4 s end. A longer beam needs a gentler slope, or the cutoff would
    // run into lowpass's lower limit.
    lowpass(b, [](double t) { return 6000 - 9000 * t; });
    adsr(b, 0.01, 0.05, 0.8, 0.15);
    normalise(b, 0.5);
    return b;
}

Buffer sword()
{ // swish
    Buffer b = noise(0.28, 25);
    bandpass(
        b, [](double t) { return 600 + 5000 * std::sin(M_PI * std::min(1.0, t / 0.28)); }, 2.5);
    adsr(b, 0.05, 0.05, 0.8, 0.15);
    normalise(b, 0.6);
    return b;
}

Buffer charge()
{ // the machine winds up: rising whirr, then a ping
    Buffer b = tone(1.0, Wave::Square, glide(140, 1400, 0.95));
    lowpass(b, [](double t) { return 800 + 5000 * t; });
    // Tremolo between gains 0.2 and 1.0 that speeds up. The rate itself sits inside a phase that
    // grows with time, so over this 1 s buffer the pulse heard goes from 8 to 48 Hz, not 8 to 28.
    for (size_t i = 0; i < b.size(); ++i) b[i] *= 0.6 + 0.4 * std::sin(double(i) / kRate * 2 * M_PI * (8 + 20 * double(i) / b.size()));
    adsr(b, 0.05, 0.1, 0.8, 0.08);
    gain(b, 0.5);
    Buffer ping = tone(0.6, Wave::Sine, [](double) { return 1760.0; });
    // A fifth above the ping's main note (2640 is 1.5 times 1760).
    mixInto(ping, tone(0.6, Wave::Sine, [](double) { return 2640.0; }), 0, 0.4);
    attackDecay(ping, 0.002, 0.15);
    // Enters as the whirr is fading out over its last 0.08 s, and carries the sound on to 1.55 s.
    mixInto(b, ping, 0.95, 0.8);
    normalise(b, 0.75);
    return b;
}

Buffer enFire1()
{
    Buffer b = tone(0.06, Wave::Sine, glide(950, 380, 0.06));
    attackDecay(b, 0.001, 0.02);
    normalise(b, 0.4);
    return b;
}

Buffer enFire2()
{
    Buffer b = tone(0.09, Wave::Triangle, glide(1300, 700, 0.09));
    attackDecay(b, 0.001, 0.03);
    normalise(b, 0.4);
    return b;
}

Buffer enFire3()
{
    Buffer b = tone(0.13, Wave::Square, glide(420, 180, 0.13));
    lowpass(b, [](double) { return 2500.0; });
    attackDecay(b, 0.002, 0.045);
    // A short burst of dulled noise under the first 50 ms gives the shot its thud.
    Buffer n = noise(0.05, 34);
    lowpass(n, [](double) { return 3000.0; });
    attackDecay(n, 0.001, 0.015);
    mixInto(b, n, 0, 0.5);
    normalise(b, 0.45);
    return b;
}

Buffer enFire4()
{ // three quick blips
    Buffer b = silence(0.16);
    for (int i = 0; i < 3; ++i) {
        // Each blip falls in pitch and starts lower than the one before: 1600, 1400, 1200 Hz. At
        // 40 ms long and 45 ms apart they leave a 5 ms gap, and the last ends at 0.13 s.
        Buffer p = tone(0.04, Wave::Square, glide(1600 - i * 200, 900 - i * 100, 0.04));
        attackDecay(p, 0.001, 0.012);
        mixInto(b, p, i * 0.045, 1.0);
    }
    lowpass(b, [](double) { return 6000.0; });
    normalise(b, 0.4);
    return b;
}

Buffer enLaser()
{ // charging hum that breaks into a beam
    // The pitch climbs from 90 to 290 Hz, then drops to a warble around 110 Hz at 0.4 s. The jump
    // is in frequency only; tone carries the phase across it.
    Buffer b = tone(0.9, Wave::Saw, [](double t) { return t < 0.4 ? 90 + 500 * t : 110 + 30 * std::sin(t * 2 * M_PI * 40); });
    lowpass(b, [](double t) { return t < 0.4 ? 400 + 3000 * t : 4500; });
    adsr(b, 0.02, 0.1, 0.8, 0.3);
    Buffer n = noise(0.5, 36);
    bandpass(
        n, [](double) { return 3000.0; }, 3);
    adsr(n, 0.01, 0.1, 0.5, 0.3);
    // The hiss starts with the beam at 0.4 s and ends with it at 0.9 s. Keep this offset in step
    // with the 0.4 in the two curves above.
    mixInto(b, n, 0.4, 0.4);
    normalise(b, 0.6);
    return b;
}

// Plays notes one step apart, each ringing for len with a quiet sine an octave up, so they overlap
// when step is shorter than len. The buffer has one step more than needed: two notes at 0.06 with
// len 0.16 make 0.28 s, though the last ends at 0.22 s. Like boom, it leaves the level to the
// caller.
Buffer chime(const std::vector<double>& notes, double step, double len, Wave w)
{
    Buffer b = silence(step * double(notes.size()) + len);
    for (size_t i = 0; i < notes.size(); ++i) {
        double f = notes[i];
        Buffer n = tone(len, w, [f](double) { return f; });
        mixInto(n, tone(len, Wave::Sine, [f](double) { return f * 2; }), 0, 0.25);
        attackDecay(n, 0.003, len / 4);
        mixInto(b, n, step * double(i), 1.0);
    }
    lowpass(b, [](double) { return 7000.0; });
    return b;
}

Buffer menuSel()
{
    // With a single note the step has no effect on timing, and 0 avoids the extra silence.
    Buffer b = chime({1046.5}, 0.0, 0.06, Wave::Square);
    normalise(b, 0.4);
    return b;
}
Buffer menuOk()
{
    Buffer b = chime({880, 1318.5}, 0.06, 0.16, Wave::Square);
    normalise(b, 0.5);
    return b;
}
Buffer menuCan()
{
    Buffer b = chime({659.3, 440}, 0.06, 0.16, Wave::Triangle);
    normalise(b, 0.5);
    return b;
}
Buffer rescue()
{ // bright major arpeggio, bell-like
    Buffer b = chime({523.25, 659.25, 783.99, 1046.5}, 0.07, 0.35, Wave::Triangle);
    normalise(b, 0.65);
    return b;
}
Buffer timeTick()
{ // a clock's tick
    // Two sines an octave apart with a decay of only 8 ms, so the ear gets a click with a hint of
    // pitch.
    Buffer b = tone(0.05, Wave::Sine, [](double) { return 1900.0; });
    mixInto(b, tone(0.05, Wave::Sine, [](double) { return 950.0; }), 0, 0.5);
    attackDecay(b, 0.0005, 0.008);
    Buffer n = noise(0.01, 54);
    highpass(n, 3000);
    attackDecay(n, 0.0002, 0.002);
    mixInto(b, n, 0, 0.5);
    normalise(b, 0.7);
    return b;
}

// name becomes the file's stem, and make takes no arguments, so helpers such as boom and chime
// need a wrapper recipe.
struct Effect {
    const char* name;
    Recipe make;
};
// Row order does not affect the sounds, as each recipe carries its own seeds.
const Effect kEffects[] = {
    {"pl_fire1", plFire1},
    {"pl_fire2", plFire2},
    {"en_hit", enHit},
    {"pl_lost", plLost},
    {"en_bomb1", enBomb1},
    {"en_bomb2", enBomb2},
    {"boss_bomb", bossBomb},
    {"en_bomb3", enBomb3},
    {"spell", spell},
    {"spellbrk", spellBreak},
    {"pl_lfire1", plLaser},
    {"sword", sword},
    {"charge", charge},
    {"en_fire1", enFire1},
    {"en_fire2", enFire2},
    {"en_fire3", enFire3},
    {"en_fire4", enFire4},
    {"en_laser", enLaser},
    {"menu_sel", menuSel},
    {"menu_ok", menuOk},
    {"menu_can", menuCan},
    {"rescue", rescue},
    {"time", timeTick},
};

} // namespace

// Returns 2 for wrong usage and 1 when a file cannot be written. The first failure ends the run,
// leaving the effects already written in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        for (const Effect& e : kEffects) {
            Buffer b = e.make();
            // Runs after the recipe has set its peak. It covers 22 samples at the start and 176 at
            // the end, so a very early peak may come out slightly lower.
            fadeEdges(b, 0.0005, 0.004); // no click at either end
            writeWav(std::string(argv[1]) + "/sfx/" + e.name + ".wav", b);
        }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "qtr_gen_sfx: %s\n", ex.what());
        return 1;
    }
    return 0;
}
