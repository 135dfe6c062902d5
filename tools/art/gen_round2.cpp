// Art for round 2, the Sluices (stages st21 to st25):
//   img/bg/round2_<place>.gfx    384 x 480 grounds, one per stage
//   img/enemy/<name>.gfx         the round's machines: 4 frames per row, one
//                                row per direction (1, 4 or 8 rows)
//   img/spell/tidegauge_name2.gfx  the Tidegauge's second spell-card name (and .ja.gfx)
//
// The grounds are drawn on the same rectangles the stage scripts mark on the
// play map (water stops tanks, piers and plinths block them, the weir crest
// is raised), so what stops a tank is what the player sees. Each layout
// below names the script that shares its numbers; change both together.
//
// Water, stone and timber stay dark and low in contrast: every bullet hue
// must read over them, and nothing on the ground may look like a bullet
// (no small bright dots, ripples are faint arcs).
#include "Palette.h"
#include "Scenery.h"
#include "Sprites.h"
#include "Text.h"

#include <cmath>
#include <vector>

namespace {
using namespace art;


// ---------------------------------------------------------------- materials

const Rgba kWaterTop = rgb(0x163038);
const Rgba kWaterBottom = rgb(0x10242c);
const Rgba kStone = rgb(0x3a3934);
const Rgba kStoneDark = rgb(0x2a2926);
const Rgba kTimber = rgb(0x3e2e20);
const Rgba kIron = rgb(0x2c3036);
const Rgba kConcrete = rgb(0x34383a);
// Faint painted marks on stone that show the way out.
const ChevronLook kStoneChevrons{-12, 4, 2, 5, rgb(0xb0a070, 0.22), 2, false};

// Dark water with faint ripples and flow streaks running along `flowAngle`
// (radians; pi/2 flows down the field). Drawn clipped to the box.
void water(cairo_t* cr, const Box& b, uint64_t seed, double flowAngle = M_PI / 2, double lively = 1.0)
{
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    vgradient(cr, b.y, b.y + b.h, kWaterTop, kWaterBottom);
    cairo_paint(cr);
    Rng rng(seed);
    // Slow darker and lighter patches, like depth.
    int patches = int(b.w * b.h / 2600) + 2;
    for (int i = 0; i < patches; ++i) {
        double x = rng.range(b.x - 20, b.x + b.w + 20), y = rng.range(b.y - 20, b.y + b.h + 20);
        double r = rng.range(18, 50);
        Rgba c = rng.below(2) ? rgb(0x1e4048, 0.35) : rgb(0x0a1a20, 0.35);
        rgradient(cr, x, y, r, c, withAlpha(c, 0));
        circle(cr, x, y, r);
        cairo_fill(cr);
    }
    // Flow streaks: long faint strokes along the current.
    double fx = std::cos(flowAngle), fy = std::sin(flowAngle);
    int streaks = int(b.w * b.h / 900 * lively) + 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < streaks; ++i) {
        double x = rng.range(b.x, b.x + b.w), y = rng.range(b.y, b.y + b.h), len = rng.range(10, 28);
        double bend = rng.range(-3, 3);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + fx * len * 0.3 - fy * bend, y + fy * len * 0.3 + fx * bend,
            x + fx * len * 0.7 - fy * bend, y + fy * len * 0.7 + fx * bend, x + fx * len, y + fy * len);
        setColor(cr, rgb(0x5a9098, rng.range(0.10, 0.2)));
        cairo_set_line_width(cr, rng.range(0.8, 1.4));
        cairo_stroke(cr);
    }
    // Ripple arcs.
    int ripples = int(b.w * b.h / 2200 * lively) + 1;
    for (int i = 0; i < ripples; ++i) {
        double x = rng.range(b.x, b.x + b.w), y = rng.range(b.y, b.y + b.h);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, rng.range(5, 12), M_PI * 1.15, M_PI * 1.85);
        cairo_restore(cr);
        setColor(cr, rgb(0x6aa0a8, 0.16));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// White water over steps: denser streaks, a pale foam band at each lip.
