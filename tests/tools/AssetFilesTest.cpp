// The generated images, sounds and music: every file the game loads exists
// with its geometry, decodes, is transparent where it is drawn over other
// things, and generating again gives the same bytes.
#include "Measure.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kRun = QTR_RUN_DIR;

struct CatalogueEntry {
    std::string group, path;
    int w = 0, h = 0, cw = 0, ch = 0;
    bool alpha = false, image = false;
};

std::vector<CatalogueEntry> catalogue()
{
    std::vector<CatalogueEntry> out;
    std::ifstream in(QTR_CATALOGUE);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        CatalogueEntry e;
        std::string alpha;
        if (!(ss >> e.group >> e.path)) continue;
        if (ss >> e.w >> e.h >> e.cw >> e.ch >> alpha) {
            e.image = true;
            e.alpha = alpha == "yes";
        }
        out.push_back(e);
    }
    return out;
}

// A decoded image as 32-bit RGBA, owned.
struct Pixels {
    int w = 0, h = 0;
    bool alpha = false;
    std::vector<uint32_t> px; // 0xAARRGGBB
    uint8_t a(int x, int y) const { return uint8_t(px[size_t(y) * w + x] >> 24); }
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

bool load(const std::string& rel, Pixels& out)
{
    SDL_Surface* s = IMG_Load((kRun + "/" + rel).c_str());
    if (!s) return false;
    out.alpha = s->format->Amask != 0;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    out.w = c->w;
    out.h = c->h;
    out.px.resize(size_t(c->w) * c->h);
    for (int y = 0; y < c->h; ++y)
        std::memcpy(&out.px[size_t(y) * c->w], static_cast<uint8_t*>(c->pixels) + y * c->pitch, size_t(c->w) * 4);
    SDL_FreeSurface(c);
    return true;
}

int inkedPixels(const Pixels& p, int x0, int y0, int w, int h)
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += p.a(x, y) > 0;
    return n;
}

class AssetFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // no sound card needed: the mixer only has to decode
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        IMG_Init(IMG_INIT_PNG);
    }
};

// The geometry the engine relies on, by file: size and cell size.
struct Required {
    const char* path;
    int w, h, cw, ch;
};
const Required kRequired[] = {
    {"img/font16.gfx", 256, 256, 16, 16},
    {"img/fonth16.gfx", 128, 256, 8, 16},
    {"img/font8.gfx", 128, 128, 8, 8},
    {"img/ebullets.gfx", 512, 512, 32, 32},
    {"img/elbullets.gfx", 256, 192, 64, 64},
    {"img/scorefonts.gfx", 160, 128, 16, 16},
    {"img/spell.gfx", 256, 64, 256, 32},
    {"img/efx1.gfx", 256, 128, 64, 64},
    {"img/efx2.gfx", 256, 128, 64, 64},
    {"img/cursor.gfx", 64, 32, 32, 32},
    {"img/charas/hazel.gfx", 128, 256, 32, 32},
    {"img/charas/juniper.gfx", 128, 256, 32, 32},
    {"img/charas/rowan.gfx", 128, 256, 32, 32},
    {"img/charas/tansy.gfx", 128, 256, 32, 32},
    {"img/charas/bryony.gfx", 128, 256, 32, 32},
    {"img/charas/yarrow.gfx", 128, 256, 32, 32},
    {"img/charas/linden.gfx", 128, 256, 32, 32},
    {"img/charas/myrtle.gfx", 128, 256, 32, 32},
    {"img/charas/exitmark.gfx", 0, 0, 0, 0},
    {"img/sidebar.gfx", 256, 480, 256, 480},
    {"img/scorebrd.gfx", 256, 256, 256, 128},
    {"img/charaicons.gfx", 256, 128, 32, 64},
    {"img/notice.gfx", 512, 128, 512, 16},
    {"img/logos.gfx", 512, 256, 512, 128},
    {"img/title.gfx", 640, 480, 640, 480},
    {"img/title2.gfx", 640, 480, 640, 480},
    {"img/title_parts.gfx", 512, 864, 0, 0},
    {"img/title2_parts.gfx", 512, 864, 0, 0},
    {"img/result_bg.gfx", 640, 480, 640, 480},
    {"img/result_parts.gfx", 512, 224, 0, 0},
    {"img/grad.gfx", 512, 480, 0, 0},
};

