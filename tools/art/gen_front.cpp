// Front-end screens: img/notice.gfx (eight 512 x 16 lines), img/logos.gfx
// (two 512 x 128 logos shown on white), img/title.gfx and img/title2.gfx
// (640 x 480 backgrounds, the second once the extra game is unlocked),
// img/title_parts.gfx and img/title2_parts.gfx (512 x 864 sheets of the
// title's cut cells), img/result_bg.gfx and img/result_parts.gfx (the result,
// continue and name entry screens) and img/grad.gfx (the ending's shade
// behind the staff roll).
#include "Characters.h"
#include "Palette.h"
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>
#include <iterator>

namespace {
using namespace art;

// Neither name carries a size; callers append one when they build the font string, as in kSerif +
// " 40px".
const char* const kSerif = "DejaVu Serif Bold";
const char* const kJapanese = "IPAPGothic";

// Outlined, brass-filled display text (logo and big headings).
void brassText(cairo_t* cr, const std::string& text, const std::string& font, double x, double y, Align a,
    double outline, const Rgba& top, const Rgba& bottom, double yTop, double yBottom)
{
    cairo_save(cr);
    // cairo_save does not cover the current path, so anything a caller left unfilled would join
    // the shadow without this reset.
    cairo_new_path(cr);
    textPath(cr, text, font, x + 2, y + 2, a);
    setColor(cr, rgb(0x000000, 0.45));
    cairo_fill(cr);
    // The fill above consumed the path, so the text is traced a second time, now at its true
    // position and over the shadow.
    textPath(cr, text, font, x, y, a);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outline);
    setColor(cr, pal::ink);
    // The stroke is centred on the letter edges and the fill that follows covers its inner half.
    // An outline of 6 therefore shows about 3 pixels outside the letters. Filling first would let
    // the stroke eat into the brass.
    cairo_stroke_preserve(cr);
    // yTop and yBottom are positions in the image, not offsets from y, so they have to be moved
    // along with the text.
    vgradient(cr, yTop, yBottom, top, bottom);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- notice ----
void notice(const std::string& out)
{
    const char* lines[8] = {
        "このゲームは qtr プロジェクトが一から作った自由な創作物です。",
        "登場する人物・団体・機械は、すべて架空のものです。",
        "長い時間遊ぶときは、ときどき休憩をとってください。",
        "部屋を明るくして、画面から少し離れてお楽しみください。",
        "画面やキーの設定は CONFIG か qtr_config で変えられます。",
        "ESC キーで、いつでもゲームを終えることができます。",
        "ハイスコアとエクストラの記録は rank.dat に残ります。",
        "それでは、ヴェイルムーアの旅をお楽しみください。",
    };
    Image img(512, 128);
    for (int i = 0; i < 8; ++i) {
        smoothLabel(img.cr(), lines[i], std::string(kJapanese) + " 14px", 256, 16 * i, Align::Centre,
            i == 7 ? pal::brassLight : pal::parchment, pal::textShadow);
    }
    img.save(out + "/img/notice.gfx");
}

// ---- logos, drawn over white ----
void logos(const std::string& out)
{
    Image img(512, 256);
    // entry 0: what the game is built with
    {
        // Each logo is drawn on a cell of its own, so whatever runs past the edge is cut off there
        // instead of spilling into the other logo.
        Image cell(512, 128);
        cairo_t* cr = cell.cr();
        drawText(cr, "BUILT WITH", "DejaVu Sans Bold 12px", 256, 22, Align::Centre, pal::steelDark);
        drawText(cr, "SDL2 · LuaJIT · cairo · libvorbis · FluidSynth", "DejaVu Sans Bold 16px", 256, 48,
            Align::Centre, rgb(0x2a3040));
        // A 1-pixel line centred on 84.5 covers exactly the row from 84 to 85. Centred on a whole
        // number it would smear over two rows at half strength.
        cairo_move_to(cr, 96, 84.5);
        cairo_line_to(cr, 416, 84.5);
        setColor(cr, pal::brass);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        drawText(cr, "free software, with thanks to their makers", "DejaVu Sans 12px", 256, 92, Align::Centre,
            pal::steelDark);
        img.blit(cell, 0, 0);
    }
    // entry 1: the project's mark
    {
        Image cell(512, 128);
        cairo_t* cr = cell.cr();
        cogPath(cr, 150, 64, 44, 36, 12, 0.1);
        circle(cr, 150, 64, 16);
        // Under the even-odd rule the inner circle becomes a hole through the cog, and the same
        // path then serves for the outline.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        rgradient(cr, 140, 50, 60, pal::brassLight, pal::brassDark);
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // brassText fills with whatever rule is in force, so the default goes back before the
        // letters are drawn.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        brassText(cr, "qtr", std::string(kSerif) + " 64px", 206, 14, Align::Left, 4, rgb(0x5a6a88), rgb(0x1c2438), 30,
            90);
        drawText(cr, "PROJECT", "DejaVu Sans Bold 16px", 210, 92, Align::Left, pal::copper);
        img.blit(cell, 0, 128);
    }
    img.save(out + "/img/logos.gfx");
}

// ---- title backgrounds ----
// The key picture: the crew's tanks cresting a moor ridge in the evening,
// the road winding down to the clockwork citadel that holds the Veil, its
// searchlights sweeping the sky, an airship on patrol. The second picture
// (extra game unlocked) is the same view by night, every crew out.
struct TitleLight {
    bool night;
    Rgba skyTop, skyMid, horizon;
    Rgba glow; // sun or moon
    Rgba far, mid, nearC, ground;
    Rgba rim;    // light caught by the edges of things facing the glow
    Rgba window; // the citadel's lit windows and clock face
    Rgba beam;   // searchlights
};

