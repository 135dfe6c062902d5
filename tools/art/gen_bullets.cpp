// Projectiles and effects: img/ebullets.gfx (16 x 16 cells of 32 x 32, one
// hue per row, one shape per column), img/elbullets.gfx (12 large 64 x 64
// bullets, 4 per row), img/efx1.gfx and img/efx2.gfx (explosion and burst,
// 4 x 2 cells of 64 x 64), img/cursor.gfx (2 cells of 32 x 32) and
// img/charas/exitmark.gfx (the spinning exit marker, drawn additively).
//
// Bullet style: a white-hot core, the row's hue around it and a thin dark
// rim, so a bullet reads on dark and bright ground alike. Shapes point to
// +x (angle 0), the way the game rotates them.
#include "Palette.h"
#include "Sprites.h"

#include <cmath>

namespace {
using namespace art;

// Soft halo of the hue at `strength`, with a bright core: 0.35 of it at half
// the radius, nothing at r.
void halo(cairo_t* cr, double cx, double cy, double r, const Rgba& hue, double strength)
{
    glow(cr, cx, cy, r, withAlpha(hue, strength), 0.35);
}

// The classic round bullet: dark rim, hue body, white core.
void orb(cairo_t* cr, double cx, double cy, double r, double core, const Rgba& hue)
{
    circle(cr, cx, cy, r + 1);
    setColor(cr, withAlpha(darken(hue, 0.75), 0.9));
    cairo_fill(cr);
    rgradient(cr, cx, cy, r, lighten(hue, 0.35), hue);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    rgradient(cr, cx, cy, core, pal::white, lighten(hue, 0.6));
    circle(cr, cx, cy, core);
    cairo_fill(cr);
}

// Elongated body along x, from x0 to x1, half height h; pointed at x1.
void spindle(cairo_t* cr, double x0, double x1, double cy, double h, bool pointed)
{
    double mid = (x0 + x1) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, cy);
    cairo_curve_to(cr, x0, cy - h, mid - (x1 - x0) * 0.1, cy - h, mid, cy - h);
    if (pointed) cairo_line_to(cr, x1, cy);
    else cairo_curve_to(cr, mid + (x1 - x0) * 0.1, cy - h, x1, cy - h, x1, cy);
    if (pointed) cairo_line_to(cr, mid, cy + h);
    else cairo_curve_to(cr, x1, cy + h, mid + (x1 - x0) * 0.1, cy + h, mid, cy + h);
    cairo_curve_to(cr, mid - (x1 - x0) * 0.1, cy + h, x0, cy + h, x0, cy);
    cairo_close_path(cr);
}

void elongated(cairo_t* cr, double x0, double x1, double h, const Rgba& hue, bool pointed)
{
    const double cy = 16;
    spindle(cr, x0 - 1, x1 + 1, cy, h + 1, pointed);
    setColor(cr, withAlpha(darken(hue, 0.75), 0.9));
    cairo_fill(cr);
    spindle(cr, x0, x1, cy, h, pointed);
    setColor(cr, hue);
    cairo_fill(cr);
    spindle(cr, x0 + (x1 - x0) * 0.2, x1 - (x1 - x0) * 0.15, cy, std::max(1.0, h * 0.45), pointed);
    setColor(cr, lighten(hue, 0.85));
    cairo_fill(cr);
}

