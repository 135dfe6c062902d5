// Art of round 4, the Hinterfold Spire (st41 to st45):
//   img/bg/round4_streets.gfx    st41: the clockmakers' quarter at the Spire's foot
//   img/enemy/sparrow32.gfx      clockwork sparrow: a wind-up bird
//   img/enemy/bell48.gfx         bell ringer: a floating bronze bell
//   img/enemy/escapement32.gfx   escapement walker: an anchor on two legs (4 directions)
//   img/enemy/pendulum48.gfx     pendulum blade: a toothed brass bob
//   img/enemy/cuckoo48.gfx       cuckoo clock: four rows, one per state of its door
//   img/enemy/cogwheel32.gfx     loose cog: a rolling cog wheel
//   img/bg/round4_bridges.gfx    st42: landings and bridges over the gear pits
//   img/bg/round4_loft.gfx       st43: the bell loft
//   img/bg/round4_works.gfx      st44: the works inside the tower
//   img/bg/round4_face.gfx       st45: behind the great dial
//   img/enemy/carillon96.gfx     the Great Carillon, st43's large machine
//   img/spell/clockheart_name2.gfx, clockheart_name3.gfx  the Clockheart's later cards (and .ja.gfx)
//
// The blocks, walls and brackets are drawn on exactly the cells the stage
// scripts mark on the play map (the tables below are repeated there), so
// what stops a tank or a shot is what the player sees. Grounds stay dark
// and low in contrast so every bullet colour reads over them.
#include "Palette.h"
#include "Scenery.h"
#include "Sprites.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {
using namespace art;


// ---------------------------------------------------------------- tables
// Shared with the stage scripts: change both together.

// st41: workshop blocks and the Spire wall (stop tanks, walkers and shots),
// the cuckoo brackets (centres; 36 x 28 cells stop tanks and walkers) and
// the gate (the way out).
const Box kStreetBlocks[] = {{0, 56, 124, 96}, {260, 56, 124, 96}, {0, 236, 104, 80}, {280, 236, 104, 80}};
const Box kStreetWalls[] = {{0, 0, 164, 28}, {220, 0, 164, 28}};
const double kStreetCuckoos[][2] = {{142, 104}, {242, 104}, {118, 272}, {266, 272}};
const Box kStreetGate = {164, 0, 56, 24};

// st42: the gear pits (stop tanks and walkers; shots fly over them), the
// bridges across them and the gear housing on the middle landing (stops
// tanks and shots).
const Box kBridgePits[] = {{0, 92, 40, 100}, {84, 92, 216, 100}, {344, 92, 40, 100}, {0, 272, 166, 108},
    {218, 272, 166, 108}};
const Box kBridgeHousing = {164, 208, 56, 44};

// st43: the bell pits of the loft floor (stop tanks and walkers), the
// beams (stop tanks and shots).
const Box kLoftPits[] = {{40, 120, 72, 72}, {272, 120, 72, 72}, {156, 300, 72, 64}};
const Box kLoftBeams[] = {{0, 232, 84, 16}, {300, 232, 84, 16}};

// st44: the works inside the tower: gear housings (stop tanks and shots)
// and the escapement wheel's well in the middle (stops tanks).
const Box kWorksHousings[] = {{0, 140, 88, 56}, {296, 140, 88, 56}, {150, 56, 84, 40}, {16, 300, 56, 40},
    {312, 300, 56, 40}};
const double kWorksWell[3] = {192, 224, 44};

// st45: the back of the great dial; the hub of the hands (stops tanks and
// shots) and the numeral blocks round the rim (stop tanks).
const double kFaceCentre[2] = {192, 200};
const double kFaceRadius = 170;
const Box kFaceHub = {172, 180, 40, 40};
// The numeral blocks at two, four, eight and ten o'clock (centres; 28 x 28).
const double kFaceNumerals[][2] = {{339, 115}, {339, 285}, {45, 285}, {45, 115}};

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

