// Art of round 4, the Hinterfold Spire (st41 to st45):
//   img/bg/round4_streets.gfx    st41: the clockmakers' quarter at the Spire's foot
//   img/enemy/sparrow32.gfx      clockwork sparrow: a wind-up bird
//   img/enemy/bell48.gfx         bell ringer: a floating bronze bell
//   img/enemy/escapement32.gfx   escapement walker: an anchor on two legs (4 directions)
//   img/enemy/pendulum48.gfx     pendulum blade: a toothed brass bob
//   img/enemy/cuckoo48.gfx       cuckoo clock: four rows, one per state of its door
//   img/enemy/cogwheel32.gfx     loose cog: a rolling cog wheel
//
// The blocks, walls and brackets are drawn on exactly the cells the stage
// scripts mark on the play map (the tables below are repeated there), so
// what stops a tank or a shot is what the player sees. Grounds stay dark
// and low in contrast so every bullet colour reads over them.
#include "Palette.h"
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>
#include <vector>

namespace {
using namespace art;

struct Box {
    double x, y, w, h;
};

// ---------------------------------------------------------------- tables
// Shared with the stage scripts: change both together.

// st41: workshop blocks and the Spire wall (stop tanks, walkers and shots),
// the cuckoo brackets (centres; 36 x 28 cells stop tanks and walkers) and
// the gate (the way out).
const Box kStreetBlocks[] = {{0, 56, 124, 96}, {260, 56, 124, 96}, {0, 236, 104, 80}, {280, 236, 104, 80}};
const Box kStreetWalls[] = {{0, 0, 164, 28}, {220, 0, 164, 28}};
const double kStreetCuckoos[][2] = {{142, 104}, {242, 104}, {118, 272}, {266, 272}};
const Box kStreetGate = {164, 0, 56, 24};

constexpr double kDeg = M_PI / 180;

// ---------------------------------------------------------------- ground

// Paving of square setts in staggered rows over the rectangle, each sett a
// little different in tone; `c` is the mean colour.
void setts(cairo_t* cr, Rng& rng, const Box& area, double size, const Rgba& c)
{
    cairo_save(cr);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_clip(cr);
    int row = 0;
    for (double y = area.y; y < area.y + area.h; y += size, ++row) {
        double shift = (row % 2) * size / 2;
        for (double x = area.x - shift; x < area.x + area.w; x += size) {
            roundedRect(cr, x + 1, y + 1, size - 2, size - 2, 2);
            setColor(cr, mix(c, rgb(0x000000), rng.range(-0.12, 0.18)));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// A roof seen from above: slate or copper plates in rows, a ridge along the
// long side, chimneys and a skylight; the shadow falls to the lower right.
void roof(cairo_t* cr, Rng& rng, const Box& b, const Rgba& tile, bool ridgeAcross)
{
    cairo_rectangle(cr, b.x + 5, b.y + 6, b.w, b.h);
    setColor(cr, rgb(0x06060a, 0.55));
    cairo_fill(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    vgradient(cr, b.y, b.y + b.h, lighten(tile, 0.08), darken(tile, 0.25));
    cairo_fill(cr);
    // rows of plates
    cairo_set_line_width(cr, 1);
    setColor(cr, withAlpha(darken(tile, 0.5), 0.8));
    for (double y = b.y + 6; y < b.y + b.h; y += 6) {
        cairo_move_to(cr, b.x, y + 0.5);
        cairo_line_to(cr, b.x + b.w, y + 0.5);
    }
    cairo_stroke(cr);
    int row = 0;
    for (double y = b.y; y < b.y + b.h; y += 6, ++row)
        for (double x = b.x + (row % 2) * 5; x < b.x + b.w; x += 10) {
            cairo_move_to(cr, x + 0.5, y);
            cairo_line_to(cr, x + 0.5, y + 6);
        }
    setColor(cr, withAlpha(darken(tile, 0.4), 0.5));
    cairo_stroke(cr);
    // the ridge
    cairo_set_line_width(cr, 3);
    setColor(cr, lighten(tile, 0.25));
    if (ridgeAcross) {
        cairo_move_to(cr, b.x, b.y + b.h / 2);
        cairo_line_to(cr, b.x + b.w, b.y + b.h / 2);
    } else {
        cairo_move_to(cr, b.x + b.w / 2, b.y);
        cairo_line_to(cr, b.x + b.w / 2, b.y + b.h);
    }
    cairo_stroke(cr);
    // the lit edge and the eaves
    cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
    setColor(cr, rgb(0x0c0a12, 0.9));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // chimneys with a wisp of steam, and a skylight
    for (int i = 0; i < 2; ++i) {
        double cx = b.x + rng.range(12, b.w - 22), cy = b.y + rng.range(8, b.h - 20);
        cairo_rectangle(cr, cx + 3, cy + 3, 10, 10);
        setColor(cr, rgb(0x06060a, 0.5));
        cairo_fill(cr);
        cairo_rectangle(cr, cx, cy, 10, 10);
        setColor(cr, rgb(0x5a3a30));
        cairo_fill(cr);
        cairo_rectangle(cr, cx + 2, cy + 2, 6, 6);
        setColor(cr, rgb(0x1a1214));
        cairo_fill(cr);
        rgradient(cr, cx + 9, cy - 4, 10, rgb(0xc0c0d0, 0.18), rgb(0xc0c0d0, 0));
        circle(cr, cx + 9, cy - 4, 10);
        cairo_fill(cr);
    }
    double sx = b.x + rng.range(10, b.w - 30), sy = b.y + rng.range(10, b.h - 22);
    cairo_rectangle(cr, sx, sy, 18, 10);
    setColor(cr, rgb(0x6a5a3a, 0.9));
    cairo_fill(cr);
    cairo_rectangle(cr, sx + 2, sy + 2, 14, 6);
    setColor(cr, rgb(0xd0a050, 0.35)); // a lamp lit below
    cairo_fill(cr);
}

// A small clock on a wall, seen from above as a disc.
void wallClock(cairo_t* cr, double cx, double cy, double r, double hour)
{
    circle(cr, cx, cy, r + 1.5);
    setColor(cr, pal::brassDark);
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    setColor(cr, rgb(0xb8ae90));
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, rgb(0x2a2018));
    double a = (hour * 30 - 90) * kDeg, m = (-90 + 354) * kDeg;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a));
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.85 * std::cos(m), cy + r * 0.85 * std::sin(m));
    cairo_stroke(cr);
}

// A stone wall seen from above: coursed blocks, a lit top edge.
void stoneWall(cairo_t* cr, Rng& rng, const Box& b, const Rgba& stone)
{
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    vgradient(cr, b.y, b.y + b.h, lighten(stone, 0.05), darken(stone, 0.3));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    int row = 0;
    for (double y = b.y; y < b.y + b.h; y += 7, ++row)
        for (double x = b.x - (row % 2) * 8; x < b.x + b.w; x += 16) {
            cairo_rectangle(cr, x + 0.5, y + 0.5, 15, 6);
            setColor(cr, withAlpha(mix(stone, rgb(0), rng.range(0.1, 0.35)), 0.6));
            cairo_fill_preserve(cr);
            setColor(cr, rgb(0x0a0a10, 0.6));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    cairo_restore(cr);
    cairo_rectangle(cr, b.x, b.y + b.h - 3, b.w, 3);
    setColor(cr, rgb(0x06060a, 0.6));
    cairo_fill(cr);
}

// An iron bracket for a cuckoo clock, centred on (cx, cy), 36 x 28.
void bracket(cairo_t* cr, double cx, double cy)
{
    roundedRect(cr, cx - 18, cy - 14, 36, 28, 3);
    setColor(cr, rgb(0x22202a));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(0x4a4656));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, cx + i * 12, cy - 12);
        cairo_curve_to(cr, cx + i * 16, cy - 2, cx + i * 6, cy + 6, cx + i * 14, cy + 12);
    }
    setColor(cr, rgb(0x5a5468));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    rivet(cr, cx - 14, cy - 10, 1.4);
    rivet(cr, cx + 14, cy - 10, 1.4);
}