TEST_F(AssetFiles, EngineImagesHaveTheirGeometry)
{
    for (const Required& r : kRequired) {
        SCOPED_TRACE(r.path);
        Pixels p;
        ASSERT_TRUE(load(r.path, p)) << IMG_GetError();
        if (r.w == 0) continue; // any size
        // sheets cut by rectangles need at least the area their cells cover
        if (r.cw == 0) {
            EXPECT_GE(p.w, r.w);
            EXPECT_GE(p.h, r.h);
            continue;
        }
        EXPECT_EQ(p.w, r.w);
        EXPECT_EQ(p.h, r.h);
        EXPECT_EQ(p.w % r.cw, 0);
        EXPECT_EQ(p.h % r.ch, 0);
    }
}

// Every image, sound and track a shipped script names as a literal path is
// one the generators make (and so exists in the run directory).
TEST_F(AssetFiles, ShippedScriptsNameOnlyGeneratedFiles)
{
    std::set<std::string> known;
    for (const CatalogueEntry& e : catalogue()) known.insert(e.path);
    const std::regex literal(R"re("([^"\n]*\.(gfx|wav|ogg))")re");
    int named = 0;
    for (const auto& file : fs::directory_iterator(QTR_SCRIPTS_DIR)) {
        if (file.path().extension() != ".lua") continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (auto m = std::sregex_iterator(text.begin(), text.end(), literal); m != std::sregex_iterator(); ++m) {
            // Scripts write '\\' (one backslash in Lua) or '/' between folders.
            std::string path = (*m)[1];
            path = std::regex_replace(path, std::regex(R"(\\\\|\\)"), "/");
            ++named;
            EXPECT_TRUE(known.count(path)) << file.path().filename().string() << " names " << path
                                           << ", which no generator makes";
            if (QTR_MUSIC_BUILT || path.rfind("bgm/", 0) != 0) {
                EXPECT_TRUE(fs::exists(kRun + "/" + path)) << path;
            }
        }
    }
    EXPECT_GT(named, 0) << "no script named a file: is " << QTR_SCRIPTS_DIR << " right?";
}

TEST_F(AssetFiles, EveryCataloguedImageDecodesWithItsSizeAndTransparency)
{
    int images = 0;
    for (const auto& e : catalogue()) {
        if (!e.image) continue;
        ++images;
        SCOPED_TRACE(e.path);
        Pixels p;
        ASSERT_TRUE(load(e.path, p)) << IMG_GetError();
        EXPECT_EQ(p.w, e.w);
        EXPECT_EQ(p.h, e.h);
        EXPECT_EQ(e.w % e.cw, 0);
        EXPECT_EQ(e.h % e.ch, 0);
        EXPECT_EQ(p.alpha, e.alpha);
        if (e.alpha) {
            bool clear = false;
            for (uint32_t v : p.px) clear |= (v >> 24) == 0;
            EXPECT_TRUE(clear) << "drawn over other things, so it must have transparent pixels";
        }
    }
    EXPECT_GT(images, 0);
}

TEST_F(AssetFiles, FontsHaveEveryPrintableGlyphAndTheTwoNameEntrySymbols)
{
    struct Font {
        const char* path;
        int cw, ch;
    } fonts[] = {{"img/font16.gfx", 16, 16}, {"img/fonth16.gfx", 8, 16}, {"img/font8.gfx", 8, 8}};
    for (const Font& f : fonts) {
        SCOPED_TRACE(f.path);
        Pixels p;
        ASSERT_TRUE(load(f.path, p));
        for (int c = 0; c < 256; ++c) {
            int n = inkedPixels(p, (c % 16) * f.cw, (c / 16) * f.ch, f.cw, f.ch);
            bool wanted = c == 1 || c == 3 || (c > 32 && c < 127);
            if (wanted) EXPECT_GT(n, 0) << "glyph " << c;
            else EXPECT_EQ(n, 0) << "glyph " << c;
        }
        // glyphs are white so the game's brightness can tint them to any colour
        uint32_t brightest = 0;
        for (int y = 0; y < f.ch; ++y)
            for (int x = 0; x < f.cw; ++x) {
                uint32_t v = p.at((72 % 16) * f.cw + x, (72 / 16) * f.ch + y);
                if ((v >> 24) == 255) brightest = std::max(brightest, std::min({(v >> 16) & 255, (v >> 8) & 255, v & 255}));
            }
        EXPECT_GE(brightest, 240u) << "glyph H is not white";
    }
}

// Every bullet row has its own colour: the average colour of each row's
// medium orb differs clearly from every other row's.
TEST_F(AssetFiles, BulletRowsAreDistinctColoursAndShapesCoverTheirHitRadius)
{
    Pixels p;
    ASSERT_TRUE(load("img/ebullets.gfx", p));
    std::vector<std::array<double, 3>> mean(16);
    for (int row = 0; row < 16; ++row) {
        double r = 0, g = 0, b = 0, n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint32_t v = p.at(3 * 32 + x, row * 32 + y);
                double a = (v >> 24) / 255.0;
                r += a * ((v >> 16) & 255);
                g += a * ((v >> 8) & 255);
                b += a * (v & 255);
                n += a;
            }
        ASSERT_GT(n, 0);
        mean[size_t(row)] = {r / n, g / n, b / n};
        for (int col = 0; col < 16; ++col) EXPECT_GT(inkedPixels(p, col * 32, row * 32, 32, 32), 0) << row << "," << col;
    }
    for (int i = 0; i < 16; ++i)
        for (int j = i + 1; j < 16; ++j) {
            double d = std::hypot(mean[size_t(i)][0] - mean[size_t(j)][0], mean[size_t(i)][1] - mean[size_t(j)][1],
                mean[size_t(i)][2] - mean[size_t(j)][2]);
            EXPECT_GT(d, 24.0) << "rows " << i << " and " << j;
        }
    // round shapes: the solid body reaches at least the hit radius from the centre
    const int radius[16] = {3, 3, 3, 4, 5, 7, 3, 3, 3, 10, 0, 0, 0, 0, 16, 0};
    for (int col : {0, 1, 2, 3, 4, 5, 9}) {
        int solid = 0;
        while (solid < 16 && p.a(col * 32 + 16 + solid, 16) > 160) ++solid;
        EXPECT_GE(solid, radius[col]) << "column " << col;
        EXPECT_LE(solid, radius[col] + 6) << "column " << col;
    }
    // long shapes are longer than they are wide
    for (int col : {6, 7, 8}) {
        int along = 0, across = 0;
        for (int i = 0; i < 32; ++i) {
            along += p.a(col * 32 + i, 16) > 128;
            across += p.a(col * 32 + 16, i) > 128;
        }
        EXPECT_GE(along * 2, across * 3) << "column " << col;
    }
}

// The share of a w x h area where two pictures differ: in colour or
// coverage by more than a faint shade.
double changedShare(const Pixels& a, int ax, const Pixels& b, int bx, int w, int h)
{
    int changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t u = a.at(ax + x, y), v = b.at(bx + x, y);
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((u >> shift) & 255) - int((v >> shift) & 255)));
            changed += most > 24;
        }
    return double(changed) / (w * h);
}

