// Art for the stage and ending scripts:
//   img/bg/<round>.gfx         384 x 480 stage backgrounds (round1..4, extra;
//                              round1_heath is round 1 with st11's bank)
//   img/enemy/<name>.gfx       enemy walk sheets: 4 frames per row, one row
//                              per direction (1, 4 or 8 rows)
// (the cast and the machines are drawn by gen_people and gen_bosses)
// Backgrounds stay dark and low in contrast so every bullet colour reads
// over them; sprites follow the house outline and light rules.
#include "Palette.h"
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>

namespace {
using namespace art;

// ---------------------------------------------------------------- grounds

void moor(Image& img)
{ // round 1: heather, a cart track, stones
    cairo_t* cr = img.cr();
    vgradient(cr, 0, 480, rgb(0x34402c), rgb(0x28321f));
    cairo_paint(cr);
    Rng rng(101);
    blobs(cr, rng, 40, 384, 480, 20, 60, rgb(0x4a3a48, 0.45));
    blobs(cr, rng, 40, 384, 480, 15, 45, rgb(0x465a34, 0.5));
    cairo_new_path(cr);
    // The curve starts above the image and ends below it, so the blunt ends of the stroke never
    // show. At y = 0 both sines are zero and x is 190, so the 44-wide stroke spans about 168 to
    // 212; 168 is also where the first gap in heath begins. If this curve moves, the gaps there
    // must be moved by hand.
    for (int y = -10; y <= 490; y += 10) {
        double x = 190 + 70 * std::sin(y * 0.012) + 20 * std::sin(y * 0.031);
        if (y == -10) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, 44);
    setColor(cr, rgb(0x4a4030, 0.85));
    // Keeping the path lets the narrower stroke follow the same curve, which leaves a darker verge
    // 7 pixels wide on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 30);
    setColor(cr, rgb(0x564a36, 0.8));
    cairo_stroke(cr);
    pebbles(cr, rng, 26, 4, 10, rgb(0x4a4a40, 0.75));
    tufts(cr, rng, 260, 384, 480, 3, 6, rgb(0x5a6c40, 0.6), Strokes::oneByOne);
}

// Round 1's first stage: the moor with a low peat bank along the top edge,
// cut by the track. The steps follow the bank cells the stage script raises
// (rows 0-15, 16-31 and 32-43; the gap widens to the right as the track
// bends), so what stops a tank is what the player sees.
void heath(Image& img)
{
    // The whole moor is painted first, and the bank and its shadow then touch only rows 0 to 47.
    // Below that the two round 1 pictures are the same.
    moor(img);
    cairo_t* cr = img.cr();
    // Bands must be listed from top to bottom and touch each other, because the lip code takes the
    // next entry as the step below. The first band leaves columns 168 to 220 open.
    struct Band {
        double top, bottom, gapFrom, gapTo; // gapTo is the first bank column right of the track
    } bands[] = {{0, 16, 168, 221}, {16, 32, 178, 239}, {32, 44, 198, 255}};
    // Only builds the path, under whatever transform is current, so the same shape serves for the
    // shadow and the bank. It has to be called again after each plain fill, which uses the path
    // up.
    auto bankPath = [&] {
        cairo_new_path(cr);
        for (const Band& b : bands) {
            cairo_rectangle(cr, 0, b.top, b.gapFrom, b.bottom - b.top);
            cairo_rectangle(cr, b.gapTo, b.top, 384 - b.gapTo, b.bottom - b.top);
        }
    };
    // The bank's shadow falls down and to the right onto the heather.
    cairo_save(cr);
    // Cairo transforms points as they are added, so the shift must be set before the path is
    // built.
    cairo_translate(cr, 2, 4);
    bankPath();
    setColor(cr, rgb(0x10140c, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    bankPath();
    vgradient(cr, 0, 44, rgb(0x2e2820), rgb(0x3e3424));
    cairo_fill_preserve(cr);
    // The fill kept the path so that it can become the clip here; without it heather and tufts
    // would spill over the track gap.
    cairo_clip(cr);
    Rng rng(111);
    blobs(cr, rng, 30, 384, 44, 6, 16, rgb(0x4a3a48, 0.5)); // heather on the top
    tufts(cr, rng, 120, 384, 44, 2, 4, rgb(0x5a4a5a, 0.55), Strokes::oneByOne);
    cairo_reset_clip(cr);
    // A lit lip along the bank's edges that face down the field and the track:
    // the left bank widens band by band, so only its last band shows a lower
    // edge; the right bank narrows, so each band shows the step below it.
    cairo_set_line_width(cr, 2);
    setColor(cr, rgb(0x6a5a40, 0.9));
    const int count = sizeof bands / sizeof bands[0];
    for (int i = 0; i < count; ++i) {
        const Band& b = bands[i];
        // A 2-wide line centred one pixel above the edge covers the band's last two rows, 14 and
        // 15 for the first band, and stays on the bank.
        const double lip = b.bottom - 1;
        if (i == count - 1) {
            cairo_move_to(cr, 0, lip);
            cairo_line_to(cr, b.gapFrom, lip);
        }
        cairo_move_to(cr, b.gapTo, lip);
        // The exposed step runs to where the next band's right bank starts: 221 to 239 for the
        // first band. The last band has no successor, so it runs to the image edge instead of
        // reading past the array.
        cairo_line_to(cr, i == count - 1 ? 384 : bands[i + 1].gapTo, lip);
        cairo_move_to(cr, b.gapFrom - 1, b.top);
        cairo_line_to(cr, b.gapFrom - 1, b.bottom);
        cairo_move_to(cr, b.gapTo + 1, b.top);
        cairo_line_to(cr, b.gapTo + 1, b.bottom);
    }
    cairo_stroke(cr);
}

void marsh(Image& img)
{ // round 2: dark water, reed islands
    cairo_t* cr = img.cr();
    vgradient(cr, 0, 480, rgb(0x1c3238), rgb(0x142428));
    cairo_paint(cr);
    Rng rng(202);
    blobs(cr, rng, 30, 384, 480, 30, 70, rgb(0x2a4a50, 0.45));
    for (int i = 0; i < 12; ++i) {
        // The initialisers run from left to right, so the random numbers are used up in a fixed
        // order. Adding or moving a draw changes every island, pad and ripple after it.
        double x = rng.range(0, 384), y = rng.range(0, 480), rx = rng.range(25, 60), ry = rng.range(18, 40);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        circle(cr, 0, 0, 1);
        // The path survives the restore, so the unit circle stays an ellipse of rx by ry while
        // later drawing is back in plain pixels.
        cairo_restore(cr);
        setColor(cr, rgb(0x3a4a2a, 0.9));
        cairo_fill(cr);
        for (int k = 0; k < 30; ++k) {
            double a = rng.range(0, 6.28), d = rng.uniform();
            // The root lies a fraction d of the way from the centre to the island's rim. An even
            // spread of d crowds the reeds towards the middle, since the inner rings have less
            // area.
            double px = x + std::cos(a) * rx * d, py = y + std::sin(a) * ry * d;
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, px + rng.range(-3, 3), py - rng.range(5, 10));
            setColor(cr, rgb(0x6a7a44, 0.7));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
    for (int i = 0; i < 18; ++i) { // lily pads
        double x = rng.range(0, 384), y = rng.range(0, 480), r = rng.range(4, 8);
        cairo_move_to(cr, x, y);
        // The arc leaves out the first 0.4 radians, about 23 degrees, and the lines to and from
        // the centre turn that gap into the pad's notch.
        cairo_arc(cr, x, y, r, 0.4, 2 * M_PI);
        cairo_close_path(cr);
        setColor(cr, rgb(0x3a6a40, 0.85));
        cairo_fill(cr);
    }
    for (int i = 0; i < 60; ++i) { // ripples
        double x = rng.range(0, 384), y = rng.range(0, 480);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.4);
        cairo_arc(cr, 0, 0, rng.range(4, 12), M_PI * 1.1, M_PI * 1.9);
        // Restoring before the stroke keeps the pen round and 1 pixel wide; under the squashed
        // scale the line would thin out along the crest.
        cairo_restore(cr);
        setColor(cr, rgb(0x6aa0a8, 0.25));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void foundry(Image& img)
{ // round 3: riveted plates, grates glowing below
    cairo_t* cr = img.cr();
    setColor(cr, rgb(0x26262c));
    cairo_paint(cr);
    Rng rng(303);
    // Six plates fill the width exactly, but 480 / 64 is 7.5, so the eighth row starts at 448 and
    // is cut in half by the bottom edge.
    for (int y = 0; y < 480; y += 64)
        for (int x = 0; x < 384; x += 64) {
            double shade = rng.range(-0.04, 0.04);
            Rgba base = rgb(0x2e2e36);
            // The sign picks the helper so that both get a positive amount: -0.03 darkens by 0.03.
            base = shade > 0 ? lighten(base, shade) : darken(base, -shade);
            cairo_rectangle(cr, x + 1, y + 1, 62, 62);
            vgradient(cr, y, y + 64, lighten(base, 0.06), darken(base, 0.12));
            cairo_fill(cr);
            // The half-pixel offset puts the 1-wide line exactly over one row or column of pixels,
            // so it stays sharp.
            cairo_rectangle(cr, x + 1.5, y + 1.5, 61, 61);
            setColor(cr, rgb(0x5a5a64, 0.6));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            for (int k = 0; k < 4; ++k) {
                // The low bit of k picks the column and the high bit the row, so k = 2 is the
                // lower left corner at (x + 7, y + 57).
                double rx = x + (k % 2 ? 57 : 7), ry = y + (k / 2 ? 57 : 7);
                circle(cr, rx, ry, 1.8);
                setColor(cr, rgb(0x70707a));
                cairo_fill(cr);
            }
            // This draw is made for every plate and nothing inside the branch draws again, so the
            // grate's look can change without shifting later plates or pipes.
            if (rng.below(5) == 0) { // a grate over the furnace
                cairo_rectangle(cr, x + 12, y + 12, 40, 40);
                rgradient(cr, x + 32, y + 32, 34, rgb(0xa04010), rgb(0x301008));
                cairo_fill(cr);
                for (int g = 0; g < 6; ++g) {
                    cairo_rectangle(cr, x + 12 + g * 7, y + 12, 3, 40);
                    setColor(cr, rgb(0x2a2a30));
                    cairo_fill(cr);
                }
            }
        }
    for (int i = 0; i < 3; ++i) { // pipes along the floor
        double x = 40 + i * 150 + rng.range(-10, 10);
        cairo_rectangle(cr, x, 0, 12, 480);
        // The gradient lies in image coordinates, so each pipe needs its own. The context holds
        // its own reference once the source is set, and ours is released after the fill.
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 12, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.16, 0.1);
        cairo_pattern_add_color_stop_rgb(p, 0.4, 0.55, 0.36, 0.22);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.12, 0.08);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void clockwork(Image& img)
{ // round 4: a clock face and gears set in stone
    cairo_t* cr = img.cr();
    vgradient(cr, 0, 480, rgb(0x2a2430), rgb(0x201a24));
    cairo_paint(cr);
    Rng rng(404);
    for (int y = 0; y < 480; y += 24) // flagstones
        for (int x = (y / 24) % 2 ? -24 : 0; x < 384; x += 48) {
            cairo_rectangle(cr, x + 1, y + 1, 46, 22);
            setColor(cr, rgb(0x38303c, rng.range(0.35, 0.6)));
            cairo_fill(cr);
        }
    auto gear = [&](double x, double y, double r) {
        cogPath(cr, x, y, r, r * 0.86, int(r / 5), rng.range(0, 1));
        circle(cr, x, y, r * 0.55);
        // The inner circle shares the path with the cog, and the even-odd rule turns it into a
        // hole. The rule stays set on the context, so it is put back before the hub is filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, rgb(0x6a5030, 0.55));
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        circle(cr, x, y, r * 0.2);
        setColor(cr, rgb(0x8a6a38, 0.6));
        cairo_fill(cr);
    };
    gear(60, 90, 70);
    gear(330, 400, 90);
    gear(330, 140, 40);
    gear(40, 420, 45);
    circle(cr, 192, 240, 120); // the clock face
    setColor(cr, rgb(0x3a3040, 0.7));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(0x8a6a38, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int h = 0; h < 12; ++h) {
        double a = h * M_PI / 6;
        cairo_move_to(cr, 192 + 100 * std::cos(a), 240 + 100 * std::sin(a));
        cairo_line_to(cr, 192 + 114 * std::cos(a), 240 + 114 * std::sin(a));
    }
    // The source is still the rim's colour, so the twelve hour marks match it.
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 192, 240);
    cairo_line_to(cr, 192 + 70 * std::cos(-1.2), 240 + 70 * std::sin(-1.2));
    cairo_move_to(cr, 192, 240);
    cairo_line_to(cr, 192 + 95 * std::cos(0.5), 240 + 95 * std::sin(0.5));
    setColor(cr, rgb(0x9a7a48, 0.6));
    // Both hands go into one stroke, so the translucent colour does not double where they meet at
    // the centre.
    cairo_stroke(cr);
}

void veil(Image& img)
{ // extra: a violet void with a lattice and ghost cogs
    cairo_t* cr = img.cr();
    vgradient(cr, 0, 480, rgb(0x1a1030), rgb(0x100a1c));
    cairo_paint(cr);
    Rng rng(505);
    blobs(cr, rng, 16, 384, 480, 60, 120, rgb(0x402070, 0.3));
    // The stars take their own seed, not rng, so changing their number leaves the cogs below
    // alone.
    stars(cr, 384, 480, 160, 506);
    for (int y = 0; y < 520; y += 28)
        for (int x = 0; x < 420; x += 32) {
            // Every other row moves by half the 32-pixel spacing, so the points of one row of
            // hexagons fit between those of the next. The loops run past the right and bottom
            // edges to leave no bare strip.
            double ox = (y / 28) % 2 ? 16 : 0;
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k) {
                double a = M_PI / 6 + k * M_PI / 3;
                double px = x + ox + 16 * std::cos(a), py = y + 16 * std::sin(a);
                if (k == 0) cairo_move_to(cr, px, py);
                else cairo_line_to(cr, px, py);
            }
            cairo_close_path(cr);
        }
    setColor(cr, rgb(0x8060c0, 0.12));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        double r = rng.range(40, 90);
        cogPath(cr, rng.range(0, 384), rng.range(0, 480), r, r * 0.85, int(r / 5), rng.range(0, 1));
        setColor(cr, rgb(0xb090ff, 0.06));
        cairo_fill(cr);
    }
}

void backgrounds(const std::string& out)
{
    paintBackdrops(out,
        {{"round1", moor, 1}, {"round1_heath", heath, 1}, {"round2", marsh, 2}, {"round3", foundry, 3},
            {"round4", clockwork, 4}, {"extra", veil, 5}},
        0.03);
}

// ---------------------------------------------------------------- enemies

// Each enemy draws one cell: (cell, direction angle in degrees with 0 right
// and 90 down, frame 0..3). Sheets put rows in the game's direction order.

void drone(Image& c, double, int f)
{ // spinning cog with an eye
    cairo_t* cr = c.cr();
    // Lengths are written for a 32-pixel cell and scaled, so the 48-pixel sheet uses the same
    // drawing with s = 1.5.
    double s = c.width() / 32.0;
    // Each frame turns the cog by a quarter of the tooth spacing, 11.25 degrees. Four frames make
    // one whole tooth, so frame 3 runs on into frame 0 without a jump.
    cogPath(cr, 16 * s, 16 * s, 13 * s, 10 * s, 8, f * (2 * M_PI / 8) / 4);
    rgradient(cr, 12 * s, 12 * s, 16 * s, lighten(pal::steel, 0.3), pal::steelDark);
    cairo_fill(cr);
    circle(cr, 16 * s, 16 * s, 6 * s);
    setColor(cr, rgb(0x201820));
    cairo_fill(cr);
    rgradient(cr, 16 * s, 16 * s, (3.5 + (f % 2) * 0.8) * s, rgb(0xffe0e0), rgb(0xff3030));
    circle(cr, 16 * s, 16 * s, 4 * s);
    cairo_fill(cr);
    c.outline(pal::ink);
}

void beetle(Image& c, double angle, int f)
{ // clockwork beetle, six legs
    cairo_t* cr = c.cr();
    double s = c.width() / 32.0;
    cairo_save(cr);
    cairo_translate(cr, 16 * s, 16 * s);
    cairo_scale(cr, s, s);
    // From here forward is +x and the centre is the origin. With y pointing down, a positive angle
    // turns clockwise, so 90 faces down.
    cairo_rotate(cr, angle * M_PI / 180);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 3; ++k) {
            // Neighbouring legs swing opposite ways and all swap on the next frame: in frame 0 the
            // three feet shift by -2, +2 and -2.
            double swing = ((k + f) % 2 ? 1 : -1) * 2.0;
            cairo_move_to(cr, -4 + k * 4, side * 5);
            cairo_line_to(cr, -6 + k * 5 + swing, side * 12);
        }
    setColor(cr, rgb(0x3a2c24));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, 1.0, 0.75);
    circle(cr, 0, 0, 10);
    cairo_restore(cr);
    cairo_save(cr);
    // The path is already fixed in pixels, so dropping the transform affects only the gradient.
    // The light then stays at the upper left in every direction row, and the coordinates need the
    // factor s again.
    cairo_identity_matrix(cr);
    rgradient(cr, 12 * s, 12 * s, 16 * s, lighten(pal::copper, 0.35), darken(pal::copper, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, -10, 0);
    cairo_line_to(cr, 6, 0);
    setColor(cr, rgb(0x4a2810));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    circle(cr, 10, 0, 3.5); // head with a lamp eye
    setColor(cr, rgb(0x302020));
    cairo_fill(cr);
    circle(cr, 11, 0, 1.5);
    setColor(cr, rgb(0xffd040));
    cairo_fill(cr);
    cairo_restore(cr);
    c.outline(pal::ink);
}

void ironTank(Image& c, double angle, int f)
{ // the enemy's tank: dark iron, red lamp
    cairo_t* cr = c.cr();
    double s = c.width() / 32.0;
    cairo_save(cr);
    cairo_translate(cr, 16 * s, 16 * s);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, angle * M_PI / 180);
    for (int side = -1; side <= 1; side += 2) {
        roundedRect(cr, -11, side * 8 - 3.5, 22, 7, 2);
        setColor(cr, rgb(0x2a2830));
        cairo_fill(cr);
        for (int i = -3; i < 7; ++i) {
            // Treads sit 4 apart and slide back by 1 per frame, so a fifth frame would equal the
            // first. The loop makes more than fit and the test below drops those off the track;
            // frame 0 keeps -11 to 9.
            double tx = -11 + i * 4 - f;
            if (tx < -11 || tx > 11) continue;
            cairo_move_to(cr, tx, side * 8 - 3.5);
            cairo_line_to(cr, tx, side * 8 + 3.5);
        }
        setColor(cr, rgb(0x6a6878));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    roundedRect(cr, -10, -6, 20, 12, 2);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    vgradient(cr, 0, 32 * s, rgb(0x6a6470), rgb(0x34303a));
    cairo_fill(cr);
    cairo_restore(cr);
    // The barrel is drawn before the turret, whose disc reaches x = 4.5 and hides the barrel's
    // root.
    cairo_rectangle(cr, 2, -1.5, 12, 3);
    setColor(cr, rgb(0x8a8894));
    cairo_fill(cr);
    circle(cr, -1, 0, 5.5);
    setColor(cr, rgb(0x4a4450));
    cairo_fill(cr);
    circle(cr, -1, 0, 2);
    setColor(cr, f % 2 ? rgb(0xff6040) : rgb(0xc02020));
    cairo_fill(cr);
    cairo_restore(cr);
    c.outline(pal::ink);
}

void golem(Image& c, double angle, int f)
{ // a big walking boiler with arms
    cairo_t* cr = c.cr();
    double s = c.width() / 48.0;
    cairo_save(cr);
    cairo_translate(cr, 24 * s, 24 * s);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, angle * M_PI / 180);
    // Feet add side * step and arms subtract it, so each arm swings against the foot on its own
    // side. In frame 0 the foot on the +1 side moves back 3 and the arm there moves forward 3.
    double step = (f % 2 ? 1 : -1) * 3;
    for (int side = -1; side <= 1; side += 2) { // feet
        roundedRect(cr, -6 + side * step, side * 10 - 4, 12, 8, 2);
        setColor(cr, rgb(0x3a3030));
        cairo_fill(cr);
    }
    for (int side = -1; side <= 1; side += 2) { // arms
        roundedRect(cr, -2 - side * step, side * 17 - 4, 14, 8, 3);
        setColor(cr, darken(pal::brass, 0.3));
        cairo_fill(cr);
    }
    circle(cr, 0, 0, 14);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    rgradient(cr, 18 * s, 18 * s, 24 * s, pal::brassLight, pal::brassDark);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int k = 0; k < 6; ++k) rivet(cr, 10 * std::cos(k * M_PI / 3), 10 * std::sin(k * M_PI / 3), 1.3);
    circle(cr, 7, 0, 4); // furnace door, breathing
    // This gradient is centred on the door itself, so it looks the same at any angle and can stay
    // in the rotated frame.
    rgradient(cr, 7, 0, 4, rgb(0xffe080), f % 2 ? rgb(0xff6010) : rgb(0xc03008));
    cairo_fill(cr);
    cairo_restore(cr);
    c.outline(pal::ink);
}