// A beam texture: stretched along x by the game; its cross-section is the
// look. Additive beams fade to nothing; the alpha beam keeps a dark edge.
void beam(cairo_t* cr, double halfWidth, const Rgba& hue, bool forAlpha)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 16 - halfWidth, 0, 16 + halfWidth);
    auto stop = [&](double t, const Rgba& c, double a) { cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, a); };
    if (forAlpha) {
        Rgba edge = darken(hue, 0.6);
        stop(0.0, edge, 0.0);
        stop(0.12, edge, 0.95);
        stop(0.25, hue, 1.0);
        stop(0.45, pal::white, 1.0);
        stop(0.55, pal::white, 1.0);
        stop(0.75, hue, 1.0);
        stop(0.88, edge, 0.95);
        stop(1.0, edge, 0.0);
    } else {
        stop(0.0, hue, 0.0);
        stop(0.25, hue, 0.45);
        stop(0.42, lighten(hue, 0.5), 0.95);
        stop(0.5, pal::white, 1.0);
        stop(0.58, lighten(hue, 0.5), 0.95);
        stop(0.75, hue, 0.45);
        stop(1.0, hue, 0.0);
    }
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 16 - halfWidth, 32, 2 * halfWidth);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Appear flash and laser source: a hot star over a halo of the hue.
void flash(cairo_t* cr, const Rgba& hue)
{
    halo(cr, 16, 16, 15.5, hue, 0.9);
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 4);
        spindle(cr, -14, 14, 0, i % 2 ? 1.2 : 2.0, false);
        setColor(cr, withAlpha(lighten(hue, 0.7), i % 2 ? 0.6 : 0.9));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    halo(cr, 16, 16, 6, pal::white, 1.0);
}

void bulletCell(Image& cell, int column, const Rgba& hue)
{
    cairo_t* cr = cell.cr();
    switch (column) {
    case 0: orb(cr, 16, 16, 4, 2, hue); break; // pellet
    case 1:                                    // ring
        circle(cr, 16, 16, 6);
        setColor(cr, withAlpha(darken(hue, 0.75), 0.9));
        cairo_fill(cr);
        circle(cr, 16, 16, 3.6);
        cairo_set_line_width(cr, 2.6);
        setColor(cr, lighten(hue, 0.45));
        cairo_stroke(cr);
        circle(cr, 16, 16, 1.2);
        setColor(cr, pal::white);
        cairo_fill(cr);
        break;
    case 2: // spark
        halo(cr, 16, 16, 9, hue, 0.8);
        orb(cr, 16, 16, 3.2, 2.2, hue);
        break;
    case 3: orb(cr, 16, 16, 5.5, 3, hue); break; // medium orb
    case 4:                                      // large orb
        halo(cr, 16, 16, 10, hue, 0.5);
        orb(cr, 16, 16, 7, 4.2, hue);
        break;
    case 5: // big ringed orb
        halo(cr, 16, 16, 14, hue, 0.45);
        orb(cr, 16, 16, 9.5, 5.5, hue);
        circle(cr, 16, 16, 7.6);
        cairo_set_line_width(cr, 1);
        setColor(cr, withAlpha(lighten(hue, 0.7), 0.9));
        cairo_stroke(cr);
        break;
    case 6: elongated(cr, 9, 23, 3.2, hue, false); break; // rice
    case 7: elongated(cr, 4, 28, 2.0, hue, true); break;  // needle
    case 8: {                                             // dart
        auto dart = [&](double grow) {
            cairo_new_path(cr);
            cairo_move_to(cr, 25 + grow, 16);
            cairo_line_to(cr, 8 - grow, 9 - grow);
            cairo_line_to(cr, 12 - grow, 16);
            cairo_line_to(cr, 8 - grow, 23 + grow);
            cairo_close_path(cr);
        };
        dart(1.2);
        setColor(cr, withAlpha(darken(hue, 0.75), 0.9));
        cairo_fill(cr);
        dart(0);
        setColor(cr, hue);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 22, 16);
        cairo_line_to(cr, 13, 13);
        cairo_line_to(cr, 15, 16);
        cairo_line_to(cr, 13, 19);
        cairo_close_path(cr);
        setColor(cr, lighten(hue, 0.85));
        cairo_fill(cr);
        break;
    }
    case 9: // huge orb
        halo(cr, 16, 16, 16, hue, 0.55);
        orb(cr, 16, 16, 12.5, 7.5, hue);
        break;
    case 10: beam(cr, 5, hue, false); break;
    case 11: beam(cr, 9, hue, false); break;
    case 12: beam(cr, 15, hue, false); break;
    case 13: beam(cr, 8, hue, true); break;
    case 14: // 32px giant (rows 12..15)
        halo(cr, 16, 16, 16, hue, 0.5);
        orb(cr, 16, 16, 14, 8.5, hue);
        break;
    case 15: flash(cr, hue); break;
    }
}