// The share of a w x h area that is solid in one picture and clear in the
// other: recolours of one drawing share their silhouette exactly.
double silhouetteDifference(const Pixels& a, int ax, const Pixels& b, int bx, int w, int h)
{
    int differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) differ += (a.a(ax + x, y) >= 128) != (b.a(bx + x, y) >= 128);
    return double(differ) / (w * h);
}

// Conversation portraits are laid over the field: each is a figure of its
// own (no two share a silhouette, as recolours of one drawing would), its
// two moods differ, and it fades out at its foot rather than ending in a
// hard edge.
TEST_F(AssetFiles, PortraitsAreFiguresOfTheirOwnThatFadeAtTheFoot)
{
    const char* const names[] = {"hazel", "juniper", "rowan", "tansy", "bryony", "yarrow", "linden", "myrtle",
        "gearwarden", "lampwright", "tidegauge", "furnacequeen", "clockheart", "veilengine"};
    std::vector<Pixels> faces;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Pixels p;
        ASSERT_TRUE(load(std::string("img/face/") + name + ".gfx", p));
        ASSERT_EQ(p.w, 384);
        ASSERT_EQ(p.h, 256);
        for (int cell = 0; cell < 2; ++cell) {
            EXPECT_GT(inkedPixels(p, cell * 192, 0, 192, 256), 192 * 256 / 5) << "cell " << cell << " is nearly empty";
            int foot = 0;
            for (int x = 0; x < 192; ++x) foot = std::max(foot, int(p.a(cell * 192 + x, 255)));
            EXPECT_LT(foot, 16) << "cell " << cell << " ends in a hard edge";
        }
        EXPECT_GT(changedShare(p, 0, p, 192, 192, 256), 0.01) << "the two moods look alike";
        faces.push_back(std::move(p));
    }
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j)
            EXPECT_GT(silhouetteDifference(faces[i], 0, faces[j], 0, 192, 256), 0.05)
                << names[i] << " and " << names[j] << " share a silhouette";
}