void cascade(cairo_t* cr, const Box& b, int steps, uint64_t seed)
{
    water(cr, b, seed, M_PI / 2, 2.2);
    Rng rng(seed + 7);
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    double stepH = b.h / steps;
    for (int s = 0; s < steps; ++s) {
        double y = b.y + s * stepH;
        // the step's lip: a dark shadow line under a soft foam band
        cairo_rectangle(cr, b.x, y + stepH - 3, b.w, 3);
        setColor(cr, rgb(0x081418, 0.6));
        cairo_fill(cr);
        vgradient(cr, y, y + 8, rgb(0x8ab8bc, 0.22), rgb(0x8ab8bc, 0));
        cairo_rectangle(cr, b.x, y, b.w, 8);
        cairo_fill(cr);
        for (int k = 0; k < int(b.w / 6); ++k) {
            double x = rng.range(b.x, b.x + b.w);
            cairo_move_to(cr, x, y + rng.range(0, 3));
            cairo_line_to(cr, x + rng.range(-1, 1), y + rng.range(6, stepH - 4));
            setColor(cr, rgb(0x9cc8c8, rng.range(0.08, 0.16)));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// Dressed stone in courses of blocks; each block a little different.
void stone(cairo_t* cr, const Box& b, uint64_t seed, double blockW = 24, double blockH = 12, const Rgba& base = kStone)
{
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    // mortar only a little darker than the stone: paving, not a wall, and
    // quiet enough for bullets to read over it
    setColor(cr, darken(base, 0.3));
    cairo_paint(cr);
    Rng rng(seed);
    int row = 0;
    for (double y = b.y; y < b.y + b.h; y += blockH, ++row) {
        double offset = (row % 2) ? blockW / 2 : 0;
        for (double x = b.x - offset; x < b.x + b.w; x += blockW) {
            double shade = rng.range(-0.1, 0.04);
            Rgba c = shade > 0 ? lighten(base, shade) : darken(base, -shade);
            cairo_rectangle(cr, x + 1, y + 1, blockW - 2, blockH - 2);
            vgradient(cr, y, y + blockH, lighten(c, 0.03), darken(c, 0.06));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// A lit coping along one edge of a stone area (the side facing water).
void coping(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, rgb(0x5a5448, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A shadow band cast onto water along one edge of a quay.
void quayShadow(cairo_t* cr, const Box& b)
{
    fillBox(cr, b, rgb(0x050c10, 0.45));
}

// Timber planks, running along x when `across` (a walkway over a canal).
void planks(cairo_t* cr, const Box& b, bool across, uint64_t seed)
{
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    setColor(cr, darken(kTimber, 0.35));
    cairo_paint(cr);
    Rng rng(seed);
    const double plank = 6;
    double extent = across ? b.h : b.w;
    for (double p = 0; p < extent; p += plank) {
        Rgba c = mix(kTimber, rgb(0x4a3826), rng.range(0, 1));
        if (across) cairo_rectangle(cr, b.x, b.y + p + 0.5, b.w, plank - 1);
        else cairo_rectangle(cr, b.x + p + 0.5, b.y, plank - 1, b.h);
        setColor(cr, c);
        cairo_fill(cr);
    }
    // iron straps
    for (double q = 12; q < (across ? b.w : b.h); q += 32) {
        if (across) cairo_rectangle(cr, b.x + q, b.y, 3, b.h);
        else cairo_rectangle(cr, b.x, b.y + q, b.w, 3);
        setColor(cr, rgb(0x262a2e, 0.9));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A handrail: a thin dark line with posts, along one side of a walkway.
void handrail(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, rgb(0x141618, 0.85));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    double len = std::hypot(x1 - x0, y1 - y0);
    for (double t = 0; t <= len; t += 16) {
        double px = x0 + (x1 - x0) * t / len, py = y0 + (y1 - y0) * t / len;
        cairo_rectangle(cr, px - 1.5, py - 1.5, 3, 3);
        setColor(cr, rgb(0x4a4a48));
        cairo_fill(cr);
    }
}

// Concrete slabs with joints and a few drain grilles.
void slabs(cairo_t* cr, const Box& b, uint64_t seed)
{
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    setColor(cr, darken(kConcrete, 0.3));
    cairo_paint(cr);
    Rng rng(seed);
    for (double y = b.y; y < b.y + b.h; y += 40)
        for (double x = b.x; x < b.x + b.w; x += 48) {
            double shade = rng.range(-0.1, 0.06);
            Rgba c = shade > 0 ? lighten(kConcrete, shade) : darken(kConcrete, -shade);
            cairo_rectangle(cr, x + 1, y + 1, 46, 38);
            setColor(cr, c);
            cairo_fill(cr);
            // weathering stains
            if (rng.below(3) == 0) {
                double sx = x + rng.range(6, 40), sy = y + rng.range(4, 30);
                rgradient(cr, sx, sy, 14, rgb(0x1c2224, 0.35), rgb(0x1c2224, 0));
                circle(cr, sx, sy, 14);
                cairo_fill(cr);
            }
        }
    cairo_restore(cr);
}

void grille(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, rgb(0x101416));
    cairo_fill(cr);
    for (double k = x + 2; k < x + w - 1; k += 4) {
        cairo_rectangle(cr, k, y + 1, 2, h - 2);
        setColor(cr, rgb(0x3a3e40));
        cairo_fill(cr);
    }
}

// Iron plates bolted down (the pump-house floor).
void plates(cairo_t* cr, const Box& b, uint64_t seed)
{
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    setColor(cr, rgb(0x1c1e22));
    cairo_paint(cr);
    Rng rng(seed);
    for (double y = b.y; y < b.y + b.h; y += 32)
        for (double x = b.x; x < b.x + b.w; x += 32) {
            double shade = rng.range(-0.08, 0.06);
            Rgba base = rgb(0x2e3034);
            Rgba c = shade > 0 ? lighten(base, shade) : darken(base, -shade);
            cairo_rectangle(cr, x + 1, y + 1, 30, 30);
            vgradient(cr, y, y + 32, lighten(c, 0.04), darken(c, 0.1));
            cairo_fill(cr);
            // a raised tread pattern on some plates: short diagonal ribs
            if (rng.below(4) == 0)
                for (int i = 0; i < 5; ++i)
                    for (int j = 0; j < 5; ++j) {
                        double px = x + 5 + i * 5.5, py = y + 5 + j * 5.5;
                        cairo_move_to(cr, px, py + ((i + j) % 2 ? 0 : 2));
                        cairo_line_to(cr, px + 2.5, py + ((i + j) % 2 ? 2 : 0));
                    }
            setColor(cr, rgb(0x40444a, 0.5));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            for (int k = 0; k < 4; ++k) {
                double rx = x + (k % 2 ? 28 : 4), ry = y + (k / 2 ? 28 : 4);
                circle(cr, rx, ry, 1.2);
                setColor(cr, rgb(0x46484c));
                cairo_fill(cr);
            }
        }
    cairo_restore(cr);
}

// A pipe from (x0, y0) to (x1, y1), lit from the upper left.
void pipe(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& metal)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, darken(metal, 0.5));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    double nx = -dy / len, ny = dx / len;
    if (nx + ny > 0) nx = -nx, ny = -ny; // highlight on the upper-left side
    cairo_move_to(cr, x0 + nx * width * 0.22, y0 + ny * width * 0.22);
    cairo_line_to(cr, x1 + nx * width * 0.22, y1 + ny * width * 0.22);
    setColor(cr, metal);
    cairo_set_line_width(cr, width * 0.35);
    cairo_stroke(cr);
    // flanges every so often
    for (double t = 20; t < len - 4; t += 56) {
        double px = x0 + dx * t / len, py = y0 + dy * t / len;
        cairo_move_to(cr, px - nx * (width / 2 + 1.5), py - ny * (width / 2 + 1.5));
        cairo_line_to(cr, px + nx * (width / 2 + 1.5), py + ny * (width / 2 + 1.5));
        setColor(cr, darken(metal, 0.25));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A mooring bollard or valve head: a small dark iron cylinder from above.
void bollard(cairo_t* cr, double x, double y, double r)
{
    circle(cr, x + 1, y + 1.5, r);
    setColor(cr, rgb(0x0a0c0e, 0.6));
    cairo_fill(cr);
    rgradient(cr, x - r * 0.3, y - r * 0.3, r * 1.4, rgb(0x50545a), rgb(0x202226));
    circle(cr, x, y, r);
    cairo_fill(cr);
}

// A valve handwheel seen from above.
void handwheel(cairo_t* cr, double x, double y, double r)
{
    circle(cr, x, y, r);
    setColor(cr, rgb(0x5a3a22));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        double a = k * M_PI / 3;
        cairo_move_to(cr, x - r * std::cos(a), y - r * std::sin(a));
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    setColor(cr, rgb(0x4a3020));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circle(cr, x, y, 2.5);
    setColor(cr, rgb(0x34383c));
    cairo_fill(cr);
}

// A lock gate seen from above, spanning a canal: two timber leaves meeting
// at a shallow mitre, a plank walkway with a rail on the downstream side.
void lockGate(cairo_t* cr, const Box& b, uint64_t seed)
{
    fillBox(cr, {b.x, b.y + b.h, b.w, 5}, rgb(0x050c10, 0.5)); // shadow on the water
    planks(cr, b, true, seed);
    double mid = b.x + b.w / 2;
    cairo_move_to(cr, mid, b.y);
    cairo_line_to(cr, mid, b.y + b.h);
    setColor(cr, rgb(0x141010, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    handrail(cr, b.x, b.y + b.h - 1.5, b.x + b.w, b.y + b.h - 1.5);
    // balance beams reaching back over the quays
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? b.x + b.w : b.x, x1 = side ? x0 + 30 : x0 - 30;
        cairo_move_to(cr, x0, b.y + 3);
        cairo_line_to(cr, x1, b.y - 6);
        setColor(cr, rgb(0x2e2218));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

// A building's roof from above: slate courses with a ridge.
void roof(cairo_t* cr, const Box& b, const Rgba& slate)
{
    fillBox(cr, {b.x + 4, b.y + 5, b.w, b.h}, rgb(0x050608, 0.5));
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    vgradient(cr, b.y, b.y + b.h, lighten(slate, 0.06), darken(slate, 0.2));
    cairo_fill(cr);
    for (double y = b.y + 4; y < b.y + b.h; y += 5) {
        cairo_move_to(cr, b.x, y);
        cairo_line_to(cr, b.x + b.w, y);
    }
    setColor(cr, rgb(0x101214, 0.45));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, b.x, b.y + b.h / 2);
    cairo_line_to(cr, b.x + b.w, b.y + b.h / 2);
    setColor(cr, lighten(slate, 0.15));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
    setColor(cr, rgb(0x0e1012));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- grounds

// st21, the upper lock (numbers shared with data/s/st21.lua): a canal down
// the upper field between two towpaths, which runs under the lower quay
// through a culvert; the upper gate's walkway with two stone piers just
// above its ends, where the gate guns stand; the lower gate's walkway; the
// lock-keeper's hut at the top right and the way out at the top of the
// left towpath.
void upperLock(Image& img)
{
    cairo_t* cr = img.cr();
    const Box canal{144, 0, 96, 336};
    stone(cr, {0, 0, 384, 480}, 2101, 28, 14, darken(kStone, 0.1));
    // towpath wear: a darker trodden band along each side
    for (double x : {72.0, 312.0}) {
        cairo_rectangle(cr, x - 26, 0, 52, 336);
        cairo_pattern_t* p = cairo_pattern_create_linear(x - 26, 0, x + 26, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.1, 0.09, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0.1, 0.1, 0.09, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.1, 0.09, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    water(cr, canal, 2103);
    quayShadow(cr, {144, 0, 5, 336});
    coping(cr, 143, 0, 143, 336);
    coping(cr, 241, 0, 241, 336);
    // the lock chamber between the gates is darker: the water stands deep
    fillBox(cr, {149, 112, 91, 184}, rgb(0x040c10, 0.3));
    lockGate(cr, {144, 96, 96, 16}, 2104);
    lockGate(cr, {144, 296, 96, 16}, 2105);
    // the culvert: the canal goes under the lower quay
    vgradient(cr, 318, 336, rgb(0x020406, 0), rgb(0x020406, 0.9));
    cairo_rectangle(cr, 144, 318, 96, 18);
    cairo_fill(cr);
    fillBox(cr, {136, 336, 112, 6}, rgb(0x4a463e));
    fillBox(cr, {136, 342, 112, 2}, rgb(0x141412, 0.6));
    // piers of the upper gate
    for (double x : {112.0, 240.0}) {
        fillBox(cr, {x + 3, 68, 32, 32}, rgb(0x050608, 0.45));
        stone(cr, {x, 64, 32, 32}, 2106 + int(x), 16, 8, lighten(kStone, 0.06));
        cairo_rectangle(cr, x + 0.5, 64.5, 31, 31);
        setColor(cr, rgb(0x121110));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // the lock-keeper's hut
    roof(cr, {296, 16, 64, 48}, rgb(0x2e3640));
    // bollards along the quays
    for (double y = 40; y < 300; y += 96) {
        bollard(cr, 132, y + 20, 3.5);
        bollard(cr, 252, y + 56, 3.5);
    }
    for (double x : {40.0, 120.0, 264.0, 344.0}) bollard(cr, x, 352, 3.5);
    // the way out: the towpath runs on under an arch at the top left
    fillBox(cr, {10, 0, 108, 16}, rgb(0x4a4840));
    fillBox(cr, {16, 0, 96, 12}, rgb(0x08090a));
    fillBox(cr, {16, 12, 96, 2}, rgb(0x2a2926));
    arrowMarks(cr, 64, 40, -M_PI / 2, 3, kStoneChevrons);
}

// st22, the reservoir (numbers shared with data/s/st22.lua): open water
// above the dam; a pier runs up the middle to the valve tower, where the
// way out is; a jetty on the left ends at a landing; the dam crest and the
// apron below it are where the crew drive.
void reservoir(Image& img)
{
    cairo_t* cr = img.cr();
    water(cr, {0, 0, 384, 300}, 2201, M_PI / 2, 0.7);
    // deeper in the middle of the reservoir
    rgradient(cr, 192, 140, 200, rgb(0x030a0e, 0.35), rgb(0x030a0e, 0));
    cairo_rectangle(cr, 0, 0, 384, 300);
    cairo_fill(cr);
    // apron below the dam
    slabs(cr, {0, 340, 384, 140}, 2202);
    for (double x : {40.0, 176.0, 312.0}) grille(cr, x, 440, 32, 10);
    // dam crest: stone with a parapet on the water side
    fillBox(cr, {0, 300, 384, 4}, rgb(0x050c10, 0.5));
    stone(cr, {0, 300, 384, 40}, 2203, 32, 10);
    fillBox(cr, {0, 300, 384, 4}, rgb(0x4a463e));
    fillBox(cr, {0, 336, 384, 4}, rgb(0x141412, 0.7));
    // the pier and the valve tower
    quayShadow(cr, {208, 64, 5, 236});
    planks(cr, {176, 64, 32, 236}, false, 2204);
    handrail(cr, 176.5, 64, 176.5, 300);
    handrail(cr, 207.5, 64, 207.5, 300);
    quayShadow(cr, {240, 12, 5, 56});
    stone(cr, {144, 8, 96, 56}, 2205, 16, 8, lighten(kStone, 0.04));
    cairo_rectangle(cr, 144.5, 8.5, 95, 55);
    setColor(cr, rgb(0x121110));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    handwheel(cr, 156, 46, 7);
    handwheel(cr, 228, 46, 7);
    // the way out: a hatch on the tower
    fillBox(cr, {168, 8, 48, 24}, rgb(0x0c0e10, 0.55));
    for (double y = 11; y < 30; y += 5) fillBox(cr, {170, y, 44, 1.5}, rgb(0x3a3a36, 0.6));
    // the jetty and its landing
    quayShadow(cr, {72, 204, 5, 96});
    planks(cr, {40, 204, 32, 96}, false, 2206);
    quayShadow(cr, {88, 176, 5, 28});
    stone(cr, {24, 172, 64, 32}, 2207, 16, 8);
    bollard(cr, 30, 178, 3);
    bollard(cr, 82, 178, 3);
    arrowMarks(cr, 192, 326, -M_PI / 2, 2, kStoneChevrons);
}

// st23, the pump-house (numbers shared with data/s/st23.lua): an iron floor
// inside the pump-house; the great sump in the middle top, two side sumps,
// two pump beds with their flywheels, pipes along the floor, and a door in
// the right wall that is the way out.
void pumpHouse(Image& img)
{
    cairo_t* cr = img.cr();
    plates(cr, {0, 0, 384, 480}, 2301);
    // pipes first, so sumps and machines sit over them
    pipe(cr, 0, 268, 384, 268, 10, rgb(0x6a4a30));
    pipe(cr, 112, 0, 112, 480, 8, rgb(0x4a5a60));
    pipe(cr, 272, 0, 272, 480, 8, rgb(0x4a5a60));
    pipe(cr, 0, 420, 150, 420, 6, rgb(0x6a4a30));
    pipe(cr, 234, 392, 384, 392, 6, rgb(0x6a4a30));
    // the back wall along the top
    stone(cr, {0, 0, 384, 16}, 2302, 20, 8, rgb(0x4a3026));
    fillBox(cr, {0, 16, 384, 4}, rgb(0x050608, 0.5));
    auto sump = [&](const Box& b, uint64_t seed) {
        fillBox(cr, {b.x - 4, b.y - 4, b.w + 8, b.h + 8}, rgb(0x3e4044));
        cairo_rectangle(cr, b.x - 3.5, b.y - 3.5, b.w + 7, b.h + 7);
        setColor(cr, rgb(0x141518));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        water(cr, b, seed, M_PI / 2, 0.6);
        fillBox(cr, {b.x, b.y, b.w, 5}, rgb(0x030608, 0.5));
        fillBox(cr, {b.x, b.y, 5, b.h}, rgb(0x030608, 0.5));
    };
    sump({136, 40, 112, 96}, 2303);
    // the great sump's intake: a dark round mouth where the engine rises
    rgradient(cr, 192, 88, 40, rgb(0x020608, 0.6), rgb(0x020608, 0));
    circle(cr, 192, 88, 40);
    cairo_fill(cr);
    sump({24, 176, 80, 64}, 2304);
    sump({280, 176, 80, 64}, 2305);
    // pump beds: a plinth, a flywheel, a cylinder
    for (double x : {32.0, 288.0}) {
        fillBox(cr, {x + 4, 77, 64, 40}, rgb(0x050608, 0.5));
        stone(cr, {x, 72, 64, 40}, 2306 + int(x), 16, 8, rgb(0x3a3630));
        cairo_rectangle(cr, x + 0.5, 72.5, 63, 39);
        setColor(cr, rgb(0x101012));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        roundedRect(cr, x + 8, 80, 26, 24, 3);
        vgradient(cr, 80, 104, rgb(0x5a5e64), rgb(0x2a2c30));
        cairo_fill(cr);
        circle(cr, x + 48, 92, 13);
        setColor(cr, rgb(0x1a1c1e));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int k = 0; k < 6; ++k) {
            double a = k * M_PI / 3;
            cairo_move_to(cr, x + 48, 92);
            cairo_line_to(cr, x + 48 + 12 * std::cos(a), 92 + 12 * std::sin(a));
        }
        setColor(cr, rgb(0x2a2c30));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // the door in the right wall
    fillBox(cr, {368, 248, 16, 56}, rgb(0x0a0908));
    planks(cr, {372, 252, 12, 48}, true, 2308);
    fillBox(cr, {366, 244, 2, 64}, rgb(0x5a5448));
    arrowMarks(cr, 344, 276, 0, 3, kStoneChevrons);
}

// st24, the weir (numbers shared with data/s/st24.lua): the upper pool, the
// weir crest (raised: the crew cannot climb it), the white water of the
// steps below, then the apron cut by two training walls, with a culvert in
// the left edge as the way out.
void weir(Image& img)
{
    cairo_t* cr = img.cr();
    water(cr, {0, 0, 384, 144}, 2401, M_PI / 2, 0.6);
    slabs(cr, {0, 224, 384, 256}, 2402);
    // the crest: a rounded stone lip with a thin sheet of water over it
    stone(cr, {0, 144, 384, 24}, 2403, 32, 12, lighten(kStone, 0.05));
    vgradient(cr, 144, 168, rgb(0x5a8a90, 0.22), rgb(0x5a8a90, 0.05));
    cairo_rectangle(cr, 0, 144, 384, 24);
    cairo_fill(cr);
    fillBox(cr, {0, 144, 384, 2}, rgb(0x6a6658));
    cascade(cr, {0, 168, 384, 56}, 3, 2404);
    fillBox(cr, {0, 224, 384, 4}, rgb(0x4a463e));
    // foam where the steps meet the apron
    vgradient(cr, 228, 244, rgb(0x6a8e90, 0.18), rgb(0x6a8e90, 0));
    cairo_rectangle(cr, 0, 228, 384, 16);
    cairo_fill(cr);
    // training walls
    for (double x : {120.0, 248.0}) {
        fillBox(cr, {x + 4, 228, 16, 112}, rgb(0x050608, 0.5));
        stone(cr, {x, 224, 16, 112}, 2405 + int(x), 16, 8, lighten(kStone, 0.08));
        fillBox(cr, {x, 224, 2, 112}, rgb(0x5a5448, 0.8));
    }
    // the culvert in the left edge
    fillBox(cr, {0, 236, 16, 48}, rgb(0x060708));
    for (double y = 240; y < 282; y += 6) fillBox(cr, {0, y, 14, 1.5}, rgb(0x2a2c2e));
    fillBox(cr, {16, 232, 3, 56}, rgb(0x5a5448));
    arrowMarks(cr, 40, 260, M_PI, 2, kStoneChevrons);
    for (double x : {40.0, 192.0, 328.0}) grille(cr, x, 452, 24, 8);
}

// st25, the great sluice (numbers shared with data/s/st25.lua): the
// Tidegauge's round gauge basin with its level marks, two side channels,
// a footbridge over the left one, and the way out in the top left corner.
void greatSluice(Image& img)
{
    cairo_t* cr = img.cr();
    stone(cr, {0, 0, 384, 480}, 2501, 32, 16, rgb(0x36342f));
    // drains radiating from the basin
    for (int k = 0; k < 7; ++k) {
        double a = M_PI * (0.15 + k * 0.7 / 6);
        cairo_move_to(cr, 192 + 124 * std::cos(a), 150 + 124 * std::sin(a));
        cairo_line_to(cr, 192 + 400 * std::cos(a), 150 + 400 * std::sin(a));
    }
    setColor(cr, rgb(0x141412, 0.3));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // the side channels
    water(cr, {0, 140, 84, 24}, 2502, 0, 1.5);
    water(cr, {300, 140, 84, 24}, 2503, M_PI, 1.5);
    for (double y : {139.0, 165.0}) {
        coping(cr, 0, y, 84, y);
        coping(cr, 300, y, 384, y);
    }
    planks(cr, {24, 136, 16, 32}, false, 2504);
    // the basin: a wide rim, water inside, the level marks on the rim
    circle(cr, 192, 150, 122);
    setColor(cr, rgb(0x2c2a26));
    cairo_fill(cr);
    cairo_save(cr);
    circle(cr, 192, 150, 112);
    cairo_clip(cr);
    water(cr, {80, 38, 224, 224}, 2505, M_PI / 2, 0.8);
    // a slow whirl in the middle
    for (int k = 0; k < 5; ++k) {
        cairo_arc(cr, 192, 150, 18 + k * 16, k * 1.1, k * 1.1 + 2.0);
        setColor(cr, rgb(0x6aa0a8, 0.12));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    rgradient(cr, 192, 150, 112, rgb(0x000000, 0), rgb(0x020608, 0.45));
    cairo_paint(cr);
    cairo_restore(cr);
    circle(cr, 192, 150, 112);
    setColor(cr, rgb(0x54504a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circle(cr, 192, 150, 121);
    setColor(cr, rgb(0x151412));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // level marks: every tenth long, the halves longer
    for (int m = 0; m <= 40; ++m) {
        double a = M_PI * (0.75 + 1.5 * m / 40.0);
        double r0 = 113, r1 = m % 4 ? 116.5 : 120.5;
        cairo_move_to(cr, 192 + r0 * std::cos(a), 150 + r0 * std::sin(a));
        cairo_line_to(cr, 192 + r1 * std::cos(a), 150 + r1 * std::sin(a));
    }
    setColor(cr, rgb(0xb0a070, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int m = 0; m <= 10; m += 5) {
        double a = M_PI * (0.75 + 1.5 * m / 10.0);
        std::string label = std::to_string(m * 10);
        drawText(cr, label, "DejaVu Sans Bold 8px", 192 + 104 * std::cos(a), 146 + 104 * std::sin(a), Align::Centre,
            rgb(0xb0a070, 0.4));
    }
    // the way out
    fillBox(cr, {0, 0, 40, 32}, rgb(0x0a0b0c, 0.6));
    for (double y = 4; y < 30; y += 6) fillBox(cr, {2, y, 36, 1.5}, rgb(0x3a3a36, 0.6));
    arrowMarks(cr, 32, 80, -M_PI / 2, 2, kStoneChevrons);
}

void backgrounds(const std::string& out)
{
    paintBackdrops(out,
        {{"round2_lock", upperLock, 21}, {"round2_reservoir", reservoir, 22}, {"round2_pumphouse", pumpHouse, 23},
            {"round2_weir", weir, 24}, {"round2_sluice", greatSluice, 25}},
        0.025);
}

// ---------------------------------------------------------------- machines

const Rgba kTeal = rgb(0x3a8a8a);
const Rgba kVerdigris = rgb(0x5aa88a);

// Skimmer: a water-strider machine. A flat hull, a lamp eye, four long
// legs on floats that row in turn; spray behind it.
void skimmer(Image& c, double angle, int f)
{
    cairo_t* cr = c.cr();
    double s = c.width() / 32.0;
    cairo_save(cr);
    cairo_translate(cr, 16 * s, 16 * s);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, angle * M_PI / 180);
    double stroke = (f % 2 ? 1 : -1) * 2.5;
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 2; ++k) {
            double hipX = k ? 3 : -3, reach = k ? 6 : -7;
            double fx = hipX + reach + (k ? stroke : -stroke), fy = side * 11;
            cairo_move_to(cr, hipX, side * 3);
            cairo_line_to(cr, (hipX + fx) / 2, side * 8);
            cairo_line_to(cr, fx, fy);
            setColor(cr, rgb(0x2a3438));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, fx, fy);
            cairo_scale(cr, 1.6, 1.0);
            circle(cr, 0, 0, 1.8);
            cairo_restore(cr);
            setColor(cr, rgb(0x8a9aa0));
            cairo_fill(cr);
        }
    // spray from the stern
    for (int k = 0; k < 3; ++k) {
        double x = -10 - k * 2 - (f % 2), y = (k - 1) * 2.5 * (f % 2 ? 1 : -1);
        circle(cr, x, y, 1.0);
        setColor(cr, rgb(0xb8d8dc, 0.5 - k * 0.12));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, 1.0, 0.62);
    circle(cr, 0, 0, 9);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    rgradient(cr, 12 * s, 12 * s, 16 * s, lighten(kTeal, 0.35), darken(kTeal, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, -7, 0);
    cairo_line_to(cr, 4, 0);
    setColor(cr, darken(kTeal, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    circle(cr, 6, 0, 2.6);
    setColor(cr, rgb(0x101820));
    cairo_fill(cr);
    circle(cr, 6.5, 0, 1.4);
    setColor(cr, f % 2 ? rgb(0xffe890) : rgb(0xffc040));
    cairo_fill(cr);
    cairo_restore(cr);
    c.outline(pal::ink);
}

// Eel head: a long plated head, widest at the eyes and narrowing to the
// neck; a jaw at the front that opens, small fins at the neck.
void eelHead(Image& c, double angle, int f)
{
    cairo_t* cr = c.cr();
    double s = c.width() / 32.0;
    cairo_save(cr);
    cairo_translate(cr, 16 * s, 16 * s);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, angle * M_PI / 180);
    double jaw = (f == 1 || f == 2) ? 2.2 : 0.6;
    // fins at the neck
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, -8, side * 3.5);
        cairo_line_to(cr, -13 + (f % 2), side * (8.5 - (f % 2)));
        cairo_line_to(cr, -4, side * 5);
        cairo_close_path(cr);
        setColor(cr, darken(kVerdigris, 0.35));
        cairo_fill(cr);
    }
    // the jaw: two prongs that part at the front
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 8, side * 1.5);
        cairo_line_to(cr, 14.5, side * (0.8 + jaw));
        cairo_line_to(cr, 9, side * (3 + jaw * 0.3));
        cairo_close_path(cr);
        setColor(cr, rgb(0x8a7444));
        cairo_fill(cr);
    }
    // head plate: a long teardrop, the neck at -x
    cairo_move_to(cr, -14, -3.2);
    cairo_curve_to(cr, -6, -5, 2, -6.5, 8, -5);
    cairo_curve_to(cr, 12, -3.5, 12, 3.5, 8, 5);
    cairo_curve_to(cr, 2, 6.5, -6, 5, -14, 3.2);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    rgradient(cr, 12 * s, 12 * s, 18 * s, lighten(kVerdigris, 0.3), darken(kVerdigris, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    // a ridge down the middle and brass bands
    cairo_move_to(cr, -13, 0);
    cairo_line_to(cr, 6, 0);
    setColor(cr, darken(kVerdigris, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (double x : {-9.0, -4.0}) {
        cairo_move_to(cr, x, -4.6);
        cairo_line_to(cr, x, 4.6);
    }
    setColor(cr, pal::brass);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, 5, side * 3.2, 1.7);
        setColor(cr, f % 2 ? rgb(0xff8040) : rgb(0xffb060));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    c.outline(pal::ink);
}

// Eel segment: a round plated ring with a fin on each side that waves.
void eelBody(Image& c, double, int f)
{
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0;
    double wave = std::sin(f * M_PI / 2) * 2;
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx - 3, cx + side * 5);
        cairo_line_to(cr, cx + wave, cx + side * 11);
        cairo_line_to(cr, cx + 4, cx + side * 5);
        cairo_close_path(cr);
        setColor(cr, darken(kVerdigris, 0.35));
        cairo_fill(cr);
    }
    circle(cr, cx, cx, 7.5);
    rgradient(cr, cx - 3, cx - 3, 10, lighten(kVerdigris, 0.25), darken(kVerdigris, 0.5));
    cairo_fill(cr);
    circle(cr, cx, cx, 7.5);
    setColor(cr, pal::brassDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circle(cr, cx, cx, 2.5);
    setColor(cr, darken(kVerdigris, 0.6));
    cairo_fill(cr);
    c.outline(pal::ink);
}

// Buoy: an iron float with brass bands and a warning lamp on top that
// blinks; a ring of ripples round it.
void buoy(Image& c, double, int f)
{
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0;
    circle(cr, cx, cx, 13 + (f % 2));
    setColor(cr, rgb(0x9ac0c4, 0.25));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    circle(cr, cx, cx, 10);
    rgradient(cr, cx - 3, cx - 4, 13, rgb(0x6a5a58), rgb(0x241c1e));
    cairo_fill(cr);
    // two warning stripes
    for (int k = -1; k <= 1; k += 2) {
        cairo_save(cr);
        circle(cr, cx, cx, 10);
        cairo_clip(cr);
        cairo_rectangle(cr, cx - 12, cx + k * 5 - 1.5, 24, 3);
        setColor(cr, rgb(0xb03828, 0.85));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    circle(cr, cx, cx, 10);
    setColor(cr, pal::brassDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // studs round the rim
    for (int k = 0; k < 6; ++k) {
        double a = k * M_PI / 3 + 0.3;
        circle(cr, cx + 8 * std::cos(a), cx + 8 * std::sin(a), 1.1);
        setColor(cr, pal::brass);
        cairo_fill(cr);
    }
    circle(cr, cx, cx, 3.8);
    setColor(cr, rgb(0x201818));
    cairo_fill(cr);
    bool lit = f == 0 || f == 1;
    circle(cr, cx, cx, 2.6);
    setColor(cr, lit ? rgb(0xffd060) : rgb(0x6a4a20));
    cairo_fill(cr);
    c.outline(pal::ink);
}

// Gate gun: a section of sluice gate, 64 x 32: an iron frame with a slot
// whose shutter opens frame by frame to show a row of nozzles.
void gateGun(Image& c, double, int f)
{
    cairo_t* cr = c.cr();
    roundedRect(cr, 3, 4, 58, 24, 3);
    vgradient(cr, 4, 28, rgb(0x5a5e66), rgb(0x24262c));
    cairo_fill(cr);
    // timber facing
    for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, 6, 7 + k * 7, 52, 5);
        setColor(cr, mix(kTimber, rgb(0x4a3826), k * 0.3));
        cairo_fill(cr);
    }
    // the slot and its shutter
    double open = f * 1.5; // 0 shut .. 4.5 wide open
    cairo_rectangle(cr, 12, 16 - open, 40, open * 2 + 0.01);
    setColor(cr, rgb(0x0a0a0e));
    cairo_fill(cr);
    for (int k = 0; k < 5; ++k) {
        double x = 16 + k * 8;
        if (f > 0) {
            circle(cr, x, 16, std::min(open, 2.6));
            setColor(cr, f >= 2 ? rgb(0x90f0ff) : rgb(0x4a8090));
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, 10, 16 - open - 2, 44, 2);
    cairo_rectangle(cr, 10, 16 + open, 44, 2);
    setColor(cr, pal::brassDark);
    cairo_fill(cr);
    // corner rivets and the hoist lugs
    rivet(cr, 7, 8, 1.6);
    rivet(cr, 57, 8, 1.6);
    rivet(cr, 7, 24, 1.6);
    rivet(cr, 57, 24, 1.6);
    for (double x : {1.0, 59.0}) {
        cairo_rectangle(cr, x, 12, 4, 8);
        setColor(cr, pal::steelDark);
        cairo_fill(cr);
    }
    c.outline(pal::ink);
}

// Pumpjack: a squat walking pump. Four stubby legs, a boxy body, a beam
// that rocks across the top and a hose nozzle pointing where it walks.
void pumpjack(Image& c, double angle, int f)
{
    cairo_t* cr = c.cr();
    double s = c.width() / 48.0;
    cairo_save(cr);
    cairo_translate(cr, 24 * s, 24 * s);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, angle * M_PI / 180);
    double step = (f % 2 ? 1 : -1) * 2.5;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) {
            double lx = sx * 10 + (sx * sy > 0 ? step : -step);
            roundedRect(cr, lx - 4, sy * 13 - 3.5, 8, 7, 2);
            setColor(cr, rgb(0x2a2a2e));
            cairo_fill(cr);
        }
    // nozzle
    cairo_rectangle(cr, 10, -3, 12, 6);
    setColor(cr, rgb(0x3a3c40));
    cairo_fill(cr);
    cairo_rectangle(cr, 19, -4, 4, 8);
    setColor(cr, pal::brass);
    cairo_fill(cr);
    // body
    roundedRect(cr, -13, -11, 26, 22, 4);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    vgradient(cr, 8 * s, 40 * s, lighten(pal::copper, 0.15), darken(pal::copper, 0.5));
    cairo_fill(cr);
    cairo_restore(cr);
    // water tank window
    roundedRect(cr, -9, -7, 8, 14, 2);
    setColor(cr, rgb(0x1a3a44));
    cairo_fill(cr);
    double level = 3 + f * 2.5;
    cairo_rectangle(cr, -9, 7 - level, 8, level);
    setColor(cr, rgb(0x4ab0c0, 0.8));
    cairo_fill(cr);
    // the rocking beam
    double tilt = std::sin(f * M_PI / 2) * 0.35;
    cairo_save(cr);
    cairo_translate(cr, 3, 0);
    cairo_rotate(cr, tilt);
    roundedRect(cr, -2.5, -14, 5, 28, 2);
    setColor(cr, rgb(0x4a4c52));
    cairo_fill(cr);
    cairo_restore(cr);
    circle(cr, 3, 0, 3);
    setColor(cr, pal::brassLight);
    cairo_fill(cr);
    cairo_restore(cr);
    c.outline(pal::ink);
}

// The Bellows Engine (st23's mid-boss), 96 x 96: a round pump housing, a
// pleated bellows ring that breathes, four nozzles, a pressure dial.
void bellows(Image& c, double, int f)
{
    cairo_t* cr = c.cr();
    const double cx = 48, cy = 48;
    double breath = std::sin(f * M_PI / 2); // -1 .. 1
    // four nozzles at the diagonals
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, M_PI / 4 + k * M_PI / 2);
        cairo_rectangle(cr, 26, -6, 18, 12);
        setColor(cr, rgb(0x3a3c42));
        cairo_fill(cr);
        cairo_rectangle(cr, 40, -8, 5, 16);
        setColor(cr, pal::brass);
        cairo_fill(cr);
        circle(cr, 44, 0, 3);
        setColor(cr, rgb(0x0a0c10));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // pleated bellows: concentric leather folds
    double outer = 38 + breath * 2.5;
    for (int p = 0; p < 5; ++p) {
        double r = outer - p * 3.2;
        circle(cr, cx, cy, r);
        setColor(cr, p % 2 ? rgb(0x5a3a26) : rgb(0x7a5032));
        cairo_fill(cr);
    }
    // the iron housing
    circle(cr, cx, cy, 22);
    rgradient(cr, cx - 8, cy - 8, 30, rgb(0x7a7e86), rgb(0x2a2c32));
    cairo_fill(cr);
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4 + M_PI / 8;
        rivet(cr, cx + 19 * std::cos(a), cy + 19 * std::sin(a), 1.6);
    }
    // the pressure dial
    circle(cr, cx, cy, 12);
    setColor(cr, rgb(0xe8dcc0));
    cairo_fill(cr);
    circle(cr, cx, cy, 12);
    setColor(cr, pal::brassDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int m = 0; m <= 8; ++m) {
        double a = M_PI * (0.75 + 1.5 * m / 8);
        cairo_move_to(cr, cx + 8.5 * std::cos(a), cy + 8.5 * std::sin(a));
        cairo_line_to(cr, cx + 11 * std::cos(a), cy + 11 * std::sin(a));
    }
    setColor(cr, rgb(0x3a3020));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    double needle = M_PI * (0.9 + 0.35 * f);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 9.5 * std::cos(needle), cy + 9.5 * std::sin(needle));
    setColor(cr, rgb(0xc02818));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    circle(cr, cx, cy, 1.8);
    setColor(cr, rgb(0x2a2020));
    cairo_fill(cr);
    c.outline(pal::ink);
}

void machines(const std::string& out)
{
    const std::string dir = out + "/img/enemy/";
    enemySheet(dir + "skimmer32.gfx", 32, 32, 4, skimmer);
    enemySheet(dir + "eelhead32.gfx", 32, 32, 8, eelHead);
    enemySheet(dir + "eelbody24.gfx", 24, 24, 1, eelBody);
    enemySheet(dir + "buoy32.gfx", 32, 32, 1, buoy);
    enemySheet(dir + "gategun.gfx", 64, 32, 1, gateGun);
    enemySheet(dir + "pumpjack48.gfx", 48, 48, 4, pumpjack);
    enemySheet(dir + "bellows96.gfx", 96, 96, 1, bellows);
}

void generate(const std::string& out)
{
    backgrounds(out);
    machines(out);
    cardNames(out + "/img/spell/tidegauge_name2.gfx", "Overflow at 100%", "水位100%の氾濫", rgb(0x5aa0a0));
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_round2", generate); }
