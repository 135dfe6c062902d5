// Art of round 1's later stages (the heath, st12 to st15):
//   img/bg/round1_stones.gfx    st12: the stone row on the open moor
//   img/bg/round1_cuttings.gfx  st13: peat cuttings, banks and wet trenches
//   img/bg/round1_hill.gfx      st14: beacon hill at dusk
//   img/bg/round1_ring.gfx      st15: the lamp ring at night
//   img/enemy/beacon48.gfx      beacon post: a lantern on a stone plinth
//   img/enemy/delver32.gfx      peat delver: a burrowing drill (4 directions)
//   img/enemy/moth32.gfx        heath moth: a cloth-winged glider
//   img/enemy/menhir64.gfx      the walking menhir (st13's large machine)
//   img/spell/lampwright_name2.gfx  the Lampwright's second card's name (and .ja.gfx)
//
// The stones, banks and the hill are drawn on exactly the cells the stage
// scripts mark on the play map (the tables below are repeated there), so
// what stops a tank or a shot is what the player sees. Grounds stay dark and
// low in contrast so every bullet colour reads over them.
#include "Palette.h"
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>
#include <vector>

namespace {
using namespace art;


// ---------------------------------------------------------------- tables
// Shared with the stage scripts: change both together.

// st12: standing stones (block tanks, walkers and shots).
const Box kRowStones[] = {
    {36, 150, 16, 22}, {90, 176, 14, 20}, {142, 200, 18, 22},   // the row, left arm
    {236, 206, 16, 22}, {290, 182, 14, 20}, {342, 156, 16, 22}, // the row, right arm
    {74, 36, 14, 18}, {22, 66, 16, 18},                         // gateposts of the old track
    {286, 292, 12, 16}, {346, 296, 12, 16}, {316, 330, 14, 16}, // the cairn
};
const Box kStonesExit = {8, 0, 56, 24};

// st13: peat banks (block tanks and walkers; shots fly over).
const Box kBanks[] = {
    {0, 300, 230, 14}, {290, 300, 94, 14}, // the lowest cutting, gap on the right
    {0, 210, 90, 14}, {150, 210, 234, 14}, // the middle one, gap on the left
    {0, 120, 250, 14}, {310, 120, 74, 14}, // the top one, gap on the right
};
const Box kCuttingsExit = {16, 0, 56, 22};

// st14: the hill (raised terrain: stops tanks, walkers and their shots,
// not what hovers). The script raises it in strips of 4 rows, from the top
// row kHillY - kHillRy down, each centred on kHillX with the half width
// floor(kHillRx * sqrt(1 - t * t) + 0.5), t = (top + 2 - kHillY) / kHillRy;
// the ellipse drawn here stays within two pixels of those strips.
constexpr double kHillX = 300, kHillY = 190, kHillRx = 60, kHillRy = 44;
const Box kHillExit = {316, 0, 60, 22};

// st15: the ring of stones round the Lampwright's lamp, open to the south.
const Box kRingStones[] = {
    {71, 205, 16, 20},
    {54, 140, 16, 20},
    {71, 75, 16, 20},
    {119, 27, 16, 20},
    {249, 27, 16, 20},
    {297, 75, 16, 20},
    {314, 140, 16, 20},
    {297, 205, 16, 20},
};
const Box kRingExit = {168, 0, 48, 20};
// The exit: the track's end, worn pale, with two posts.
const ExitLook kTrackEnd{6, 6, 0.55, ExitMarks::posts};

// ---------------------------------------------------------------- ground

struct GroundColours {
    Rgba top, bottom, heather, grass, tuft, track, trackEdge;
};

// Heath ground: a dark gradient, patches of heather and grass, a worn track
// along `track` (points through which a smooth path runs), tufts.
void heathGround(Image& img, uint64_t seed, const GroundColours& c, const std::vector<std::pair<double, double>>& track)
{
    cairo_t* cr = img.cr();
    vgradient(cr, 0, 480, c.top, c.bottom);
    cairo_paint(cr);
    Rng rng(seed);
    blobs(cr, rng, 40, 384, 480, 20, 60, c.heather);
    blobs(cr, rng, 40, 384, 480, 15, 45, c.grass);
    if (track.size() >= 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, track[0].first, track[0].second);
        for (size_t i = 1; i + 1 < track.size(); ++i) {
            // through the midpoints, with the points as control points
            double mx = (track[i].first + track[i + 1].first) / 2, my = (track[i].second + track[i + 1].second) / 2;
            cairo_curve_to(cr, track[i].first, track[i].second, track[i].first, track[i].second, mx, my);
        }
        cairo_line_to(cr, track.back().first, track.back().second);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 34);
        setColor(cr, c.trackEdge);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 22);
        setColor(cr, c.track);
        cairo_stroke(cr);
    }
    pebbles(cr, rng, 22, 3, 8, withAlpha(darken(c.trackEdge, 0.1), 0.7));
    tufts(cr, rng, 260, 384, 480, 3, 6, c.tuft, Strokes::together);
}