// The values are given by position, so they must follow the field order of TitleLight. All but the
// first are colours, and two swapped entries would still compile.
TitleLight titleLight(bool night)
{
    if (night)
        return {true, rgb(0x05061a), rgb(0x1a1440), rgb(0x4a2c66), rgb(0xf4eedc), rgb(0x2a2148), rgb(0x1a1532),
            rgb(0x110d22), rgb(0x0b0816), rgb(0xb8a8ff), rgb(0xd8b0ff), rgb(0xc8b8ff)};
    return {false, rgb(0x141a40), rgb(0x6a3c70), rgb(0xf4a458), rgb(0xffe0a0), rgb(0x6a4466), rgb(0x3e2a48),
        rgb(0x24182e), rgb(0x150e1c), rgb(0xffc878), rgb(0xffd070), rgb(0xfff0c0)};
}

// Height of the near ridge the tanks stand on.
double ridgeY(double x) { return 404 - 14 * std::sin(x * 0.011 + 0.6) - 6 * std::sin(x * 0.031 + 1.9); }

// Paints the whole image, so it has to run before everything else in the picture. The gradient
// ends at y 360 and cairo carries the horizon colour on below that.
void titleSky(cairo_t* cr, const TitleLight& L)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 360);
    cairo_pattern_add_color_stop_rgb(p, 0, L.skyTop.r, L.skyTop.g, L.skyTop.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, L.skyMid.r, L.skyMid.g, L.skyMid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, L.horizon.r, L.horizon.g, L.horizon.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern; this drops the one from the create call,
    // which would otherwise leak.
    cairo_pattern_destroy(p);
    stars(cr, 640, L.night ? 300 : 150, L.night ? 260 : 70, L.night ? 9 : 3);
}

// The sun (or moon) low over the citadel, its glow and a fan of rays.
void titleGlow(cairo_t* cr, const TitleLight& L, double cx, double cy)
{
    rgradient(cr, cx, cy, 300, withAlpha(L.glow, L.night ? 0.35 : 0.55), withAlpha(L.glow, 0));
    cairo_paint(cr);
    cairo_save(cr);
    // Adding light lets overlapping rays brighten each other and never darkens the sky. The
    // restore after the loop ends this mode, so the disc itself is painted normally.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Rng rng(L.night ? 41 : 40);
    for (int i = 0; i < 15; ++i) {
        // The 15 rays step from -pi to 0. As y grows downward, that is the upper half circle: ray
        // 0 points left, ray 7 straight up and ray 14 right, each off by at most 0.05.
        double a = -M_PI + i * (M_PI / 14.0) + rng.range(-0.05, 0.05), half = rng.range(0.025, 0.06);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 700 * std::cos(a - half), cy + 700 * std::sin(a - half));
        cairo_line_to(cr, cx + 700 * std::cos(a + half), cy + 700 * std::sin(a + half));
        cairo_close_path(cr);
        // The light fades out at 520 pixels, well inside the 700-pixel triangle, so the triangle's
        // straight far edge does not show.
        rgradient(cr, cx, cy, 520, withAlpha(L.glow, L.night ? 0.05 : 0.09), withAlpha(L.glow, 0));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    double r = L.night ? 30 : 46;
    circle(cr, cx, cy, r);
    // The bright centre is shifted up and left by 0.3 of the radius, which makes the disc look
    // round: for the sun, 13.8 pixels each way.
    rgradient(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, lighten(L.glow, 0.6), L.glow);
    cairo_fill(cr);
    if (L.night) { // the moon's seas
        Rng sea(7);
        for (int i = 0; i < 5; ++i) {
            circle(cr, cx + sea.range(-16, 16), cy + sea.range(-16, 16), sea.range(4, 9));
            setColor(cr, rgb(0xc8c0b0, 0.35));
            cairo_fill(cr);
        }
    }
}

// Long evening clouds, lit from below by the low glow.
void titleClouds(cairo_t* cr, const TitleLight& L)
{
    Rng rng(L.night ? 52 : 51);
    const Rgba body = L.night ? rgb(0x231c44, 0.85) : rgb(0x5a3a66, 0.8);
    const Rgba lit = L.night ? rgb(0x8a78c8, 0.5) : rgb(0xffb070, 0.7);
    for (int band = 0; band < 5; ++band) {
        // Bands lie 42 pixels apart, from about y 70 to 238. Each is a row of nine puffs spread
        // over len; with len 180 they sit about 20 pixels apart, less than a puff's width, and
        // merge into one cloud.
        double y = 70 + band * 42 + rng.range(-8, 8), x = rng.range(-80, 560), len = rng.range(160, 320);
        for (int k = 0; k < 9; ++k) {
            double bx = x + k * len / 9 + rng.range(-10, 10), by = y + rng.range(-4, 3);
            double rx = rng.range(24, 46), ry = rng.range(7, 13);
            // The unit circle is stretched into an ellipse while the scale is in force. The path
            // survives the restore, so the gradient below can use plain image coordinates. The
            // other ellipses in these pictures are made the same way.
            cairo_save(cr);
            cairo_translate(cr, bx, by);
            cairo_scale(cr, rx, ry);
            circle(cr, 0, 0, 1);
            cairo_restore(cr);
            vgradient(cr, by - ry, by + ry, body, lit);
            cairo_fill(cr);
        }
    }
}