void streetsBackground(Image& img)
{ // st41: cobbled streets between workshops, the Spire wall and gate above
    cairo_t* cr = img.cr();
    vgradient(cr, 0, 480, rgb(0x2a2632), rgb(0x221e28));
    cairo_paint(cr);
    Rng rng(4101);
    setts(cr, rng, {0, 0, 384, 480}, 10, rgb(0x2e2a36));
    // the avenue: larger paving and a worn middle
    setts(cr, rng, {124, 28, 136, 452}, 14, rgb(0x34303c));
    cairo_rectangle(cr, 176, 28, 32, 452);
    hgradient(cr, 170, 214, rgb(0x46404e), {{0, 0}, {0.5, 0.35}, {1, 0}});
    cairo_fill(cr);
    // a brass gear inlaid where the streets cross
    cogPath(cr, 192, 194, 30, 25, 14, 0.1);
    setColor(cr, rgb(0x6a5228, 0.55));
    cairo_fill(cr);
    circle(cr, 192, 194, 12);
    setColor(cr, rgb(0x2a2630));
    cairo_fill(cr);
    // gutters along the streets
    cairo_set_line_width(cr, 2);
    setColor(cr, rgb(0x16141c, 0.8));
    for (double y : {156.0, 232.0, 320.0}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 384, y);
    }
    cairo_stroke(cr);
    // the Spire wall, and the gate between its halves
    for (const Box& w : kStreetWalls) stoneWall(cr, rng, w, rgb(0x4a4454));
    cairo_rectangle(cr, kStreetGate.x, 0, kStreetGate.w, 30);
    vgradient(cr, 0, 30, rgb(0xd0a050, 0.55), rgb(0x6a5030, 0.2)); // lamplight through it
    cairo_fill(cr);
    for (double x : {kStreetGate.x - 4, kStreetGate.x + kStreetGate.w - 4}) {
        cairo_rectangle(cr, x, 0, 8, 32);
        setColor(cr, rgb(0x5a5264));
        cairo_fill(cr);
        rivet(cr, x + 4, 28, 2.2);
    }
    // the blocks' roofs, with clocks on their gables over the streets
    const Rgba tiles[4] = {rgb(0x3c5450), rgb(0x4a3c4c), rgb(0x54463a), rgb(0x3c4860)};
    for (int i = 0; i < 4; ++i) roof(cr, rng, kStreetBlocks[i], tiles[i], i >= 2);
    wallClock(cr, 112, 146, 6, 11);
    wallClock(cr, 272, 146, 6, 11);
    wallClock(cr, 94, 242, 5, 11);
    wallClock(cr, 290, 242, 5, 11);
    for (const auto& c : kStreetCuckoos) bracket(cr, c[0], c[1]);
    // lamp posts along the avenue
    for (double y : {60.0, 130.0, 270.0, 400.0})
        for (double x : {132.0, 252.0}) {
            rgradient(cr, x, y, 20, rgb(0xffc060, 0.16), rgb(0xffc060, 0));
            circle(cr, x, y, 20);
            cairo_fill(cr);
            circle(cr, x, y, 3);
            setColor(cr, rgb(0x302a30));
            cairo_fill(cr);
            circle(cr, x, y, 1.6);
            setColor(cr, rgb(0xe0b060));
            cairo_fill(cr);
        }
}

