// Art of round 3, the Cinderworks (st31 to st35):
//   img/bg/round3_yard.gfx       st31: the slag yards at dusk
//   img/bg/round3_sidings.gfx    st32: the rail sidings and ingot stacks
//   img/bg/round3_furnaces.gfx   st33: the furnace row and its tapping runnels
//   img/bg/round3_belts.gfx      st34: the conveyor hall
//   img/bg/round3_forge.gfx      st35: the Furnace Queen's forge
//   img/enemy/cart32.gfx         ore cart on the rails (4 directions)
//   img/enemy/crawler32.gfx      slag crawler (4 directions)
//   img/enemy/pourer48.gfx       crucible on an overhead trolley
//   img/enemy/bellows32.gfx      flying bellows
//   img/enemy/tuyere32.gfx       blast nozzle on a wall rail (4 directions)
//   img/enemy/wisp24.gfx         ember wisp
//   img/enemy/ladle64.gfx        the great ladle (st33's large machine)
//   img/spell/furnacequeen_name2.gfx, _name3.gfx  the Queen's later cards (and .ja.gfx)
//
// The rails, heaps, stacks, furnaces, belts and troughs are drawn on
// exactly the cells the stage scripts mark on the play map (the tables
// below are repeated there), so what stops a tank or a shot is what the
// player sees. The works are dark iron and soot in cool greys, so the hot
// colours of the machines' shots read over them; the glow of the furnaces
// stays dim and small.
#include "Figure.h"
#include "Palette.h"
#include "Scenery.h"
#include "Sprites.h"
#include "Text.h"

#include <cmath>
#include <vector>

