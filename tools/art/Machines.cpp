// The six machines of the Works, each its own shape: the Gearwarden a
// toothed gate guard, the Lampwright a lantern on thin arms, the Tidegauge a
// squat gauge between valve wheels, the Furnace Queen a crowned forge, the
// Clockheart a great clock face, the Veil Engine a misty organ of pipes and
// lenses. Each has a bust (conversations, spell cards) and a small front
// view for the field; the two share their parts (dials, lenses, flames).
#include "Characters.h"

#include "Figure.h"
#include "Palette.h"
#include "Sprites.h"

#include <cmath>

namespace art {
namespace {
using namespace fig;

const Rgba kIron = rgb(0x3a3340), kOxblood = rgb(0x7a2a2e), kVerdigris = rgb(0x4aa098), kPewter = rgb(0x8a88a0);
const Rgba kIvory = rgb(0xf2e8cc), kPlum = rgb(0x4a2a44), kViolet = rgb(0x8a70c0);
const Rgba kFireCore = rgb(0xfff4c0), kFire = rgb(0xffb030), kFireEdge = rgb(0xe04010);
const Rgba kWater = rgb(0x48c0e8);

// ------------------------------------------------------------ machine parts

void rivets(Pen& p, double x0, double y0, double x1, double y1, int n, double r)
{
    for (int i = 0; i < n; ++i) {
        double t = n == 1 ? 0.5 : double(i) / (n - 1);
        rivet(p.cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r);
    }
}

// A cog with a lit face, a darker inner ring and a hub.
void cog(Pen& p, double x, double y, double r, int teeth, double phase, const Rgba& metal)
{
    cogPath(p.cr, x, y, r, r * 0.84, teeth, phase);
    fillLit(p.cr, metal, p.line, r * 0.08);
    circle(p.cr, x, y, r * 0.7);
    stroke(p.cr, withAlpha(darken(metal, 0.45), 0.8), p.fine);
}

// A round gauge: bezel, dial, ticks over `sweep` radians from `start`, a
// red zone at the top end, and the needle at `needle` (0..1 of the sweep).
void gauge(Pen& p, double x, double y, double r, double needle, const Rgba& bezel)
{
    cairo_t* cr = p.cr;
    const double start = M_PI * 0.75, sweep = M_PI * 1.5;
    circle(cr, x, y, r);
    fillLit(cr, bezel, p.line, r * 0.1);
    circle(cr, x, y, r * 0.84);
    rgradient(cr, x - r * 0.3, y - r * 0.3, r * 1.2, pal::white, kIvory);
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.fine);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r * 0.72, start + sweep * 0.8, start + sweep);
    stroke(cr, rgb(0xd83020), r * 0.1);
    for (int i = 0; i <= 20; ++i) {
        double a = start + sweep * i / 20, in = i % 5 == 0 ? 0.58 : 0.66;
        line(cr, x + std::cos(a) * r * in, y + std::sin(a) * r * in, x + std::cos(a) * r * 0.78, y + std::sin(a) * r * 0.78,
            pal::ink, i % 5 == 0 ? p.fine * 1.4 : p.fine * 0.7);
    }
    double a = start + sweep * needle;
    cairo_move_to(cr, x + std::cos(a + M_PI) * r * 0.16, y + std::sin(a + M_PI) * r * 0.16);
    cairo_line_to(cr, x + std::cos(a) * r * 0.7, y + std::sin(a) * r * 0.7);
    stroke(cr, rgb(0xc02018), r * 0.06);
    circle(cr, x, y, r * 0.09);
    fillInk(cr, bezel, p.fine);
}

// A hand wheel of a valve, spokes turned by `phase`.
void valveWheel(Pen& p, double x, double y, double r, double phase, const Rgba& c)
{
    cairo_t* cr = p.cr;
    for (int k = 0; k < 5; ++k) {
        double a = phase + k * 2 * M_PI / 5;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    tube(cr, c, r * 0.16, p.fine);
    circle(cr, x, y, r);
    tube(cr, c, r * 0.22, p.line);
    circle(cr, x, y, r * 0.25);
    fillLit(cr, pal::brass, p.fine, 0);
}

// A lens in a brass rim: dark glass, rings of light, a pupil; `open` 0..1
// narrows the pupil to a slit.
void lens(Pen& p, double x, double y, double r, const Rgba& light, double open)
{
    cairo_t* cr = p.cr;
    circle(cr, x, y, r);
    fillLit(cr, pal::brass, p.line, r * 0.1);
    circle(cr, x, y, r * 0.78);
    rgradient(cr, x, y, r * 0.78, lighten(light, 0.3), rgb(0x140c24));
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.fine);
    for (int k = 1; k <= 2; ++k) {
        circle(cr, x, y, r * (0.25 + k * 0.16));
        stroke(cr, withAlpha(light, 0.5), p.fine * 0.8);
    }
    ellipse(cr, x, y, r * 0.12 * (0.3 + open), r * 0.3);
    setColor(cr, rgb(0x0a0614));
    cairo_fill(cr);
    gleam(cr, x, y, r * 0.6, std::max(p.fine, r * 0.1), 0.8);
}

// A flame standing on (x, y): `w` wide, `h` tall, leaning by `lean`.
void flame(cairo_t* cr, double x, double y, double w, double h, double lean, double heat)
{
    for (int layer = 0; layer < 3; ++layer) {
        double s = 1 - layer * 0.3;
        double fw = w * s, fh = h * s, fy = y - layer * h * 0.04;
        cairo_new_path(cr);
        curveLoop(cr, x, fy, {{x - fw, fy, x - fw * 0.9, fy - fh * 0.5, x + lean * s, fy - fh}, {x + fw * 0.9, fy - fh * 0.5, x + fw, fy, x, fy}});
        Rgba c = layer == 0 ? mix(kFireEdge, kFire, heat * 0.5) : layer == 1 ? mix(kFire, kFireCore, heat * 0.5)
                                                                             : kFireCore;
        setColor(cr, withAlpha(c, 0.95));
        cairo_fill(cr);
    }
}

// Soft clouds of the Veil: a few overlapping pale blobs.
void mist(cairo_t* cr, double x, double y, double r, double alpha, int seed)
{
    Rng rng(uint64_t(seed) * 7919 + 17);
    for (int i = 0; i < 6; ++i) {
        double bx = x + rng.range(-r, r), by = y + rng.range(-r * 0.35, r * 0.35), br = r * rng.range(0.35, 0.6);
        glow(cr, bx, by, br, rgb(0xe8dcff, alpha));
    }
}

// A cloud of steam: white puffs.
void steam(cairo_t* cr, double x, double y, double r, double dir)
{
    for (int i = 0; i < 4; ++i) {
        double px = x + std::cos(dir) * r * i * 0.9, py = y + std::sin(dir) * r * i * 0.9 - i * r * 0.2;
        glow(cr, px, py, r * (0.6 + i * 0.25), rgb(0xffffff, 0.75 - i * 0.12));
    }
}

