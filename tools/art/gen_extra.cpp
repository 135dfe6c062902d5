// Art of the extra game, Beneath the Veil (stx1 and stx2):
//   img/bg/extra_hollow.gfx       stx1: the Pale Hollow, a misty cavern
//   img/bg/extra_engine.gfx       stx2: the Engine's Breath, the deepest hall
//   img/enemy/wisp32.gfx          wisp: a glass mist-lamp with a violet flame
//   img/enemy/weaver48.gfx        weaver: a loom-spider hanging on its thread
//   img/enemy/drifter32.gfx       drifter: a pale bell that swims in pulses
//   img/enemy/mistloom96.gfx      the Mist Loom (stx1's large machine)
//   img/spell/veilengine_name2..4.gfx  the Veil Engine's other card names (and .ja.gfx, Japanese)
//
// Under the moor everything is pale and soft: stone the colour of old
// bone and lavender, mist lying in bands. The grounds still stay in the
// darker half of the range and low in contrast, so every bullet hue, the
// white ones included, reads over them; the mist is faint and nothing on
// the ground is a small bright dot. Walls, ledges, pillars and pipes are
// drawn on exactly the boxes the stage scripts put on the play map (the
// tables below are repeated there): change both together.
#include "Palette.h"
#include "Scenery.h"
#include "Sprites.h"
#include "Text.h"

#include <cmath>

namespace {
using namespace art;


// ---------------------------------------------------------------- tables

// stx1, the Pale Hollow.
const Box kHollowWall[] = {{0, 0, 300, 24}, {348, 0, 36, 24}};
const Box kHollowPassage = {300, 0, 48, 24};
const Box kHollowLedges[] = {{0, 96, 28, 232}, {356, 112, 28, 216}};
const Box kHollowPillars[] = {{72, 176, 32, 40}, {276, 208, 32, 40}, {168, 300, 40, 32}};

// stx2, the Engine's Breath.
const Box kEngineDais = {128, 0, 128, 56};
const Box kEnginePipes[] = {{0, 56, 40, 140}, {0, 252, 40, 148}, {344, 56, 40, 140}, {344, 252, 40, 188}};
const Box kEngineVents[] = {{0, 196, 40, 56}, {344, 196, 40, 56}};
const Box kEngineShaft = {0, 0, 40, 56};

// ---------------------------------------------------------------- materials

const Rgba kFloorTop = rgb(0x2c2a3a);
const Rgba kFloorBottom = rgb(0x242634);
const Rgba kBone = rgb(0x8c8898);    // pale stone, lit
const Rgba kBoneDark = rgb(0x4a4858); // pale stone, shade
const Rgba kRock = rgb(0x1c1a26);     // the walls' dark
const Rgba kMist = rgb(0xd8dcf0);
const Rgba kLavender = rgb(0x9a88c8);
// Chevrons painted faintly on the floor.
const ChevronLook kFloorChevrons{12, 5, 3, 7, withAlpha(kLavender, 0.35), 2.5, true};

// Soft mist: wide flat ellipses of pale light, very faint, in bands.
void mistBands(cairo_t* cr, Rng& rng, int count, double alpha)
{
    for (int i = 0; i < count; ++i) {
        double x = rng.range(-40, 424), y = rng.range(0, 480);
        double rx = rng.range(60, 140), ry = rng.range(10, 26);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx / ry, 1);
        rgradient(cr, 0, 0, ry, withAlpha(kMist, alpha), withAlpha(kMist, 0));
        circle(cr, 0, 0, ry);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The cavern floor: worn rounded stones of every size bedded in dark silt,
// like a dry stream bed, with a faint sheen of damp and a vignette into
// the dark at the edges.
void cavernFloor(cairo_t* cr, uint64_t seed, double step = 26)
{
    vgradient(cr, 0, 480, kFloorTop, kFloorBottom);
    cairo_paint(cr);
    Rng rng(seed);
    const double k = step / 26;
    for (double gy = -step / 2; gy < 480 + step; gy += step)
        for (double gx = -step / 2; gx < 384 + step; gx += step) {
            double x = gx + rng.range(-7, 7) * k, y = gy + rng.range(-7, 7) * k;
            double rx = rng.range(8, 14) * k, ry = rng.range(6, 11) * k;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.range(0, M_PI));
            cairo_scale(cr, rx / ry, 1);
            circle(cr, 0, 0, ry);
            cairo_restore(cr);
            Rgba c = mix(kFloorTop, kBoneDark, rng.range(0.15, 0.5));
            rgradient(cr, x - rx * 0.3, y - ry * 0.4, rx * 1.3, lighten(c, 0.06), darken(c, 0.15));
            cairo_fill(cr);
        }
    // damp sheen: long faint streaks across the floor
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(0, 384), y = rng.range(0, 480), len = rng.range(40, 90);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y + rng.range(-8, 8), x + len * 0.7, y + rng.range(-8, 8), x + len,
            y + rng.range(-6, 6));
        setColor(cr, withAlpha(kLavender, 0.06));
        cairo_set_line_width(cr, rng.range(3, 7));
        cairo_stroke(cr);
    }
}