namespace {
using namespace art;
using fig::ellipse;

struct Oval {
    double cx, cy, rx, ry;
};

// ---------------------------------------------------------------- tables
// Shared with the stage scripts: change both together.

// st31: the rail, the slag heaps (raised in strips of 4 rows round these
// ellipses), the yard wall and its gate.
constexpr double kYardRailY = 132;
const Oval kHeaps[] = {{86, 262, 44, 24}, {292, 228, 40, 22}, {196, 330, 30, 18}};
constexpr double kYardWallH = 26, kGateFrom = 300, kGateTo = 352;
// The way out: a worn pale patch under a lintel, tyre marks across it.
const ExitLook kGateway{0, 5, 0.5, ExitMarks::tyreMarks};

// st32: three rails, ingot stacks (stop tanks and shots), the fence along
// the top and the way out at the left.
const double kSidingRails[] = {96, 196, 296};
const Box kIngotStacks[] = {{40, 138, 44, 22}, {170, 142, 44, 22}, {300, 138, 44, 22}, {100, 238, 44, 22},
    {240, 238, 44, 22}, {34, 344, 40, 20}, {310, 344, 40, 20}};
constexpr double kFenceH = 20;
const Box kSidingsExit = {0, 36, 22, 40};

// st33: the furnaces (stop tanks and shots), their tapping runnels (stop
// tanks and walkers; shots fly over) and the pig moulds.
const Box kFurnaces[] = {{20, 0, 76, 70}, {154, 0, 76, 70}, {288, 0, 76, 70}};
const Box kRunnels[] = {{50, 70, 16, 90}, {184, 70, 16, 60}, {318, 70, 16, 90}};
const Box kMoulds[] = {{60, 330, 50, 16}, {274, 330, 50, 16}};
const Box kFurnacesExit = {236, 0, 46, 20};

// st34: two belts across the hall (the first runs right, the second
// left), casting boxes (stop tanks and shots), the wall and the way out.
const Box kBelts[] = {{0, 140, 384, 32}, {0, 280, 384, 32}};
const int kBeltDir[] = {1, -1};
const Box kCastingBoxes[] = {{80, 205, 40, 30}, {264, 205, 40, 30}, {172, 352, 40, 26}};
constexpr double kHallWallH = 24;
const Box kBeltsExit = {330, 0, 54, 20};

// st35: the dais behind the Queen, the quench troughs (stop tanks; shots
// fly over), the anvils and the way out.
const Box kDais = {150, 16, 84, 40};
const Box kTroughs[] = {{30, 200, 24, 70}, {330, 200, 24, 70}};
const Box kAnvils[] = {{120, 300, 26, 18}, {238, 300, 26, 18}};
const Box kForgeExit = {0, 0, 44, 24};

// ---------------------------------------------------------------- colours

const Rgba kRust = rgb(0x6a4030);
const Rgba kEmber = rgb(0xff7a20);
const Rgba kMolten = rgb(0xffb040);
const Rgba kMoltenCore = rgb(0xfff0b0);

// ---------------------------------------------------------------- ground

void scatterDots(cairo_t* cr, Rng& rng, int count, double w, double h, double rmin, double rmax, const Rgba& c)
{
    for (int i = 0; i < count; ++i) {
        circle(cr, rng.range(0, w), rng.range(0, h), rng.range(rmin, rmax));
        setColor(cr, withAlpha(c, c.a * rng.range(0.5, 1.0)));
        cairo_fill(cr);
    }
}

void blotches(cairo_t* cr, Rng& rng, int count, double w, double h, double rmin, double rmax, const Rgba& c)
{
    for (int i = 0; i < count; ++i) {
        double x = rng.range(-20, w + 20), y = rng.range(-20, h + 20), r = rng.range(rmin, rmax);
        rgradient(cr, x, y, r, c, withAlpha(c, 0));
        circle(cr, x, y, r);
        cairo_fill(cr);
    }
}

// Trodden cinder ground: a dark gradient, soot and ash blotches, grit.
void cinderGround(Image& img, uint64_t seed, const Rgba& top, const Rgba& bottom)
{
    cairo_t* cr = img.cr();
    vgradient(cr, 0, 480, top, bottom);
    cairo_paint(cr);
    Rng rng(seed);
    blotches(cr, rng, 36, 384, 480, 20, 60, rgb(0x101116, 0.35));
    blotches(cr, rng, 26, 384, 480, 15, 40, rgb(0x4a4846, 0.22));
    blotches(cr, rng, 12, 384, 480, 10, 30, withAlpha(kRust, 0.18));
    scatterDots(cr, rng, 500, 384, 480, 0.4, 1.2, rgb(0x5a5a60, 0.5));
    scatterDots(cr, rng, 160, 384, 480, 0.6, 1.6, rgb(0x0c0c10, 0.6));
}

// Iron floor plates: riveted squares of `size`, some scuffed.
void plateFloor(Image& img, uint64_t seed, const Rgba& base, double size)
{
    cairo_t* cr = img.cr();
    setColor(cr, darken(base, 0.35));
    cairo_paint(cr);
    Rng rng(seed);
    for (double y = 0; y < 480; y += size)
        for (double x = 0; x < 384; x += size) {
            double shade = rng.range(-0.06, 0.05);
            Rgba c = shade > 0 ? lighten(base, shade) : darken(base, -shade);
            cairo_rectangle(cr, x + 1, y + 1, size - 2, size - 2);
            vgradient(cr, y, y + size, lighten(c, 0.05), darken(c, 0.1));
            cairo_fill(cr);
            for (int k = 0; k < 4; ++k) {
                circle(cr, x + (k % 2 ? size - 5 : 5), y + (k / 2 ? size - 5 : 5), 1.4);
                setColor(cr, lighten(base, 0.2));
                cairo_fill(cr);
            }
        }
    blotches(cr, rng, 20, 384, 480, 15, 45, rgb(0x0e0e12, 0.3));
    scatterDots(cr, rng, 300, 384, 480, 0.4, 1.0, rgb(0x6a6a70, 0.35));
}

// A rail line across the field at y: sleepers, then two steel rails.
void railLine(cairo_t* cr, double y, Rng& rng)
{
    // ballast
    cairo_rectangle(cr, 0, y - 14, 384, 28);
    setColor(cr, rgb(0x2e2c2c, 0.8));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, y - 14);
    scatterDots(cr, rng, 160, 384, 28, 0.6, 1.6, rgb(0x55504c, 0.6));
    cairo_restore(cr);
    for (double x = rng.range(0, 6); x < 384; x += 12) {
        cairo_rectangle(cr, x, y - 11, 6, 22);
        setColor(cr, rgb(0x3a2e26));
        cairo_fill(cr);
        cairo_rectangle(cr, x, y - 11, 6, 22);
        setColor(cr, rgb(0x14100e, 0.7));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (double ry : {y - 7, y + 7}) {
        cairo_rectangle(cr, 0, ry - 1.5, 384, 3);
        vgradient(cr, ry - 1.5, ry + 1.5, rgb(0xb0b6c0), rgb(0x4a4e58));
        cairo_fill(cr);
    }
}

// A ring of hot slag glow, dim: a crack in a heap or the mouth of a vent.
void emberCrack(cairo_t* cr, double x, double y, double len, double angle, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -len / 2, 0);
    cairo_curve_to(cr, -len / 6, -2, len / 6, 2, len / 2, 0);
    cairo_restore(cr);
    setColor(cr, withAlpha(rgb(0xc04810), alpha));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// A slag heap on its ellipse: a dark, lumpy mound lit from the upper left
// with a few dull cracks of heat.
void slagHeap(cairo_t* cr, const Oval& h, Rng& rng)
{
    auto mound = [&](double dx, double dy, double grow) {
        cairo_save(cr);
        cairo_translate(cr, h.cx + dx, h.cy + dy);
        cairo_scale(cr, h.rx + grow, h.ry + grow);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
    };
    mound(4, 6, 0);
    setColor(cr, rgb(0x08080a, 0.55));
    cairo_fill(cr);
    mound(0, 0, 0);
    rgradient(cr, h.cx - h.rx * 0.4, h.cy - h.ry * 0.5, h.rx * 1.4, rgb(0x6a6266), rgb(0x201c1e));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < 40; ++i) { // lumps
        double a = rng.range(0, 2 * M_PI), r = std::sqrt(rng.uniform());
        double x = h.cx + std::cos(a) * r * h.rx, y = h.cy + std::sin(a) * r * h.ry, s = rng.range(2, 5);
        circle(cr, x, y, s);
        setColor(cr, withAlpha(rng.below(2) ? rgb(0x7a7074) : rgb(0x18161a), 0.45));
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i)
        emberCrack(cr, h.cx + rng.range(-h.rx * 0.5, h.rx * 0.5), h.cy + rng.range(-h.ry * 0.4, h.ry * 0.4),
            rng.range(8, 16), rng.range(-0.6, 0.6), 0.55);
    cairo_restore(cr);
    mound(0, 0, 0);
    setColor(cr, rgb(0x0c0a0c, 0.9));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // the lit rim
    cairo_save(cr);
    cairo_translate(cr, h.cx, h.cy);
    cairo_scale(cr, h.rx, h.ry);
    cairo_arc(cr, 0, 0, 0.96, M_PI * 1.0, M_PI * 1.55);
    cairo_restore(cr);
    setColor(cr, rgb(0x9a9094, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A brick wall band from the top edge, `h` high, between x0 and x1.
void brickWall(cairo_t* cr, double x0, double x1, double h, Rng& rng)
{
    cairo_rectangle(cr, x0, 0, x1 - x0, h + 3);
    setColor(cr, rgb(0x08080a, 0.5)); // its shadow on the ground
    cairo_fill(cr);
    cairo_rectangle(cr, x0, 0, x1 - x0, h);
    setColor(cr, rgb(0x1c1618));
    cairo_fill(cr);
    for (double y = 0; y < h; y += 6) {
        double off = (int(y / 6) % 2) ? 0 : 7;
        for (double x = x0 - off; x < x1; x += 14) {
            double bx = std::max(x, x0), bw = std::min(x + 13, x1) - bx;
            if (bw <= 0) continue;
            cairo_rectangle(cr, bx, y + 0.5, bw, 5);
            double s = rng.range(-0.05, 0.05);
            Rgba c = rgb(0x4a3230);
            setColor(cr, s > 0 ? lighten(c, s) : darken(c, -s));
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, x0, h - 3, x1 - x0, 3); // coping
    setColor(cr, rgb(0x5a5458));
    cairo_fill(cr);
}

// A heavy block seen from above and a little south: a lit top, a darker
// south face, a shadow to the lower right. Used for stacks, moulds,
// anvils and casting boxes.
void block(cairo_t* cr, const Box& b, const Rgba& top, double face)
{
    cairo_rectangle(cr, b.x + 3, b.y + 4, b.w, b.h);
    setColor(cr, rgb(0x060608, 0.5));
    cairo_fill(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    setColor(cr, darken(top, 0.45));
    cairo_fill(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h - face);
    cairo_pattern_t* p = cairo_pattern_create_linear(b.x, b.y, b.x + b.w, b.y + b.h);
    Rgba hi = lighten(top, 0.18), lo = darken(top, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
    setColor(cr, rgb(0x0a0a0c));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A stack of ingots on its box: rows of bars, lit tops.
void ingotStack(cairo_t* cr, const Box& b)
{
    block(cr, b, rgb(0x5a5660), 5);
    cairo_set_line_width(cr, 1);
    for (double y = b.y + 3; y < b.y + b.h - 6; y += 5)
        for (double x = b.x + 2 + (int((y - b.y) / 5) % 2) * 5; x < b.x + b.w - 9; x += 10) {
            roundedRect(cr, x, y, 9, 4, 1);
            setColor(cr, rgb(0x8a8690));
            cairo_fill_preserve(cr);
            setColor(cr, rgb(0x26242a));
            cairo_stroke(cr);
        }
}

void yardBackground(Image& img)
{ // st31: cinder ground at dusk, the rail, the heaps, the yard wall
    cinderGround(img, 3101, rgb(0x2a2a30), rgb(0x202026));
    cairo_t* cr = img.cr();
    Rng rng(3102);
    // old tipping tracks: darker trails toward the heaps
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, kHeaps[i].cx + rng.range(-30, 30), 480);
        cairo_curve_to(cr, kHeaps[i].cx + 40, 420, kHeaps[i].cx - 30, kHeaps[i].cy + 60, kHeaps[i].cx,
            kHeaps[i].cy);
        setColor(cr, rgb(0x16161a, 0.35));
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    }
    railLine(cr, kYardRailY, rng);
    for (const Oval& h : kHeaps) slagHeap(cr, h, rng);
    // puddles of oil catching the dusk
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(30, 350), y = rng.range(360, 470);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rng.range(10, 18), rng.range(4, 7));
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        setColor(cr, rgb(0x101018, 0.8));
        cairo_fill(cr);
    }
    brickWall(cr, 0, kGateFrom, kYardWallH, rng);
    brickWall(cr, kGateTo, 384, kYardWallH, rng);
    exitPatch(cr, {kGateFrom, 0, kGateTo - kGateFrom, kYardWallH}, rgb(0x6a6a6a), kGateway);
    for (double x : {kGateFrom - 4, kGateTo}) { // gate posts
        cairo_rectangle(cr, x, 0, 4, kYardWallH + 4);
        setColor(cr, rgb(0x5a5a64));
        cairo_fill(cr);
    }
}

void sidingsBackground(Image& img)
{ // st32: three rails through the sidings, stacks of pig iron between
    cinderGround(img, 3201, rgb(0x26282e), rgb(0x1e2026));
    cairo_t* cr = img.cr();
    Rng rng(3202);
    for (double y : kSidingRails) railLine(cr, y, rng);
    for (const Box& b : kIngotStacks) ingotStack(cr, b);
    // the fence along the top: iron railings on a low wall
    cairo_rectangle(cr, 0, 0, 384, kFenceH + 3);
    setColor(cr, rgb(0x08080a, 0.5));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 384, kFenceH);
    vgradient(cr, 0, kFenceH, rgb(0x3a3840), rgb(0x24222a));
    cairo_fill(cr);
    for (double x = 4; x < 384; x += 8) {
        cairo_rectangle(cr, x, 2, 2, kFenceH - 6);
        setColor(cr, rgb(0x60606a));
        cairo_fill(cr);
    }
    // signal lamps and a points lever beside the tracks
    for (int i = 0; i < 3; ++i) {
        double x = 28 + i * 150, y = kSidingRails[i] - 22;
        cairo_rectangle(cr, x - 1, y - 6, 2, 10);
        setColor(cr, rgb(0x50505a));
        cairo_fill(cr);
        circle(cr, x, y - 7, 2.5);
        setColor(cr, rgb(0x40a060, 0.8));
        cairo_fill(cr);
    }
    exitPatch(cr, kSidingsExit, rgb(0x60646a), kGateway);
}

void furnacesBackground(Image& img)
{ // st33: the furnace row, its runnels of iron, the casting floor
    plateFloor(img, 3301, rgb(0x303038), 48);
    cairo_t* cr = img.cr();
    Rng rng(3302);
    // sand casting bed in the lower floor
    cairo_rectangle(cr, 20, 300, 344, 90);
    setColor(cr, rgb(0x3a342e, 0.7));
    cairo_fill(cr);
    scatterDots(cr, rng, 200, 384, 480, 0.4, 1.0, rgb(0x5a5048, 0.3));
    for (const Box& b : kMoulds) {
        block(cr, b, rgb(0x4a4a52), 4);
        for (double x = b.x + 4; x < b.x + b.w - 8; x += 11) { // pig cavities
            roundedRect(cr, x, b.y + 3, 8, b.h - 9, 2);
            setColor(cr, rgb(0x16161a));
            cairo_fill(cr);
        }
    }
    // the runnels: channels in the floor with a dull glow of iron in them
    for (const Box& r : kRunnels) {
        cairo_rectangle(cr, r.x - 3, r.y, r.w + 6, r.h + 3);
        setColor(cr, rgb(0x141416));
        cairo_fill(cr);
        cairo_rectangle(cr, r.x + 2, r.y, r.w - 4, r.h - 2);
        vgradient(cr, r.y, r.y + r.h, rgb(0xb85a18, 0.95), rgb(0x5a2a10, 0.9));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1);
        setColor(cr, rgb(0x2a1610, 0.8)); // a skin of cooling crust
        for (double y = r.y + rng.range(4, 10); y < r.y + r.h - 4; y += rng.range(8, 16)) {
            cairo_move_to(cr, r.x + 3, y);
            cairo_line_to(cr, r.x + r.w - 3, y + rng.range(-2, 2));
        }
        cairo_stroke(cr);
    }
    // the furnaces: brick stacks with an arched mouth over their runnel
    for (const Box& f : kFurnaces) {
        cairo_rectangle(cr, f.x + 3, f.y, f.w, f.h + 5);
        setColor(cr, rgb(0x06060a, 0.55));
        cairo_fill(cr);
        roundedRect(cr, f.x, f.y - 8, f.w, f.h + 8, 8);
        vgradient(cr, 0, f.h, rgb(0x4a3634), rgb(0x2e2224));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1);
        setColor(cr, rgb(0x1c1416, 0.8));
        for (double y = 6; y < f.h - 4; y += 7) {
            cairo_move_to(cr, f.x + 2, y);
            cairo_line_to(cr, f.x + f.w - 2, y);
        }
        cairo_stroke(cr);
        for (int k = 0; k < 3; ++k) { // iron hoops
            cairo_rectangle(cr, f.x, 12 + k * 20, f.w, 3);
            setColor(cr, rgb(0x5a5a64));
            cairo_fill(cr);
        }
        double mx = f.x + f.w / 2;
        cairo_new_path(cr);
        cairo_arc(cr, mx, f.h - 2, 12, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        rgradient(cr, mx, f.h, 14, rgb(0xffa040), rgb(0x6a2008));
        cairo_fill(cr);
        roundedRect(cr, f.x + 0.5, f.y - 8, f.w - 1, f.h + 7.5, 8);
        setColor(cr, rgb(0x0a0a0c));
        cairo_stroke(cr);
    }
    exitPatch(cr, kFurnacesExit, rgb(0x6a6a70), kGateway);
}

// A conveyor belt band: a rubber belt with slats and the roller ends.
void belt(cairo_t* cr, const Box& b, int dir, Rng& rng)
{
    cairo_rectangle(cr, b.x, b.y - 3, b.w, b.h + 6);
    setColor(cr, rgb(0x101014));
    cairo_fill(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    vgradient(cr, b.y, b.y + b.h, rgb(0x34343a), rgb(0x26262c));
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, rgb(0x1a1a1e));
    for (double x = b.x + 2; x < b.x + b.w; x += 9) {
        cairo_move_to(cr, x, b.y + 1);
        cairo_line_to(cr, x, b.y + b.h - 1);
    }
    cairo_stroke(cr);
    // arrows worn into the belt, the way it runs
    for (double x = 30; x < 384; x += 64) {
        double cy = b.y + b.h / 2;
        cairo_move_to(cr, x - dir * 6, cy - 7);
        cairo_line_to(cr, x + dir * 4, cy);
        cairo_line_to(cr, x - dir * 6, cy + 7);
        setColor(cr, rgb(0x8a7a40, 0.45));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (double y : {b.y - 2, b.y + b.h + 1}) { // side rails
        cairo_rectangle(cr, b.x, y - 1, b.w, 3);
        setColor(cr, rgb(0x6a6e78));
        cairo_fill(cr);
    }
    (void)rng;
}

void beltsBackground(Image& img)
{ // st34: the conveyor hall
    plateFloor(img, 3401, rgb(0x2e3038), 40);
    cairo_t* cr = img.cr();
    Rng rng(3402);
    for (int i = 0; i < 2; ++i) belt(cr, kBelts[i], kBeltDir[i], rng);
    for (const Box& b : kCastingBoxes) {
        block(cr, b, rgb(0x5a4e44), 6);
        cairo_rectangle(cr, b.x + 5, b.y + 5, b.w - 10, b.h - 14); // sand in the box
        setColor(cr, rgb(0x6a5a48));
        cairo_fill(cr);
    }
    brickWall(cr, 0, kBeltsExit.x, kHallWallH, rng);
    exitPatch(cr, kBeltsExit, rgb(0x6a6a70), kGateway);
    // yellow hazard stripes along the belts' edges where the floor starts
    for (const Box& b : kBelts)
        for (double x = 0; x < 384; x += 12)
            for (double y : {b.y - 9, b.y + b.h + 4}) {
                cairo_move_to(cr, x, y + 5);
                cairo_line_to(cr, x + 5, y);
                cairo_line_to(cr, x + 9, y);
                cairo_line_to(cr, x + 4, y + 5);
                cairo_close_path(cr);
                setColor(cr, rgb(0x8a7a30, 0.35));
                cairo_fill(cr);
            }
}

void forgeBackground(Image& img)
{ // st35: the Queen's forge, a round floor of iron before her dais
    plateFloor(img, 3501, rgb(0x2c2a32), 32);
    cairo_t* cr = img.cr();
    Rng rng(3502);
    // the great round hearth floor
    circle(cr, 192, 200, 170);
    rgradient(cr, 192, 160, 190, rgb(0x3a2e2e, 0.6), rgb(0x1a1618, 0.2));
    cairo_fill(cr);
    for (double r : {170.0, 120.0, 70.0}) {
        circle(cr, 192, 200, r);
        setColor(cr, rgb(0x4a3a38, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 12; ++k) { // spokes of the floor
        double a = k * M_PI / 6;
        cairo_move_to(cr, 192 + 70 * std::cos(a), 200 + 70 * std::sin(a));
        cairo_line_to(cr, 192 + 170 * std::cos(a), 200 + 170 * std::sin(a));
    }
    setColor(cr, rgb(0x4a3a38, 0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // the dais: a stepped iron platform with her banner of flame
    block(cr, {kDais.x - 8, kDais.y - 8, kDais.w + 16, kDais.h + 12}, rgb(0x3a3440), 5);
    block(cr, kDais, rgb(0x54485a), 5);
    for (int k = 0; k < 5; ++k) { // small stacks on the dais, like her crown
        double x = kDais.x + 10 + k * 16;
        cairo_rectangle(cr, x, kDais.y + 4, 8, 14);
        setColor(cr, rgb(0x2a2830));
        cairo_fill(cr);
        glow(cr, x + 4, kDais.y + 5, 6, rgb(0xff8030, 0.45));
    }
    for (const Box& t : kTroughs) { // quench troughs: dark water
        block(cr, {t.x - 4, t.y - 4, t.w + 8, t.h + 8}, rgb(0x4a4e58), 4);
        cairo_rectangle(cr, t.x, t.y, t.w, t.h);
        vgradient(cr, t.y, t.y + t.h, rgb(0x1a2a3a), rgb(0x102030));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1);
        setColor(cr, rgb(0x5a7a90, 0.35));
        for (double y = t.y + 8; y < t.y + t.h; y += 14) {
            cairo_move_to(cr, t.x + 4, y);
            cairo_line_to(cr, t.x + t.w - 6, y);
        }
        cairo_stroke(cr);
    }
    for (const Box& a : kAnvils) { // anvils: horn toward the middle
        block(cr, a, rgb(0x5a5e68), 5);
        double hx = a.x < 192 ? a.x + a.w : a.x;
        double dir = a.x < 192 ? 1 : -1;
        cairo_move_to(cr, hx, a.y + 2);
        cairo_line_to(cr, hx + dir * 8, a.y + 6);
        cairo_line_to(cr, hx, a.y + 10);
        setColor(cr, rgb(0x6a6e78));
        cairo_fill(cr);
    }
    // tools on the floor, cinders
    scatterDots(cr, rng, 60, 384, 480, 0.8, 1.6, rgb(0x8a3a14, 0.35));
    exitPatch(cr, kForgeExit, rgb(0x6a6a70), kGateway);
}

void backgrounds(const std::string& out)
{
    paintBackdrops(out,
        {{"round3_yard", yardBackground, 31}, {"round3_sidings", sidingsBackground, 32},
            {"round3_furnaces", furnacesBackground, 33}, {"round3_belts", beltsBackground, 34},
            {"round3_forge", forgeBackground, 35}},
        0.03);
}

// ---------------------------------------------------------------- machines

// Each machine draws one cell: (cell, facing in degrees with 0 right and
// 90 down, frame 0..3).

// A glowing pool of molten metal.
void molten(cairo_t* cr, double cx, double cy, double r, int f)
{
    rgradient(cr, cx - r * 0.2, cy - r * 0.2, r, kMoltenCore, kEmber);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) { // crust floating on it
        double a = f * 0.5 + k * 2.1;
        circle(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, r * 0.18);
        setColor(cr, rgb(0xa04010, 0.7));
        cairo_fill(cr);
    }
}

void cart(Image& c, double angle, int f)
{ // an iron ore tub on four wheels, heaped with glowing ore
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, angle * M_PI / 180);
    for (int sx = -1; sx <= 1; sx += 2) // wheels, turning
        for (int sy = -1; sy <= 1; sy += 2) {
            roundedRect(cr, sx * 8 - 3, sy * 11 - 2.5, 6, 5, 1.5);
            setColor(cr, rgb(0x1a1a1e));
            cairo_fill(cr);
            cairo_move_to(cr, sx * 8 - 3 + (f % 2) * 3, sy * 11 - 2.5);
            cairo_line_to(cr, sx * 8 - 3 + (f % 2) * 3, sy * 11 + 2.5);
            setColor(cr, rgb(0x6a6a72));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    roundedRect(cr, -13, -10, 26, 20, 3); // the tub
    cairo_pattern_t* p = cairo_pattern_create_linear(-13, -10, 13, 10);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.36, 0.26);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.16, 0.12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    roundedRect(cr, -10, -7, 20, 14, 2); // the ore
    setColor(cr, rgb(0x2a2224));
    cairo_fill(cr);
    Rng rng(77);
    for (int i = 0; i < 7; ++i) {
        double x = rng.range(-8, 8), y = rng.range(-5, 5), r = rng.range(1.6, 3);
        circle(cr, x, y, r);
        bool hot = (i + f) % 3 == 0;
        setColor(cr, hot ? rgb(0xff9a40) : rgb(0x5a4a48));
        cairo_fill(cr);
    }
    for (double x : {-13.0, 13.0}) { // buffers front and back
        cairo_rectangle(cr, x - 1.5, -5, 3, 10);
        setColor(cr, pal::brass);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    c.outline(pal::ink);
}

void crawler(Image& c, double angle, int f)
{ // a lump of live slag on two tracks; its cracks pulse with heat
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, angle * M_PI / 180);
    for (int side = -1; side <= 1; side += 2) {
        roundedRect(cr, -11, side * 9 - 3, 22, 6, 2);
        setColor(cr, rgb(0x1e1e22));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < 6; ++i) {
            double x = -10 + i * 4 - f;
            if (x < -11 || x > 10) continue;
            cairo_move_to(cr, x, side * 9 - 3);
            cairo_line_to(cr, x, side * 9 + 3);
        }
        setColor(cr, rgb(0x55555e));
        cairo_stroke(cr);
    }
    // the lump
    cairo_new_path(cr);
    const int n = 11;
    for (int k = 0; k < n; ++k) {
        double a = k * 2 * M_PI / n;
        double r = 10 + 1.6 * std::sin(k * 2.7) + 0.8 * std::cos(k * 1.3);
        double x = r * 1.1 * std::cos(a), y = r * 0.85 * std::sin(a);
        if (k == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(-3, -3, 1, 0, 0, 12);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.38, 0.40);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.14, 0.12, 0.14);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const double heat[4] = {0.55, 0.8, 1.0, 0.8};
    cairo_set_line_width(cr, 1.5);
    setColor(cr, withAlpha(rgb(0xff7020), heat[f]));
    cairo_move_to(cr, -7, -3);
    cairo_line_to(cr, -1, 0);
    cairo_line_to(cr, 4, -4);
    cairo_move_to(cr, -1, 0);
    cairo_line_to(cr, 1, 5);
    cairo_move_to(cr, 4, 3);
    cairo_line_to(cr, 8, 1);
    cairo_stroke(cr);
    // a small furnace mouth at the front: where the cinders drop from
    circle(cr, -10, 0, 2.6);
    setColor(cr, mix(kEmber, kMoltenCore, heat[f] * 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    c.outline(pal::ink);
}

void pourer(Image& c, double, int f)
{ // a crucible hung from a trolley on a girder, seen from above
    cairo_t* cr = c.cr();
    const double cx = 24, cy = 26;
    // the girder it runs on, across the cell
    cairo_rectangle(cr, 0, 6, 48, 7);
    vgradient(cr, 6, 13, rgb(0x7a7e88), rgb(0x3a3e48));
    cairo_fill(cr);
    for (double x = 3; x < 48; x += 8) {
        cairo_move_to(cr, x, 6);
        cairo_line_to(cr, x + 4, 13);
    }
    setColor(cr, rgb(0x2a2c34));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // trolley and chains
    roundedRect(cr, cx - 8, 4, 16, 11, 2);
    setColor(cr, rgb(0x5a4a3a));
    cairo_fill(cr);
    rivet(cr, cx - 5, 9, 1.4);
    rivet(cr, cx + 5, 9, 1.4);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * 4, 14);
        cairo_line_to(cr, cx + s * 12, cy - 4);
        setColor(cr, rgb(0x8a8a90));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // the crucible: tilted a little further each frame, its lip toward the floor
    double tilt = (f - 1.5) * 0.06;
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 4);
    cairo_rotate(cr, tilt);
    circle(cr, 0, 0, 15);
    cairo_pattern_t* p = cairo_pattern_create_radial(-5, -5, 2, 0, 0, 16);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.45, 0.40);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.18, 0.18);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int s = -1; s <= 1; s += 2) { // trunnions
        cairo_rectangle(cr, s * 15 - 2, -3, 4, 6);
        setColor(cr, pal::brassDark);
        cairo_fill(cr);
    }
    molten(cr, 0, 0, 10.5, f);
    // the pouring lip
    cairo_move_to(cr, -4, 13);
    cairo_line_to(cr, 0, 19);
    cairo_line_to(cr, 4, 13);
    setColor(cr, rgb(0x3a3030));
    cairo_fill(cr);
    cairo_restore(cr);
    glow(cr, cx, cy + 4, 20, rgb(0xff9030, 0.18 + 0.06 * (f % 2)));
    c.outline(pal::ink);
}