// A machine's upper body: from a flat top (`top`, `topHalf` either side of
// the middle) the shoulders curve out and down past the cell's foot, where
// they are `footHalf` either side.
void shoulders(Pen& p, double top, double topHalf, double footHalf, const Rgba& metal, double band)
{
    cairo_t* cr = p.cr;
    double bend = (footHalf + topHalf) * 0.55;
    cairo_new_path(cr);
    cairo_move_to(cr, kMidX - footHalf, kH + 4);
    cairo_curve_to(cr, kMidX - footHalf, top + 20, kMidX - bend, top, kMidX - topHalf, top);
    cairo_line_to(cr, kMidX + topHalf, top);
    cairo_curve_to(cr, kMidX + bend, top, kMidX + footHalf, top + 20, kMidX + footHalf, kH + 4);
    cairo_close_path(cr);
    fillLit(cr, metal, p.line, band);
}

// Cracks across glass or plate from (x, y).
void cracks(Pen& p, double x, double y, double r, double angle)
{
    cairo_t* cr = p.cr;
    for (int k = 0; k < 3; ++k) {
        double a = angle + k * 2.1;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.45);
        cairo_line_to(cr, x + std::cos(a + 0.3) * r * 0.7, y + std::sin(a + 0.3) * r * 0.7);
        cairo_line_to(cr, x + std::cos(a + 0.1) * r, y + std::sin(a + 0.1) * r);
    }
    stroke(cr, withAlpha(pal::white, 0.9), p.fine * 1.3);
}

// ------------------------------------------------------------ busts

// Gearwarden: a standing cog for a head, one red visor slit, a guardsman's
// shako with a plume, oxblood armour with stacked brass pauldrons, a
// portcullis on the breastplate and a halberd held upright.
void gearwardenBust(Pen& p, bool angry)
{
    cairo_t* cr = p.cr;
    const Rgba eyeLit = rgb(0xff4020);
    // the halberd
    cairo_move_to(cr, 22, kH + 4);
    cairo_line_to(cr, 22, 30);
    tube(cr, rgb(0x5a4030), 6, p.line);
    polygon(cr, {{22, 14}, {27, 34}, {17, 34}});
    fillLit(cr, pal::steel, p.line, 0);
    cairo_new_path(cr);
    curveLoop(cr, 24, 40, {{44, 36, 50, 56, 48, 76}, {40, 66, 32, 64, 24, 66}});
    fillLit(cr, pal::steel, p.line, 3);
    // body and pauldrons
    polygon(cr, {{6, kH + 4}, {12, 196}, {44, 176}, {148, 176}, {180, 196}, {186, kH + 4}});
    fillLit(cr, kOxblood, p.line);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 3; ++k) {
            double cx = kMidX + side * (68 - k * 2), cy = 184 + k * 16;
            roundedRect(cr, cx - 28, cy - 10, 56, 22, 8);
            fillLit(cr, pal::brass, p.line, 4);
            rivets(p, cx - 20, cy + 1, cx + 20, cy + 1, 3, 2);
        }
    // breastplate with a portcullis and a keyhole
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 190);
    cairo_line_to(cr, 132, 190);
    cairo_line_to(cr, 130, 236);
    cairo_curve_to(cr, 124, 252, 108, 262, 96, 266);
    cairo_curve_to(cr, 84, 262, 68, 252, 62, 236);
    cairo_close_path(cr);
    fillLit(cr, pal::brass, p.line, 5);
    roundedRect(cr, 72, 198, 48, 44, 4);
    fillInk(cr, rgb(0x241a20), p.fine);
    for (int i = 0; i < 4; ++i) line(cr, 78 + i * 12, 198, 78 + i * 12, 244, pal::brassDark, 3.5);
    for (int i = 0; i < 3; ++i) line(cr, 72, 206 + i * 13, 120, 206 + i * 13, pal::brassDark, 3);
    for (int i = 0; i < 4; ++i) {
        polygon(cr, {{75 + i * 12, 242}, {81 + i * 12, 242}, {78 + i * 12, 250}});
        fillInk(cr, pal::brassDark, p.fine * 0.8);
    }
    circle(cr, kMidX, 214, 6);
    polygon(cr, {{kMidX - 4, 216}, {kMidX + 4, 216}, {kMidX + 6, 230}, {kMidX - 6, 230}});
    fillInk(cr, rgb(0x120a10), p.fine);
    // neck: a ribbed column
    cairo_rectangle(cr, 78, 150, 36, 32);
    fillLit(cr, kIron, p.line, 0);
    for (int i = 0; i < 3; ++i) line(cr, 78, 158 + i * 8, 114, 158 + i * 8, lighten(kIron, 0.3), 2);
    // the cog head and its face plate
    cog(p, kMidX, 104, 58, 14, 0.11, pal::brass);
    circle(cr, kMidX, 104, 40);
    rgradient(cr, kMidX - 10, 92, 54, rgb(0x4a3a40), rgb(0x1a1218));
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.line);
    for (int k = 0; k < 8; ++k) rivet(cr, kMidX + std::cos(k * M_PI / 4) * 34, 104 + std::sin(k * M_PI / 4) * 34, 2.4);
    // the visor: one level slit, or a hard V when roused
    glow(cr, kMidX, 100, angry ? 46 : 32, withAlpha(eyeLit, angry ? 0.6 : 0.4));
    cairo_new_path(cr);
    if (angry) {
        polygon(cr, {{66, 88}, {kMidX, 104}, {126, 88}, {126, 96}, {kMidX, 112}, {66, 96}});
    } else {
        roundedRect(cr, 66, 96, 60, 9, 4);
    }
    setColor(cr, eyeLit);
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.fine);
    if (angry) line(cr, 70, 92, kMidX, 107, rgb(0xffe0a0), 2.5);
    else line(cr, 70, 100, 122, 100, rgb(0xffd0a0), 2.5);
    // speaking grille
    for (int i = 0; i < 4; ++i) {
        double y = 118 + i * 6, spread = angry ? 1.4 : 1;
        roundedRect(cr, 78, y * spread - 118 * (spread - 1), 36, 3.5, 1.5);
        setColor(cr, angry ? rgb(0xff6030) : rgb(0x8a7050));
        cairo_fill(cr);
    }
    // the shako: tall, plumed, a cog badge
    polygon(cr, {{70, 58}, {122, 58}, {126, 22}, {66, 22}});
    fillLit(cr, kOxblood, p.line, 5);
    cairo_rectangle(cr, 68, 48, 56, 10);
    fillLit(cr, pal::brass, p.line, 0);
    ellipse(cr, kMidX, 22, 30, 5);
    fillLit(cr, darken(kOxblood, 0.3), p.line, 0);
    cogPath(cr, kMidX, 36, 9, 7, 10, 0);
    fillLit(cr, pal::brassLight, p.fine, 0);
    circle(cr, kMidX, 36, 3);
    setColor(cr, pal::brassDark);
    cairo_fill(cr);
    cairo_new_path(cr);
    curveLoop(cr, 89, 20, {{82, 10, 90, 4, 96, 2}, {102, 4, 110, 10, 103, 20}});
    fillLit(cr, rgb(0xd03030), p.line, 0);
    if (angry) {
        steam(cr, 30, 120, 12, M_PI * 1.2);
        steam(cr, 162, 120, 12, -M_PI * 0.2);
        cracks(p, 118, 84, 22, 0.5);
    }
}