// ---------------------------------------------------------------- st42

// A great gear deep in a pit, lit from above only at its rim.
void deepGear(cairo_t* cr, double cx, double cy, double r, int teeth, double phase, const Rgba& metal)
{
    cogPath(cr, cx, cy, r, r - 8, teeth, phase);
    rgradient(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, lighten(metal, 0.1), darken(metal, 0.6));
    cairo_fill(cr);
    circle(cr, cx, cy, r - 14);
    setColor(cr, withAlpha(darken(metal, 0.7), 0.85));
    cairo_fill(cr);
    for (int k = 0; k < 6; ++k) { // spokes
        double a = phase + k * M_PI / 3;
        cairo_move_to(cr, cx + 8 * std::cos(a), cy + 8 * std::sin(a));
        cairo_line_to(cr, cx + (r - 14) * std::cos(a), cy + (r - 14) * std::sin(a));
    }
    setColor(cr, darken(metal, 0.35));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    circle(cr, cx, cy, 9);
    setColor(cr, darken(metal, 0.2));
    cairo_fill(cr);
}

// An iron girder bridge with plank decking, running down (vertical) or across.
void bridge(cairo_t* cr, const Box& b, bool vertical)
{
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    setColor(cr, rgb(0x3a3028));
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    if (vertical)
        for (double y = b.y; y < b.y + b.h; y += 6) {
            cairo_rectangle(cr, b.x + 5, y + 0.5, b.w - 10, 5);
            setColor(cr, rgb(0x5a4632));
            cairo_fill_preserve(cr);
            setColor(cr, rgb(0x241c16));
            cairo_stroke(cr);
        }
    // the girders at its sides, riveted
    for (int side = 0; side < 2; ++side) {
        double gx = vertical ? b.x + side * (b.w - 5) : b.x;
        double gy = vertical ? b.y : b.y + side * (b.h - 5);
        double gw = vertical ? 5 : b.w, gh = vertical ? b.h : 5;
        cairo_rectangle(cr, gx, gy, gw, gh);
        setColor(cr, rgb(0x5a6270));
        cairo_fill(cr);
        for (double t = 4; t < (vertical ? b.h : b.w); t += 12)
            rivet(cr, vertical ? gx + 2.5 : gx + t, vertical ? gy + t : gy + 2.5, 1.1);
    }
}