// The dark closing in at the edges of the field.
void vignette(cairo_t* cr)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(192, 240, 150, 192, 240, 330);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.03, 0.02, 0.06, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.03, 0.02, 0.06, 0.55);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Rough rock: a dark face with paler strata and a lit lip along `lipY`
// (the edge the player sees from the field).
void rockFace(cairo_t* cr, const Box& b, uint64_t seed, bool lipBelow)
{
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    setColor(cr, kRock);
    cairo_paint(cr);
    Rng rng(seed);
    for (int i = 0; i < int(b.w * b.h / 120) + 3; ++i) {
        double x = rng.range(b.x - 10, b.x + b.w), y = rng.range(b.y, b.y + b.h);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(8, 24), y + rng.range(-2, 2));
        setColor(cr, withAlpha(kBoneDark, rng.range(0.3, 0.6)));
        cairo_set_line_width(cr, rng.range(1, 2.5));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    if (lipBelow) {
        cairo_rectangle(cr, b.x, b.y + b.h - 3, b.w, 3);
        setColor(cr, kBone);
        cairo_fill(cr);
        cairo_rectangle(cr, b.x, b.y + b.h, b.w, 6);
        vgradient(cr, b.y + b.h, b.y + b.h + 6, rgb(0x0a0810, 0.55), rgb(0x0a0810, 0));
        cairo_fill(cr);
    }
}

// A raised shelf of rock along a side wall: a flat top, a lit face on the
// field side and a shadow cast onto the floor.
void ledge(cairo_t* cr, const Box& b, bool leftWall, uint64_t seed)
{
    double face = leftWall ? b.x + b.w : b.x;
    double dir = leftWall ? 1 : -1;
    cairo_rectangle(cr, leftWall ? face : face - 8, b.y + 4, 8, b.h);
    setColor(cr, rgb(0x0a0810, 0.35));
    cairo_fill(cr);
    fillBox(cr, b, kBoneDark);
    Rng rng(seed);
    for (int i = 0; i < int(b.h / 10); ++i) {
        double y = b.y + rng.range(2, b.h - 2);
        cairo_move_to(cr, b.x + 2, y);
        cairo_line_to(cr, b.x + b.w - 2, y + rng.range(-3, 3));
        setColor(cr, withAlpha(kBone, 0.25));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, leftWall ? face - 3 : face, b.y, 3, b.h);
    setColor(cr, kBone);
    cairo_fill(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, 2);
    setColor(cr, lighten(kBone, 0.2));
    cairo_fill(cr);
    (void)dir;
}