// Lampwright: a lantern for a head with a living flame inside, a thin
// pewter frame in a tail coat, and four spindly arms with the tools of the
// trade: wick trimmers, a snuffer, an oil can and a taper.
void lampwrightBust(Pen& p, bool angry)
{
    cairo_t* cr = p.cr;
    const Rgba frame = kPewter, coat = rgb(0x2a3044);
    glow(cr, kMidX, 92, angry ? 110 : 84, rgb(0xffe080, angry ? 0.55 : 0.35));
    // four arms, jointed, reaching out
    struct Arm {
        double sx, sy, ex, ey, hx, hy;
    } arms[] = {{70, 190, 34, 150, 22, 96}, {122, 190, 160, 150, 170, 94}, {64, 206, 26, 214, 20, 176}, {128, 206, 168, 222, 176, 184}};
    double lift = angry ? -14 : 0;
    for (const Arm& a : arms) {
        cairo_move_to(cr, a.sx, a.sy);
        cairo_line_to(cr, a.ex, a.ey + lift * 0.5);
        cairo_line_to(cr, a.hx, a.hy + lift);
        tube(cr, frame, 5, p.fine);
        circle(cr, a.ex, a.ey + lift * 0.5, 4.5);
        fillLit(cr, pal::brass, p.fine, 0);
    }
    // trimmers (top left)
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, 22, 96 + lift);
        cairo_rotate(cr, s * 0.25 - 1.9);
        polygon(cr, {{0, -2}, {26, 0}, {0, 2}});
        fillInk(cr, pal::steel, p.fine);
        circle(cr, -6, s * 5, 4);
        stroke(cr, pal::ink, 2);
        cairo_restore(cr);
    }
    // snuffer (top right)
    polygon(cr, {{160, 80 + lift}, {180, 80 + lift}, {170, 62 + lift}});
    fillLit(cr, pal::brass, p.line, 0);
    line(cr, 170, 82 + lift, 170, 96 + lift, pal::ink, 2.5);
    // oil can (lower left)
    roundedRect(cr, 6, 170 + lift, 22, 18, 4);
    fillLit(cr, pal::copper, p.line, 0);
    cairo_move_to(cr, 24, 172 + lift);
    cairo_line_to(cr, 40, 156 + lift);
    stroke(cr, pal::ink, 3);
    // taper with its own little flame (lower right)
    line(cr, 176, 186 + lift, 186, 160 + lift, pal::parchment, 4);
    flame(cr, 186, 160 + lift, 5, 14, 1, angry ? 1 : 0.4);
    // thin body in a tail coat, high collar
    shoulders(p, 182, 18, 56, coat, 6);
    polygon(cr, {{78, 182}, {96, 226}, {114, 182}, {104, 256}, {88, 256}});
    fillLit(cr, frame, p.line, 0);
    for (int i = 0; i < 3; ++i) {
        circle(cr, kMidX, 210 + i * 14, 3.5);
        setColor(cr, rgb(0xffe070));
        cairo_fill_preserve(cr);
        stroke(cr, pal::ink, p.fine);
    }
    for (int s = -1; s <= 1; s += 2) {
        polygon(cr, {{kMidX + s * 18, 184}, {kMidX + s * 30, 150}, {kMidX + s * 36, 188}});
        fillLit(cr, coat, p.line, 0);
    }
    // neck pole
    cairo_rectangle(cr, 91, 136, 10, 48);
    fillLit(cr, frame, p.line, 0);
    ellipse(cr, kMidX, 160, 10, 4);
    fillLit(cr, pal::brass, p.fine, 0);
    // the lantern: base, glass, frame, roof and ring
    ellipse(cr, kMidX, 136, 38, 8);
    fillLit(cr, frame, p.line, 0);
    polygon(cr, {{60, 58}, {132, 58}, {128, 132}, {64, 132}});
    rgradient(cr, kMidX, 100, 60, rgb(0xfff0b0, 0.95), rgb(0xf0a040, 0.8));
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.line);
    flame(cr, kMidX, 128, 22, angry ? 70 : 54, angry ? 4 : -2, angry ? 1 : 0.5);
    // the flame's eyes
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        double ex = kMidX + s * 8, ey = 106;
        if (angry) {
            polygon(cr, {{ex + s * 8, ey - 6}, {ex - s * 6, ey + 1}, {ex + s * 6, ey + 5}});
        } else {
            curveLoop(cr, ex - 6, ey, {{ex - 3, ey + 5, ex + 3, ey + 5, ex + 6, ey}, {ex + 3, ey + 2, ex - 3, ey + 2, ex - 6, ey}});
        }
        setColor(cr, rgb(0x8a2a10));
        cairo_fill(cr);
    }
    for (int i = 0; i < 2; ++i) line(cr, 76 + i * 40, 60, 74 + i * 44, 130, frame, 4);
    cairo_rectangle(cr, 60, 58, 72, 74);
    stroke(cr, pal::ink, p.line);
    cairo_rectangle(cr, 56, 126, 80, 8);
    fillLit(cr, frame, p.line, 0);
    cairo_new_path(cr);
    curveLoop(cr, 52, 60, {{66, 44, 80, 30, kMidX, 22}, {112, 30, 126, 44, 140, 60}});
    fillLit(cr, frame, p.line, 4);
    for (int s = -1; s <= 1; s += 2) {
        polygon(cr, {{kMidX + s * 22, 44}, {kMidX + s * 30, 40}, {kMidX + s * 32, 50}});
        fillInk(cr, darken(frame, 0.3), p.fine);
    }
    circle(cr, kMidX, 14, 8);
    tube(cr, pal::brass, 3.5, p.fine);
    if (angry) {
        cracks(p, 118, 78, 26, 2.2);
        for (int i = 0; i < 5; ++i) {
            double a = -M_PI / 2 + (i - 2) * 0.45;
            line(cr, kMidX + std::cos(a) * 70, 92 + std::sin(a) * 70, kMidX + std::cos(a) * 90, 92 + std::sin(a) * 90,
                rgb(0xfff0a0), 3);
        }
    }
}