void backgrounds(const std::string& out)
{
    struct Bg {
        const char* name;
        void (*paint)(Image&);
        uint64_t grainSeed;
    } bgs[] = {{"round4_streets", streetsBackground, 41}};
    for (auto& b : bgs) {
        Image img(384, 480, false);
        b.paint(img);
        grain(img, 0.03, b.grainSeed);
        img.save(out + "/img/bg/" + b.name + ".gfx");
    }
}

// ---------------------------------------------------------------- enemies

// Each enemy draws one cell: (cell, facing in degrees with 0 right and 90
// down, frame 0..3).
using EnemyCell = void (*)(Image&, double angle, int frame);

void sparrow(Image& c, double, int f)
{ // a brass bird with tin wings and a winding key on its back, flying down
    cairo_t* cr = c.cr();
    const double cx = 16, cy = 16;
    const double beat[4] = {1.0, 0.7, 0.4, 0.7};
    for (int side = -1; side <= 1; side += 2) {
        double s = beat[f];
        cairo_move_to(cr, cx + side * 3, cy - 4);
        cairo_curve_to(cr, cx + side * 9 * s, cy - 9, cx + side * 15 * s, cy - 5, cx + side * 15 * s, cy - 1);
        cairo_line_to(cr, cx + side * 11 * s, cy + 1);
        cairo_line_to(cr, cx + side * 13 * s, cy + 3);
        cairo_line_to(cr, cx + side * 8 * s, cy + 3);
        cairo_line_to(cr, cx + side * 3, cy + 3);
        cairo_close_path(cr);
        setColor(cr, rgb(0xa8b4c0));
        cairo_fill_preserve(cr);
        setColor(cr, pal::steelDark);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        for (int k = 1; k <= 2; ++k) { // feather lines
            cairo_move_to(cr, cx + side * 4, cy - 1);
            cairo_line_to(cr, cx + side * (5 + 4 * k) * s, cy - 4 + k);
        }
        cairo_stroke(cr);
    }
    // tail
    cairo_move_to(cr, cx - 3, cy - 6);
    cairo_line_to(cr, cx, cy - 13);
    cairo_line_to(cr, cx + 3, cy - 6);
    cairo_close_path(cr);
    setColor(cr, pal::brassDark);
    cairo_fill(cr);
    // body and head
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.75, 1.0);
    circle(cr, 0, 0, 7);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    rgradient(cr, cx - 2, cy - 3, 9, pal::brassLight, pal::brassDark);
    cairo_fill(cr);
    cairo_restore(cr);
    shadedBall(cr, cx, cy + 7, 3.6, pal::brass);
    cairo_move_to(cr, cx - 1.5, cy + 10); // beak
    cairo_line_to(cr, cx, cy + 14);
    cairo_line_to(cr, cx + 1.5, cy + 10);
    setColor(cr, pal::copper);
    cairo_fill(cr);
    circle(cr, cx - 1.8, cy + 7.5, 0.9);
    circle(cr, cx + 1.8, cy + 7.5, 0.9);
    setColor(cr, rgb(0x202028));
    cairo_fill(cr);
    // the winding key, turning as it flies
    double k = f * M_PI / 4;
    cairo_move_to(cr, cx, cy - 2);
    cairo_line_to(cr, cx, cy - 6);
    setColor(cr, pal::steelDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 7);
    cairo_scale(cr, std::fabs(std::cos(k)) * 0.8 + 0.2, 1);
    circle(cr, -2.5, 0, 2);
    circle(cr, 2.5, 0, 2);
    cairo_restore(cr);
    setColor(cr, pal::steel);
    cairo_fill(cr);
    c.outline(pal::ink);
}