// A standing stone seen from above and a little south: its footprint is
// the box (what the map blocks); the weathered top leans out of it by a
// few pixels, with a shadow falling to the lower right.
void standingStone(cairo_t* cr, const Box& b, Rng& rng, const Rgba& stone, const Rgba& lichen)
{
    auto shape = [&](double dx, double dy, double grow) {
        cairo_new_path(cr);
        const int n = 9;
        double cx = b.x + b.w / 2 + dx, cy = b.y + b.h / 2 + dy;
        for (int k = 0; k < n; ++k) {
            double a = k * 2 * M_PI / n;
            double wob = 1 + 0.12 * std::sin(k * 2.3 + b.x);
            double px = cx + (b.w / 2 + grow) * wob * std::cos(a), py = cy + (b.h / 2 + grow) * wob * std::sin(a);
            if (k == 0) cairo_move_to(cr, px, py);
            else cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
    };
    shape(4, 5, 1); // shadow
    setColor(cr, rgb(0x0c0e0a, 0.5));
    cairo_fill(cr);
    shape(0, 0, 1);
    cairo_pattern_t* p = cairo_pattern_create_linear(b.x, b.y, b.x + b.w, b.y + b.h);
    Rgba hi = lighten(stone, 0.25), lo = darken(stone, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, darken(stone, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) { // lichen spots
        circle(cr, b.x + rng.range(2, b.w - 2), b.y + rng.range(2, b.h - 2), rng.range(1, 2.5));
        setColor(cr, withAlpha(lichen, 0.7));
        cairo_fill(cr);
    }
    cairo_move_to(cr, b.x + b.w * 0.3, b.y + 3); // a crack
    cairo_line_to(cr, b.x + b.w * 0.45, b.y + b.h * 0.6);
    setColor(cr, withAlpha(darken(stone, 0.55), 0.8));
    cairo_stroke(cr);
}

void stonesBackground(Image& img)
{ // st12: the stone row on an open, grey-green moor
    GroundColours c{rgb(0x38442e), rgb(0x2a3422), rgb(0x4a3a4a, 0.4), rgb(0x4a5e36, 0.5), rgb(0x5e7044, 0.6),
        rgb(0x544834, 0.8), rgb(0x463c2c, 0.85)};
    heathGround(img, 1201, c, {{30, -10}, {40, 60}, {110, 140}, {196, 250}, {210, 360}, {180, 490}});
    cairo_t* cr = img.cr();
    exitPatch(cr, kStonesExit, rgb(0x6a5a40), kTrackEnd);
    Rng rng(1202);
    for (const Box& b : kRowStones) standingStone(cr, b, rng, rgb(0x6e6c64), rgb(0x8a9a5a));
}

void cuttingsBackground(Image& img)
{ // st13: black peat, cut into banks with water standing in the trenches
    GroundColours c{rgb(0x3a3428), rgb(0x2a261e), rgb(0x523a4a, 0.45), rgb(0x46552e, 0.5), rgb(0x62703e, 0.55),
        rgb(0x3c3024, 0.8), rgb(0x322a20, 0.85)};
    heathGround(img, 1301, c, {});
    cairo_t* cr = img.cr();
    exitPatch(cr, kCuttingsExit, rgb(0x5a4a36), kTrackEnd);
    Rng rng(1302);
    for (const Box& b : kBanks) {
        // the trench below the bank, where the peat was cut, holds water
        cairo_rectangle(cr, b.x, b.y + b.h, b.w, 9);
        vgradient(cr, b.y + b.h, b.y + b.h + 9, rgb(0x1a2a32, 0.95), rgb(0x2a3e46, 0.45));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1);
        setColor(cr, rgb(0x6a8a96, 0.35)); // the sky in the water
        for (double x = b.x + rng.range(4, 20); x < b.x + b.w - 10; x += rng.range(18, 40)) {
            cairo_move_to(cr, x, b.y + b.h + 3.5);
            cairo_line_to(cr, x + rng.range(5, 12), b.y + b.h + 3.5);
        }
        cairo_stroke(cr);
        // the bank: stacked, cut peat with spade marks, shadowed below
        cairo_rectangle(cr, b.x + 2, b.y + 3, b.w, b.h);
        setColor(cr, rgb(0x0e0c0a, 0.4));
        cairo_fill(cr);
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        vgradient(cr, b.y, b.y + b.h, rgb(0x5a4632), rgb(0x30241a));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1);
        setColor(cr, rgb(0x1a140e, 0.7));
        for (double x = b.x + rng.range(3, 9); x < b.x + b.w - 2; x += rng.range(7, 12)) {
            cairo_move_to(cr, x, b.y + 4);
            cairo_line_to(cr, x + 1, b.y + b.h - 1);
        }
        cairo_stroke(cr);
        cairo_move_to(cr, b.x, b.y + 0.5); // heather still on the top
        cairo_line_to(cr, b.x + b.w, b.y + 0.5);
        setColor(cr, rgb(0x5a4456, 0.9));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, b.x, b.y + b.h - 0.5); // the lit cut face
        cairo_line_to(cr, b.x + b.w, b.y + b.h - 0.5);
        setColor(cr, rgb(0x6a5238, 0.9));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // stacked turves drying beside the cuttings
    for (int i = 0; i < 10; ++i) {
        double x = rng.range(20, 360), y = rng.range(330, 470);
        for (int k = 0; k < 3; ++k) {
            roundedRect(cr, x + k * 5, y - k * 2, 9, 5, 1.5);
            setColor(cr, rgb(0x3a2c20, 0.8));
            cairo_fill(cr);
        }
    }
}