// Tidegauge: squat and wide. Its face is a pressure gauge between two
// valve wheels; a sight glass shows its level, pipes rise behind it.
void tidegaugeBust(Pen& p, bool angry)
{
    cairo_t* cr = p.cr;
    // pipes behind
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kMidX + s * 60, kH + 4);
        cairo_line_to(cr, kMidX + s * 60, 120);
        cairo_curve_to(cr, kMidX + s * 60, 90, kMidX + s * 80, 80, kMidX + s * 92, 80);
        tube(cr, darken(kVerdigris, 0.1), 16, p.line);
        roundedRect(cr, kMidX + s * 60 - 11, 150, 22, 8, 2);
        fillLit(cr, pal::brass, p.fine, 0);
    }
    // the squat tank of a body
    roundedRect(cr, 4, 166, 184, 110, 30);
    fillLit(cr, kVerdigris, p.line, 10);
    for (int i = 0; i < 2; ++i) {
        double y = 186 + i * 40;
        cairo_rectangle(cr, 4, y, 184, 8);
        fillLit(cr, pal::brass, p.fine, 0);
        rivets(p, 14, y + 4, 178, y + 4, 9, 1.8);
    }
    // sight glass with its water level
    roundedRect(cr, 148, 196, 18, 58, 6);
    fillInk(cr, rgb(0xd8f0f0, 0.9), p.line);
    double level = angry ? 204 : 222;
    roundedRect(cr, 150, level, 14, 254 - level, 5);
    vgradient(cr, level, 254, lighten(kWater, 0.3), darken(kWater, 0.3));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) line(cr, 148, 204 + i * 10, 154, 204 + i * 10, pal::ink, 1);
    // a numbered plate
    roundedRect(cr, 36, 204, 44, 20, 3);
    fillLit(cr, kIvory, p.fine, 0);
    for (int i = 0; i < 3; ++i) line(cr, 42 + i * 13, 208, 42 + i * 13, 220, pal::ink, 2);
    // the neck: a stout flange
    cairo_rectangle(cr, 62, 150, 68, 22);
    fillLit(cr, pal::brass, p.line, 0);
    rivets(p, 68, 161, 124, 161, 6, 1.8);
    // valve wheels for ears, on stems
    double turn = angry ? 0.6 : 0;
    for (int s = -1; s <= 1; s += 2) {
        cairo_rectangle(cr, kMidX + s * 58 - 8, 114, 16, 12);
        fillLit(cr, pal::brass, p.fine, 0);
        valveWheel(p, kMidX + s * 70, 120, 22, turn * s + 0.3, rgb(0xc83830));
    }
    // the gauge face, with two cold eye-lenses set in it
    double needle = angry ? 0.93 : 0.5;
    gauge(p, kMidX, 112, 58, needle, pal::brass);
    for (int s = -1; s <= 1; s += 2) {
        double ex = kMidX + s * 20, ey = 96;
        circle(cr, ex, ey, 9);
        fillInk(cr, rgb(0x102028), p.fine);
        circle(cr, ex, ey, 5.5);
        setColor(cr, angry ? rgb(0xff4030) : rgb(0x70f0e0));
        cairo_fill(cr);
        glow(cr, ex, ey, 14, withAlpha(angry ? rgb(0xff4030) : rgb(0x70f0e0), 0.5));
        // flat lids: it is not impressed
        cairo_rectangle(cr, ex - 10, ey - 10, 20, angry ? 8 : 9);
        fillInk(cr, pal::brass, p.fine);
    }
    // the relief whistle on top
    cairo_rectangle(cr, 88, 42, 16, 14);
    fillLit(cr, pal::brass, p.line, 0);
    polygon(cr, {{84, 42}, {108, 42}, {102, 30}, {90, 30}});
    fillLit(cr, pal::brassLight, p.line, 0);
    if (angry) {
        steam(cr, 96, 24, 12, -M_PI / 2);
        cracks(p, 70, 130, 28, 0.4);
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 5; ++i) {
                double a = -M_PI / 2 + s * (0.4 + i * 0.22);
                circle(cr, kMidX + s * 70 + std::cos(a) * (30 + i * 4), 120 + std::sin(a) * (30 + i * 4), 3.5 - i * 0.4);
                setColor(cr, kWater);
                cairo_fill_preserve(cr);
                stroke(cr, pal::ink, 1);
            }
    }
}

