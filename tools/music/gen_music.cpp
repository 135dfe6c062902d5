// Renders one score (tools/music/<name>.mml) with FluidSynth and a General
// MIDI SoundFont, and encodes it as Ogg Vorbis.
//   qtr_gen_music SOUNDFONT SCORE.mml OUT.ogg
//
// A looping piece is rendered three times over and the middle pass is kept:
// it starts with the reverb tails of its own ending and ends exactly where
// its start continues, so the loop point has no click or gap. A piece that
// ends keeps four seconds of tail, faded out.
#include "Mml.h"

#include <fluidsynth.h>
#include <vorbis/vorbisenc.h>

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

struct Stereo {
    std::vector<float> l, r;
};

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
    fluid_settings_setint(settings, "synth.polyphony", 256);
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
    // event and the loop length on that grid so each pass renders the same.
    auto onGrid = [&](long ticks) { return std::lround(ticks * samplesPerTick / 64.0) * 64; };
    loopLength = onGrid(score.length);
    int passes = score.loop ? 3 : 1;
    loopStart = score.loop ? loopLength : 0;
    std::vector<Event> events;
    for (int pass = 0; pass < passes; ++pass)
        for (const auto& n : score.notes) {
            long on = pass * loopLength + onGrid(n.start);
            long off = std::max(on + 64, pass * loopLength + onGrid(n.start + n.length));
            events.push_back({on, true, n.channel, n.key, n.velocity});
            events.push_back({off, false, n.channel, n.key, 0});
        }
    // offs before ons at the same sample so repeated notes retrigger cleanly
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.sample != b.sample ? a.sample < b.sample : (!a.on && b.on);
    });
    long total = passes * loopLength + (score.loop ? 0 : 4 * kRate);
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

void encode(const Stereo& pcm, long start, long length, const std::string& title, const std::string& path,
    uint32_t serial)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kRate, 0.6f)) throw std::runtime_error("vorbis encoder setup failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, int(serial));
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    ogg_packet hdr, hdrComm, hdrCode;
    vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrComm, &hdrCode);
    ogg_stream_packetin(&os, &hdr);
    ogg_stream_packetin(&os, &hdrComm);
    ogg_stream_packetin(&os, &hdrCode);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, size_t(og.header_len), f);
        std::fwrite(og.body, 1, size_t(og.body_len), f);
    }
    const long chunk = 4096;
    bool eos = false;
    for (long i = 0; !eos;) {
        long n = std::min(chunk, length - i);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buf[0], pcm.l.data() + start + i, size_t(n) * sizeof(float));
            std::memcpy(buf[1], pcm.r.data() + start + i, size_t(n) * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            i += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, size_t(og.header_len), f);
                    std::fwrite(og.body, 1, size_t(og.body_len), f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (n <= 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) {
                std::fwrite(og.header, 1, size_t(og.header_len), f);
                std::fwrite(og.body, 1, size_t(og.body_len), f);
                if (ogg_page_eos(&og)) eos = true;
            }
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
    std::filesystem::rename(tmp, path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOUNDFONT SCORE.mml OUT.ogg\n", argv[0]);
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
        long start = 0, length = 0;
        Stereo pcm = render(argv[1], score, start, length);
        if (!score.loop) length += 4 * kRate;
        // one loudness for every track: peak at -1 dB
        float peak = 1e-6f;
        for (long i = start; i < start + length; ++i)
            peak = std::max({peak, std::fabs(pcm.l[size_t(i)]), std::fabs(pcm.r[size_t(i)])});
        float g = 0.89f / peak;
        for (long i = start; i < start + length; ++i) {
            float fade = 1.0f;
            if (!score.loop && i > start + length - 3 * kRate) fade = float(start + length - i) / (3.0f * kRate);
            pcm.l[size_t(i)] *= g * fade;
            pcm.r[size_t(i)] *= g * fade;
        }
        // a fixed stream serial from the file name keeps the bytes stable
        uint32_t serial = 2166136261u;
        for (char c : std::filesystem::path(argv[3]).filename().string()) serial = (serial ^ uint8_t(c)) * 16777619u;
        encode(pcm, start, length, score.title, argv[3], serial);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qtr_gen_music: %s: %s\n", argv[2], e.what());
        return 1;
    }
    return 0;
}