void largeBullet(Image& cell, int k, const Rgba& hue)
{
    cairo_t* cr = cell.cr();
    const double c = 32;
    halo(cr, c, c, 31, hue, 0.55);
    switch (k % 3) {
    case 0: orb(cr, c, c, 18, 11, hue); break;
    case 1: // bubble: a ring with a bright rim
        orb(cr, c, c, 18, 5, hue);
        circle(cr, c, c, 13);
        cairo_set_line_width(cr, 3);
        setColor(cr, withAlpha(lighten(hue, 0.75), 0.95));
        cairo_stroke(cr);
        break;
    case 2: // cog: the house motif as a bullet
        cogPath(cr, c, c, 20, 15.5, 10, 0);
        setColor(cr, withAlpha(darken(hue, 0.75), 0.95));
        cairo_fill(cr);
        cogPath(cr, c, c, 19, 14.5, 10, 0);
        rgradient(cr, c, c, 19, lighten(hue, 0.3), hue);
        cairo_fill(cr);
        rgradient(cr, c, c, 11, pal::white, lighten(hue, 0.6));
        circle(cr, c, c, 11);
        cairo_fill(cr);
        circle(cr, c, c, 4);
        setColor(cr, withAlpha(hue, 0.8));
        cairo_fill(cr);
        break;
    }
}

void bulletSheets(const std::string& out)
{
    Image sheet(512, 512);
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) {
            Image cell(32, 32);
            bulletCell(cell, col, pal::bulletHue[row]);
            sheet.blit(cell, col * 32, row * 32);
        }
    sheet.save(out + "/img/ebullets.gfx");

    Image large(256, 192);
    for (int k = 0; k < 12; ++k) {
        Image cell(64, 64);
        largeBullet(cell, k, pal::bulletHue[k]);
        large.blit(cell, (k % 4) * 64, (k / 4) * 64);
    }
    large.save(out + "/img/elbullets.gfx");
}

// Enemy destroyed: a fireball that blooms, breaks into flame tongues and
// leaves a smoke ring. The game scales it up from 0.1 while it plays.
void explosionCell(Image& cell, int f)
{
    cairo_t* cr = cell.cr();
    const double c = 32, t = f / 7.0;
    Rng rng(1000 + f);
    // smoke
    if (f >= 3) {
        for (int i = 0; i < 12; ++i) {
            double a = rng.range(0, 2 * M_PI), d = 10 + 14 * t + rng.range(-2, 2);
            double r = 5 + 5 * t;
            Rgba smoke = rgb(0x40384a, 0.55 * (1.1 - t));
            rgradient(cr, c + d * std::cos(a), c + d * std::sin(a), r, smoke, withAlpha(smoke, 0));
            circle(cr, c + d * std::cos(a), c + d * std::sin(a), r);
            cairo_fill(cr);
        }
    }
    // flame tongues
    double fire = f < 6 ? 1.0 - t * 0.8 : 0.3;
    for (int i = 0; i < 10; ++i) {
        double a = rng.range(0, 2 * M_PI), d = (4 + 18 * t) * rng.range(0.4, 1.0);
        double r = (7 + 8 * std::sin(std::min(1.0, t * 1.6) * M_PI * 0.5)) * rng.range(0.6, 1.0) * (f >= 6 ? 0.6 : 1);
        double x = c + d * std::cos(a), y = c + d * std::sin(a);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, fire);
        cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 0.55, 0.15, fire * 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.7, 0.12, 0.05, 0);
        cairo_set_source(cr, p);
        circle(cr, x, y, r);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // white-hot heart, gone by the end
    if (f < 5) halo(cr, c, c, 16 - f * 2.5, rgb(0xfffbe0), 1.0 - f * 0.18);
}