void bellows(Image& c, double, int f)
{ // a pair of boards hinged at a brass nozzle, pleated leather between,
  // a little rotor on top to fly by; it breathes in and out
    cairo_t* cr = c.cr();
    const double open[4] = {0.5, 0.8, 1.0, 0.7};
    const double o = open[f];
    const double cx = 16, cy = 14;
    cairo_move_to(cr, cx - 2, cy + 10); // the nozzle, pointing down
    cairo_line_to(cr, cx, cy + 17);
    cairo_line_to(cr, cx + 2, cy + 10);
    cairo_close_path(cr);
    setColor(cr, pal::brass);
    cairo_fill(cr);
    // leather pleats
    for (int k = 3; k >= 0; --k) {
        double w = (6 + k * 2.2) * (0.6 + 0.4 * o);
        cairo_save(cr);
        cairo_translate(cr, cx, cy - 2 + k * 2.5);
        cairo_scale(cr, w, 3.5);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        setColor(cr, k % 2 ? rgb(0x6a4a30) : rgb(0x8a6440));
        cairo_fill(cr);
    }
    // the two boards, spread by the breath
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 9);
        cairo_rotate(cr, s * (0.35 + 0.3 * o));
        cairo_move_to(cr, -3, 0);
        cairo_curve_to(cr, -6, -10, -5, -18, 0, -20);
        cairo_curve_to(cr, 5, -18, 6, -10, 3, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColor(cr, rgb(0x7a5a3a));
        cairo_fill_preserve(cr);
        setColor(cr, rgb(0x3a2a1a));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // the rotor on top
    roundedRect(cr, cx - 2, 2, 4, 6, 1);
    setColor(cr, rgb(0x5a5a64));
    cairo_fill(cr);
    double spin = f * M_PI / 4;
    for (int k = 0; k < 2; ++k) {
        double a = spin + k * M_PI;
        cairo_move_to(cr, cx, 3);
        cairo_line_to(cr, cx + 11 * std::cos(a), 3 + 3 * std::sin(a));
    }
    setColor(cr, rgb(0xb0b4bc));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    glow(cr, cx, cy + 17, 5 + 2 * o, rgb(0xffa040, 0.35 * o));
    c.outline(pal::ink);
}