void bell(Image& c, double, int f)
{ // a bronze bell seen from above and in front, swinging; a cog crown
    cairo_t* cr = c.cr();
    const double swingDeg[4] = {-14, 0, 14, 0};
    cairo_save(cr);
    cairo_translate(cr, 24, 8);
    cairo_rotate(cr, swingDeg[f] * kDeg);
    // crown: a small cog it hangs from
    cogPath(cr, 0, 0, 6, 4.5, 8, f * 0.2);
    setColor(cr, pal::steelDark);
    cairo_fill(cr);
    circle(cr, 0, 0, 2);
    setColor(cr, pal::steel);
    cairo_fill(cr);
    // the bell: shoulder, waist, flared lip
    cairo_move_to(cr, -7, 4);
    cairo_curve_to(cr, -9, 10, -11, 22, -17, 30);
    cairo_curve_to(cr, -12, 35, 12, 35, 17, 30);
    cairo_curve_to(cr, 11, 22, 9, 10, 7, 4);
    cairo_curve_to(cr, 4, 1, -4, 1, -7, 4);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(-17, 0, 17, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.72, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.80, 0.52, 0.22);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.36, 0.20, 0.08);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // bands round the bell
    cairo_set_line_width(cr, 1.2);
    setColor(cr, rgb(0x5a3410, 0.9));
    cairo_move_to(cr, -9, 12);
    cairo_curve_to(cr, -4, 14, 4, 14, 9, 12);
    cairo_move_to(cr, -14, 26);
    cairo_curve_to(cr, -6, 29, 6, 29, 14, 26);
    cairo_stroke(cr);
    // the mouth, and the clapper swinging the other way
    cairo_save(cr);
    cairo_translate(cr, 0, 32);
    cairo_scale(cr, 16, 3.2);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, rgb(0x2a1608));
    cairo_fill(cr);
    shadedBall(cr, -swingDeg[f] * 0.35, 33, 3, rgb(0x6a6a74));
    cairo_restore(cr);
    c.outline(pal::ink);
}