// Draws the ship around the centre of its envelope, which is 120 units long at scale 1, with fins
// and propeller at the left end. The caller's scale also applies to line widths, so the small
// distant ship gets finer lines.
void airship(cairo_t* cr, const TitleLight& L, double cx, double cy, double scale)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    const Rgba hull = L.night ? rgb(0x1a1630) : rgb(0x3a2a48);
    // fins
    cairo_move_to(cr, -52, -2);
    cairo_line_to(cr, -70, -20);
    cairo_line_to(cr, -62, 0);
    cairo_line_to(cr, -70, 18);
    cairo_close_path(cr);
    setColor(cr, darken(hull, 0.2));
    cairo_fill(cr);
    // envelope
    cairo_save(cr);
    cairo_scale(cr, 60, 17);
    circle(cr, 0, 0, 1);
    // Restoring before the stroke keeps the outline equally thick all round; stroked under the 60
    // by 17 scale, it would be far wider at the ends.
    cairo_restore(cr);
    vgradient(cr, -17, 17, mix(hull, L.rim, 0.35), hull);
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(L.rim, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = -2; i <= 2; ++i) { // the envelope's ribs
        // Outer ribs are shorter so that they stay inside the ellipse. For i = 2 the rib stands at
        // x 36 and reaches 13 units up and down, where the hull's edge is at about 13.6. The
        // control points at i * 20 bow it outward.
        cairo_move_to(cr, i * 18, -16 + std::abs(i) * 1.5);
        cairo_curve_to(cr, i * 20, -5, i * 20, 5, i * 18, 16 - std::abs(i) * 1.5);
    }
    setColor(cr, rgb(0x000000, 0.25));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // gondola with lit portholes, and the propeller
    roundedRect(cr, -20, 18, 40, 9, 3);
    setColor(cr, darken(hull, 0.3));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        circle(cr, -13 + i * 8.5, 22.5, 1.6);
        setColor(cr, L.window);
        cairo_fill(cr);
    }
    cairo_move_to(cr, -20, 22);
    cairo_line_to(cr, -28, 22);
    setColor(cr, darken(hull, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, -29, 22);
    cairo_scale(cr, 1.5, 7);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, withAlpha(L.rim, 0.4));
    cairo_fill(cr);
    cairo_restore(cr);
}

// A searchlight beam from (x, y) at angle `a` (radians).
void beam(cairo_t* cr, const TitleLight& L, double x, double y, double a, double spread)
{
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 640 * std::cos(a - spread), y + 640 * std::sin(a - spread));
    cairo_line_to(cr, x + 640 * std::cos(a + spread), y + 640 * std::sin(a + spread));
    cairo_close_path(cr);
    // The beam dies out at 560 pixels, before the triangle's end at about 640, so it has no
    // visible cut-off.
    rgradient(cr, x, y, 560, withAlpha(L.beam, L.night ? 0.22 : 0.16), withAlpha(L.beam, 0));
    cairo_fill(cr);
    cairo_restore(cr);
}

// A plume of smoke rising from (x, y) and drifting left.
void smoke(cairo_t* cr, double x, double y, const Rgba& colour, uint64_t seed, int puffs = 9)
{
    Rng rng(seed);
    for (int i = 0; i < puffs; ++i) {
        // t runs from 0 to just under 1, so the last puff is still faintly visible. With 9 puffs
        // the last has t = 0.89: about 62 pixels left, 63 up, radius 20 and opacity 0.05. The cast
        // keeps the division from rounding to 0.
        double t = i / double(puffs);
        double px = x - t * 70 + rng.range(-4, 4), py = y - 10 - t * 60 + rng.range(-3, 3), r = 6 + t * 16;
        circle(cr, px, py, r);
        setColor(cr, withAlpha(colour, 0.45 * (1 - t)));
        cairo_fill(cr);
    }
}

// The clockwork citadel on the right, its clock tower rising clear of the logo.
void citadel(cairo_t* cr, const TitleLight& L)
{
    const double base = 336;
    const Rgba body = L.night ? rgb(0x0e0b1e) : rgb(0x2a1c34);
    const Rgba face = mix(body, L.rim, 0.22);
    // the great cog half sunk behind the walls
    cogPath(cr, 462, 290, 74, 62, 18, 0.1);
    circle(cr, 462, 290, 24);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, mix(body, L.far, 0.45));
    cairo_fill(cr);
    // The walls and towers below go into one path and overlap. Even-odd would punch holes where
    // they cross; the winding rule fills them as one solid shape, provided each piece is traced in
    // the same direction, here clockwise on screen as cairo_rectangle does.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    smoke(cr, 492, 196, L.night ? rgb(0x6a5a90) : rgb(0x8a6a80), 3);
    smoke(cr, 618, 168, L.night ? rgb(0x6a5a90) : rgb(0x8a6a80), 4, 7);
    // walls with battlements
    cairo_move_to(cr, 384, base);
    cairo_line_to(cr, 384, 286);
    // Sixteen battlements of 16 pixels each, 9 raised and 7 low, run from x 384 to exactly 640. A
    // different step would have to divide that width of 256 or the wall would miss the picture's
    // edge.
    for (int x = 384; x < 640; x += 16) {
        cairo_line_to(cr, x, 278);
        cairo_line_to(cr, x + 9, 278);
        cairo_line_to(cr, x + 9, 286);
        cairo_line_to(cr, x + 16, 286);
    }
    cairo_line_to(cr, 640, base);
    cairo_close_path(cr);
    // side towers, chimneys and the clock tower
    cairo_rectangle(cr, 420, 212, 34, 80);
    cairo_move_to(cr, 414, 214);
    cairo_line_to(cr, 437, 176);
    cairo_line_to(cr, 460, 214);
    cairo_close_path(cr);
    cairo_rectangle(cr, 486, 196, 12, 90);
    cairo_rectangle(cr, 612, 168, 12, 120);
    cairo_rectangle(cr, 528, 110, 70, 180);
    cairo_rectangle(cr, 522, 104, 82, 10);
    cairo_move_to(cr, 534, 104);
    cairo_curve_to(cr, 534, 72, 592, 72, 592, 104);
    cairo_close_path(cr);
    cairo_rectangle(cr, 561.5, 40, 3, 40);
    setColor(cr, body);
    cairo_fill(cr);
    // the edges toward the glow catch its light
    cairo_rectangle(cr, 594, 114, 4, 176);
    cairo_rectangle(cr, 450, 216, 4, 76);
    setColor(cr, withAlpha(L.rim, 0.28));
    cairo_fill(cr);
    // the clock face: a lit cog with hands
    const double fx = 563, fy = 156;
    rgradient(cr, fx, fy, 60, withAlpha(L.window, 0.45), withAlpha(L.window, 0));
    circle(cr, fx, fy, 60);
    cairo_fill(cr);
    cogPath(cr, fx, fy, 30, 26, 16, 0);
    setColor(cr, face);
    cairo_fill(cr);
    circle(cr, fx, fy, 23);
    rgradient(cr, fx - 6, fy - 6, 30, lighten(L.window, 0.6), L.window);
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        // Twelve marks stand 30 degrees apart, between radius 18 and 21, inside the lit disc of
        // 23. They join the two hands in one path, and a single stroke draws them together.
        double a = i * M_PI / 6;
        cairo_move_to(cr, fx + 18 * std::cos(a), fy + 18 * std::sin(a));
        cairo_line_to(cr, fx + 21 * std::cos(a), fy + 21 * std::sin(a));
    }
    cairo_move_to(cr, fx, fy);
    cairo_line_to(cr, fx + 14 * std::cos(-2.2), fy + 14 * std::sin(-2.2));
    cairo_move_to(cr, fx, fy);
    cairo_line_to(cr, fx + 9 * std::cos(-0.3), fy + 9 * std::sin(-0.3));
    setColor(cr, body);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // lit windows
    Rng rng(L.night ? 62 : 61);
    for (int i = 0; i < 60; ++i) {
        double x = rng.range(390, 636), y = rng.range(226, 326);
        bool inTower = x > 528 && x < 598;
        // Keeps windows off the open sky: outside the clock tower a point must lie at 292 or
        // lower, just under the battlements. At y 250, x 560 is kept and x 500 is dropped. Sixty
        // is thus the number of tries, not of windows.
        if (!inTower && y < 292) continue;
        // Whole-number corners keep these 2 by 3 pixel windows sharp.
        cairo_rectangle(cr, std::floor(x), std::floor(y), 2, 3);
        setColor(cr, withAlpha(L.window, rng.range(0.5, 1)));
        cairo_fill(cr);
    }
    // the gate at the end of the road
    cairo_move_to(cr, 440, base);
    cairo_line_to(cr, 440, 318);
    cairo_curve_to(cr, 440, 306, 460, 306, 460, 318);
    cairo_line_to(cr, 460, base);
    cairo_close_path(cr);
    rgradient(cr, 450, 326, 18, lighten(L.window, 0.3), withAlpha(L.window, 0.5));
    cairo_fill(cr);
}

