// The ending's pictures, 640 x 480 each, shown full screen behind the
// ending's conversation (the staff roll scrolls over their right side under
// img/grad.gfx, so what matters sits in the upper left):
//   img/ending/ed1.gfx  the back of the great clock face, stopped before noon
//   img/ending/ed2.gfx  the machines asleep across the Hinterfold at first light
//   img/ending/ed3.gfx  the moor folk going home down the lantern road
//   img/ending/ed4.gfx  the eight tanks driving home at dawn
//   img/ending/ed5.gfx  the moor at night, something humming under the Veil
#include "Palette.h"
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>

namespace {
using namespace art;

constexpr int kW = 640;
constexpr int kH = 480;

void fillWith(cairo_t* cr, const Rgba& c)
{
    setColor(cr, c);
    cairo_fill(cr);
}

// A band of mist: a soft horizontal stripe fading out above and below.
void mist(cairo_t* cr, double y, double height, const Rgba& colour)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - height / 2, 0, y + height / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, y - height / 2, kW, height);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void ellipseFill(cairo_t* cr, double x, double y, double rx, double ry, const Rgba& colour)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fillWith(cr, colour);
}

// A cog with a hub hole, outlined in ink.
void cog(cairo_t* cr, double x, double y, double r, const Rgba& colour, double phase, double hole = 0.35)
{
    cairo_new_path(cr);
    cogPath(cr, x, y, r, r * 0.84, std::max(6, int(r / 5)), phase);
    circle(cr, x, y, r * hole);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, colour);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A little tank seen from the side, facing right: tracks, hull in the
// crew's colour with a brass trim, a domed turret and its barrel, and the
// crew member's hair peeking from the hatch. Bottom centre at (x, y).
void sideTank(cairo_t* cr, double x, double y, double s, int who, double light)
{
    const Rgba body = mix(darken(pal::crew[who], 0.25), lighten(pal::crew[who], 0.1), light);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_set_line_width(cr, 1.2);
    // tracks
    cairo_new_path(cr);
    roundedRect(cr, -15, -7, 30, 7, 3.5);
    setColor(cr, rgb(0x2e2c36));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        circle(cr, -11 + i * 5.5, -3.5, 1.8);
        fillWith(cr, rgb(0x8a8898));
    }
    // hull
    cairo_new_path(cr);
    cairo_move_to(cr, -14, -7);
    cairo_line_to(cr, -12, -14);
    cairo_line_to(cr, 12, -14);
    cairo_line_to(cr, 16, -7);
    cairo_close_path(cr);
    setColor(cr, body);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_stroke(cr);
    cairo_rectangle(cr, 11, -13, 2.5, 5.5);
    fillWith(cr, pal::brass);
    // barrel and turret
    cairo_rectangle(cr, 2, -18.5, 17, 2.6);
    setColor(cr, pal::steel);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -1, -14, 7.5, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    setColor(cr, lighten(body, 0.15));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_stroke(cr);
    // the driver's head in the hatch
    circle(cr, -2, -22.5, 2.8);
    setColor(cr, pal::hair[who]);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A small walking figure (head, body, legs), optionally with a lantern.
void walker(cairo_t* cr, double x, double y, double s, const Rgba& coat, bool lantern, const Rgba& light)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    if (lantern) glow(cr, 5, -9, 9, withAlpha(light, 0.7));
    cairo_move_to(cr, -1.5, 0);
    cairo_line_to(cr, -0.5, -6);
    cairo_line_to(cr, 0.5, -6);
    cairo_line_to(cr, 1.5, 0);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, darken(coat, 0.5));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -2.5, -5);
    cairo_line_to(cr, -1.8, -12);
    cairo_line_to(cr, 1.8, -12);
    cairo_line_to(cr, 2.5, -5);
    cairo_close_path(cr);
    fillWith(cr, coat);
    circle(cr, 0, -14, 2);
    fillWith(cr, darken(pal::skin[0], 0.12));
    if (lantern) {
        circle(cr, 5, -9, 1.6);
        fillWith(cr, light);
    }
    cairo_restore(cr);
}