void escapement(Image& c, double angle, int f)
{ // an escapement anchor walking on two jointed legs, seen from above: the
  // anchor's arms sweep back from its hub, the crutch points the way it walks
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, angle * kDeg);
    // legs, stepping in turn, reaching out past the arms
    const double stride[4] = {5, 0, -5, 0};
    for (int side = -1; side <= 1; side += 2) {
        double fx = stride[f] * side;
        cairo_move_to(cr, -1, side * 4);
        cairo_line_to(cr, -3 + fx * 0.4, side * 11);
        cairo_line_to(cr, 3 + fx, side * 13);
        setColor(cr, rgb(0x3a3a48));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        circle(cr, -3 + fx * 0.4, side * 11, 1.6); // knee
        setColor(cr, pal::steel);
        cairo_fill(cr);
        roundedRect(cr, 1 + fx, side * 13 - 2, 6, 4, 1.5); // foot
        setColor(cr, pal::steelDark);
        cairo_fill(cr);
    }
    // the arms: a thick arc behind the hub, ending in the two pallets
    cairo_new_path(cr);
    cairo_arc(cr, 2, 0, 10, 118 * kDeg, 242 * kDeg);
    setColor(cr, pal::brassDark);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::brass);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        double a = (180 + side * 62) * kDeg;
        double px = 2 + 10 * std::cos(a), py = 10 * std::sin(a);
        cairo_move_to(cr, px - 2, py);
        cairo_line_to(cr, px + 4, py - side * 3);
        cairo_line_to(cr, px + 1, py + side * 2.5);
        cairo_close_path(cr);
        setColor(cr, rgb(0xd04050)); // the jewelled pallets
        cairo_fill(cr);
    }
    // the crutch: forward from the hub, forked at its tip
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 11, 0);
    setColor(cr, pal::brassDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 10, -3);
    cairo_line_to(cr, 14, -3);
    cairo_move_to(cr, 10, 3);
    cairo_line_to(cr, 14, 3);
    setColor(cr, pal::brassLight);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // the hub: steel with a jewel that blinks as it ticks
    shadedBall(cr, 0, 0, 5, pal::steel);
    circle(cr, 0, 0, 2.2);
    setColor(cr, f % 2 ? rgb(0xff5060) : rgb(0xa01830));
    cairo_fill(cr);
    cairo_restore(cr);
    c.outline(pal::ink);
}