// A crew's tank seen from the side, facing right, treads resting on
// (cx, baseY), `w` pixels long; the crew member rides in the hatch.
void sideTank(cairo_t* cr, const TitleLight& L, int who, double cx, double baseY, double w)
{
    // The tank is drawn on a scale of 100 units to w, with the origin at ground level in the
    // middle, so heights are negative. At w = 128 the 96-unit treads come out about 123 pixels
    // long.
    const double k = w / 100.0;
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_scale(cr, k, k);
    const double shade = L.night ? 0.45 : 0.22;
    // who indexes the crew, skin and hair palettes, so each needs an entry for it; the convoys
    // pass 0 to 7.
    const Rgba body = darken(pal::crew[who], shade);
    const Rgba metal = darken(rgb(0x3a3644), shade * 0.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // shadow on the ground
    cairo_save(cr);
    cairo_translate(cr, -2, 0.5);
    cairo_scale(cr, 58, 5);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, rgb(0x000000, 0.45));
    cairo_fill(cr);
    // exhaust
    smoke(cr, -38, -44, L.night ? rgb(0x5a5078) : rgb(0x9a8090), 100 + who, 6);
    // Drawn after the smoke, so the pipe's mouth covers the foot of the plume; the hull later
    // hides the pipe's lower end.
    cairo_rectangle(cr, -41, -50, 6, 16);
    setColor(cr, darken(metal, 0.2));
    cairo_fill(cr);
    // barrel and muzzle
    cairo_rectangle(cr, 6, -47, 52, 6);
    vgradient(cr, -47, -41, lighten(pal::steel, 0.2), darken(pal::steel, 0.5 + shade));
    cairo_fill(cr);
    cairo_rectangle(cr, 56, -49, 7, 10);
    setColor(cr, darken(pal::brass, shade));
    cairo_fill(cr);
    // turret dome
    cairo_move_to(cr, -26, -34);
    cairo_curve_to(cr, -26, -60, 20, -60, 20, -34);
    cairo_close_path(cr);
    vgradient(cr, -56, -34, lighten(body, 0.25), body);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // the crew member: hair, goggles on the brow, looking ahead
    const double hx = -6, hy = -60;
    // The head reaches down to -51.5 and the dome's top is at about -53.5, so it has to be drawn
    // after the turret to look as if it sits in the hatch.
    circle(cr, hx, hy, 8.5);
    setColor(cr, darken(pal::skin[who], shade));
    cairo_fill(cr);
    cairo_move_to(cr, hx - 9, hy + 1);
    cairo_curve_to(cr, hx - 10, hy - 13, hx + 9, hy - 13, hx + 9, hy - 3);
    cairo_curve_to(cr, hx + 4, hy - 6, hx - 2, hy - 4, hx - 5, hy + 6);
    cairo_close_path(cr);
    setColor(cr, darken(pal::hair[who], shade));
    cairo_fill(cr);
    circle(cr, hx + 5, hy - 4, 3);
    setColor(cr, darken(pal::brass, shade * 0.5));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    circle(cr, hx + 5, hy - 4, 1.6);
    setColor(cr, rgb(0x80d8ff));
    cairo_fill(cr);
    circle(cr, hx + 6, hy + 1, 1.1);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    // hull with a brass band and rivets
    cairo_move_to(cr, -46, -20);
    // The hull comes after the turret because its top edge at -36 covers the flat bottom of the
    // dome at -34.
    cairo_line_to(cr, -42, -36);
    cairo_line_to(cr, 32, -36);
    cairo_line_to(cr, 48, -24);
    cairo_line_to(cr, 46, -20);
    cairo_close_path(cr);
    vgradient(cr, -36, -20, lighten(body, 0.3), darken(body, 0.15));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_rectangle(cr, -43, -31, 78, 3);
    setColor(cr, darken(pal::brass, shade));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        circle(cr, -36 + i * 11, -25, 1.2);
        setColor(cr, darken(pal::brassLight, shade));
        cairo_fill(cr);
    }
    // the headlamp
    circle(cr, 42, -28, 3.2);
    setColor(cr, L.window);
    cairo_fill(cr);
    rgradient(cr, 44, -28, 16, withAlpha(L.window, 0.5), withAlpha(L.window, 0));
    circle(cr, 44, -28, 16);
    cairo_fill(cr);
    // treads and road wheels
    roundedRect(cr, -48, -21, 96, 21, 10.5);
    setColor(cr, metal);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
        // Each step adds two short ticks, one on the upper run of the tread and one on the lower,
        // 3.6 units apart from -42 to about 41.
        double x = -42 + i * 3.6;
        cairo_move_to(cr, x, -21);
        cairo_line_to(cr, x, -18.5);
        cairo_move_to(cr, x, -2.5);
        cairo_line_to(cr, x, 0);
    }
    setColor(cr, rgb(0x000000, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // Five wheels of radius 7 stand 16 units apart, from -32 to 32, which leaves a gap of 2
        // between neighbours.
        double x = -32 + i * 16;
        circle(cr, x, -10.5, 7);
        rgradient(cr, x - 2, -13, 9, lighten(pal::steel, 0.1 - shade), darken(pal::steel, 0.45 + shade));
        cairo_fill(cr);
        circle(cr, x, -10.5, 2.2);
        setColor(cr, darken(pal::brass, shade));
        cairo_fill(cr);
    }
    // rim light along the tops
    cairo_move_to(cr, -42, -36.5);
    // This line runs half a unit above the hull's outline and is drawn last, so that no other part
    // of the tank covers it.
    cairo_line_to(cr, 32, -36.5);
    cairo_line_to(cr, 48, -24.5);
    cairo_move_to(cr, -24, -41);
    cairo_curve_to(cr, -18, -56, 12, -56, 19, -40);
    setColor(cr, withAlpha(L.rim, 0.7));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints the scene from back to front, each layer covering the lower part of the one before: sky,
// glow, clouds, airships, beams, hills, citadel, road, ridge and tanks. The order of calls is what
// gives depth, so a new element belongs at the point that matches its distance.
void titleBackground(const std::string& path, bool night)
{
    Image img(640, 480, false);
    cairo_t* cr = img.cr();
    const TitleLight L = titleLight(night);
    titleSky(cr, L);
    // By day the sun is centred at y 300, so the citadel's walls, drawn later, hide its lower
    // part. By night the moon stands free in the sky at y 92.
    titleGlow(cr, L, night ? 462 : 470, night ? 92 : 300);
    titleClouds(cr, L);
    airship(cr, L, 250, 62, 1.0);
    airship(cr, L, 420, 30, 0.42);
    // Angles are negative because up is toward smaller y: -2.05 leans left of vertical and -1.3
    // leans right. Both beams start within the clock tower's outline, and the citadel drawn
    // afterwards hides their points.
    beam(cr, L, 540, 110, -2.05, 0.05);
    beam(cr, L, 590, 110, -1.3, 0.04);
    hills(cr, 640, 330, 26, L.far, 11, 480);
    citadel(cr, L);
    hills(cr, 640, 368, 18, L.mid, 13, 480);
    // the road from the ridge down to the citadel's gate
    cairo_move_to(cr, 60, 480);
    // Goes up the left side, across the 20 pixels of the gate from x 440 to 460, and back down the
    // right side. The road is 190 pixels wide at the bottom of the picture; moving the gate in
    // citadel means moving these ends too.
    cairo_curve_to(cr, 250, 420, 300, 372, 440, 338);
    cairo_line_to(cr, 460, 338);
    cairo_curve_to(cr, 340, 380, 330, 430, 250, 480);
    cairo_close_path(cr);
    vgradient(cr, 338, 480, mix(L.mid, L.rim, 0.25), mix(L.mid, L.rim, 0.1));
    cairo_fill(cr);
    // lanterns along the road
    for (int i = 0; i < 5; ++i) {
        // Size and position shrink together to suggest distance: the nearest lantern stands at
        // (230, 404) and is 26 pixels tall, the farthest at (430, 342) and 10 tall. The glow's
        // radius falls with the height, from 17 to 9.
        double t = i / 4.0, x = 230 + t * 200, y = 404 - t * 62, h = 26 - t * 16;
        cairo_rectangle(cr, x - 1, y - h, 2, h);
        setColor(cr, L.nearC);
        cairo_fill(cr);
        rgradient(cr, x, y - h - 2, 4 + h * 0.5, withAlpha(L.window, 0.9), withAlpha(L.window, 0));
        circle(cr, x, y - h - 2, 4 + h * 0.5);
        cairo_fill(cr);
    }
    // the near ridge and its grass
    cairo_move_to(cr, 0, 480);
    // The ridge is traced in steps of 4 pixels, and the last step must land on 640 so that it
    // reaches the right edge. ridgeY stays between 384 and 424.
    for (int x = 0; x <= 640; x += 4) cairo_line_to(cr, x, ridgeY(x));
    cairo_line_to(cr, 640, 480);
    cairo_close_path(cr);
    vgradient(cr, 380, 480, L.nearC, L.ground);
    cairo_fill(cr);
    Rng grass(night ? 72 : 71);
    for (int i = 0; i < 160; ++i) {
        // Roots start up to 3 pixels below the ridge line, so the blades, in the ridge's own upper
        // colour, grow out of it without a gap.
        double x = grass.range(0, 640), y = ridgeY(x) + grass.range(0, 3), h = grass.range(4, 11);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + grass.range(-3, 3), y - h);
    }
    setColor(cr, L.nearC);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // the convoy: far tanks small on the road, the lead tank big on the ridge
    struct Place {
        int who;
        // x and y place the middle of the treads and w is the tank's length. A y of 0 means the
        // tank stands on the ridge, at a height worked out when it is drawn.
        double x, y, w;
    };
    // List order is drawing order: the far, small tanks come first so that nearer ones overlap
    // them, and the lead tank, who = 0, comes last.
    const Place day[] = {{3, 406, 346, 20}, {2, 374, 356, 28}, {1, 150, 0, 84}, {0, 330, 0, 128}};
    const Place moon[] = {{7, 420, 343, 18}, {6, 388, 350, 22}, {5, 355, 358, 27}, {4, 318, 368, 32},
        {3, 46, 0, 64}, {2, 140, 0, 76}, {1, 240, 0, 92}, {0, 372, 0, 132}};
    auto drawConvoy = [&](const Place* list, int n) {
        for (int i = 0; i < n; ++i) {
            // The 3 pixels sink the treads slightly into the ridge. For the lead tank by day, x
            // 330 gives a ridge height of about 419, so it stands at about 422.
            double y = list[i].y > 0 ? list[i].y : ridgeY(list[i].x) + 3;
            sideTank(cr, L, list[i].who, list[i].x, y, list[i].w);
        }
    };
    // The count is passed by hand because the lambda receives just a pointer. It must match the
    // list's length.
    if (night) drawConvoy(moon, 8);
    else drawConvoy(day, 4);
    // evening haze over the bottom edge keeps the footer readable
    vgradient(cr, 420, 480, rgb(0x000000, 0), rgb(0x000000, 0.45));
    cairo_rectangle(cr, 0, 420, 640, 60);
    cairo_fill(cr);
    // Grain goes on last so that it covers the finished picture evenly.
    grain(img, 0.02, night ? 21 : 20);
    img.save(path);
}