// The machines' field sheets: one row of four frames in the machine's own
// cell size; each frame is drawn, centred and clear of the cell's edges, and
// each differs from the one before, so the machine moves.
TEST_F(AssetFiles, BossSheetsAnimateCentredInTheirCells)
{
    struct BossSheet {
        const char* name;
        int cell;
    } sheets[] = {{"gearwarden", 64}, {"lampwright", 64}, {"tidegauge", 64}, {"furnacequeen", 64},
        {"clockheart", 96}, {"veilengine", 96}};
    for (const BossSheet& s : sheets) {
        SCOPED_TRACE(s.name);
        Pixels p;
        ASSERT_TRUE(load(std::string("img/enemy/boss_") + s.name + ".gfx", p));
        ASSERT_EQ(p.w, 4 * s.cell);
        ASSERT_EQ(p.h, s.cell);
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(f);
            int x0 = s.cell, y0 = s.cell, x1 = -1, y1 = -1, solid = 0;
            for (int y = 0; y < s.cell; ++y)
                for (int x = 0; x < s.cell; ++x)
                    if (p.a(f * s.cell + x, y) >= 128) {
                        ++solid;
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
            EXPECT_GT(solid, s.cell * s.cell / 4);
            EXPECT_GT(x0, 0);
            EXPECT_GT(y0, 0);
            EXPECT_LT(x1, s.cell - 1);
            EXPECT_LT(y1, s.cell - 1);
            EXPECT_NEAR((x0 + x1) / 2.0, s.cell / 2.0, s.cell / 8.0);
            EXPECT_NEAR((y0 + y1) / 2.0, s.cell / 2.0, s.cell / 8.0);
            if (f > 0) {
                EXPECT_GT(changedShare(p, (f - 1) * s.cell, p, f * s.cell, s.cell, s.cell), 0.002);
            }
        }
    }
}

struct WavInfo {
    int channels = 0, rate = 0, bits = 0, format = 0;
    uint32_t dataBytes = 0;
    bool ok = false;
};

WavInfo readWavHeader(const std::string& path)
{
    WavInfo w;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
    if (d.size() < 44 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) return w;
    auto u16 = [&](size_t o) { return int(d[o] | d[o + 1] << 8); };
    auto u32 = [&](size_t o) { return uint32_t(d[o] | d[o + 1] << 8 | d[o + 2] << 16 | uint32_t(d[o + 3]) << 24); };
    w.format = u16(20);
    w.channels = u16(22);
    w.rate = int(u32(24));
    w.bits = u16(34);
    w.dataBytes = u32(40);
    w.ok = d.size() >= 44 + w.dataBytes;
    return w;
}