// Furnace Queen: an iron mask with ember eyes and a grate for a mouth, a
// crown of chimney stacks burning at the tips, a fan collar of copper
// plates, a furnace door in her chest and a poker for a sceptre.
void furnaceQueenBust(Pen& p, bool angry)
{
    cairo_t* cr = p.cr;
    double heat = angry ? 1 : 0.45;
    // the fan collar, fire showing between its plates
    glow(cr, kMidX, 130, 100, withAlpha(kFire, angry ? 0.6 : 0.35));
    for (int k = 0; k < 9; ++k) {
        double a = M_PI + 0.15 + k * (M_PI - 0.3) / 8;
        cairo_save(cr);
        cairo_translate(cr, kMidX, 160);
        cairo_rotate(cr, a);
        polygon(cr, {{30, -10}, {92, -7}, {100, 0}, {92, 7}, {30, 10}});
        cairo_restore(cr);
        fillLit(cr, pal::copper, p.line, 3);
    }
    // boiler shoulders and body
    shoulders(p, 172, 26, 94, kIron, 8);
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, kMidX + s * 70, 200, 24);
        fillLit(cr, lighten(kIron, 0.12), p.line, 4);
        rivets(p, kMidX + s * 56, 186, kMidX + s * 84, 186, 3, 1.8);
        cairo_new_sub_path(cr);
        cairo_arc(cr, kMidX + s * 70, 200, 18, M_PI * 0.9, M_PI * 2.1);
        stroke(cr, pal::copper, 3);
    }
    // furnace door in the chest
    cairo_new_path(cr);
    cairo_move_to(cr, 68, kH + 4);
    cairo_line_to(cr, 68, 222);
    cairo_curve_to(cr, 68, 196, 124, 196, 124, 222);
    cairo_line_to(cr, 124, kH + 4);
    cairo_close_path(cr);
    rgradient(cr, kMidX, 236, 40, mix(kFire, kFireCore, heat), kFireEdge);
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.line);
    for (int i = 0; i < 4; ++i) line(cr, 76 + i * 13, 210, 76 + i * 13, kH, kIron, 4);
    // necklace of glowing ingots
    for (int i = 0; i < 7; ++i) {
        double a = M_PI * (0.15 + i * 0.7 / 6), x = kMidX + std::cos(a) * 46, y = 166 + std::sin(a) * 22;
        roundedRect(cr, x - 5, y - 4, 10, 8, 2);
        setColor(cr, mix(kFire, kFireCore, 0.4));
        cairo_fill_preserve(cr);
        stroke(cr, pal::ink, p.fine);
    }
    // the poker sceptre
    cairo_move_to(cr, 178, kH + 4);
    cairo_line_to(cr, 160, 96);
    tube(cr, darken(kIron, 0.2), 7, p.line);
    polygon(cr, {{150, 100}, {156, 84}, {160, 94}, {166, 80}, {170, 96}, {176, 86}, {172, 104}});
    fillLit(cr, pal::brass, p.line, 0);
    glow(cr, 162, 90, 18, withAlpha(kFire, 0.7));
    roundedRect(cr, 158, 200, 22, 20, 6);
    fillLit(cr, kIron, p.line, 0);
    // the mask
    cairo_new_path(cr);
    curveLoop(cr, 56, 78, {{56, 60, 136, 60, 136, 78}, {140, 120, 128, 156, 96, 168}, {64, 156, 52, 120, 56, 78}});
    fillLit(cr, lighten(kIron, 0.1), p.line, 8);
    cairo_move_to(cr, kMidX, 74);
    cairo_line_to(cr, kMidX, 90);
    stroke(cr, pal::copper, 2.5);
    rivets(p, 64, 86, 64, 132, 3, 2);
    rivets(p, 128, 86, 128, 132, 3, 2);
    // ember eyes
    for (int s = -1; s <= 1; s += 2) {
        double ex = kMidX + s * 20, ey = 108;
        glow(cr, ex, ey, angry ? 26 : 18, withAlpha(kFire, 0.7));
        cairo_new_path(cr);
        curveLoop(cr, ex - s * 12, ey + (angry ? 2 : -2), {{ex - s * 4, ey - 8, ex + s * 8, ey - (angry ? 8 : 6), ex + s * 13, ey - (angry ? 10 : 6)}, {ex + s * 8, ey + 6, ex - s * 4, ey + 6, ex - s * 12, ey + (angry ? 2 : -2)}});
        setColor(cr, mix(kFire, kFireCore, heat));
        cairo_fill_preserve(cr);
        stroke(cr, pal::ink, p.fine);
    }
    // the grate of a mouth
    cairo_new_path(cr);
    double open = angry ? 14 : 8;
    cairo_move_to(cr, 78, 134);
    cairo_line_to(cr, 114, 134);
    cairo_curve_to(cr, 112, 138 + open, 80, 138 + open, 78, 134);
    cairo_close_path(cr);
    rgradient(cr, kMidX, 138, 22, kFireCore, kFireEdge);
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.line);
    for (int i = 0; i < 4; ++i) line(cr, 84 + i * 8, 134, 84 + i * 8, 136 + open, kIron, 2.5);
    if (angry) flame(cr, kMidX, 150 + open, 14, 20, 0, 1);
    // the crown of stacks, each burning
    cairo_rectangle(cr, 58, 62, 76, 14);
    fillLit(cr, pal::brass, p.line, 0);
    const double stacks[5][2] = {{64, 34}, {80, 44}, {96, 56}, {112, 44}, {128, 34}};
    for (const auto& s : stacks) {
        double x = s[0], h = s[1];
        flame(cr, x, 62 - h + 2, 8, (angry ? 30 : 16) + h * 0.2, (x - kMidX) * 0.05, heat);
        cairo_rectangle(cr, x - 6, 62 - h, 12, h);
        fillLit(cr, kIron, p.line, 0);
        cairo_rectangle(cr, x - 7, 62 - h, 14, 4);
        fillLit(cr, pal::brass, p.fine, 0);
    }
    circle(cr, kMidX, 69, 6);
    rgradient(cr, kMidX - 2, 67, 7, kFireCore, kFireEdge);
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.fine);
    if (angry) {
        const double sparks[][2] = {{30, 60}, {160, 50}, {40, 140}, {150, 150}, {20, 100}, {176, 120}};
        for (const auto& s : sparks) glow(cr, s[0], s[1], 6, kFireCore);
    }
}

// The hands of a clock at (x, y), pointing at `hour` and `minute` (radians
// from twelve o'clock, clockwise).
void clockHands(Pen& p, double x, double y, double r, double hour, double minute)
{
    cairo_t* cr = p.cr;
    auto hand = [&](double a, double len, double w) {
        double dx = std::sin(a), dy = -std::cos(a);
        polygon(cr, {{x - dy * w, y + dx * w}, {x + dx * len, y + dy * len}, {x + dy * w, y - dx * w}, {x - dx * len * 0.15, y - dy * len * 0.15}});
        fillInk(cr, rgb(0x2a1a24), p.fine);
    };
    hand(hour, r * 0.55, r * 0.07);
    hand(minute, r * 0.82, r * 0.05);
    circle(cr, x, y, r * 0.07);
    fillLit(cr, pal::brass, p.fine, 0);
}

void clockDial(Pen& p, double x, double y, double r)
{
    cairo_t* cr = p.cr;
    circle(cr, x, y, r);
    fillLit(cr, pal::brass, p.line, r * 0.08);
    for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6;
        circle(cr, x + std::sin(a) * r * 0.94, y - std::cos(a) * r * 0.94, r * 0.045);
        setColor(cr, pal::brassLight);
        cairo_fill(cr);
    }
    circle(cr, x, y, r * 0.86);
    rgradient(cr, x - r * 0.3, y - r * 0.3, r * 1.3, pal::white, kIvory);
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.fine);
    for (int k = 0; k < 60; ++k) {
        double a = k * M_PI / 30, in = k % 5 == 0 ? (k % 15 == 0 ? 0.6 : 0.68) : 0.78;
        line(cr, x + std::sin(a) * r * in, y - std::cos(a) * r * in, x + std::sin(a) * r * 0.82, y - std::cos(a) * r * 0.82,
            pal::ink, k % 5 == 0 ? r * (k % 15 == 0 ? 0.05 : 0.03) : r * 0.012);
    }
}