void turret(Image& c, double, int f)
{ // a fixed gun emplacement, lights chasing
    cairo_t* cr = c.cr();
    // The same value serves for x and y, so the cell must be square. The other lengths are plain
    // pixels and do not scale: the radius of 28 suits the 64-pixel cell.
    double cx = c.width() / 2.0;
    cairo_new_sub_path(cr);
    for (int k = 0; k < 8; ++k) {
        // The 22.5 degree offset gives the octagon flat sides at the top, bottom, left and right,
        // and the lamps at multiples of 45 degrees sit at the middle of each side.
        double a = M_PI / 8 + k * M_PI / 4;
        cairo_line_to(cr, cx + 28 * std::cos(a), cx + 28 * std::sin(a));
    }
    cairo_close_path(cr);
    rgradient(cr, cx - 8, cx - 8, 40, rgb(0x7a7884), rgb(0x3a3844));
    cairo_fill(cr);
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        circle(cr, cx + 22 * std::cos(a), cx + 22 * std::sin(a), 2.2);
        // Two opposite lamps are lit at a time, 1 and 5 in frame 1. After four frames the pattern
        // has gone half way round and looks the same, so the loop closes.
        setColor(cr, k % 4 == f ? rgb(0xffe060) : rgb(0x604830));
        cairo_fill(cr);
    }
    circle(cr, cx, cx, 14);
    rgradient(cr, cx - 4, cx - 4, 18, pal::brassLight, pal::brassDark);
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cx);
        cairo_rotate(cr, k * M_PI / 2 + M_PI / 4);
        cairo_rectangle(cr, 8, -2.5, 14, 5);
        setColor(cr, rgb(0x4a4652));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    circle(cr, cx, cx, 5);
    setColor(cr, rgb(0xff4030));
    cairo_fill(cr);
    c.outline(pal::ink);
}

void enemies(const std::string& out)
{
    const std::string dir = out + "/img/enemy/";
    // The drawings that ignore the angle get a single row. The size passed here becomes the cell
    // width that the scale factors are worked out from, and must be kept in step with the number
    // in the file name.
    enemySheet(dir + "drone32.gfx", 32, 1, drone);
    enemySheet(dir + "drone48.gfx", 48, 1, drone);
    enemySheet(dir + "beetle32.gfx", 32, 4, beetle);
    enemySheet(dir + "beetle48.gfx", 48, 8, beetle);
    enemySheet(dir + "irontank32.gfx", 32, 8, ironTank);
    enemySheet(dir + "golem48.gfx", 48, 4, golem);
    enemySheet(dir + "turret64.gfx", 64, 1, turret);
}

void generate(const std::string& out)
{
    backgrounds(out);
    enemies(out);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_stage", generate); }