// ---- title parts ----
struct TitleTheme {
    // bar tints the menu rail and the footer strip; accent colours the cog behind the logo.
    Rgba bar, accent;
};

void menuBar(Image& sheet, const TitleTheme& th)
{
    // The rail and its end cap pass through the same loop, so their edges line up row for row
    // where the two cells are put side by side.
    Image bar(512, 32), end(128, 32);
    for (Image* im : {&bar, &end}) {
        cairo_t* cr = im->cr();
        double w = im->width();
        cairo_rectangle(cr, 0, 4, w, 24);
        vgradient(cr, 4, 28, withAlpha(th.bar, 0.85), withAlpha(darken(th.bar, 0.5), 0.85));
        cairo_fill(cr);
        for (double y : {3.5, 28.5}) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        setColor(cr, pal::brass);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // the end cap: the rail ends in a cog at the right screen edge
    cairo_t* cr = end.cr();
    // The cog reaches from x 95 to 125, inside the 128-pixel cell. It is drawn after the rail and
    // so covers the rail's lines.
    cogPath(cr, 110, 16, 15, 12, 10, 0);
    circle(cr, 110, 16, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    rgradient(cr, 106, 12, 18, pal::brassLight, pal::brassDark);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    sheet.blit(bar, 0, 0);
    sheet.blit(end, 0, 32);
}

// Draws the key hints as four separate cells. SELECT is aligned to the right of its cell and
// DECIDE to the left of its own, so in the sheet both texts sit close to the button between them.
void footerPieces(Image& sheet)
{
    Image a(128, 32), b(32, 32), c(128, 32), d(32, 32);
    monoLabel(a, "< >  SELECT", fontfile::sansBold, 13, 120, 9, pal::white, pal::steel, Align::Right);
    // the A button
    circle(b.cr(), 16, 16, 10);
    rgradient(b.cr(), 13, 12, 12, rgb(0xff9090), rgb(0xa02020));
    cairo_fill_preserve(b.cr());
    setColor(b.cr(), pal::ink);
    cairo_stroke(b.cr());
    monoLabel(b, "A", fontfile::sansBold, 13, 16, 9, pal::white, rgb(0xffe0e0), Align::Centre);
    monoLabel(c, "DECIDE", fontfile::sansBold, 13, 6, 9, pal::white, pal::steel);
    cogPath(d.cr(), 16, 16, 9, 7, 8, 0.2);
    circle(d.cr(), 16, 16, 3);
    cairo_set_fill_rule(d.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    setColor(d.cr(), pal::brass);
    cairo_fill(d.cr());
    // These cells fill the row at y 32 without gaps: the menu's end cap takes x 0 to 128, these
    // pieces 128 to 448, and the arrow follows at 448. Widening one means moving those after it.
    sheet.blit(a, 128, 32);
    sheet.blit(b, 256, 32);
    sheet.blit(c, 288, 32);
    sheet.blit(d, 416, 32);
}

void arrow(Image& sheet)
{
    Image a(32, 32);
    cairo_t* cr = a.cr();
    cairo_move_to(cr, 26, 16);
    cairo_line_to(cr, 10, 5);
    // This point lies inside the outline and cuts the notch into the back of the arrow, whose tip
    // is at x 26 on the right.
    cairo_line_to(cr, 14, 16);
    cairo_line_to(cr, 10, 27);
    cairo_close_path(cr);
    rgradient(cr, 16, 16, 14, rgb(0xfff0c0), rgb(0xd08020));
    cairo_fill(cr);
    sheet.blit(a, 448, 32);
}

// Draws the cog first as a half-transparent backdrop, then the two title words and the subtitle
// over it. The result fills the sheet from y 64 to 192, where the menu rows begin.
void logo(Image& sheet, const TitleTheme& th)
{
    Image l(512, 128);
    cairo_t* cr = l.cr();
    cogPath(cr, 60, 58, 50, 42, 14, 0);
    circle(cr, 60, 58, 18);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, withAlpha(th.accent, 0.55));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    brassText(cr, "VEILMOOR", std::string(kSerif) + " 40px", 60, 0, Align::Left, 5, rgb(0xe8eef8), rgb(0x8898b8), 6,
        44);
    brassText(cr, "COGSAGA", std::string(kSerif) + " 54px", 150, 30, Align::Left, 6, pal::brassLight, pal::copper, 40,
        90);
    // Drawn twice, first in ink one pixel right and down as a shadow, then in parchment on top. A
    // change of wording has to be made in both calls.
    drawText(cr, "- Tipsyturrets Battle in the Hinterfold. -", "DejaVu Sans Bold 12px", 257, 99, Align::Centre,
        pal::ink);
    drawText(cr, "- Tipsyturrets Battle in the Hinterfold. -", "DejaVu Sans Bold 12px", 256, 98, Align::Centre,
        pal::parchment);
    sheet.blit(l, 0, 64);
}

void menuItems(Image& sheet, bool extraOpen)
{
    // Rows in the order of the menu's item numbers; rows 6 to 8 fill the
    // free rows above the footer strip, later ones go below it.
    const char* labels[] = {"GAME START", "EXTRA START", "TRAINING", "RANKING", "CONFIG", "QUIT", "PRACTICE",
        "REPLAY", "NETWORK", "HOW TO PLAY"};
    const char* texts[] = {"仲間と出撃し、全20ステージに挑む", "解放されたエクストラステージへ",
        "(準備中)", "これまでのハイスコアを見る", "画面・音・操作を設定する",
        "ゲームを終了する", "到達したステージをひとつ練習する", "保存したリプレイを再生する",
        "ネットワークで離れた仲間と遊ぶ", "操作とルールを絵で見る"};
    // The same lines in English, in the right half of the rows below the
    // footer's rows (from y 544), for a player who reads English.
    const char* english[] = {"Take on all 20 stages with the crew", "Into the unlocked extra stages",
        "(in preparation)", "The best scores so far", "Screen, sound and controls", "Leave the game",
        "Practise a stage you have reached", "Watch a saved replay", "Play with a friend far away",
        "The controls and rules in pictures"};
    // All three lists are read with the same index, so texts needs one entry per label too.
    static_assert(std::size(english) == std::size(labels));
    for (int i = 0; i < static_cast<int>(std::size(labels)); ++i) {
        if (!*labels[i]) continue;
        // Rows 0 to 8 take y 192 to 480, the footer strip takes the next 32 pixels, and row 9
        // lands at 512. An eleventh item would fall at 544, where the first English line already
        // stands.
        const int y = i < 9 ? 192 + 32 * i : 512 + 32 * (i - 9);
        Image lab(256, 32), txt(256, 32), en(256, 32);
        // TRAINING is greyed out on both sheets; EXTRA START is greyed out until the extra game is
        // open.
        bool dim = i == 2 || (i == 1 && !extraOpen);
        monoLabel(lab, labels[i], fontfile::sansBold, 18, 128, 7, dim ? pal::steel : pal::white,
            dim ? pal::steelDark : pal::brassLight, Align::Centre, true);
        smoothLabel(txt.cr(), texts[i], std::string(kJapanese) + " 13px", 128, 9, Align::Centre,
            dim ? pal::steel : pal::cyanText, pal::textShadow);
        smoothLabel(en.cr(), english[i], std::string(kJapanese) + " 13px", 128, 9, Align::Centre,
            dim ? pal::steel : pal::cyanText, pal::textShadow);
        sheet.blit(lab, 0, y);
        sheet.blit(txt, 256, y);
        // Ten English rows from y 544 end at 864, exactly the height of the sheet made in
        // titleParts. Another row needs a taller sheet.
        sheet.blit(en, 256, 544 + 32 * i);
    }
}

void footerStrip(Image& sheet, const TitleTheme& th)
{
    Image s(512, 32);
    cairo_t* cr = s.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 512, 0);
    // The three stops share one colour and differ in opacity, so the strip fades in from the left
    // and reaches full strength at 0.4 of 512, about x 205. The version text stands in the solid
    // part.
    cairo_pattern_add_color_stop_rgba(p, 0, th.bar.r, th.bar.g, th.bar.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.4, th.bar.r, th.bar.g, th.bar.b, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, th.bar.r, th.bar.g, th.bar.b, 0.8);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 6, 512, 20);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    monoLabel(s, "QTR PROJECT  VERSION 040819", fontfile::sansBold, 11, 500, 10, pal::parchment, pal::brass,
        Align::Right);
    sheet.blit(s, 0, 480);
}