// Clockheart: a great clock face, its hands stopped just short of noon,
// two small dials for sorrowful eyes, a bell above, a pendulum in the
// window of its tower-case body, bells on its shoulders.
void clockheartBust(Pen& p, bool angry)
{
    cairo_t* cr = p.cr;
    // tower case body
    cairo_new_path(cr);
    cairo_move_to(cr, 16, kH + 4);
    cairo_line_to(cr, 22, 186);
    cairo_line_to(cr, 54, 170);
    cairo_line_to(cr, 138, 170);
    cairo_line_to(cr, 170, 186);
    cairo_line_to(cr, 176, kH + 4);
    cairo_close_path(cr);
    fillLit(cr, kPlum, p.line, 8);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kMidX + s * 60, 186);
        cairo_line_to(cr, kMidX + s * 62, kH);
        stroke(cr, pal::brass, 3);
    }
    // the pendulum window
    cairo_new_path(cr);
    cairo_move_to(cr, 70, kH + 4);
    cairo_line_to(cr, 70, 214);
    cairo_curve_to(cr, 70, 196, 96, 188, 96, 188);
    cairo_curve_to(cr, 96, 188, 122, 196, 122, 214);
    cairo_line_to(cr, 122, kH + 4);
    cairo_close_path(cr);
    fillInk(cr, rgb(0x1a1020), p.line);
    double swing = angry ? 0.45 : 0;
    cairo_save(cr);
    cairo_translate(cr, kMidX, 196);
    cairo_rotate(cr, swing);
    line(cr, 0, 0, 0, 46, pal::brass, 3);
    circle(cr, 0, 50, 11);
    fillLit(cr, pal::brass, p.line, 2);
    cairo_restore(cr);
    if (angry)
        for (int i = 1; i <= 2; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, kMidX, 196, 46 + i * 4, M_PI / 2 - 0.9, M_PI / 2 - 0.5);
            stroke(cr, withAlpha(pal::brassLight, 0.7), 2);
        }
    // shoulder bells
    for (int s = -1; s <= 1; s += 2) {
        double bx = kMidX + s * 66, by = 176;
        cairo_new_path(cr);
        curveLoop(cr, bx - 20, by + 26, {{bx - 18, by + 4, bx - 12, by - 8, bx, by - 8}, {bx + 12, by - 8, bx + 18, by + 4, bx + 20, by + 26}});
        fillLit(cr, rgb(0xb07838), p.line, 4);
        circle(cr, bx, by + 28, 4);
        fillInk(cr, pal::brassDark, p.fine);
    }
    // the bell above, in its arch
    cairo_new_sub_path(cr);
    cairo_arc(cr, kMidX, 36, 30, M_PI, 2 * M_PI);
    tube(cr, pal::brass, 5, p.line);
    cairo_new_path(cr);
    curveLoop(cr, 76, 46, {{78, 26, 86, 16, kMidX, 16}, {106, 16, 114, 26, 116, 46}});
    fillLit(cr, rgb(0xb07838), p.line, 3);
    circle(cr, kMidX, 4, 4);
    fillLit(cr, pal::brass, p.fine, 0);
    // the face
    clockDial(p, kMidX, 108, 66);
    // two small dials for eyes, lids drooping at the outer corners
    for (int s = -1; s <= 1; s += 2) {
        double ex = kMidX + s * 26, ey = 112;
        circle(cr, ex, ey, 12);
        fillInk(cr, angry ? rgb(0x401010) : rgb(0x283048), p.fine);
        circle(cr, ex, ey, 5);
        setColor(cr, angry ? rgb(0xff3030) : rgb(0x90c8ff));
        cairo_fill(cr);
        if (angry) glow(cr, ex, ey, 16, rgb(0xff3030, 0.6));
        else {
            polygon(cr, {{ex - s * 14, ey - 14}, {ex + s * 14, ey - 14}, {ex + s * 14, ey + 2}, {ex - s * 14, ey - 6}});
            cairo_save(cr);
            circle(cr, ex, ey, 12.5);
            cairo_clip(cr);
            polygon(cr, {{ex - s * 14, ey - 14}, {ex + s * 14, ey - 14}, {ex + s * 14, ey + 2}, {ex - s * 14, ey - 6}});
            setColor(cr, kIvory);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, ex - s * 12, ey - 5);
            cairo_line_to(cr, ex + s * 12, ey + 1);
            stroke(cr, pal::ink, p.line);
        }
    }
    if (!angry) { // a tear of oil
        cairo_new_path(cr);
        curveLoop(cr, kMidX - 30, 126, {{kMidX - 34, 134, kMidX - 34, 138, kMidX - 30, 138}, {kMidX - 26, 138, kMidX - 26, 134, kMidX - 30, 126}});
        setColor(cr, rgb(0x6a80c0));
        cairo_fill_preserve(cr);
        stroke(cr, pal::ink, 1);
    }
    // hands just short of noon, or flung round when it is hurt
    double minute = angry ? 2.6 : -0.2, hour = angry ? -2.2 : -0.02;
    clockHands(p, kMidX, 108, 66, hour, minute);
    if (angry) {
        for (int i = 0; i < 2; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, kMidX, 108, 40 + i * 8, 0.2 + i * 0.2, 1.0 + i * 0.2);
            stroke(cr, withAlpha(pal::ink, 0.35), 2);
        }
        cracks(p, 134, 82, 40, 2.0);
        // a sprung spring
        cairo_move_to(cr, 160, 140);
        for (int i = 0; i < 6; ++i) cairo_curve_to(cr, 166 + i * 4, 132 - i * 2, 170 + i * 4, 150 - i * 2, 172 + i * 4, 140 - i * 2);
        stroke(cr, pal::steel, 2.5);
    }
}

// Veil Engine: one great lens for an eye and smaller ones on jointed arms,
// a fan of organ pipes behind, a housing of pistons, and the Veil itself
// breathing out round it.
void veilEngineBust(Pen& p, bool angry)
{
    cairo_t* cr = p.cr;
    Rgba light = angry ? rgb(0xff50d0) : rgb(0xc090ff);
    mist(cr, kMidX, 70, 90, 0.35, 1);
    // organ pipes
    for (int k = 0; k < 9; ++k) {
        double x = 24 + k * 18, top = 20 + std::abs(k - 4) * 14;
        roundedRect(cr, x - 7, top, 14, 180 - top, 3);
        fillLit(cr, kPewter, p.line, 3);
        polygon(cr, {{x - 4, top + 24}, {x + 4, top + 24}, {x + 4, top + 30}, {x, top + 34}, {x - 4, top + 30}});
        fillInk(cr, rgb(0x1a1424), p.fine * 0.8);
        cairo_rectangle(cr, x - 7, top + 6, 14, 4);
        fillInk(cr, pal::brass, p.fine * 0.8);
        if (angry && k % 2 == 0) steam(cr, x, top - 6, 8, -M_PI / 2);
    }
    // the housing with pistons
    shoulders(p, 160, 0, 88, darken(kViolet, 0.35), 8);
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 2; ++i) {
            double x = kMidX + s * (52 + i * 22);
            roundedRect(cr, x - 8, 190 - i * 6, 16, 70, 4);
            fillLit(cr, kPewter, p.line, 3);
            cairo_rectangle(cr, x - 3, 176 - i * 6, 6, 16);
            fillInk(cr, pal::steel, p.fine);
        }
    }
    // the three small lenses of the chest
    lens(p, kMidX - 16, 214, 11, light, angry ? 0 : 0.6);
    lens(p, kMidX + 16, 214, 11, light, angry ? 0 : 0.6);
    lens(p, kMidX, 238, 11, light, angry ? 0 : 0.6);
    // side lenses on jointed arms
    struct Eyelet {
        double x, y, r, jx, jy;
    } eyelets[] = {{40, 70, 15, 56, 100}, {154, 142, 13, 140, 118}, {146, 44, 10, 128, 70}};
    for (const Eyelet& e : eyelets) {
        cairo_move_to(cr, kMidX, 108);
        cairo_line_to(cr, e.jx, e.jy);
        cairo_line_to(cr, e.x, e.y);
        tube(cr, pal::steelDark, 4, p.fine);
        circle(cr, e.jx, e.jy, 4);
        fillLit(cr, pal::brass, p.fine, 0);
        lens(p, e.x, e.y, e.r, light, angry ? 0 : 0.6);
    }
    // the great lens: a knurled focus ring round it
    glow(cr, kMidX, 108, angry ? 80 : 60, withAlpha(light, angry ? 0.55 : 0.35));
    cogPath(cr, kMidX, 108, 50, 46, 36, 0);
    fillLit(cr, darken(pal::brass, 0.15), p.line, 3);
    lens(p, kMidX, 108, 44, light, angry ? 0 : 0.9);
    if (angry) {
        for (int k = 0; k < 4; ++k) {
            double a = k * M_PI / 2 + M_PI / 4;
            line(cr, kMidX + std::cos(a) * 20, 108 + std::sin(a) * 20, kMidX + std::cos(a) * 70, 108 + std::sin(a) * 70,
                withAlpha(rgb(0xffe0ff), 0.8), 2.5);
        }
    }
    // the Veil breathing out over the lower body
    mist(cr, 40, 246, 50, 0.55, 2);
    mist(cr, 150, 236, 46, 0.5, 3);
    mist(cr, kMidX, 262, 70, 0.5, 4);
}

