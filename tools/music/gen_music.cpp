// Renders one score (tools/music/<name>.mml) with FluidSynth and a General
// MIDI SoundFont, and encodes it as Ogg Vorbis.
//   qtr_gen_music SOUNDFONT SCORE.mml OUT.ogg
//   qtr_gen_music --measure [--check] [--whole] TRACK.ogg...   a table of loop
//        points, loudness, peak and seam per track; --check fails on a track
//        off the loudness target, over the peak ceiling or with a loop that
//        jumps; --whole measures the seam of a track without loop comments
//        as if it looped from end to start
//
// A looping piece is its intro (what comes before the score's %) and then
// the loop section, rendered twice over in one run of the synth. The file
// holds the intro, one loop and the first kSettle of the next, and its
// LOOPSTART/LOOPLENGTH comments (read by SDL_mixer) loop from kSettle into
// the first loop: by then the intro's tails have died away. Not all state
// dies away, though: the synth's reverb modulates its delay lines with a
// free-running oscillator, so the same bar sounds a little different on
// each pass. So the file is blended around the loop start (blendSeam): it
// arrives there, from the intro or from the loop's end, sounding as the
// second pass does, and eases back into the first pass over kBlend; the
// jump back then has no click, gap or change of level. Half a second of
// what comes next follows the loop's end (never played in a loop) so a
// check can compare. A piece that ends keeps four seconds of tail, faded
// out.
//
// Every track is brought to one integrated loudness (kTargetLufs) and a
// limiter keeps its samples under kCeilingDb, leaving room for the effects.
#include "Measure.h"
#include "Mml.h"
#include "OggWrite.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr long kSettle = 8 * kRate;   // samples: the intro's tails (a crash cymbal rings long) are gone by then
constexpr long kRunOn = kRate / 2;    // what follows the loop's end: the blend reads it, a check compares
constexpr long kBlend = kRate / 2;    // the cross-fade each side of the loop start
constexpr double kTargetLufs = -18.0; // every track's integrated loudness
constexpr double kCeilingDb = -2.0;   // sample peak before encoding (the codec adds a little)
constexpr double kLoudnessTolerance = 1.0, kPeakLimitDb = -1.0;

using Stereo = measure::Stereo;

struct Event {
    long sample;
    bool on;
    int channel, key, velocity;
};