void hillBackground(Image& img)
{ // st14: a heather hill under a dusk sky's light
    GroundColours c{rgb(0x3a3430), rgb(0x2a2824), rgb(0x52384c, 0.45), rgb(0x485632, 0.45), rgb(0x626a44, 0.55),
        rgb(0x564632, 0.8), rgb(0x463a2a, 0.85)};
    heathGround(img, 1401, c, {{150, 490}, {160, 380}, {180, 280}, {190, 170}, {230, 90}, {320, 50}, {346, -10}});
    cairo_t* cr = img.cr();
    exitPatch(cr, kHillExit, rgb(0x6a5a40), kTrackEnd);
    // The hill: a smooth mound over its strips (the strips' steps stay
    // within two pixels of the ellipse), its shadow to the lower right.
    auto mound = [&](double dx, double dy, double grow) {
        cairo_save(cr);
        cairo_translate(cr, kHillX + dx, kHillY + dy);
        cairo_scale(cr, kHillRx + grow, kHillRy + grow);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
    };
    mound(4, 6, 0);
    setColor(cr, rgb(0x100e0c, 0.45));
    cairo_fill(cr);
    mound(0, 0, 0);
    rgradient(cr, kHillX - 26, kHillY - 20, kHillRx + 30, rgb(0x7a5e6c), rgb(0x2c2228));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Rng rng(1402);
    blobs(cr, rng, 30, 384, 480, 6, 14, rgb(0x8a4a7a, 0.3)); // heather in flower
    blobs(cr, rng, 20, 384, 480, 5, 10, rgb(0x5a6a3a, 0.3));
    tufts(cr, rng, 240, 384, 480, 2, 4, rgb(0x9a7a8a, 0.45), Strokes::together);
    for (double k = 0.75; k > 0.2; k -= 0.25) { // contours
        cairo_save(cr);
        cairo_translate(cr, kHillX - 6 * (1 - k), kHillY - 6 * (1 - k));
        cairo_scale(cr, kHillRx * k, kHillRy * k);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        setColor(cr, rgb(0x8a6a7a, 0.25));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // the old beacon's hearth on the crown
    circle(cr, kHillX - 4, kHillY - 6, 11);
    setColor(cr, rgb(0x1e1816, 0.85));
    cairo_fill(cr);
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        circle(cr, kHillX - 4 + 11 * std::cos(a), kHillY - 6 + 11 * std::sin(a), 2.6);
        setColor(cr, rgb(0x6a665c));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // the slope facing the light
    cairo_save(cr);
    cairo_translate(cr, kHillX, kHillY);
    cairo_scale(cr, kHillRx, kHillRy);
    cairo_arc(cr, 0, 0, 1, M_PI * 0.95, M_PI * 1.6);
    cairo_restore(cr);
    setColor(cr, rgb(0xa08a70, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void ringBackground(Image& img)
{ // st15: the moor at night, a ring of stones lit by lamps
    GroundColours c{rgb(0x1e2030), rgb(0x181a24), rgb(0x3a2a48, 0.45), rgb(0x2a3a36, 0.45), rgb(0x3e4a4e, 0.55),
        rgb(0x34303a, 0.8), rgb(0x2a2832, 0.85)};
    heathGround(img, 1501, c, {{192, 490}, {200, 400}, {192, 300}, {192, 160}, {192, -10}});
    cairo_t* cr = img.cr();
    // lamplight pooled inside the ring
    rgradient(cr, 192, 150, 150, rgb(0x8a6434, 0.4), rgb(0x6a5030, 0));
    circle(cr, 192, 150, 150);
    cairo_fill(cr);
    exitPatch(cr, kRingExit, rgb(0x4a4450), kTrackEnd);
    Rng rng(1502);
    for (const Box& b : kRingStones) {
        standingStone(cr, b, rng, rgb(0x5a5866), rgb(0x6a8a8a));
        // the lamp side of each stone catches the light
        rgradient(cr, b.x + b.w / 2, b.y + b.h / 2, 18, rgb(0xffc060, 0.18), rgb(0xffc060, 0));
        circle(cr, b.x + b.w / 2, b.y + b.h / 2, 18);
        cairo_fill(cr);
    }
    stars(cr, 384, 480, 40, 1503); // dew catching the lamps
}

void backgrounds(const std::string& out)
{
    paintBackdrops(out,
        {{"round1_stones", stonesBackground, 12}, {"round1_cuttings", cuttingsBackground, 13},
            {"round1_hill", hillBackground, 14}, {"round1_ring", ringBackground, 15}},
        0.03);
}

// ---------------------------------------------------------------- enemies

// Each enemy draws one cell: (cell, facing in degrees with 0 right and 90
// down, frame 0..3).

void beacon(Image& c, double, int f)
{ // a lantern on an octagonal stone plinth; the flame flickers
    cairo_t* cr = c.cr();
    const double cx = 24, cy = 24;
    cairo_new_sub_path(cr);
    for (int k = 0; k < 8; ++k) {
        double a = M_PI / 8 + k * M_PI / 4;
        cairo_line_to(cr, cx + 20 * std::cos(a), cy + 20 * std::sin(a));
    }
    cairo_close_path(cr);
    rgradient(cr, cx - 6, cy - 6, 30, rgb(0x7a766c), rgb(0x3a3832));
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) { // iron brackets
        double a = M_PI / 4 + k * M_PI / 2;
        circle(cr, cx + 15 * std::cos(a), cy + 15 * std::sin(a), 2);
        setColor(cr, rgb(0x2a2a30));
        cairo_fill(cr);
    }
    // the glow the flame throws
    const double flick[4] = {1.0, 0.85, 1.1, 0.9};
    rgradient(cr, cx, cy, 20 * flick[f], rgb(0xffc050, 0.55), rgb(0xff8020, 0));
    circle(cr, cx, cy, 20 * flick[f]);
    cairo_fill(cr);
    // the lantern's brass cage
    circle(cr, cx, cy, 10);
    setColor(cr, rgb(0x2a2018));
    cairo_fill(cr);
    circle(cr, cx, cy, 10);
    setColor(cr, pal::brass);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
        double a = k * M_PI / 3 + f * 0.05;
        cairo_move_to(cr, cx + 4 * std::cos(a), cy + 4 * std::sin(a));
        cairo_line_to(cr, cx + 10 * std::cos(a), cy + 10 * std::sin(a));
    }
    setColor(cr, pal::brassDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // the flame
    rgradient(cr, cx, cy, 7 * flick[f], rgb(0xffffe0), rgb(0xff9020, 0.2));
    circle(cr, cx, cy, 7 * flick[f]);
    cairo_fill(cr);
    c.outline(pal::ink);
}

void delver(Image& c, double angle, int f)
{ // a squat copper digger with a turning drill at the front
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, angle * M_PI / 180);
    for (int side = -1; side <= 1; side += 2) { // treads
        roundedRect(cr, -10, side * 8 - 3, 16, 6, 2);
        setColor(cr, rgb(0x2a2420));
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            double tx = -9 + i * 4 - f;
            if (tx < -10 || tx > 5) continue;
            cairo_move_to(cr, tx, side * 8 - 3);
            cairo_line_to(cr, tx, side * 8 + 3);
        }
        setColor(cr, rgb(0x5a5048));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, 1.0, 0.8);
    circle(cr, -2, 0, 9);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    rgradient(cr, 12, 12, 16, lighten(pal::copper, 0.35), darken(pal::copper, 0.4));
    cairo_fill(cr);
    cairo_restore(cr);
    // the drill: a cone with a spiral that turns frame by frame
    cairo_move_to(cr, 5, -6);
    cairo_line_to(cr, 15, 0);
    cairo_line_to(cr, 5, 6);
    cairo_close_path(cr);
    setColor(cr, pal::steel);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, pal::steelDark);
    for (int k = 0; k < 3; ++k) {
        double x = 6 + ((k * 3 + f) % 9);
        double h = 6 * (15 - x) / 10;
        cairo_move_to(cr, x, -h);
        cairo_line_to(cr, x + 2, h);
    }
    cairo_stroke(cr);
    circle(cr, -4, 0, 2.5); // a lamp on its back
    setColor(cr, f % 2 ? rgb(0xffe080) : rgb(0xd0a040));
    cairo_fill(cr);
    cairo_restore(cr);
    c.outline(pal::ink);
}