// Burst: a shock ring with sparks, cool white-blue (tank lost, bullet gone).
void burstCell(Image& cell, int f)
{
    cairo_t* cr = cell.cr();
    const double c = 32, t = f / 7.0;
    double r = 6 + 22 * t, a = 1.0 - t * 0.75;
    halo(cr, c, c, r + 4, rgb(0x80c8ff), 0.35 * a);
    circle(cr, c, c, r);
    cairo_set_line_width(cr, 5 - 3.5 * t);
    setColor(cr, rgb(0xa8dcff, a));
    cairo_stroke(cr);
    circle(cr, c, c, r);
    cairo_set_line_width(cr, 1.6 - t);
    setColor(cr, rgb(0xffffff, a));
    cairo_stroke(cr);
    Rng rng(77);
    for (int i = 0; i < 12; ++i) {
        double ang = 2 * M_PI * i / 12 + rng.range(-0.2, 0.2);
        double d0 = r * 0.55 + 2, d1 = r * 1.05 + 3 + rng.range(0, 4);
        cairo_move_to(cr, c + d0 * std::cos(ang), c + d0 * std::sin(ang));
        cairo_line_to(cr, c + d1 * std::cos(ang), c + d1 * std::sin(ang));
        cairo_set_line_width(cr, 1.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, rgb(0xffffff, a * 0.9));
        cairo_stroke(cr);
    }
    if (f < 3) halo(cr, c, c, 12 - f * 3, pal::white, 1.0 - f * 0.3);
}

void effectSheet(const std::string& path, void (*cellFn)(Image&, int))
{
    Image sheet(256, 128);
    for (int f = 0; f < 8; ++f) {
        Image cell(64, 64);
        cellFn(cell, f);
        sheet.blit(cell, (f % 4) * 64, (f / 4) * 64);
    }
    sheet.save(path);
}

void cursor(const std::string& out)
{
    Image sheet(64, 32);
    for (int k = 0; k < 2; ++k) {
        Image cell(32, 32);
        cairo_t* cr = cell.cr();
        cogPath(cr, 16, 16, 12, 9.5, 8, 0);
        circle(cr, 16, 16, 5);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, k ? pal::copper : pal::brass);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, pal::white);
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2;
            cairo_move_to(cr, 16 + 2 * std::cos(a), 16 + 2 * std::sin(a));
            cairo_line_to(cr, 16 + 15 * std::cos(a), 16 + 15 * std::sin(a));
        }
        cairo_stroke(cr);
        cell.outline(pal::ink);
        sheet.blit(cell, k * 32, 0);
    }
    sheet.save(out + "/img/cursor.gfx");
}

// The exit: a ring of arrows round a glowing gate, drawn additively and
// spun by the game, so it is bright colour on transparent.
void exitMarker(const std::string& out)
{
    Image img(64, 64);
    cairo_t* cr = img.cr();
    const Rgba green = rgb(0x50ff90);
    halo(cr, 32, 32, 31, green, 0.35);
    circle(cr, 32, 32, 26);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, rgb(0x90ffc0, 0.9));
    cairo_stroke(cr);
    circle(cr, 32, 32, 18);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, rgb(0x90ffc0, 0.7));
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_move_to(cr, 0, -29);
        cairo_line_to(cr, 5, -21);
        cairo_line_to(cr, -5, -21);
        cairo_close_path(cr);
        setColor(cr, rgb(0xe0fff0, 0.95));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    halo(cr, 32, 32, 12, rgb(0xc0ffe0), 0.9);
    img.save(out + "/img/charas/exitmark.gfx");
}

void generate(const std::string& out)
{
    bulletSheets(out);
    effectSheet(out + "/img/efx1.gfx", explosionCell);
    effectSheet(out + "/img/efx2.gfx", burstCell);
    cursor(out);
    exitMarker(out);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_bullets", generate); }