// ---------------------------------------------------------------- ed1
// The back of the great clock face from the Spire's top gallery: a vast
// lit dial seen from behind, its hands stopped a breath before noon, the
// crew's four tanks small on the gallery below, the night over the
// Hinterfold beyond.
void clockFace(const std::string& path)
{
    Image img(kW, kH, false);
    cairo_t* cr = img.cr();
    skyGradient(cr, kW, kH, rgb(0x0c0a22), rgb(0x3a2450));
    stars(cr, kW, 320, 260, 501);
    glow(cr, 560, 70, 46, rgb(0xfff4d0, 0.5));
    circle(cr, 560, 70, 18);
    fillWith(cr, rgb(0xfff6dc));
    // far lights of the sleeping city
    hills(cr, kW, 420, 10, rgb(0x1a1430), 502, kH);
    Rng rng(503);
    for (int i = 0; i < 90; ++i) {
        double x = rng.range(0, kW), y = rng.range(405, 470);
        circle(cr, x, y, rng.range(0.6, 1.4));
        fillWith(cr, rgb(0xffd890, rng.range(0.3, 0.8)));
    }
    // the dial, seen from behind: translucent glass lit from the city side
    const double cx = 230, cy = 200, r = 178;
    glow(cr, cx, cy, r + 40, rgb(0xffe0a0, 0.35));
    circle(cr, cx, cy, r);
    rgradient(cr, cx - 40, cy - 50, r * 1.2, rgb(0xfff2cc), rgb(0xd8b070));
    cairo_fill(cr);
    // brass rim
    circle(cr, cx, cy, r);
    circle(cr, cx, cy, r - 14);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    rgradient(cr, cx - 60, cy - 80, r * 1.3, pal::brassLight, pal::brassDark);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    circle(cr, cx, cy, r);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // glazing bars: the dial's numerals read backwards from in here
    for (int h = 0; h < 12; ++h) {
        double a = -M_PI / 2 - h * M_PI / 6; // mirrored: numbers run anticlockwise
        cairo_move_to(cr, cx + 40 * std::cos(a), cy + 40 * std::sin(a));
        cairo_line_to(cr, cx + (r - 14) * std::cos(a), cy + (r - 14) * std::sin(a));
    }
    setColor(cr, rgb(0x8a6a38, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int h = 0; h < 12; ++h) {
        double a = -M_PI / 2 - h * M_PI / 6;
        double x = cx + (r - 36) * std::cos(a), y = cy + (r - 36) * std::sin(a);
        circle(cr, x, y, h % 3 == 0 ? 9 : 5);
        fillWith(cr, rgb(0x5a3c20, 0.65));
    }
    // the hands' backs, stopped a breath before noon
    auto hand = [&](double angle, double length, double width) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, -width, 12);
        cairo_line_to(cr, 0, -length);
        cairo_line_to(cr, width, 12);
        cairo_close_path(cr);
        setColor(cr, rgb(0x2a1c14));
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    hand(0.05, r - 60, 8); // the hour hand, just short of twelve (mirrored)
    hand(0.12, r - 30, 5); // the minute hand, two minutes short
    cog(cr, cx, cy, 26, pal::brass, 0.2);
    // the works behind the dial
    cog(cr, 470, 120, 60, rgb(0x6a5030), 0.1);
    cog(cr, 420, 225, 34, rgb(0x7a5c34), 0.4);
    cog(cr, 40, 420, 70, rgb(0x4a3a28), 0.7);
    // the gallery: a stone ledge with a railing
    cairo_rectangle(cr, 0, 392, kW, 88);
    vgradient(cr, 392, kH, rgb(0x4a4050), rgb(0x1c1824));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 388, kW, 6);
    fillWith(cr, rgb(0x6a5a6a));
    for (int x = 8; x < kW; x += 22) {
        cairo_rectangle(cr, x, 360, 3, 30);
        fillWith(cr, rgb(0x2a2230));
    }
    cairo_rectangle(cr, 0, 356, kW, 5);
    fillWith(cr, rgb(0x3a3040));
    // the first four tanks, parked in front of the dial
    const int crew[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) sideTank(cr, 120 + i * 62, 392, 1.5, crew[i], 0.6);
    grain(img, 0.025, 504);
    img.save(path);
}