void moth(Image& c, double, int f)
{ // cloth wings on brass ribs round a lamp body; the wings beat
    cairo_t* cr = c.cr();
    const double span[4] = {1.0, 0.8, 0.55, 0.8};
    const double s = span[f];
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 2; ++k) { // fore and hind wing
            double tipY = k ? 24 : 6, rootY = k ? 18 : 13;
            cairo_move_to(cr, 16 + side * 2, rootY - 3);
            cairo_curve_to(cr, 16 + side * 8 * s, tipY - 6, 16 + side * 15 * s, tipY - 2, 16 + side * 15 * s, tipY + 2);
            cairo_curve_to(cr, 16 + side * 12 * s, tipY + 5, 16 + side * 6 * s, rootY + 4, 16 + side * 2, rootY + 3);
            cairo_close_path(cr);
            setColor(cr, k ? rgb(0xb8a888) : rgb(0xd8c8a0));
            cairo_fill_preserve(cr);
            setColor(cr, pal::brassDark);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_move_to(cr, 16 + side * 2, rootY);
            cairo_line_to(cr, 16 + side * 13 * s, tipY);
            cairo_stroke(cr);
        }
        circle(cr, 16 + side * 9 * s, 9, 1.8); // eye spots
        setColor(cr, rgb(0x8a3a3a));
        cairo_fill(cr);
    }
    roundedRect(cr, 13, 6, 6, 20, 3);
    rgradient(cr, 15, 10, 12, pal::brassLight, pal::brassDark);
    cairo_fill(cr);
    circle(cr, 16, 21, 2.5);
    setColor(cr, f % 2 ? rgb(0xfff0a0) : rgb(0xffb040));
    cairo_fill(cr);
    c.outline(pal::ink);
}