// ------------------------------------------------------------ field views
// Drawn in a 64 x 64 design space, facing down the field, frame 0..3.

// A machine's clamp of a hand at (x, y), opening towards side s.
void hand(Pen& p, double x, double y, int s)
{
    circle(p.cr, x, y, 3.2);
    fillLit(p.cr, kIron, p.fine, 0);
    line(p.cr, x + s * 1.5, y + 2, x + s * 3, y + 5, kIron, 1.6);
}

void gearwardenSprite(Pen& p, int f)
{
    cairo_t* cr = p.cr;
    double pulse = f % 2 ? 1 : 0.7;
    line(cr, 56, 60, 56, 10, rgb(0x5a4030), 2.5); // halberd
    polygon(cr, {{56, 4}, {59, 12}, {53, 12}});
    fillLit(cr, pal::steel, p.fine, 0);
    cairo_new_path(cr);
    curveLoop(cr, 57, 14, {{63, 14, 64, 22, 63, 28}, {61, 24, 59, 23, 57, 23}});
    fillLit(cr, pal::steel, p.fine, 0);
    for (int s = -1; s <= 1; s += 2) { // feet
        roundedRect(cr, 32 + s * 9 - 5, 54, 10, 6, 2);
        fillInk(cr, kIron, p.fine);
    }
    polygon(cr, {{14, 40}, {50, 40}, {46, 58}, {18, 58}}); // armour
    fillLit(cr, kOxblood, p.line, 2);
    polygon(cr, {{24, 42}, {40, 42}, {39, 52}, {32, 57}, {25, 52}});
    fillLit(cr, pal::brass, p.fine, 0);
    for (int i = 0; i < 3; ++i) line(cr, 28 + i * 4, 44, 28 + i * 4, 52, pal::brassDark, 1);
    for (int s = -1; s <= 1; s += 2) { // pauldrons
        roundedRect(cr, 32 + s * 17 - 8, 36, 16, 10, 4);
        fillLit(cr, pal::brass, p.line, 2);
        hand(p, 32 + s * 19, 52, s);
    }
    cog(p, 32, 25, 16, 12, f * (2 * M_PI / 12) / 4, pal::brass);
    circle(cr, 32, 25, 10.5);
    fillInk(cr, rgb(0x2a1e26), p.fine);
    glow(cr, 32, 24, 13, rgb(0xff4020, 0.5 * pulse));
    roundedRect(cr, 24, 22, 16, 4, 2);
    setColor(cr, mix(rgb(0xff4020), rgb(0xffd0a0), pulse - 0.6));
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) line(cr, 28, 29 + i * 2.5, 36, 29 + i * 2.5, rgb(0x8a7050), 1);
    polygon(cr, {{26, 11}, {38, 11}, {39, 2}, {25, 2}}); // shako
    fillLit(cr, kOxblood, p.line, 1);
    cairo_rectangle(cr, 26, 8.5, 12, 2.5);
    fillInk(cr, pal::brass, p.fine);
}

void lampwrightSprite(Pen& p, int f)
{
    cairo_t* cr = p.cr;
    double sway = std::sin(f * M_PI / 2) * 3;
    glow(cr, 32, 28, 30, rgb(0xffe080, 0.35 + 0.1 * (f % 2)));
    const double ends[4][2] = {{8, 14}, {56, 14}, {9, 52}, {55, 52}};
    for (int k = 0; k < 4; ++k) {
        double ex = ends[k][0] + (k % 2 ? -sway : sway), ey = ends[k][1];
        cairo_move_to(cr, 32, 40);
        cairo_line_to(cr, (32 + ex) / 2 + (k % 2 ? 4 : -4), (40 + ey) / 2 + 6);
        cairo_line_to(cr, ex, ey);
        tube(cr, kPewter, 2, p.fine);
        circle(cr, ex, ey, 2.5);
        fillInk(cr, pal::brass, p.fine);
    }
    roundedRect(cr, 26, 38, 12, 18, 3); // coat
    fillLit(cr, rgb(0x2a3044), p.line, 1);
    polygon(cr, {{20, 14}, {44, 14}, {42, 38}, {22, 38}}); // lantern
    rgradient(cr, 32, 28, 18, rgb(0xfff0b0), rgb(0xf0a040));
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.line);
    flame(cr, 32, 36, 6, 14 + (f % 2) * 3, f == 1 ? 1.5 : f == 3 ? -1.5
                                                                 : 0,
        0.6);
    cairo_new_path(cr);
    curveLoop(cr, 17, 15, {{22, 8, 28, 4, 32, 3}, {36, 4, 42, 8, 47, 15}});
    fillLit(cr, kPewter, p.line, 1);
    cairo_rectangle(cr, 19, 37, 26, 3);
    fillInk(cr, kPewter, p.fine);
}

void tidegaugeSprite(Pen& p, int f)
{
    cairo_t* cr = p.cr;
    roundedRect(cr, 4, 34, 56, 26, 9);
    fillLit(cr, kVerdigris, p.line, 3);
    cairo_rectangle(cr, 4, 44, 56, 3);
    fillInk(cr, pal::brass, p.fine);
    for (int s = -1; s <= 1; s += 2) valveWheel(p, 32 + s * 22, 28, 7, f * M_PI / 10 * s, rgb(0xc83830));
    gauge(p, 32, 28, 19, 0.35 + 0.12 * std::sin(f * M_PI / 2), pal::brass);
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, 32 + s * 7, 22, 2.6);
        setColor(cr, rgb(0x70f0e0));
        cairo_fill(cr);
    }
    circle(cr, 14 + f * 2, 60, 1.8); // a drip
    setColor(cr, kWater);
    cairo_fill(cr);
}