// ---------------------------------------------------------------- ed2
// A machine's lamp-eye, shut: a dark lid with a brass rim and a lash line.
void shutEye(cairo_t* cr, double x, double y, double r)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, M_PI);
    cairo_close_path(cr);
    setColor(cr, rgb(0x2a2220));
    cairo_fill_preserve(cr);
    setColor(cr, pal::brass);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, x - r - 1, y);
    cairo_line_to(cr, x + r + 1, y);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Steam puffs rising from a vent: the sleeper breathes.
void breath(cairo_t* cr, double x, double y)
{
    for (int k = 0; k < 3; ++k) {
        circle(cr, x + k * 5, y - k * 9, 3 + k * 1.5);
        fillWith(cr, rgb(0xffffff, 0.4 - k * 0.1));
    }
}

// A beetle machine asleep: its dome of plates settled on folded legs.
void sleepingBeetle(cairo_t* cr, double x, double y, double s)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    for (int leg = -2; leg <= 2; ++leg) {
        cairo_move_to(cr, leg * 9, -4);
        cairo_line_to(cr, leg * 12, 0);
    }
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -4, 26, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    vgradient(cr, -30, 0, rgb(0x9a7a50), rgb(0x5a4228));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int plate = 1; plate <= 2; ++plate) {
        cairo_arc(cr, 0, -4, 26 - plate * 8, M_PI, 2 * M_PI);
        setColor(cr, rgb(0x3a2a18, 0.6));
        cairo_stroke(cr);
    }
    shutEye(cr, 20, -8, 5);
    breath(cr, -8, -34);
    cairo_restore(cr);
}

// The Lampwright asleep: a thin lantern-headed machine slumped against a
// beacon post, its many arms folded, its lantern dark.
void sleepingLampwright(cairo_t* cr, double x, double y, double s)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 10, -90, 5, 90); // the beacon post
    fillWith(cr, rgb(0x2a2a30));
    cairo_rectangle(cr, 4, -98, 17, 10);
    fillWith(cr, rgb(0x3a3a42));
    cairo_save(cr);
    cairo_rotate(cr, -0.25);
    cairo_move_to(cr, -4, 0); // the thin body leaning on the post
    cairo_line_to(cr, 0, -58);
    cairo_line_to(cr, 4, 0);
    cairo_close_path(cr);
    setColor(cr, pal::steelDark);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int arm = 0; arm < 3; ++arm) { // arms folded over it
        cairo_move_to(cr, 0, -44 + arm * 10);
        cairo_curve_to(cr, -12, -40 + arm * 10, -10, -30 + arm * 10, 2, -28 + arm * 10);
    }
    setColor(cr, pal::steel);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr); // the lantern head, glass dark
    roundedRect(cr, -9, -78, 18, 20, 4);
    setColor(cr, rgb(0x3a3428));
    cairo_fill_preserve(cr);
    setColor(cr, pal::brass);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, -6, -82);
    cairo_line_to(cr, 0, -88);
    cairo_line_to(cr, 6, -82);
    setColor(cr, pal::brassDark);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

// The Gearwarden asleep by its gate: the toothed ring settled on the
// ground, the mask inside with its eyes shut.
void sleepingGearwarden(cairo_t* cr, double x, double y, double r)
{
    cog(cr, x, y - r, r, rgb(0x9a7036), 0.3, 0.62);
    circle(cr, x, y - r, r * 0.6);
    rgradient(cr, x - r * 0.2, y - r * 1.2, r * 0.8, rgb(0xe8dcc0), rgb(0x9a8a70));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x + side * r * 0.32 - r * 0.12, y - r * 1.05);
        cairo_line_to(cr, x + side * r * 0.32 + r * 0.12, y - r * 1.05);
    }
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int tooth = -2; tooth <= 2; ++tooth) { // the grille of its mouth
        cairo_rectangle(cr, x + tooth * r * 0.1 - 1, y - r * 0.8, 2, r * 0.16);
        fillWith(cr, rgb(0x3a3026));
    }
    circle(cr, x, y - r * 1.38, r * 0.1); // its gem, unlit
    fillWith(cr, rgb(0x6a2a2a));
    breath(cr, x + r * 0.7, y - r * 1.7);
}