void tuyere(Image& c, double angle, int f)
{ // a heavy iron nozzle block on a wall rail; a copper cone, its mouth
  // glowing, points the way it fires
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, angle * M_PI / 180);
    // the rail shoe behind it
    cairo_rectangle(cr, -15, -12, 6, 24);
    setColor(cr, rgb(0x3a3c44));
    cairo_fill(cr);
    for (double y : {-9.0, 0.0, 9.0}) rivet(cr, -12, y, 1.3);
    // the block
    roundedRect(cr, -10, -9, 14, 18, 3);
    cairo_pattern_t* p = cairo_pattern_create_linear(-10, -9, 4, 9);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.47, 0.52);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.19, 0.22);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // the cone
    cairo_move_to(cr, 3, -7);
    cairo_line_to(cr, 14, -4);
    cairo_line_to(cr, 14, 4);
    cairo_line_to(cr, 3, 7);
    cairo_close_path(cr);
    setColor(cr, pal::copper);
    cairo_fill_preserve(cr);
    setColor(cr, darken(pal::copper, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (double x : {6.0, 10.0}) { // bands on the cone
        cairo_move_to(cr, x, -6 + (x - 3) * 0.27);
        cairo_line_to(cr, x, 6 - (x - 3) * 0.27);
    }
    setColor(cr, pal::brassDark);
    cairo_stroke(cr);
    const double heat[4] = {0.5, 0.75, 1.0, 0.75};
    ellipse(cr, 14, 0, 1.6, 3.6);
    setColor(cr, mix(kEmber, kMoltenCore, heat[f]));
    cairo_fill(cr);
    cairo_restore(cr);
    c.outline(pal::ink);
}

void wisp(Image& c, double, int f)
{ // an ember blown off a furnace: a glowing clinker trailing flame
    cairo_t* cr = c.cr();
    const double cx = 12, cy = 13;
    glow(cr, cx, cy, 11, rgb(0xff7020, 0.45));
    for (int k = 0; k < 3; ++k) { // flickering tongues above it
        double x = cx - 4 + k * 4, h = 5 + ((k + f) % 3) * 2;
        cairo_move_to(cr, x - 2.2, cy - 2);
        cairo_curve_to(cr, x - 2, cy - h * 0.6, x + (k - 1) * 1.5, cy - h, x + (k - 1) * 1.5, cy - h - 1);
        cairo_curve_to(cr, x + 1, cy - h * 0.6, x + 2.2, cy - 3, x + 2.2, cy - 2);
        cairo_close_path(cr);
        setColor(cr, withAlpha(k == 1 ? kMolten : kEmber, 0.9));
        cairo_fill(cr);
    }
    circle(cr, cx, cy + 1, 5.5); // the clinker
    rgradient(cr, cx - 1.5, cy - 0.5, 6, rgb(0x6a5a58), rgb(0x241c1c));
    cairo_fill(cr);
    const double hot[4] = {0.6, 0.9, 1.0, 0.75};
    circle(cr, cx + 1, cy + 2, 2.2);
    setColor(cr, withAlpha(kMoltenCore, hot[f]));
    cairo_fill(cr);
    c.outline(pal::inkSoft);
}

void ladle(Image& c, double, int f)
{ // the great ladle: a walking gantry on four legs carrying a huge ladle
  // of iron; the legs step in turn and the metal churns
    cairo_t* cr = c.cr();
    const double cx = 32, cy = 32;
    for (int k = 0; k < 4; ++k) { // legs, stepping in turn
        double a = M_PI / 4 + k * M_PI / 2;
        double reach = 27 - ((k + f) % 4 == 0 ? 3 : 0);
        double fx = cx + reach * std::cos(a), fy = cy + reach * std::sin(a);
        cairo_move_to(cr, cx + 16 * std::cos(a), cy + 16 * std::sin(a));
        cairo_line_to(cr, fx, fy);
        setColor(cr, rgb(0x2a2c34));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + 16 * std::cos(a), cy + 16 * std::sin(a));
        cairo_line_to(cr, fx, fy);
        setColor(cr, rgb(0x6a6e78));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        roundedRect(cr, fx - 4, fy - 3, 8, 6, 2);
        setColor(cr, rgb(0x4a4a52));
        cairo_fill(cr);
    }
    // the square gantry frame
    cairo_rectangle(cr, cx - 19, cy - 19, 38, 38);
    setColor(cr, rgb(0x5a4e40));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 19, cy - 19);
    cairo_line_to(cr, cx + 19, cy + 19);
    cairo_move_to(cr, cx + 19, cy - 19);
    cairo_line_to(cr, cx - 19, cy + 19);
    setColor(cr, rgb(0x3a3228));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) rivet(cr, cx + sx * 19, cy + sy * 19, 2.2);
    // the ladle
    circle(cr, cx, cy + 1, 16);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 6, cy - 6, 2, cx, cy, 17);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.5, 0.42, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.15, 0.15);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int k = 0; k < 8; ++k) { // hoops of rivets
        double a = k * M_PI / 4;
        rivet(cr, cx + 14 * std::cos(a), cy + 1 + 14 * std::sin(a), 1.2);
    }
    molten(cr, cx, cy + 1, 11.5, f);
    // the lip at its south side
    cairo_move_to(cr, cx - 5, cy + 15);
    cairo_line_to(cr, cx, cy + 22);
    cairo_line_to(cr, cx + 5, cy + 15);
    setColor(cr, rgb(0x3a3030));
    cairo_fill(cr);
    glow(cr, cx, cy, 26, rgb(0xff9030, 0.15 + 0.05 * (f % 2)));
    c.outline(pal::ink);
}

void machines(const std::string& out)
{
    const std::string dir = out + "/img/enemy/";
    enemySheet(dir + "cart32.gfx", 32, 4, cart);
    enemySheet(dir + "crawler32.gfx", 32, 4, crawler);
    enemySheet(dir + "pourer48.gfx", 48, 1, pourer);
    enemySheet(dir + "bellows32.gfx", 32, 1, bellows);
    enemySheet(dir + "tuyere32.gfx", 32, 4, tuyere);
    enemySheet(dir + "wisp24.gfx", 24, 1, wisp);
    enemySheet(dir + "ladle64.gfx", 64, 1, ladle);
}

// ---------------------------------------------------------------- card names

void cardNames(const std::string& out)
{
    cardNames(out + "/img/spell/furnacequeen_name2.gfx", "Crucible Decree", "るつぼの勅令", pal::copper);
    cardNames(out + "/img/spell/furnacequeen_name3.gfx", "Recasting the World", "世界の鋳直し", pal::copper);
}

void generate(const std::string& out)
{
    backgrounds(out);
    machines(out);
    cardNames(out);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_round3", generate); }