Stereo render(const std::string& soundfont, const mml::Score& score, long& loopStart, long& loopLength)
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    // chorus would drift in phase from pass to pass and break the seam
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.polyphony", 1024); // no voice stealing: it would depend on what came before
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("cannot load SoundFont " + soundfont);
    for (const auto& p : score.parts) {
        if (p.channel == 9) fluid_synth_bank_select(synth, 9, 128);
        fluid_synth_program_change(synth, p.channel, p.program);
        fluid_synth_cc(synth, p.channel, 7, p.volume);
        fluid_synth_cc(synth, p.channel, 10, p.pan);
        fluid_synth_cc(synth, p.channel, 91, p.reverb);
        fluid_synth_cc(synth, p.channel, 93, 20);
    }
    const double samplesPerTick = kRate * 60.0 / (score.tempo * mml::kTicksPerQuarter);
    // FluidSynth applies events at its 64-sample block boundaries: put every
    // event, the intro and the loop length on that grid so each pass of the
    // loop renders the same.
    auto onGrid = [&](long ticks) { return std::lround(ticks * samplesPerTick / 64.0) * 64; };
    const long intro = onGrid(score.loopStart);
    loopLength = onGrid(score.length) - intro;
    int passes = score.loop ? 2 : 1;
    loopStart = score.loop ? intro + kSettle : 0;
    auto at = [&](long tick, int pass) { return intro + pass * loopLength + onGrid(tick - score.loopStart); };
    std::vector<Event> events;
    for (int pass = 0; pass < passes; ++pass)
        for (const auto& n : score.notes) {
            bool inIntro = n.start < score.loopStart;
            if (pass > 0 && inIntro) continue; // the intro plays once
            long on = inIntro ? onGrid(n.start) : at(n.start, pass);
            long off = std::max(on + 64, inIntro ? onGrid(n.start + n.length) : at(n.start + n.length, pass));
            events.push_back({on, true, n.channel, n.key, n.velocity});
            events.push_back({off, false, n.channel, n.key, 0});
        }
    // offs before ons at the same sample so repeated notes retrigger cleanly
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.sample != b.sample ? a.sample < b.sample : (!a.on && b.on);
    });
    if (score.loop && loopLength <= kSettle) throw std::runtime_error("the loop is shorter than its settling time");
    long total = score.loop ? intro + loopLength + kSettle + kRunOn : loopLength + 4 * kRate;
    Stereo out;
    out.l.resize(size_t(total));
    out.r.resize(size_t(total));
    long pos = 0;
    size_t ev = 0;
    while (pos < total) {
        while (ev < events.size() && events[ev].sample <= pos) {
            const Event& e = events[ev++];
            if (e.on) fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
            else fluid_synth_noteoff(synth, e.channel, e.key);
        }
        long next = ev < events.size() ? std::min(total, events[ev].sample) : total;
        long n = std::min(next - pos, 4096L);
        fluid_synth_write_float(synth, int(n), out.l.data() + pos, 0, 1, out.r.data() + pos, 0, 1);
        pos += n;
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

// Around the loop start A, with the loop's length n and the render R:
// before A the file fades from R[t] to R[t + n] (the same music one pass
// later), after A from R[t + n] back to R[t]. The loop's end R[A + n - 1]
// is then followed by R[A + n] wherever the player comes from. The two are
// the same notes with slightly different tails, so a plain linear fade
// keeps the level.
void blendSeam(Stereo& pcm, long loopStart, long loopLength)
{
    if (loopStart < kBlend || loopStart + loopLength + kBlend > long(pcm.size()) || loopLength < 4 * kBlend)
        throw std::runtime_error("no room to blend the loop start");
    for (std::vector<float>* ch : {&pcm.l, &pcm.r}) {
        std::vector<float>& x = *ch;
        for (long i = 0; i < kBlend; ++i) {
            float w = float(i + 1) / float(kBlend + 1); // towards the later pass before A...
            long t = loopStart - kBlend + i;
            x[size_t(t)] = (1 - w) * x[size_t(t)] + w * x[size_t(t + loopLength)];
            t = loopStart + i; // ...and away from it after
            x[size_t(t)] = w * x[size_t(t)] + (1 - w) * x[size_t(t + loopLength)];
        }
    }
}

// A gain that brings the track to the target loudness, then a limiter: the
// gain it needs at each sample (to stay under the ceiling) is spread as a
// minimum over a window and smoothed by an average over half of it, so it
// never exceeds what any sample needs and moves without clicks.
void normalise(Stereo& pcm)
{
    double lufs = measure::integratedLoudness(pcm, kRate);
    if (!std::isfinite(lufs)) return;
    const float gain = float(std::pow(10.0, (kTargetLufs - lufs) / 20.0));
    const float ceiling = float(std::pow(10.0, kCeilingDb / 20.0));
    const size_t n = pcm.size();
    const long w = kRate / 200; // 5 ms each way
    std::vector<float> need(n, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        float peak = std::max(std::fabs(pcm.l[i]), std::fabs(pcm.r[i])) * gain;
        if (peak <= ceiling) continue;
        float g = ceiling / peak;
        for (long j = std::max(0L, long(i) - w); j <= std::min(long(n) - 1, long(i) + w); ++j)
            need[size_t(j)] = std::min(need[size_t(j)], g);
    }
    const long half = w / 2;
    double sum = 0;
    auto val = [&](long j) { return double(need[size_t(std::clamp(j, 0L, long(n) - 1))]); };
    for (long j = -half; j <= half; ++j) sum += val(j);
    for (size_t i = 0; i < n; ++i) {
        float g = gain * float(sum / double(2 * half + 1));
        pcm.l[i] *= g;
        pcm.r[i] *= g;
        sum += val(long(i) + half + 1) - val(long(i) - half);
    }
}

int measureTracks(int argc, char** argv)
{
    bool check = false, whole = false;
    int bad = 0;
    std::printf("%-12s %7s %7s %7s %7s %6s %6s %6s %9s %s\n", "track", "intro s", "loop s", "LUFS", "peak dB", "step",
        "lvl dB", "res dB", "loopstart", "title");
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
            continue;
        }
        if (arg == "--whole") {
            whole = true;
            continue;
        }
        try {
            measure::Track t = measure::decodeOgg(arg);
            bool tagged = t.loopLength > 0;
            if (!tagged && whole) t.loopLength = long(t.pcm.size());
            double lufs = measure::integratedLoudness(t.pcm, t.rate), peak = measure::samplePeakDb(t.pcm);
            measure::Seam s;
            std::vector<std::string> faults;
            if (t.loopLength > 0) {
                s = measure::seam(t.pcm, t.loopStart, t.loopLength, t.rate);
                if (!s.smooth()) faults.push_back("loop jumps");
            }
            if (std::fabs(lufs - kTargetLufs) > kLoudnessTolerance) faults.push_back("loudness off");
            if (peak > kPeakLimitDb) faults.push_back("peak too high");
            std::string name = std::filesystem::path(arg).stem().string();
            std::printf("%-12s %7.2f %7.2f %7.2f %7.2f %6.2f %6.1f %6.1f %9ld %s", name.c_str(),
                tagged ? double(t.loopStart - kSettle) / t.rate : 0.0, double(t.loopLength) / t.rate, lufs, peak,
                s.stepRatio, s.levelDb, s.residualDb, t.loopStart, t.title.c_str());
            for (auto& f : faults) std::printf("  [%s]", f.c_str());
            std::printf("\n");
            if (!faults.empty()) ++bad;
        } catch (const std::exception& e) {
            std::printf("%s: %s\n", arg.c_str(), e.what());
            ++bad;
        }
    }
    std::printf("target %.1f LUFS +- %.1f, peak under %.1f dBFS; a seam passes with step <= 2 and res <= -20 dB\n"
                "(or, without a continuation after the loop, a level change within 6 dB)\n",
        kTargetLufs, kLoudnessTolerance, kPeakLimitDb);
    return check && bad ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string(argv[1]) == "--measure") return measureTracks(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOUNDFONT SCORE.mml OUT.ogg\n       %s --measure [--check] TRACK.ogg...\n",
            argv[0], argv[0]);
        return 2;
    }
    try {
        std::ifstream in(argv[2]);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[2]);
        std::stringstream ss;
        ss << in.rdbuf();
        mml::Score score = mml::parse(ss.str());
        if (score.length <= 0) throw std::runtime_error("the score is empty");
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        long loopStart = 0, loopLength = 0;
        Stereo pcm = render(argv[1], score, loopStart, loopLength);
        if (!score.loop)
            for (size_t i = pcm.size() - 3 * kRate; i < pcm.size(); ++i) {
                float fade = float(pcm.size() - i) / (3.0f * kRate);
                pcm.l[i] *= fade;
                pcm.r[i] *= fade;
            }
        if (score.loop) blendSeam(pcm, loopStart, loopLength);
        normalise(pcm);
        if (score.loop) {
            auto s = measure::seam(pcm, loopStart, loopLength, kRate);
            if (!s.smooth() || std::getenv("QTR_MUSIC_VERBOSE"))
                std::fprintf(stderr, "qtr_gen_music: %s: seam before encoding: step ratio %.2f, residual %.1f dB\n", argv[2],
                    s.stepRatio, s.residualDb);
        }
        // a fixed stream serial from the file name keeps the bytes stable
        uint32_t serial = 2166136261u;
        for (char c : std::filesystem::path(argv[3]).filename().string()) serial = (serial ^ uint8_t(c)) * 16777619u;
        measure::writeOgg(pcm, kRate, score.loop ? loopStart : 0, score.loop ? loopLength : 0, score.title, argv[3], serial);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qtr_gen_music: %s: %s\n", argv[2], e.what());
        return 1;
    }
    return 0;
}