// Builds one title sheet from parts that each blit to fixed places, so the layout is spread over
// the functions called here. extraOpen picks the purple or the blue theme and decides whether
// EXTRA START looks selectable.
void titleParts(const std::string& path, bool extraOpen)
{
    TitleTheme th = extraOpen ? TitleTheme{rgb(0x2a1a48), rgb(0xa070e0)} : TitleTheme{rgb(0x1a2848), pal::brass};
    Image sheet(512, 864);
    menuBar(sheet, th);
    footerPieces(sheet);
    arrow(sheet);
    logo(sheet, th);
    menuItems(sheet, extraOpen);
    footerStrip(sheet, th);
    sheet.save(path);
}

// ---- result screen ----
void resultBackground(const std::string& out)
{
    Image img(640, 480, false);
    cairo_t* cr = img.cr();
    skyGradient(cr, 640, 480, rgb(0x141c34), rgb(0x0a0e18));
    Rng rng(31);
    for (int i = 0; i < 7; ++i) {
        double r = rng.range(40, 110);
        cogPath(cr, rng.range(440, 660), rng.range(-20, 500), r, r * 0.84, int(r / 6), rng.range(0, 1));
        circle(cr, 0, 0, 0);
        setColor(cr, rgb(0x2a3858, 0.35));
        cairo_fill(cr);
    }
    // Two of the crew wait beside the panel, lit by a lantern glow.
    rgradient(cr, 540, 300, 190, rgb(0xffc878, 0.18), rgb(0xffc878, 0));
    // Limits the lantern glow to the strip right of the panel, which ends at x 6 + 420 = 426.
    cairo_rectangle(cr, 426, 0, 214, 480);
    cairo_fill(cr);
    {
        // The pair is drawn on a separate layer because the fade below erases pixels; done
        // straight on the picture, it would cut away the background as well.
        Image crew(214, 480);
        drawBust(crew.cr(), 1, Expression::Calm, 80, 196, 124, 165);
        drawBust(crew.cr(), 0, Expression::Calm, 18, 244, 150, 200);
        // fade into the floor
        cairo_t* c = crew.cr();
        // This mode removes what is already drawn in proportion to the source's opacity, and the
        // black itself leaves no colour. The figures are whole at y 380, half gone at 425 and
        // fully gone from 470.
        cairo_set_operator(c, CAIRO_OPERATOR_DEST_OUT);
        vgradient(c, 380, 470, rgb(0x000000, 0), rgb(0x000000, 1));
        cairo_rectangle(c, 0, 380, 214, 100);
        cairo_fill(c);
        img.blit(crew, 426, 0);
    }
    brassPanel(cr, 6, 20, 420, 448, 8, rgb(0x121a2e), true);
    grain(img, 0.02, 32);
    img.save(out + "/img/result_bg.gfx");
}