// First light over the Hinterfold: the machines of the Works stopped
// where they stood, asleep on the moor with their lamps out, mist in the
// hollows.
void machinesAsleep(const std::string& path)
{
    Image img(kW, kH, false);
    cairo_t* cr = img.cr();
    skyGradient(cr, kW, kH, rgb(0x3a5a8a), rgb(0xf0c890));
    glow(cr, 120, 200, 180, rgb(0xfff0c0, 0.6));
    hills(cr, kW, 200, 22, rgb(0x8a7a90), 511, kH);
    // the Spire, far off and small, its clock dark
    cairo_rectangle(cr, 330, 110, 14, 92);
    cairo_move_to(cr, 326, 110);
    cairo_line_to(cr, 337, 80);
    cairo_line_to(cr, 348, 110);
    fillWith(cr, rgb(0x6a5a70));
    circle(cr, 337, 124, 5);
    fillWith(cr, rgb(0x4a3e52));
    mist(cr, 212, 40, rgb(0xfff6e8, 0.55));
    hills(cr, kW, 250, 18, rgb(0x6a6a6a), 512, kH);
    sleepingBeetle(cr, 250, 244, 1.0);
    sleepingLampwright(cr, 400, 262, 1.3);
    sleepingBeetle(cr, 530, 240, 0.8);
    mist(cr, 258, 30, rgb(0xfff6e8, 0.5));
    hills(cr, kW, 300, 14, rgb(0x4a5044), 516, kH);
    // the heath gate, the Gearwarden asleep beside it
    cairo_rectangle(cr, 206, 200, 10, 110);
    cairo_rectangle(cr, 300, 200, 10, 110);
    fillWith(cr, rgb(0x2a2a30));
    for (int i = 0; i < 7; ++i) {
        cairo_move_to(cr, 218 + i * 12.5, 214);
        cairo_line_to(cr, 224 + i * 12.5, 200);
        cairo_line_to(cr, 230 + i * 12.5, 214);
    }
    fillWith(cr, rgb(0x3a3a42));
    sleepingGearwarden(cr, 120, 306, 52);
    hills(cr, kW, 380, 10, rgb(0x2c3228), 517, kH);
    // dark lamp posts along the road
    for (int i = 0; i < 5; ++i) {
        double x = 30 + i * 130, y = 392 - 5 * std::sin(i * 1.7);
        cairo_rectangle(cr, x - 1.5, y - 46, 3, 46);
        cairo_rectangle(cr, x - 5, y - 54, 10, 9);
        fillWith(cr, rgb(0x1a1a1e));
    }
    grain(img, 0.025, 518);
    img.save(path);
}