// A pillar of pale stone seen from above: a rounded column with a lit
// upper-left, its shadow falling to the lower right.
void pillar(cairo_t* cr, const Box& b)
{
    double cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) / 2;
    cairo_save(cr);
    cairo_translate(cr, cx + 5, cy + 6);
    cairo_scale(cr, b.w / (2 * r), b.h / (2 * r));
    circle(cr, 0, 0, r);
    cairo_restore(cr);
    setColor(cr, rgb(0x0a0810, 0.45));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, b.w / (2 * r), b.h / (2 * r));
    circle(cr, 0, 0, r);
    cairo_restore(cr);
    rgradient(cr, cx - r * 0.4, cy - r * 0.4, r * 1.4, lighten(kBone, 0.3), kBoneDark);
    cairo_fill(cr);
    // rings of the stone's growth
    for (int k = 1; k <= 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, b.w / (2 * r), b.h / (2 * r));
        circle(cr, 0, 0, r * (1 - 0.22 * k));
        cairo_restore(cr);
        setColor(cr, rgb(0x2a2838, 0.35));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void paleHollow(Image& img)
{
    cairo_t* cr = img.cr();
    cavernFloor(cr, 71);
    vignette(cr);
    Rng rng(72);
    // the glow of the chasm behind the back wall, where the Loom hangs
    rgradient(cr, 192, 10, 130, rgb(0x6a5aa0, 0.28), rgb(0x6a5aa0, 0));
    cairo_paint(cr);
    mistBands(cr, rng, 14, 0.09);
    for (size_t i = 0; i < 2; ++i) rockFace(cr, kHollowWall[i], 73 + i, true);
    // stalactite teeth along the back wall
    for (double x = 6; x < 384; x += rng.range(14, 26)) {
        if (x > kHollowPassage.x - 4 && x < kHollowPassage.x + kHollowPassage.w + 4) continue;
        double len = rng.range(5, 12);
        cairo_move_to(cr, x - 4, 24);
        cairo_line_to(cr, x, 24 + len);
        cairo_line_to(cr, x + 4, 24);
        setColor(cr, kBoneDark);
        cairo_fill(cr);
    }
    // the passage: darkness going on up, with the way marked
    fillBox(cr, kHollowPassage, rgb(0x06050a));
    vgradient(cr, 0, 24, rgb(0x000000, 0), rgb(0x2a2440, 0.8));
    cairo_rectangle(cr, kHollowPassage.x, 0, kHollowPassage.w, 24);
    cairo_fill(cr);
    arrowMarks(cr, 324, 58, -M_PI / 2, 2, kFloorChevrons);
    ledge(cr, kHollowLedges[0], true, 74);
    ledge(cr, kHollowLedges[1], false, 75);
    for (const Box& b : kHollowPillars) pillar(cr, b);
    // thin shards of crystal along the wall foot, long and faint
    for (int i = 0; i < 10; ++i) {
        double x = rng.range(40, 340), y = rng.range(30, 40);
        if (x > 296 && x < 352) continue;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-3, 3), y - rng.range(6, 10));
        setColor(cr, withAlpha(kLavender, 0.4));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    mistBands(cr, rng, 8, 0.05);
}