// Lays out the sheet from top to bottom: the continue heading with YES and NO beside it at y 0,
// two hint lines at 32, the congratulation at 96, two more hint lines at 128 and the two cursors
// at 192.
void resultParts(const std::string& out)
{
    Image sheet(512, 256);
    {
        Image c(256, 32);
        brassText(c.cr(), "CONTINUE?", std::string(kSerif) + " 24px", 128, 0, Align::Centre, 3, pal::brassLight,
            pal::copper, 4, 28);
        sheet.blit(c, 0, 0);
    }
    const char* yn[2] = {"YES", "NO"};
    for (int i = 0; i < 2; ++i) {
        Image c(128, 32);
        monoLabel(c, yn[i], fontfile::sansBold, 20, 64, 6, pal::white, i ? rgb(0xffb0b0) : rgb(0xb0ffc0),
            Align::Centre, true);
        sheet.blit(c, 256 + 128 * i, 0);
    }
    // Draws a pair of centred hint lines as one cell 64 pixels high, so the next piece may start
    // at y0 + 64 at the earliest.
    auto twoLines = [&](const char* a, const char* b, int y0) {
        Image c(512, 64);
        smoothLabel(c.cr(), a, std::string(kJapanese) + " 15px", 256, 10, Align::Centre, pal::cyanText, pal::textShadow);
        smoothLabel(c.cr(), b, std::string(kJapanese) + " 15px", 256, 36, Align::Centre, pal::cyanText, pal::textShadow);
        sheet.blit(c, 0, y0);
    };
    twoLines("上下で選んで Aボタンで決定", "Bボタンで あきらめる", 32);
    {
        Image c(512, 32);
        smoothLabel(c.cr(), "ランキング入り、おめでとう！ 名前を残そう", std::string(kJapanese) + " 16px", 256, 6,
            Align::Centre, pal::brassLight, pal::textShadow);
        sheet.blit(c, 0, 96);
    }
    twoLines("方向キーで文字を選び Aボタンで入力", "Bボタンで一文字もどる  STARTで登録", 128);
    const Rgba cursors[2] = {rgb(0x60a0ff), rgb(0xff6080)};
    for (int i = 0; i < 2; ++i) {
        Image c(32, 32);
        roundedRect(c.cr(), 5, 6, 22, 22, 3);
        // The inside of the cursor is tinted at about a third of full strength, while the lighter
        // outline keeps its full colour.
        setColor(c.cr(), withAlpha(cursors[i], 0.35));
        cairo_fill_preserve(c.cr());
        setColor(c.cr(), lighten(cursors[i], 0.3));
        cairo_set_line_width(c.cr(), 2);
        cairo_stroke(c.cr());
        sheet.blit(c, 32 * i, 192);
    }
    sheet.save(out + "/img/result_parts.gfx");
}

// The ending's shade: clear on the left (the picture and the conversation),
// deepening to the right where the staff roll scrolls.
void gradient(const std::string& out)
{
    Image img(512, 480);
    cairo_t* cr = img.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 512, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.03, 0.04, 0.09, 0);
    // With one colour throughout, just the opacity changes. It stays at or below 0.25 up to about
    // x 154, climbs steeply to 0.82 at the middle, x 256, and then hardly rises further.
    cairo_pattern_add_color_stop_rgba(p, 0.3, 0.03, 0.04, 0.09, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.03, 0.04, 0.09, 0.82);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.03, 0.04, 0.09, 0.88);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    img.save(out + "/img/grad.gfx");
}

// Each call writes its own files and shares no state with the others, so their order is free. The
// night view and the sheet with the open extra item belong together as the title2 pair.
void generate(const std::string& out)
{
    notice(out);
    logos(out);
    titleBackground(out + "/img/title.gfx", false);
    titleBackground(out + "/img/title2.gfx", true);
    titleParts(out + "/img/title_parts.gfx", false);
    titleParts(out + "/img/title2_parts.gfx", true);
    resultBackground(out);
    resultParts(out);
    gradient(out);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_front", generate); }
