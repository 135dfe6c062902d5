// The music checks: integrated loudness and the loop seam measured on known
// signals, and the generator's output for a short fixture score (loop
// comments, a seam without a jump, the loudness target, the peak ceiling,
// the same bytes twice).
#include "Measure.h"
#include "OggWrite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A 1 kHz tone in both channels, `seconds` long at `db` dBFS peak.
void appendTone(measure::Stereo& s, double seconds, double db, double hz = 1000)
{
    double a = std::pow(10.0, db / 20.0);
    size_t start = s.size(), n = size_t(seconds * kRate);
    for (size_t i = 0; i < n; ++i) {
        float v = float(a * std::sin(2 * kPi * hz * double(start + i) / kRate));
        s.l.push_back(v);
        s.r.push_back(v);
    }
}

TEST(MusicLoudness, KnownSignalsReadTheirLoudness)
{
    // a full-scale 1 kHz tone in both channels reads 0 LUFS; silence and
    // passages 20 dB down fall under the gates
    struct Case {
        const char* what;
        double toneDb, otherDb, otherSeconds, expected;
    } cases[] = {
        {"tone alone", -20, 0, 0, -20},
        {"tone alone, loud", -6, 0, 0, -6},
        {"tone then silence (absolute gate)", -20, -200, 10, -20},
        {"tone then a passage 20 dB down (relative gate)", -20, -40, 10, -20},
        {"tone then a passage 3 dB down (counted)", -20, -23, 10, -21.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        measure::Stereo s;
        appendTone(s, 10, c.toneDb);
        if (c.otherSeconds > 0) appendTone(s, c.otherSeconds, c.otherDb);
        EXPECT_NEAR(measure::integratedLoudness(s, kRate), c.expected, 0.15);
    }
    measure::Stereo silence;
    appendTone(silence, 2, -200);
    EXPECT_FALSE(std::isfinite(measure::integratedLoudness(silence, kRate)));
    EXPECT_NEAR(measure::samplePeakDb([] {
        measure::Stereo s;
        appendTone(s, 1, -7);
        return s;
    }()), -7, 0.01);
}

TEST(MusicLoudness, SeamOfALoopThatRunsOnAndOfLoopsThatJump)
{
    // 441 Hz: exactly 100 samples a period, so a loop of whole periods runs on
    struct Case {
        const char* what;
        long loopStart, loopLength;
        bool decaying, smooth;
        double driftDb = -200; // a quieter voice whose phase differs on the next pass
    } cases[] = {
        {"whole periods", 1000, 44100, false, true},
        {"whole periods after an intro of a part period", 1037, 44100, false, true},
        {"half a period short: the waveform jumps", 1000, 44050, false, false},
        {"a quarter period over", 1000, 44125, false, false},
        {"a tail that dies away and restarts loud", 1000, 44100, true, false},
        // a synth state (a reverb's modulation) carried across the seam: the
        // main voice runs on, a part 16 dB down does not
        {"one part sounds different on the next pass", 1000, 44100, false, false, -28},
        {"the same part, 40 dB down, is not heard", 1000, 44100, false, true, -52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        measure::Stereo s;
        appendTone(s, 2, -12, 441);
        for (size_t i = 0; i < s.size(); ++i) { // 300 Hz, shifted a quarter period from the loop's end on
            double phase = long(i) >= c.loopStart + c.loopLength ? kPi / 2 : 0;
            float v = float(std::pow(10.0, c.driftDb / 20.0) * std::sin(2 * kPi * 300 * double(i) / kRate + phase));
            s.l[i] += v;
            s.r[i] += v;
        }
        if (c.decaying) // the level falls 40 dB over the loop
            for (size_t i = size_t(c.loopStart); i < s.size(); ++i) {
                float g = float(std::pow(10.0, -2.0 * double(long(i) - c.loopStart) / double(c.loopLength)));
                s.l[i] *= g;
                s.r[i] *= g;
            }
        auto seam = measure::seam(s, c.loopStart, c.loopLength, kRate);
        EXPECT_EQ(seam.smooth(), c.smooth) << "step ratio " << seam.stepRatio << ", level " << seam.levelDb
                                           << " dB, residual " << seam.residualDb << " dB";
    }
    measure::Stereo s;
    appendTone(s, 1, -12);
    EXPECT_THROW(measure::seam(s, 100, 44100, kRate), std::runtime_error);
    EXPECT_THROW(measure::seam(s, -1, 1000, kRate), std::runtime_error);
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

int run(const std::string& cmd) { return std::system(cmd.c_str()); }

TEST(MusicGenerator, FixtureScoreLoopsSeamlesslyAtTheTargetLoudness)
{
    fs::path dir = fs::temp_directory_path() / ("qtr_music_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string gen = QTR_GEN_MUSIC, font = QTR_SOUNDFONT, score = QTR_FIXTURE_SCORE;
    for (const char* run_ : {"a", "b"}) {
        fs::create_directories(dir / run_);
        ASSERT_EQ(run("\"" + gen + "\" \"" + font + "\" \"" + score + "\" \"" + (dir / run_ / "t.ogg").string() + "\""), 0);
    }
    EXPECT_TRUE(readFile(dir / "a" / "t.ogg") == readFile(dir / "b" / "t.ogg")) << "the same score gives the same bytes";

    measure::Track t = measure::decodeOgg((dir / "a" / "t.ogg").string());
    EXPECT_EQ(t.rate, kRate);
    EXPECT_EQ(t.title, "Fixture Loop");
    // one bar of intro at 120 bpm, then eight seconds of settling before the
    // loop point; eight bars of loop
    // loop; the times sit on the synth's 64-sample grid
    EXPECT_NEAR(t.loopStart, 2 * kRate + 8 * kRate, 64);
    EXPECT_NEAR(t.loopLength, 16 * kRate, 64);
    EXPECT_LE(t.loopStart + t.loopLength, long(t.pcm.size()));
    auto seam = measure::seam(t.pcm, t.loopStart, t.loopLength, t.rate);
    EXPECT_TRUE(seam.smooth()) << "step ratio " << seam.stepRatio << ", residual " << seam.residualDb << " dB";
    EXPECT_LT(seam.residualDb, -20.0);
    // jumping back to anywhere else is heard, and caught
    for (long off : {-long(kRate) / 2, -long(kRate) / 8, 300L, long(kRate)}) {
        auto wrong = measure::seam(t.pcm, t.loopStart + off, t.loopLength - off, t.rate);
        EXPECT_FALSE(wrong.smooth()) << "loop start moved by " << off << ": residual " << wrong.residualDb << " dB";
    }
    EXPECT_NEAR(measure::integratedLoudness(t.pcm, t.rate), -18.0, 1.0);
    EXPECT_LT(measure::samplePeakDb(t.pcm), -1.0);

    // the checker passes it, and fails it written again with a fault
    EXPECT_EQ(run("\"" + gen + "\" --measure --check \"" + (dir / "a" / "t.ogg").string() + "\" >/dev/null"), 0);
    struct Fault {
        const char* what;
        float gain;
        long loopShift; // samples the loop start moves (the loop's end stays)
        const char* verdict;
    } faults[] = {
        {"3 dB too loud", 1.41f, 0, "loudness off"},
        {"3 dB too quiet", 0.71f, 0, "loudness off"},
        {"the loop point moved a fifth of a second", 1.0f, kRate / 5, "loop jumps"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        measure::Stereo pcm = t.pcm;
        for (auto* ch : {&pcm.l, &pcm.r})
            for (auto& v : *ch) v *= f.gain;
        const std::string bad = (dir / "bad.ogg").string(), out = (dir / "check.txt").string();
        measure::writeOgg(pcm, kRate, t.loopStart + f.loopShift, t.loopLength - f.loopShift, "Fault", bad, 1);
        EXPECT_NE(run("\"" + gen + "\" --measure --check \"" + bad + "\" >\"" + out + "\""), 0);
        EXPECT_NE(readFile(out).find(f.verdict), std::string::npos) << readFile(out);
        fs::remove(bad);
    }

    // a score whose parts disagree on the loop point is refused
    std::ofstream(dir / "bad.mml") << "tempo 120\npart 1 0 100 64 40\npart 2 0 100 64 40\n1: c4 % c4\n2: c2 % c4\n";
    EXPECT_NE(run("\"" + gen + "\" \"" + font + "\" \"" + (dir / "bad.mml").string() + "\" \"" + (dir / "bad.ogg").string() +
                  "\" 2>/dev/null"),
        0);
    EXPECT_FALSE(fs::exists(dir / "bad.ogg"));
    fs::remove_all(dir);
}

} // namespace