// Organ pipes standing in a bank: pale metal tubes side by side, with
// mouths, seen a little from the front.
void pipeBank(cairo_t* cr, const Box& b, uint64_t seed)
{
    fillBox(cr, b, rgb(0x15141c));
    Rng rng(seed);
    double x = b.x + 1;
    while (x < b.x + b.w - 4) {
        double w = rng.range(7, 11);
        if (x + w > b.x + b.w - 1) w = b.x + b.w - 1 - x;
        cairo_rectangle(cr, x, b.y + 2, w - 1, b.h - 4);
        hgradient(cr, x, x + w, kBone, {{0, 0.55}, {0.35, 1.0}, {1, 0.35}});
        cairo_fill(cr);
        cairo_rectangle(cr, x, b.y + 2, w - 1, b.h - 4);
        setColor(cr, rgb(0x1a1826, 0.35));
        cairo_fill(cr);
        for (double y = b.y + rng.range(10, 30); y < b.y + b.h - 12; y += rng.range(36, 60)) {
            // a pipe's mouth
            cairo_rectangle(cr, x + 1.5, y, w - 4, 4);
            setColor(cr, rgb(0x0a0810));
            cairo_fill(cr);
        }
        x += w;
    }
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    setColor(cr, rgb(0x0a0810, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void grate(cairo_t* cr, const Box& b)
{
    fillBox(cr, b, rgb(0x121018));
    for (double y = b.y + 4; y < b.y + b.h - 2; y += 6) {
        cairo_rectangle(cr, b.x + 3, y, b.w - 6, 2);
        setColor(cr, withAlpha(kBoneDark, 0.9));
        cairo_fill(cr);
    }
    rgradient(cr, b.x + b.w / 2, b.y + b.h / 2, b.w * 0.8, rgb(0x8070b0, 0.16), rgb(0x8070b0, 0));
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_fill(cr);
}

void enginesBreath(Image& img)
{
    cairo_t* cr = img.cr();
    cavernFloor(cr, 81, 42);
    vignette(cr);
    Rng rng(82);
    // the Engine's breath has worn rings into the floor round the dais
    for (int k = 0; k < 9; ++k) {
        cairo_arc(cr, 192, 40, 70 + k * 36, 0, M_PI);
        setColor(cr, withAlpha(kLavender, 0.16 - k * 0.012));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    rgradient(cr, 192, 40, 220, rgb(0x7a68b8, 0.2), rgb(0x7a68b8, 0));
    cairo_paint(cr);
    mistBands(cr, rng, 16, 0.09);
    // the dais: steps of pale stone against the back wall
    for (int s = 0; s < 3; ++s) {
        double inset = s * 10;
        Box d = {kEngineDais.x + inset, 0, kEngineDais.w - 2 * inset, kEngineDais.h - inset};
        cairo_rectangle(cr, d.x, d.y, d.w, d.h);
        setColor(cr, mix(kBoneDark, kBone, 0.2 + 0.2 * s));
        cairo_fill(cr);
        cairo_rectangle(cr, d.x, d.y + d.h - 2, d.w, 2);
        setColor(cr, rgb(0x0a0810, 0.5));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, kEngineDais.x, kEngineDais.h, kEngineDais.w, 6);
    vgradient(cr, kEngineDais.h, kEngineDais.h + 6, rgb(0x0a0810, 0.5), rgb(0x0a0810, 0));
    cairo_fill(cr);
    for (size_t i = 0; i < 4; ++i) pipeBank(cr, kEnginePipes[i], 83 + i);
    for (const Box& v : kEngineVents) grate(cr, v);
    // the old shaft: a dark square with the rungs of a ladder
    fillBox(cr, kEngineShaft, rgb(0x050408));
    for (double y = kEngineShaft.y + 6; y < kEngineShaft.y + kEngineShaft.h - 2; y += 9) {
        cairo_rectangle(cr, kEngineShaft.x + 10, y, 20, 2);
        setColor(cr, withAlpha(kBoneDark, 0.9));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, kEngineShaft.x, kEngineShaft.y, kEngineShaft.w, kEngineShaft.h);
    setColor(cr, kBoneDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    arrowMarks(cr, 62, 70, -M_PI * 0.75, 2, kFloorChevrons);
    mistBands(cr, rng, 8, 0.05);
}

void backgrounds(const std::string& out)
{
    paintBackdrops(out, {{"extra_hollow", paleHollow, 91}, {"extra_engine", enginesBreath, 92}}, 0.025);
}

// ---------------------------------------------------------------- machines

using Cell = void (*)(Image&, int frame);

// Wisp: a glass lamp with a violet flame in it, a brass cap and mist
// trailing from its foot; the flame flickers.
void wisp(Image& c, int f)
{
    cairo_t* cr = c.cr();
    const double cx = 16, cy = 15;
    // trailing mist
    for (int k = 0; k < 3; ++k) {
        double sway = std::sin((f + k) * M_PI / 2) * 2.5;
        circle(cr, cx + sway, cy + 10 + k * 3.5, 4 - k);
        setColor(cr, withAlpha(kMist, 0.5 - 0.12 * k));
        cairo_fill(cr);
    }
    // the glass
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.8, 1.0);
    circle(cr, 0, 0, 10);
    cairo_restore(cr);
    rgradient(cr, cx - 3, cy - 3, 13, rgb(0xe8e4f8, 0.9), rgb(0x8878b8, 0.9));
    cairo_fill(cr);
    // the flame
    double h = 6 + (f % 2) * 1.5;
    cairo_move_to(cr, cx, cy - h);
    cairo_curve_to(cr, cx + 4, cy - 2, cx + 4, cy + 4, cx, cy + 5);
    cairo_curve_to(cr, cx - 4, cy + 4, cx - 4, cy - 2, cx, cy - h);
    rgradient(cr, cx, cy + 1, 7, rgb(0xffffff), rgb(0xa040e0));
    cairo_fill(cr);
    // cap and ring
    roundedRect(cr, cx - 5, cy - 13, 10, 4, 1.5);
    setColor(cr, pal::brass);
    cairo_fill(cr);
    circle(cr, cx, cy - 15, 2);
    setColor(cr, pal::brassDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    c.outline(pal::ink);
}

// Weaver: a round spindle body with a lamp eye, eight thin jointed legs
// that walk the air, and its thread running up out of the cell.
void weaver(Image& c, int f)
{
    cairo_t* cr = c.cr();
    const double cx = 24, cy = 26;
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, cx, cy - 8);
    setColor(cr, withAlpha(kMist, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 4; ++k) {
            double lift = ((k + f) % 2 ? 2.5 : -1.5);
            double a = (-60 + k * 40) * M_PI / 180;
            double kx = cx + side * (9 + 8 * std::cos(a)), ky = cy + 10 * std::sin(a) - 3 + lift;
            double fx = cx + side * (14 + 8 * std::cos(a)), fy = cy + 18 * std::sin(a) + 4 + lift;
            cairo_move_to(cr, cx + side * 5, cy + (k - 1.5) * 2);
            cairo_line_to(cr, kx, ky);
            cairo_line_to(cr, fx, fy);
            setColor(cr, rgb(0x5a5470));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    // the body: a spindle wound with silk
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 1.2);
    circle(cr, 0, 0, 8.5);
    cairo_restore(cr);
    rgradient(cr, cx - 3, cy - 4, 12, rgb(0xc8c0dc), rgb(0x5a5070));
    cairo_fill(cr);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, cx - 7, cy + k * 3 + (f % 2));
        cairo_line_to(cr, cx + 7, cy + k * 3 - 1 + (f % 2));
        setColor(cr, rgb(0xf0d8ec, 0.55));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // brass collar and the lamp eye
    roundedRect(cr, cx - 5, cy - 12, 10, 3, 1);
    setColor(cr, pal::brass);
    cairo_fill(cr);
    circle(cr, cx, cy + 4, 2.8);
    setColor(cr, rgb(0x1a1424));
    cairo_fill(cr);
    circle(cr, cx, cy + 4, 1.5);
    setColor(cr, f % 2 ? rgb(0xff80c0) : rgb(0xe04090));
    cairo_fill(cr);
    c.outline(pal::ink);
}

// Drifter: a pale bell of ribbed glass-cloth with a small engine in it,
// trailing tendrils; the bell draws in and opens as it swims.
void drifter(Image& c, int f)
{
    cairo_t* cr = c.cr();
    const double cx = 16;
    double squeeze = std::sin(f * M_PI / 2); // -1 .. 1
    double w = 12 - 2 * squeeze, top = 5 + squeeze;
    // tendrils
    for (int k = -2; k <= 2; ++k) {
        double x = cx + k * 3.5;
        cairo_move_to(cr, x, 17);
        cairo_curve_to(cr, x + 3 * std::sin(f + k), 22, x - 3 * std::sin(f + k), 26, x + k * 0.8, 31);
        setColor(cr, withAlpha(kMist, 0.6));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // the bell
    cairo_move_to(cr, cx - w, 18);
    cairo_curve_to(cr, cx - w, top, cx + w, top, cx + w, 18);
    cairo_curve_to(cr, cx + w * 0.5, 16, cx - w * 0.5, 16, cx - w, 18);
    cairo_close_path(cr);
    vgradient(cr, top, 18, rgb(0xe8ecf8), rgb(0x7088b0));
    cairo_fill(cr);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, cx + k * w * 0.18, top + 2);
        cairo_line_to(cr, cx + k * w * 0.38, 17);
        setColor(cr, rgb(0x506890, 0.6));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // the engine inside: a small cyan core
    circle(cr, cx, 13, 2.6);
    setColor(cr, f % 2 ? rgb(0x80f0ff) : rgb(0x40c0e0));
    cairo_fill(cr);
    c.outline(pal::ink);
}

// The Mist Loom, 96 x 96: a great loom frame of pale wood and brass, the
// warp threads running down it, a shuttle that runs across, heddle frames
// that rise and fall, and a cog at each end of the beam.
void mistLoom(Image& c, int f)
{
    cairo_t* cr = c.cr();
    // cogs at the ends of the beam
    for (int side = -1; side <= 1; side += 2) {
        cogPath(cr, 48 + side * 38, 18, 10, 8, 10, f * 0.2 * side);
        setColor(cr, pal::brassDark);
        cairo_fill(cr);
        circle(cr, 48 + side * 38, 18, 3);
        setColor(cr, pal::brassLight);
        cairo_fill(cr);
    }
    // uprights and beams
    cairo_rectangle(cr, 12, 14, 8, 70);
    cairo_rectangle(cr, 76, 14, 8, 70);
    setColor(cr, rgb(0x8a8070));
    cairo_fill(cr);
    roundedRect(cr, 8, 12, 80, 10, 3);
    roundedRect(cr, 10, 78, 76, 9, 3);
    vgradient(cr, 12, 22, rgb(0xc8bca0), rgb(0x6a6050));
    cairo_fill(cr);
    // warp threads
    for (int k = 0; k < 13; ++k) {
        double x = 23 + k * 4.2;
        cairo_move_to(cr, x, 22);
        cairo_line_to(cr, x, 78);
    }
    setColor(cr, withAlpha(kMist, 0.75));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // the woven cloth growing at the bottom
    cairo_rectangle(cr, 22, 60, 54, 18);
    vgradient(cr, 60, 78, rgb(0xb0a0d8, 0.8), rgb(0x6a5a98, 0.9));
    cairo_fill(cr);
    for (double y = 62; y < 78; y += 3) {
        cairo_move_to(cr, 22, y);
        cairo_line_to(cr, 76, y);
    }
    setColor(cr, rgb(0x3a3060, 0.4));
    cairo_stroke(cr);
    // heddle frames, one up while the other is down
    for (int h = 0; h < 2; ++h) {
        double y = 32 + ((h + f) % 2 ? -3 : 3);
        cairo_rectangle(cr, 20, y, 58, 5);
        setColor(cr, h ? rgb(0x6a6050) : rgb(0x7a7060));
        cairo_fill(cr);
        y += 10;
    }
    // the shuttle running across
    double sx = 28 + 40 * (0.5 - 0.5 * std::cos(f * M_PI / 2));
    cairo_move_to(cr, sx - 9, 52);
    cairo_curve_to(cr, sx - 4, 47, sx + 4, 47, sx + 9, 52);
    cairo_curve_to(cr, sx + 4, 57, sx - 4, 57, sx - 9, 52);
    cairo_close_path(cr);
    setColor(cr, pal::brass);
    cairo_fill(cr);
    circle(cr, sx, 52, 1.8);
    setColor(cr, rgb(0xff60b0));
    cairo_fill(cr);
    // a lamp eye on the beam
    circle(cr, 48, 17, 4);
    setColor(cr, rgb(0x1a1424));
    cairo_fill(cr);
    circle(cr, 48, 17, 2.4);
    setColor(cr, f % 2 ? rgb(0xe8c0ff) : rgb(0xa060e0));
    cairo_fill(cr);
    c.outline(pal::ink);
}

// One row of four frames.
void sheet(const std::string& path, int cellW, int cellH, Cell draw)
{
    Image img(cellW * 4, cellH);
    for (int f = 0; f < 4; ++f) {
        Image cell(cellW, cellH);
        draw(cell, f);
        img.blit(cell, f * cellW, 0);
    }
    img.save(path);
}

void machines(const std::string& out)
{
    const std::string dir = out + "/img/enemy/";
    sheet(dir + "wisp32.gfx", 32, 32, wisp);
    sheet(dir + "weaver48.gfx", 48, 48, weaver);
    sheet(dir + "drifter32.gfx", 32, 32, drifter);
    sheet(dir + "mistloom96.gfx", 96, 96, mistLoom);
}

void generate(const std::string& out)
{
    backgrounds(out);
    machines(out);
    const Rgba veilHue = rgb(0x8a70c0);
    const std::string spell = out + "/img/spell/veilengine_name";
    cardNames(spell + "2.gfx", "Mistfall Lattice", "霧降りの格子", veilHue);
    cardNames(spell + "3.gfx", "Sleepwalkers' Waltz", "夢遊びのワルツ", veilHue);
    cardNames(spell + "4.gfx", "The Veil Breathes Out", "ヴェイルの吐息", veilHue);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_extra", generate); }