void furnaceQueenSprite(Pen& p, int f)
{
    cairo_t* cr = p.cr;
    for (int k = 0; k < 7; ++k) {
        double a = M_PI + 0.2 + k * (M_PI - 0.4) / 6;
        cairo_save(cr);
        cairo_translate(cr, 32, 40);
        cairo_rotate(cr, a);
        polygon(cr, {{10, -4}, {26, -3}, {28, 0}, {26, 3}, {10, 4}});
        cairo_restore(cr);
        fillLit(cr, pal::copper, p.fine, 0);
    }
    roundedRect(cr, 10, 40, 44, 20, 9);
    fillLit(cr, kIron, p.line, 2);
    roundedRect(cr, 26, 46, 12, 12, 4);
    setColor(cr, mix(kFire, kFireCore, f % 2 ? 0.6 : 0.2));
    cairo_fill(cr);
    cairo_new_path(cr);
    curveLoop(cr, 20, 24, {{20, 18, 44, 18, 44, 24}, {45, 38, 40, 46, 32, 49}, {24, 46, 19, 38, 20, 24}});
    fillLit(cr, lighten(kIron, 0.1), p.line, 2);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, 32 + s * 6, 31, 3.5, 1.8);
        setColor(cr, kFireCore);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 28, 38, 8, 4);
    setColor(cr, kFire);
    cairo_fill(cr);
    for (int k = 0; k < 5; ++k) {
        double x = 20 + k * 6, h = 5 + (2 - std::abs(k - 2)) * 2.5;
        flame(cr, x, 20 - h, 3, 5 + ((k + f) % 3) * 2, 0, 0.6);
        cairo_rectangle(cr, x - 2.2, 20 - h, 4.4, h);
        fillInk(cr, kIron, p.fine);
    }
    cairo_rectangle(cr, 18, 18, 28, 4);
    fillInk(cr, pal::brass, p.fine);
}

void clockheartSprite(Pen& p, int f)
{
    cairo_t* cr = p.cr;
    roundedRect(cr, 18, 40, 28, 18, 3); // case on its plinth
    fillLit(cr, kPlum, p.line, 2);
    roundedRect(cr, 15, 56, 34, 5, 2);
    fillLit(cr, pal::brass, p.fine, 0);
    double swing = std::sin(f * M_PI / 2) * 0.35;
    cairo_save(cr);
    cairo_translate(cr, 32, 46);
    cairo_rotate(cr, swing);
    line(cr, 0, 0, 0, 7, pal::brass, 1.5);
    circle(cr, 0, 7, 3);
    fillLit(cr, pal::brass, p.fine, 0);
    cairo_restore(cr);
    for (int s = -1; s <= 1; s += 2) { // shoulder bells
        double bx = 32 + s * 22;
        cairo_new_path(cr);
        curveLoop(cr, bx - 6, 50, {{bx - 5, 42, bx + 5, 42, bx + 6, 50}});
        fillLit(cr, rgb(0xb07838), p.fine, 0);
    }
    cairo_new_path(cr); // bell on top
    curveLoop(cr, 26, 8, {{27, 2, 37, 2, 38, 8}});
    fillLit(cr, rgb(0xb07838), p.line, 0);
    clockDial(p, 32, 28, 21);
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, 32 + s * 8, 30, 3.5);
        fillInk(cr, rgb(0x283048), p.fine * 0.8);
        circle(cr, 32 + s * 8, 30, 1.5);
        setColor(cr, rgb(0x90c8ff));
        cairo_fill(cr);
    }
    clockHands(p, 32, 28, 21, -0.05 + f * 0.02, -0.3 + f * M_PI / 2);
}

void veilEngineSprite(Pen& p, int f)
{
    cairo_t* cr = p.cr;
    Rgba light = rgb(0xc090ff);
    mist(cr, 32, 22, 16, 0.3, 10 + f);
    for (int k = 0; k < 7; ++k) { // pipes
        double x = 11 + k * 7, top = 4 + std::abs(k - 3) * 4;
        roundedRect(cr, x - 3, top, 6, 40 - top, 1.5);
        fillLit(cr, kPewter, p.fine, 1);
    }
    cairo_new_path(cr);
    curveLoop(cr, 8, 52, {{8, 44, 20, 38, 32, 38}, {44, 38, 56, 44, 56, 52}, {56, 58, 8, 58, 8, 52}});
    fillLit(cr, darken(kViolet, 0.35), p.line, 2);
    for (int k = 0; k < 3; ++k) { // small lenses circling the great one
        double a = f * M_PI / 6 + k * 2 * M_PI / 3;
        double x = 32 + std::cos(a) * 21, y = 32 + std::sin(a) * 15;
        line(cr, 32, 32, x, y, pal::steelDark, 1.5);
        lens(p, x, y, 5, light, 0.6);
    }
    glow(cr, 32, 32, 24, withAlpha(light, 0.3 + 0.1 * (f % 2)));
    cogPath(cr, 32, 32, 15, 13.5, 24, f * M_PI / 48);
    fillLit(cr, darken(pal::brass, 0.15), p.line, 1);
    lens(p, 32, 32, 13, light, 0.9);
    mist(cr, 20 + f * 2, 54, 8, 0.35, 20 + f);
    mist(cr, 44 - f * 2, 53, 8, 0.35, 30 + f);
}

using MachineBust = void (*)(Pen&, bool);
using MachineSprite = void (*)(Pen&, int);
const MachineBust kBusts[6] = {gearwardenBust, lampwrightBust, tidegaugeBust, furnaceQueenBust, clockheartBust,
    veilEngineBust};
const MachineSprite kSprites[6] = {gearwardenSprite, lampwrightSprite, tidegaugeSprite, furnaceQueenSprite,
    clockheartSprite, veilEngineSprite};

} // namespace

void drawBossBust(cairo_t* cr, int boss, Expression e, double x, double y, double w, double h)
{
    Pen p = fig::beginFigure(cr, x, y, w, h);
    kBusts[fig::wrapIndex(boss, 6)](p, e == Expression::Fierce);
    cairo_restore(cr);
}

void drawBossSprite(cairo_t* cr, int boss, int frame, double x, double y, double size)
{
    // a margin so the outline the sheet adds stays inside the cell
    const double margin = 3 * size / 64;
    Pen p = fig::beginFigure(cr, x + margin, y + margin, size - 2 * margin, size - 2 * margin, 64, 64, 1.3);
    kSprites[fig::wrapIndex(boss, 6)](p, fig::wrapIndex(frame, 4));
    cairo_restore(cr);
}

} // namespace art