void bridgesBackground(Image& img)
{ // st42: landings over two pits of turning gears, crossed by bridges
    cairo_t* cr = img.cr();
    Rng rng(4201);
    vgradient(cr, 0, 480, rgb(0x2a2832), rgb(0x24222c));
    cairo_paint(cr);
    // the pits: deep, dark, great gears turning far below
    for (const Box& p : kBridgePits) {
        cairo_save(cr);
        cairo_rectangle(cr, p.x, p.y, p.w, p.h);
        cairo_clip(cr);
        cairo_rectangle(cr, p.x, p.y, p.w, p.h);
        setColor(cr, rgb(0x0c0a10));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    for (const Box& p : kBridgePits) cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    cairo_clip(cr);
    deepGear(cr, 70, 140, 70, 18, 0.1, rgb(0x4a3c2a));
    deepGear(cr, 210, 120, 52, 14, 0.3, rgb(0x3a3a44));
    deepGear(cr, 330, 170, 60, 16, 0.05, rgb(0x4a3c2a));
    deepGear(cr, 90, 330, 78, 20, 0.2, rgb(0x3a3a44));
    deepGear(cr, 300, 320, 66, 16, 0.12, rgb(0x4a3c2a));
    deepGear(cr, 200, 380, 40, 12, 0.0, rgb(0x3a3a44));
    // mist rising out of the depths
    for (const Box& p : kBridgePits) {
        cairo_rectangle(cr, p.x, p.y, p.w, p.h);
        vgradient(cr, p.y, p.y + p.h, rgb(0x08060c, 0.7), rgb(0x30304a, 0.25));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // the landings: iron floor plates
    for (const Box& a : {Box{0, 0, 384, 92}, Box{0, 192, 384, 80}, Box{0, 380, 384, 100}}) {
        for (double y = a.y; y < a.y + a.h; y += 24)
            for (double x = 0; x < 384; x += 32) {
                cairo_rectangle(cr, x + 0.5, y + 0.5, 31, 23);
                setColor(cr, mix(rgb(0x3a3844), rgb(0x000000), rng.range(-0.05, 0.2)));
                cairo_fill_preserve(cr);
                setColor(cr, rgb(0x18161e));
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                for (int k = 0; k < 6; ++k) { // tread
                    cairo_move_to(cr, x + 6 + k * 4, y + 8 + (k % 2) * 6);
                    cairo_line_to(cr, x + 9 + k * 4, y + 11 + (k % 2) * 6);
                }
                setColor(cr, rgb(0x4a4856, 0.6));
                cairo_stroke(cr);
            }
        // the pit edges: a hazard stripe of brass
        for (double y : {a.y, a.y + a.h - 3}) {
            if (y <= 0 || y >= 477) continue;
            cairo_rectangle(cr, 0, y, 384, 3);
            setColor(cr, rgb(0x8a6a2a));
            cairo_fill(cr);
        }
    }
    // the bridges
    bridge(cr, {40, 92, 44, 100}, true);
    bridge(cr, {300, 92, 44, 100}, true);
    bridge(cr, {166, 272, 52, 108}, true);
    // the gear housing on the middle landing
    const Box& h = kBridgeHousing;
    brassPanel(cr, h.x, h.y, h.w, h.h, 4, rgb(0x3a3440), true);
    cogPath(cr, h.x + h.w / 2, h.y + h.h / 2, 15, 11, 12, 0.2);
    setColor(cr, pal::brassDark);
    cairo_fill(cr);
    shadedBall(cr, h.x + h.w / 2, h.y + h.h / 2, 5, pal::brass);
    // the Spire's next gate at the top
    cairo_rectangle(cr, 164, 0, 56, 26);
    vgradient(cr, 0, 26, rgb(0xd0a050, 0.5), rgb(0x6a5030, 0.1));
    cairo_fill(cr);
    for (double x : {156.0, 220.0}) {
        cairo_rectangle(cr, x, 0, 8, 30);
        setColor(cr, rgb(0x5a5264));
        cairo_fill(cr);
        rivet(cr, x + 4, 26, 2.2);
    }
}

// ---------------------------------------------------------------- st43

void loftBackground(Image& img)
{ // st43: the bell loft: plank floor, the pits the bells hang in, beams
    cairo_t* cr = img.cr();
    Rng rng(4301);
    cairo_rectangle(cr, 0, 0, 384, 480);
    setColor(cr, rgb(0x2a2220));
    cairo_fill(cr);
    // floorboards running up the loft
    for (double x = 0; x < 384; x += 16) {
        double y = -rng.range(0, 60);
        while (y < 480) {
            double len = rng.range(60, 140);
            cairo_rectangle(cr, x + 0.5, y + 0.5, 15, len - 1);
            setColor(cr, mix(rgb(0x3c2e26), rgb(0x000000), rng.range(-0.1, 0.25)));
            cairo_fill_preserve(cr);
            setColor(cr, rgb(0x1a1210));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            circle(cr, x + 8, y + 4, 1);
            circle(cr, x + 8, y + len - 5, 1);
            setColor(cr, rgb(0x6a5a50));
            cairo_fill(cr);
            y += len;
        }
    }
    // light through the louvres on either side
    for (double y : {40.0, 200.0, 360.0}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 140, y + 60);
        cairo_line_to(cr, 140, y + 100);
        cairo_line_to(cr, 0, y + 40);
        cairo_close_path(cr);
        setColor(cr, rgb(0xc0b0ff, 0.05));
        cairo_fill(cr);
    }
    // the bell pits: dark shafts with a railing, ropes hanging into them
    for (const Box& p : kLoftPits) {
        cairo_rectangle(cr, p.x - 3, p.y - 3, p.w + 6, p.h + 6);
        setColor(cr, rgb(0x4a3a2a));
        cairo_fill(cr);
        cairo_rectangle(cr, p.x, p.y, p.w, p.h);
        rgradient(cr, p.x + p.w / 2, p.y + p.h / 2, p.w * 0.7, rgb(0x040306), rgb(0x1a1416));
        cairo_fill(cr);
        // a bell far below, its crown catching light
        circle(cr, p.x + p.w / 2, p.y + p.h / 2, p.w * 0.3);
        setColor(cr, rgb(0x3a2812, 0.8));
        cairo_fill(cr);
        cogPath(cr, p.x + p.w / 2, p.y + p.h / 2, 7, 5, 8);
        setColor(cr, rgb(0x6a5a3a, 0.8));
        cairo_fill(cr);
        cairo_rectangle(cr, p.x - 3.5, p.y - 3.5, p.w + 7, p.h + 7);
        setColor(cr, rgb(0x806040));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (double t = 0; t <= 1.001; t += 0.25) { // posts
            for (double px : {p.x - 3.5 + t * (p.w + 7)}) {
                circle(cr, px, p.y - 3.5, 2.2);
                circle(cr, px, p.y + p.h + 3.5, 2.2);
            }
        }
        setColor(cr, rgb(0xa07a50));
        cairo_fill(cr);
        cairo_move_to(cr, p.x + p.w * 0.3, p.y - 3);
        cairo_curve_to(cr, p.x + p.w * 0.28, p.y + 20, p.x + p.w * 0.36, p.y + 30, p.x + p.w * 0.33, p.y + 46);
        setColor(cr, rgb(0xb89a6a));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // the beams across the loft
    for (const Box& b : kLoftBeams) {
        cairo_rectangle(cr, b.x + 4, b.y + 5, b.w, b.h);
        setColor(cr, rgb(0x060408, 0.5));
        cairo_fill(cr);
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        vgradient(cr, b.y, b.y + b.h, rgb(0x7a5a3a), rgb(0x3a2818));
        cairo_fill(cr);
        for (double x = b.x + 8; x < b.x + b.w; x += 28) {
            cairo_move_to(cr, x, b.y + 3);
            cairo_curve_to(cr, x + 8, b.y + 6, x + 14, b.y + 4, x + 20, b.y + 9);
        }
        setColor(cr, rgb(0x2a1a10, 0.7));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        for (double x : {b.x + 10, b.x + b.w - 10}) rivet(cr, x, b.y + b.h / 2, 2);
    }
    // the stair up, at the top
    for (int k = 0; k < 5; ++k) {
        cairo_rectangle(cr, 160, k * 6, 64, 5);
        setColor(cr, mix(rgb(0x6a5040), rgb(0x000000), 0.1 * k));
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- st44

void worksBackground(Image& img)
{ // st44: the works inside the tower: gear trains, housings, the escapement
    cairo_t* cr = img.cr();
    Rng rng(4401);
    vgradient(cr, 0, 480, rgb(0x1e2230), rgb(0x262230));
    cairo_paint(cr);
    // the floor: a grid of riveted iron panels
    for (double y = 0; y < 480; y += 40)
        for (double x = 0; x < 384; x += 48) {
            cairo_rectangle(cr, x + 1, y + 1, 46, 38);
            setColor(cr, mix(rgb(0x2c2e3c), rgb(0x000000), rng.range(-0.08, 0.2)));
            cairo_fill(cr);
            for (double rx : {x + 4, x + 44})
                for (double ry : {y + 4, y + 36}) rivet(cr, rx, ry, 1.2);
        }
    // gear trains under the floor gratings
    cairo_save(cr);
    for (double y : {110.0, 380.0}) cairo_rectangle(cr, 0, y, 384, 24);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 384, 480);
    setColor(cr, rgb(0x0a0a10));
    cairo_fill(cr);
    for (double x = 0; x < 420; x += 44) {
        deepGear(cr, x, 122, 24, 10, x * 0.01, rgb(0x5a4a30));
        deepGear(cr, x + 22, 392, 24, 10, x * 0.02, rgb(0x44465a));
    }
    cairo_restore(cr);
    for (double y : {110.0, 380.0}) {
        for (double x = 0; x < 384; x += 6) {
            cairo_move_to(cr, x + 0.5, y);
            cairo_line_to(cr, x + 0.5, y + 24);
        }
        setColor(cr, rgb(0x4a4c5a, 0.7));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // the escapement wheel in its well
    double wx = kWorksWell[0], wy = kWorksWell[1], wr = kWorksWell[2];
    circle(cr, wx, wy, wr + 4);
    setColor(cr, rgb(0x6a5a3a));
    cairo_fill(cr);
    circle(cr, wx, wy, wr);
    setColor(cr, rgb(0x08080c));
    cairo_fill(cr);
    cairo_new_path(cr);
    for (int k = 0; k < 15; ++k) { // the wheel's hooked teeth
        double a = k * 2 * M_PI / 15;
        cairo_move_to(cr, wx + 20 * std::cos(a), wy + 20 * std::sin(a));
        cairo_line_to(cr, wx + 38 * std::cos(a + 0.12), wy + 38 * std::sin(a + 0.12));
        cairo_line_to(cr, wx + 33 * std::cos(a + 0.3), wy + 33 * std::sin(a + 0.3));
    }
    setColor(cr, rgb(0x8a6a30));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circle(cr, wx, wy, 20);
    setColor(cr, rgb(0x6a5226));
    cairo_fill(cr);
    shadedBall(cr, wx, wy, 6, pal::brass);
    // the housings
    for (const Box& h : kWorksHousings) {
        cairo_rectangle(cr, h.x + 4, h.y + 5, h.w, h.h);
        setColor(cr, rgb(0x040408, 0.5));
        cairo_fill(cr);
        brassPanel(cr, h.x, h.y, h.w, h.h, 3, rgb(0x34303e), true);
        double r = std::min(h.w, h.h) * 0.32;
        cogPath(cr, h.x + h.w / 2, h.y + h.h / 2, r, r * 0.75, 10, rng.range(0, 1));
        setColor(cr, withAlpha(pal::brassDark, 0.8));
        cairo_fill(cr);
    }
    // the climb onward, at the top
    cairo_rectangle(cr, 164, 0, 56, 24);
    vgradient(cr, 0, 24, rgb(0xd0a050, 0.45), rgb(0x6a5030, 0.1));
    cairo_fill(cr);
}

// ---------------------------------------------------------------- st45

void faceBackground(Image& img)
{ // st45: behind the great dial: milky glass, numerals seen backward, the hub
    cairo_t* cr = img.cr();
    vgradient(cr, 0, 480, rgb(0x1a1a2a), rgb(0x20182a));
    cairo_paint(cr);
    const double cx = kFaceCentre[0], cy = kFaceCentre[1], R = kFaceRadius;
    // the dial's glass, lit from outside
    rgradient(cr, cx, cy, R + 40, rgb(0x3a3850), rgb(0x1a1a2a));
    circle(cr, cx, cy, R + 40);
    cairo_fill(cr);
    circle(cr, cx, cy, R);
    rgradient(cr, cx - 40, cy - 60, R * 1.3, rgb(0x4a4a60), rgb(0x2a2838));
    cairo_fill(cr);
    // the iron glazing bars: rings and spokes
    cairo_set_line_width(cr, 3);
    setColor(cr, rgb(0x16141e));
    for (double r : {R, R * 0.72, R * 0.42}) {
        circle(cr, cx, cy, r);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6;
        cairo_move_to(cr, cx + 24 * std::cos(a), cy + 24 * std::sin(a));
        cairo_line_to(cr, cx + R * std::cos(a), cy + R * std::sin(a));
    }
    cairo_stroke(cr);
    // hour marks round the rim, seen from behind
    for (int k = 0; k < 60; ++k) {
        double a = k * M_PI / 30;
        double r0 = k % 5 ? R * 0.9 : R * 0.82;
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + R * 0.96 * std::cos(a), cy + R * 0.96 * std::sin(a));
    }
    setColor(cr, rgb(0x0e0c16, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // the hands' shadows on the glass: almost noon
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [deg, len, w] : {std::tuple{-92.0, 0.6, 10.0}, std::tuple{-96.0, 0.88, 6.0}}) {
        double a = deg * kDeg;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + R * len * std::cos(a), cy + R * len * std::sin(a));
        setColor(cr, rgb(0x0a0810, 0.6));
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
    }
    // numeral blocks: stone plinths bearing the backs of the numerals
    for (const auto& n : kFaceNumerals) {
        roundedRect(cr, n[0] - 14 + 3, n[1] - 14 + 4, 28, 28, 3);
        setColor(cr, rgb(0x040408, 0.5));
        cairo_fill(cr);
        brassPanel(cr, n[0] - 14, n[1] - 14, 28, 28, 3, rgb(0x4a4252), false);
        cairo_rectangle(cr, n[0] - 2, n[1] - 9, 4, 18);
        setColor(cr, pal::brassDark);
        cairo_fill(cr);
    }
    // the hub and its arbor
    const Box& h = kFaceHub;
    circle(cr, h.x + h.w / 2 + 3, h.y + h.h / 2 + 4, h.w / 2);
    setColor(cr, rgb(0x040408, 0.5));
    cairo_fill(cr);
    cogPath(cr, h.x + h.w / 2, h.y + h.h / 2, h.w / 2, h.w / 2 - 5, 16, 0.1);
    setColor(cr, pal::brassDark);
    cairo_fill(cr);
    shadedBall(cr, h.x + h.w / 2, h.y + h.h / 2, h.w / 2 - 7, pal::brass);
    // the floor below the dial: the platform the crew climbed to
    cairo_rectangle(cr, 0, 400, 384, 80);
    vgradient(cr, 400, 480, rgb(0x2e2a36), rgb(0x221e28));
    cairo_fill(cr);
    for (double x = 0; x < 384; x += 24) {
        cairo_rectangle(cr, x + 0.5, 400.5, 23, 79);
        setColor(cr, rgb(0x16141c));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 398, 384, 4);
    setColor(cr, rgb(0x8a6a2a));
    cairo_fill(cr);
}

void backgrounds(const std::string& out)
{
    paintBackdrops(out,
        {{"round4_streets", streetsBackground, 41}, {"round4_bridges", bridgesBackground, 42},
            {"round4_loft", loftBackground, 43}, {"round4_works", worksBackground, 44},
            {"round4_face", faceBackground, 45}},
        0.03);
}

// ---------------------------------------------------------------- enemies

// Each enemy draws one cell: (cell, facing in degrees with 0 right and 90
// down, frame 0..3).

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

void carillon(Image& c, double, int f)
{ // the Great Carillon: a bronze yoke on cog wheels carrying three bells,
  // a dial at its heart; the bells swing in turn
    cairo_t* cr = c.cr();
    const double cx = 48;
    // the yoke's wheels at either end
    for (int side = -1; side <= 1; side += 2) {
        cogPath(cr, cx + side * 38, 22, 10, 7.5, 10, f * 0.16 * side);
        setColor(cr, pal::steelDark);
        cairo_fill(cr);
        shadedBall(cr, cx + side * 38, 22, 4, pal::steel);
    }
    // the yoke: a heavy beam with a dial in the middle
    roundedRect(cr, cx - 40, 14, 80, 14, 4);
    vgradient(cr, 14, 28, rgb(0x8a5a30), rgb(0x3a2412));
    cairo_fill(cr);
    for (double x = cx - 34; x <= cx + 34; x += 11.3) rivet(cr, x, 21, 1.3);
    circle(cr, cx, 20, 13);
    setColor(cr, pal::brassDark);
    cairo_fill(cr);
    circle(cr, cx, 20, 10.5);
    setColor(cr, rgb(0xe0d6b0));
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, rgb(0x2a2018));
    double hand = (-90 + f * 90) * kDeg;
    cairo_move_to(cr, cx, 20);
    cairo_line_to(cr, cx + 8 * std::cos(hand), 20 + 8 * std::sin(hand));
    cairo_move_to(cr, cx, 20);
    cairo_line_to(cr, cx + 5 * std::cos(-96 * kDeg), 20 + 5 * std::sin(-96 * kDeg));
    cairo_stroke(cr);
    // three bells, the middle one the greatest; they swing in turn
    const double swing[4][3] = {{-12, 4, 10}, {0, -10, 0}, {12, -4, -10}, {0, 10, 0}};
    const double bx[3] = {cx - 26, cx, cx + 26}, size[3] = {0.72, 1.0, 0.72};
    for (int i : {0, 2, 1}) {
        cairo_save(cr);
        cairo_translate(cr, bx[i], 28);
        cairo_rotate(cr, swing[f][i] * kDeg);
        cairo_scale(cr, size[i], size[i]);
        cairo_move_to(cr, -9, 0);
        cairo_curve_to(cr, -12, 12, -14, 34, -22, 46);
        cairo_curve_to(cr, -14, 53, 14, 53, 22, 46);
        cairo_curve_to(cr, 14, 34, 12, 12, 9, 0);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(-22, 0, 22, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.78, 0.42);
        cairo_pattern_add_color_stop_rgb(p, 0.35, 0.82, 0.54, 0.24);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.34, 0.18, 0.08);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, rgb(0x5a3410, 0.9));
        cairo_move_to(cr, -12, 14);
        cairo_curve_to(cr, -5, 17, 5, 17, 12, 14);
        cairo_move_to(cr, -19, 40);
        cairo_curve_to(cr, -8, 44, 8, 44, 19, 40);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, 49);
        cairo_scale(cr, 21, 4);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        setColor(cr, rgb(0x2a1608));
        cairo_fill(cr);
        shadedBall(cr, -swing[f][i] * 0.4, 50, 4, rgb(0x6a6a74));
        cairo_restore(cr);
    }
    c.outline(pal::ink);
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
    enemySheet(dir + "sparrow32.gfx", 32, 1, sparrow);
    enemySheet(dir + "bell48.gfx", 48, 1, bell);
    enemySheet(dir + "escapement32.gfx", 32, 4, escapement);
    enemySheet(dir + "pendulum48.gfx", 48, 1, pendulum);
    cuckooSheet(dir + "cuckoo48.gfx");
    enemySheet(dir + "cogwheel32.gfx", 32, 1, cogwheel);
    enemySheet(dir + "carillon96.gfx", 96, 1, carillon);
}

void cardNames(const std::string& out)
{
    cardNames(out + "/img/spell/clockheart_name2.gfx", "Twelve Strokes of Noon", "正午の十二打", pal::brass);
    cardNames(out + "/img/spell/clockheart_name3.gfx", "Always Almost Noon", "いつまでも正午の手前", pal::brass);
}

void generate(const std::string& out)
{
    backgrounds(out);
    enemies(out);
    cardNames(out);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_round4", generate); }