TEST_F(AssetFiles, SoundEffectsAre44kHz16BitAndLoad)
{
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    int count = 0;
    for (const auto& e : catalogue()) {
        if (e.group != "sfx") continue;
        ++count;
        SCOPED_TRACE(e.path);
        WavInfo w = readWavHeader(kRun + "/" + e.path);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        EXPECT_GT(w.dataBytes, 1000u);
        EXPECT_LT(w.dataBytes, 44100u * 2 * 3) << "effects stay short";
        Mix_Chunk* c = Mix_LoadWAV((kRun + "/" + e.path).c_str());
        EXPECT_NE(c, nullptr) << Mix_GetError();
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    EXPECT_EQ(count, 23);
}

TEST_F(AssetFiles, MusicDecodesAndLoopsWithoutAJump)
{
    if (!QTR_MUSIC_BUILT) GTEST_SKIP() << "music not generated in this build";
    int count = 0;
    for (const auto& e : catalogue()) {
        if (e.group != "bgm") continue;
        ++count;
        SCOPED_TRACE(e.path);
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen((kRun + "/" + e.path).c_str(), &vf), 0);
        vorbis_info* vi = ov_info(&vf, -1);
        EXPECT_EQ(vi->rate, 44100);
        EXPECT_EQ(vi->channels, 2);
        std::vector<int16_t> pcm;
        alignas(int16_t) char buf[8192];
        int section = 0;
        long n;
        while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0)
            pcm.insert(pcm.end(), reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf + n));
        ov_clear(&vf);
        ASSERT_GT(pcm.size(), 8000u);
        double seconds = double(pcm.size()) / 2 / 44100;
        EXPECT_GT(seconds, 20.0);
        EXPECT_LT(seconds, 300.0);
        // the last frame flows into the first: the step across the loop point
        // is no bigger than the music's own steps around it (an ending track
        // fades to silence, which passes the same test)
        auto meanStep = [&](size_t from, size_t to) {
            double sum = 0;
            for (size_t i = from + 2; i < to; i += 2) sum += std::abs(pcm[i] - pcm[i - 2]);
            return sum / double((to - from) / 2);
        };
        measure::Track t = measure::decodeOgg(kRun + "/" + e.path);
        if (t.loopLength > 0) {
            // a looping track jumps back to its loop point, not to its start
            auto seam = measure::seam(t.pcm, t.loopStart, t.loopLength, t.rate);
            EXPECT_TRUE(seam.smooth()) << "loop seam: step ratio " << seam.stepRatio << ", residual " << seam.residualDb
                                       << " dB, level " << seam.levelDb << " dB";
            // a stage lasts minutes: a short loop is heard coming round again and again
            EXPECT_GE(double(t.loopLength) / t.rate, 60.0) << "loop section";
        } else {
            double local = std::max(meanStep(0, 2000), meanStep(pcm.size() - 2000, pcm.size()));
            double seam = std::max(std::abs(pcm[0] - pcm[pcm.size() - 2]), std::abs(pcm[1] - pcm[pcm.size() - 1]));
            EXPECT_LE(seam, local * 4 + 64) << "loop seam";
        }
        EXPECT_NEAR(measure::integratedLoudness(t.pcm, t.rate), -18.0, 1.0) << "loudness";
        EXPECT_LT(measure::samplePeakDb(t.pcm), -1.0) << "sample peak";
    }
    EXPECT_GE(count, 32);
}

std::map<std::string, std::string> readTree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (auto& f : fs::recursive_directory_iterator(root)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        files[fs::relative(f.path(), root).string()] = std::string((std::istreambuf_iterator<char>(in)), {});
    }
    return files;
}

TEST_F(AssetFiles, GeneratingTwiceGivesIdenticalBytes)
{
    fs::path base = fs::temp_directory_path() / ("qtr_assets_" + std::to_string(::getpid()));
    std::string generators = QTR_GENERATORS;
    std::vector<std::string> gens;
    std::stringstream ss(generators);
    for (std::string g; std::getline(ss, g, '|');) gens.push_back(g);
    ASSERT_FALSE(gens.empty());
    for (const char* run : {"a", "b"}) {
        fs::create_directories(base / run);
        for (auto& g : gens) {
            std::string cmd = "\"" + g + "\" \"" + (base / run).string() + "\"";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }
    auto a = readTree(base / "a"), b = readTree(base / "b");
    for (const auto& e : catalogue()) {
        if (e.group != "bgm") {
            EXPECT_EQ(a.count(e.path), 1u) << e.path << " is not generated";
        }
    }
    EXPECT_EQ(a.size(), b.size());
    for (auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between two runs";
    }
    // and the build's own copies are those same bytes
    for (auto& [name, bytes] : a) {
        std::ifstream in(kRun + "/" + name, std::ios::binary);
        std::string built((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(built == bytes) << name << " in the run directory is stale";
    }
    fs::remove_all(base);
}

} // namespace