void menhir(Image& c, double, int f)
{ // a standing stone in iron clamps on four stamping legs; runes glow
    cairo_t* cr = c.cr();
    const double cx = 32, cy = 32;
    for (int k = 0; k < 4; ++k) { // legs, lifting in turn
        double a = M_PI / 4 + k * M_PI / 2;
        double reach = 24 + ((k + f) % 4 == 0 ? 3 : 0);
        cairo_move_to(cr, cx + 10 * std::cos(a), cy + 10 * std::sin(a));
        cairo_line_to(cr, cx + reach * std::cos(a), cy + reach * std::sin(a));
        setColor(cr, rgb(0x3a3a44));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        circle(cr, cx + reach * std::cos(a), cy + reach * std::sin(a), 4);
        setColor(cr, rgb(0x5a5a66));
        cairo_fill(cr);
    }
    // the stone
    cairo_new_path(cr);
    const int n = 10;
    for (int k = 0; k < n; ++k) {
        double a = k * 2 * M_PI / n;
        double wob = 1 + 0.08 * std::sin(k * 2.1);
        double px = cx + 15 * wob * std::cos(a), py = cy + 21 * wob * std::sin(a);
        if (k == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 15, cy - 21, cx + 15, cy + 21);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.55, 0.52);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.24, 0.24, 0.26);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (double y : {cy - 10, cy + 10}) { // iron bands
        cairo_rectangle(cr, cx - 16, y - 2, 32, 4);
        setColor(cr, rgb(0x40404a));
        cairo_fill(cr);
        rivet(cr, cx - 12, y, 1.4);
        rivet(cr, cx + 12, y, 1.4);
    }
    // runes, pulsing
    const double glow = 0.55 + 0.15 * (f % 2) + 0.1 * (f == 2);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, rgb(0x60f0e0, glow));
    cairo_move_to(cr, cx - 5, cy - 5);
    cairo_line_to(cr, cx, cy + 1);
    cairo_line_to(cr, cx + 5, cy - 5);
    cairo_move_to(cr, cx, cy + 1);
    cairo_line_to(cr, cx, cy + 6);
    cairo_move_to(cr, cx - 4, cy - 16);
    cairo_line_to(cr, cx + 4, cy - 16);
    cairo_move_to(cr, cx - 3, cy + 15);
    cairo_line_to(cr, cx + 3, cy + 15);
    cairo_stroke(cr);
    rgradient(cr, cx, cy, 14, rgb(0x60f0e0, 0.25 * glow), rgb(0x60f0e0, 0));
    circle(cr, cx, cy, 14);
    cairo_fill(cr);
    c.outline(pal::ink);
}

void enemies(const std::string& out)
{
    const std::string dir = out + "/img/enemy/";
    enemySheet(dir + "beacon48.gfx", 48, 1, beacon);
    enemySheet(dir + "delver32.gfx", 32, 4, delver);
    enemySheet(dir + "moth32.gfx", 32, 1, moth);
    enemySheet(dir + "menhir64.gfx", 64, 1, menhir);
}

// ---------------------------------------------------------------- card names

void cardNames(const std::string& out)
{
    cardNames(out + "/img/spell/lampwright_name2.gfx", "Trimming the Dark", "闇の芯切り", pal::steel);
}

void generate(const std::string& out)
{
    backgrounds(out);
    enemies(out);
    cardNames(out);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_round1", generate); }