// ---------------------------------------------------------------- ed3
// Morning on the lantern road: the moor folk walk home in a long line,
// carrying what the machines had filed away; cottage windows lit.
void goingHome(const std::string& path)
{
    Image img(kW, kH, false);
    cairo_t* cr = img.cr();
    skyGradient(cr, kW, kH, rgb(0x6a9ac8), rgb(0xffe0b0));
    glow(cr, 90, 120, 120, rgb(0xffffff, 0.5));
    hills(cr, kW, 210, 24, rgb(0x8aa0a0), 521, kH);
    hills(cr, kW, 250, 18, rgb(0x6a8a60), 522, kH);
    // cottages on the hillside
    Rng rng(523);
    for (int i = 0; i < 6; ++i) {
        double x = 30 + i * 62 + rng.range(-8, 8), y = 236 + rng.range(-6, 10);
        cairo_rectangle(cr, x, y - 16, 26, 16);
        fillWith(cr, rgb(0xd8c8a8));
        cairo_move_to(cr, x - 3, y - 16);
        cairo_line_to(cr, x + 13, y - 27);
        cairo_line_to(cr, x + 29, y - 16);
        fillWith(cr, rgb(0x6a4a3a));
        cairo_rectangle(cr, x + 5, y - 12, 5, 5);
        fillWith(cr, rgb(0xffd070));
        cairo_rectangle(cr, x + 18, y - 8, 4, 8);
        fillWith(cr, rgb(0x4a3428));
    }
    hills(cr, kW, 300, 12, rgb(0x4a6a3a), 524, kH);
    // the road winding up from the bottom left to the village
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 470);
    cairo_curve_to(cr, 220, 430, 60, 340, 240, 262);
    cairo_line_to(cr, 256, 262);
    cairo_curve_to(cr, 100, 350, 300, 440, 140, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    fillWith(cr, rgb(0xb8a078));
    // folk along it, small far off, larger near; some carry lanterns
    for (int i = 0; i < 22; ++i) {
        double t = i / 21.0;
        // a point on the road's middle, far (t = 0) to near (t = 1)
        double x = 248 - 140 * t + 40 * std::sin(t * 6.0);
        double y = 266 + 200 * t * t;
        double s = 0.6 + 1.6 * t;
        const Rgba coats[4] = {rgb(0x7a4a3a), rgb(0x3a5a7a), rgb(0x6a6a3a), rgb(0x5a3a6a)};
        walker(cr, x + rng.range(-6, 6), y, s, coats[i % 4], i % 3 == 0, rgb(0xffd890));
    }
    // things carried home on a cart: a front door, a kettle, a fiddle
    const double cx = 300, cy = 300;
    cairo_rectangle(cr, cx, cy, 60, 20);
    fillWith(cr, rgb(0x7a5a3a));
    circle(cr, cx + 12, cy + 22, 8);
    circle(cr, cx + 48, cy + 22, 8);
    fillWith(cr, rgb(0x3a2a20));
    cairo_rectangle(cr, cx + 6, cy - 28, 16, 28);
    fillWith(cr, rgb(0x8a3a2a));
    circle(cr, cx + 36, cy - 8, 8);
    fillWith(cr, pal::steel);
    cairo_rectangle(cr, cx + 33, cy - 20, 6, 4);
    fillWith(cr, pal::steelDark);
    ellipseFill(cr, cx + 52, cy - 12, 5, 9, rgb(0xa0582a));
    walker(cr, cx - 10, cy + 22, 1.8, rgb(0x5a6a3a), false, rgb(0xffd890)); // pulling it
    grain(img, 0.025, 525);
    img.save(path);
}

// ---------------------------------------------------------------- ed4
// Dawn over the heath road: the eight tanks of the company in a line,
// driving home with the sun coming up behind them.
void driveAtDawn(const std::string& path)
{
    Image img(kW, kH, false);
    cairo_t* cr = img.cr();
    skyGradient(cr, kW, kH, rgb(0x28304a), rgb(0xff9a50));
    stars(cr, kW, 120, 40, 531);
    glow(cr, 230, 250, 260, rgb(0xffd080, 0.75));
    circle(cr, 230, 250, 54);
    fillWith(cr, rgb(0xfff0c0));
    // long clouds lit from below
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        roundedRect(cr, 20 + i * 120, 70 + i * 30, 220, 12, 6);
        fillWith(cr, rgb(0xffc890, 0.35));
    }
    hills(cr, kW, 250, 14, rgb(0x5a3a48), 532, kH);
    // the sleeping Works on the skyline, every lamp out
    machineSkyline(cr, kW, 262, rgb(0x4a3040), rgb(0x4a3040), 533);
    hills(cr, kW, 276, 8, rgb(0x3a2a34), 534, kH);
    // the road, and the tanks on it against the light
    cairo_rectangle(cr, 0, 284, kW, 34);
    vgradient(cr, 284, 318, rgb(0x9a7a62), rgb(0x5a4440));
    cairo_fill(cr);
    for (int who = 0; who < 8; ++who) {
        double x = 34 + who * 58, y = 306 + (who % 2) * 6;
        // dust behind each
        for (int k = 1; k <= 3; ++k) {
            circle(cr, x - 24 - k * 8, y - 5 - k * 2, 4 + k * 1.5);
            fillWith(cr, rgb(0xe0c0a0, 0.25));
        }
        sideTank(cr, x, y, 1.6, 7 - who, 0.5);
    }
    cairo_rectangle(cr, 0, 318, kW, kH - 318);
    vgradient(cr, 318, kH, rgb(0x3a2a2a), rgb(0x141014));
    cairo_fill(cr);
    // heather in the foreground
    Rng rng(535);
    for (int i = 0; i < 220; ++i) {
        double x = rng.range(0, kW), y = rng.range(324, kH);
        circle(cr, x, y, rng.range(1, 2.5));
        fillWith(cr, rgb(0x8a4a7a, rng.range(0.4, 0.8)));
    }
    grain(img, 0.025, 536);
    img.save(path);
}