void pendulum(Image& c, double, int f)
{ // a heavy brass bob with a toothed steel edge; a glint runs round it
    cairo_t* cr = c.cr();
    const double cx = 24, cy = 24;
    cogPath(cr, cx, cy, 20, 16, 16, f * M_PI / 32);
    setColor(cr, pal::steel);
    cairo_fill_preserve(cr);
    setColor(cr, pal::steelDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    shadedBall(cr, cx, cy, 15, pal::brass);
    circle(cr, cx, cy, 10);
    setColor(cr, withAlpha(pal::brassDark, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // the rod's socket at the top
    cairo_rectangle(cr, cx - 3, cy - 17, 6, 8);
    setColor(cr, pal::steelDark);
    cairo_fill(cr);
    // a glint travelling round the edge
    double a = -M_PI / 2 + f * M_PI / 2;
    rgradient(cr, cx + 17 * std::cos(a), cy + 17 * std::sin(a), 7, rgb(0xffffff, 0.9), rgb(0xffffff, 0));
    circle(cr, cx + 17 * std::cos(a), cy + 17 * std::sin(a), 7);
    cairo_fill(cr);
    c.outline(pal::ink);
}

// Door states of the cuckoo clock, one per row: shut, opening, the bird
// out, closing.
void cuckooState(Image& c, int state, int f)
{ // a carved clock house with a gabled roof and a pendulum below
    cairo_t* cr = c.cr();
    const double cx = 24;
    // the pendulum and weights under it
    double sw = (f == 0 ? -1 : f == 2 ? 1 : 0) * 4;
    cairo_move_to(cr, cx, 36);
    cairo_line_to(cr, cx + sw, 44);
    setColor(cr, pal::brassDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circle(cr, cx + sw, 44, 3);
    setColor(cr, pal::brass);
    cairo_fill(cr);
    for (double x : {cx - 9.0, cx + 9.0}) {
        cairo_rectangle(cr, x - 1.5, 36 + (x < cx ? f : 3 - f), 3, 7);
        setColor(cr, rgb(0x4a3a28));
        cairo_fill(cr);
    }
    // the house
    cairo_rectangle(cr, cx - 14, 14, 28, 23);
    vgradient(cr, 14, 37, rgb(0x8a5a36), rgb(0x4a2c1a));
    cairo_fill(cr);
    // roof
    cairo_move_to(cr, cx - 19, 17);
    cairo_line_to(cr, cx, 2);
    cairo_line_to(cr, cx + 19, 17);
    cairo_line_to(cr, cx + 15, 19);
    cairo_line_to(cr, cx, 7);
    cairo_line_to(cr, cx - 15, 19);
    cairo_close_path(cr);
    setColor(cr, rgb(0x3a5a3a));
    cairo_fill(cr);
    // carved leaves on the eaves
    for (int k = 0; k < 3; ++k) {
        circle(cr, cx - 8 + k * 8, 36, 2.4);
        setColor(cr, rgb(0x6a4a2a));
        cairo_fill(cr);
    }
    // the dial
    wallClock(cr, cx, 27, 6, 11.9);
    // the door above the dial
    cairo_rectangle(cr, cx - 4, 11, 8, 8);
    setColor(cr, rgb(0x1a0e08));
    cairo_fill(cr);
    if (state == 0) {
        cairo_rectangle(cr, cx - 4, 11, 8, 8);
        setColor(cr, rgb(0x6a3e22));
        cairo_fill(cr);
        cairo_move_to(cr, cx, 11);
        cairo_line_to(cr, cx, 19);
        setColor(cr, rgb(0x2a160c));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    } else {
        double open = state == 2 ? 1.0 : 0.5;
        for (int side = -1; side <= 1; side += 2) { // the two leaves swung out
            cairo_rectangle(cr, side < 0 ? cx - 4 - 4 * open : cx + 4, 11, 4 * open, 8);
            setColor(cr, rgb(0x7a4a2a));
            cairo_fill(cr);
        }
    }
    if (state == 2) { // the bird, out and calling: a red flash at its beak
        rgradient(cr, cx, 20, 12 + 2 * (f % 2), rgb(0xff5030, 0.75), rgb(0xff6040, 0));
        circle(cr, cx, 20, 14);
        cairo_fill(cr);
        shadedBall(cr, cx, 13, 5.2, rgb(0xe8c070));
        cairo_move_to(cr, cx - 2.5, 16);
        cairo_line_to(cr, cx, 24);
        cairo_line_to(cr, cx + 2.5, 16);
        setColor(cr, rgb(0xffe040));
        cairo_fill(cr);
        circle(cr, cx - 1.5, 12, 0.9);
        circle(cr, cx + 1.5, 12, 0.9);
        setColor(cr, rgb(0x101010));
        cairo_fill(cr);
    }
    c.outline(pal::ink);
}

void cogwheel(Image& c, double, int f)
{ // a loose cog rolling: it turns a quarter of a tooth each frame
    cairo_t* cr = c.cr();
    const double cx = 16, cy = 16;
    const double phase = f * (2 * M_PI / 10) / 4;
    cogPath(cr, cx, cy, 14, 11, 10, phase);
    rgradient(cr, cx - 4, cy - 4, 18, rgb(0xe8c878), rgb(0x7a5018));
    cairo_fill(cr);
    circle(cr, cx, cy, 7.5);
    setColor(cr, rgb(0x5a3c14));
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) { // spokes
        double a = phase + k * M_PI / 2;
        cairo_move_to(cr, cx + 2 * std::cos(a), cy + 2 * std::sin(a));
        cairo_line_to(cr, cx + 8 * std::cos(a), cy + 8 * std::sin(a));
    }
    setColor(cr, pal::brass);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    shadedBall(cr, cx, cy, 3, pal::steel);
    c.outline(pal::ink);
}

void sheet(const std::string& path, int size, int directions, EnemyCell draw)
{
    Image img(size * 4, size * directions);
    for (int d = 0; d < directions; ++d) {
        // the game's rows: 4 directions up, right, down, left
        double angle = directions == 4 ? -90 + 90 * d : 90;
        for (int f = 0; f < 4; ++f) {
            Image cell(size, size);
            draw(cell, angle, f);
            img.blit(cell, f * size, d * size);
        }
    }
    img.save(path);
}

void cuckooSheet(const std::string& path)
{
    Image img(48 * 4, 48 * 4);
    for (int state = 0; state < 4; ++state)
        for (int f = 0; f < 4; ++f) {
            Image cell(48, 48);
            cuckooState(cell, state == 3 ? 1 : state, f);
            img.blit(cell, f * 48, state * 48);
        }
    img.save(path);
}

void enemies(const std::string& out)
{
    const std::string dir = out + "/img/enemy/";
    sheet(dir + "sparrow32.gfx", 32, 1, sparrow);
    sheet(dir + "bell48.gfx", 48, 1, bell);
    sheet(dir + "escapement32.gfx", 32, 4, escapement);
    sheet(dir + "pendulum48.gfx", 48, 1, pendulum);
    cuckooSheet(dir + "cuckoo48.gfx");
    sheet(dir + "cogwheel32.gfx", 32, 1, cogwheel);
}

void generate(const std::string& out)
{
    backgrounds(out);
    enemies(out);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_round4", generate); }