// ---------------------------------------------------------------- ed5
// Night on the moor: the Veil lying low over the old mine workings, and a
// pale light from a crack in the ground, ringed by the hum.
void stillHumming(const std::string& path)
{
    Image img(kW, kH, false);
    cairo_t* cr = img.cr();
    skyGradient(cr, kW, kH, rgb(0x06081a), rgb(0x1a2a3a));
    stars(cr, kW, 300, 300, 541);
    hills(cr, kW, 250, 20, rgb(0x121a24), 542, kH);
    // an old mine: a headframe with its winding wheel, and the engine shed
    const Rgba dark = rgb(0x0a0e16);
    cairo_move_to(cr, 84, 250);
    cairo_line_to(cr, 112, 140);
    cairo_line_to(cr, 140, 250);
    cairo_move_to(cr, 94, 210);
    cairo_line_to(cr, 130, 210);
    cairo_move_to(cr, 102, 178);
    cairo_line_to(cr, 122, 178);
    cairo_move_to(cr, 112, 140);
    cairo_line_to(cr, 160, 250);
    setColor(cr, dark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circle(cr, 112, 138, 17);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 4;
        cairo_move_to(cr, 112 - 17 * std::cos(a), 138 - 17 * std::sin(a));
        cairo_line_to(cr, 112 + 17 * std::cos(a), 138 + 17 * std::sin(a));
    }
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 150, 214, 60, 40);
    cairo_move_to(cr, 146, 214);
    cairo_line_to(cr, 180, 196);
    cairo_line_to(cr, 214, 214);
    fillWith(cr, dark);
    hills(cr, kW, 300, 14, rgb(0x0e141c), 543, kH);
    // the crack and its light
    glow(cr, 230, 320, 170, rgb(0xb0e0ff, 0.4));
    for (int ring = 1; ring <= 5; ++ring) {
        cairo_save(cr);
        cairo_translate(cr, 230, 322);
        cairo_scale(cr, 1.0, 0.32);
        circle(cr, 0, 0, 26.0 * ring);
        cairo_restore(cr);
        setColor(cr, rgb(0xd0f0ff, 0.42 - ring * 0.07));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 190, 322);
    cairo_line_to(cr, 214, 318);
    cairo_line_to(cr, 226, 324);
    cairo_line_to(cr, 244, 317);
    cairo_line_to(cr, 272, 323);
    cairo_line_to(cr, 244, 321);
    cairo_line_to(cr, 226, 327);
    cairo_line_to(cr, 212, 321);
    cairo_close_path(cr);
    fillWith(cr, rgb(0xeaffff));
    // the Veil: layers of mist over everything
    mist(cr, 280, 60, rgb(0xa0b8d0, 0.35));
    mist(cr, 340, 50, rgb(0xa0b8d0, 0.3));
    hills(cr, kW, 400, 10, rgb(0x080c12), 544, kH);
    mist(cr, 410, 40, rgb(0x8aa0b8, 0.2));
    // the company's yard on the far ridge: one window still lit
    cairo_rectangle(cr, 300, 232, 44, 20);
    cairo_move_to(cr, 296, 232);
    cairo_line_to(cr, 322, 220);
    cairo_line_to(cr, 348, 232);
    fillWith(cr, rgb(0x06080c));
    cairo_rectangle(cr, 310, 238, 6, 5);
    fillWith(cr, rgb(0xffd070));
    glow(cr, 313, 240, 10, rgb(0xffd070, 0.4));
    grain(img, 0.02, 545);
    img.save(path);
}

void generate(const std::string& out)
{
    clockFace(out + "/img/ending/ed1.gfx");
    machinesAsleep(out + "/img/ending/ed2.gfx");
    goingHome(out + "/img/ending/ed3.gfx");
    driveAtDawn(out + "/img/ending/ed4.gfx");
    stillHumming(out + "/img/ending/ed5.gfx");
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_ending", generate); }
