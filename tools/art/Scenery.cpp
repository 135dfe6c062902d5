/*
 * Paints landscape pieces with cairo: gradients, wavy ridges, cog silhouettes, scattered ground
 * detail and exit markings. Each piece goes over what is already on the context, so call order
 * decides what covers what. Some routines seed a generator of their own, while the ground
 * scatterers draw from the caller's, so adding or resizing one scatter shifts those after it. The
 * backdrop loop ties this together: a callback paints an opaque image, noise is laid over its
 * pixels, and the result is saved.
 */
#include "Scenery.h"

#include <cmath>

namespace art {

void skyGradient(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& horizon)
{
    vgradient(cr, 0, h, top, horizon);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

void stars(cairo_t* cr, double w, double h, int count, uint64_t seed)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.range(0, w), y = rng.range(0, h), b = rng.range(0.3, 1.0);
        circle(cr, x, y, rng.range(0.4, 1.1));
        cairo_set_source_rgba(cr, 1, 1, 0.95, b);
        cairo_fill(cr);
    }
}

// Sums two sine waves of random phase and frequency. Their weights, 0.6 and 0.4, add to 1, so the
// ridge stays within `amp` of `y`; the shape is then closed down to `bottom`.
void hills(cairo_t* cr, double w, double y, double amp, const Rgba& colour, uint64_t seed, double bottom)
{
    Rng rng(seed);
    double p1 = rng.range(0, 6.28), p2 = rng.range(0, 6.28), f1 = rng.range(0.008, 0.014), f2 = rng.range(0.02, 0.04);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, bottom);
    for (int x = 0; x <= int(w); x += 4)
        cairo_line_to(cr, x, y - amp * (0.6 * std::sin(x * f1 + p1) + 0.4 * std::sin(x * f2 + p2)));
    cairo_line_to(cr, w, bottom);
    cairo_close_path(cr);
    setColor(cr, colour);
    cairo_fill(cr);
}

void machineSkyline(cairo_t* cr, double w, double y, const Rgba& colour, const Rgba& lamp, uint64_t seed)
{
    Rng rng(seed);
    setColor(cr, colour);
    for (int i = 0; i < 4; ++i) {
        double r = rng.range(30, 70), x = rng.range(0, w);
        // The centre sits 0.4 r above `y`, so the cog reaches below the base line. The integer
        // argument grows with the radius: r = 30 gives 6, r = 64 gives 12.
        cogPath(cr, x, y - r * 0.4, r, r * 0.82, int(r / 5), rng.range(0, 1));
        cairo_fill(cr);
    }
    // a chimney tower with a lantern
    double tx = w * rng.range(0.65, 0.85);
    cairo_rectangle(cr, tx - 8, y - 150, 16, 150);
    cairo_rectangle(cr, tx - 14, y - 156, 28, 8);
    cairo_fill(cr);
    // The glow is centred 10 pixels above the cap's top edge and fades to zero alpha at radius 26,
    // so the circle filled below shows no rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(tx, y - 166, 0, tx, y - 166, 26);
    cairo_pattern_add_color_stop_rgba(p, 0, lamp.r, lamp.g, lamp.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, lamp.r, lamp.g, lamp.b, 0);
    cairo_set_source(cr, p);
    circle(cr, tx, y - 166, 26);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void grain(Image& img, double amount, uint64_t seed)
{
    Rng rng(seed);
    cairo_surface_t* s = img.surface();
    // Pending cairo drawing must reach the pixels before they are read directly; the mark_dirty at
    // the end tells cairo they changed behind its back.
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < img.width(); ++x) {
            // One offset serves all three channels, so grain shifts brightness rather than tint.
            // With amount 0.02 it spans about -5 to 5. It is drawn before the alpha test, so
            // skipped pixels still use up a number and the pattern does not depend on
            // transparency.
            int n = int((rng.uniform() - 0.5) * 2 * amount * 255);
            uint32_t v = row[x];
            uint32_t a = v >> 24;
            if (img.hasAlpha() && a != 255) continue; // grain only opaque ground
            auto ch = [&](int shift) {
                int c = int((v >> shift) & 255) + n;
                // Clamped to 0..255, since a carry or a negative value would spill into the
                // neighbouring channels.
                return uint32_t(c < 0 ? 0 : c > 255 ? 255
                                                    : c)
                       << shift;
            };
            row[x] = (v & 0xff000000u) | ch(16) | ch(8) | ch(0);
        }
    }
    cairo_surface_mark_dirty(s);
}

void fillBox(cairo_t* cr, const Box& b, const Rgba& c)
{
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    setColor(cr, c);
    cairo_fill(cr);
}

void blobs(cairo_t* cr, Rng& rng, int count, double w, double h, double rmin, double rmax, const Rgba& c)
{
    for (int i = 0; i < count; ++i) {
        double x = rng.range(-20, w + 20), y = rng.range(-20, h + 20), r = rng.range(rmin, rmax);
        glow(cr, x, y, r, c);
    }
}

void pebbles(cairo_t* cr, Rng& rng, int count, double rmin, double rmax, const Rgba& c)
{
    for (int i = 0; i < count; ++i) {
        double x = rng.range(0, 384), y = rng.range(0, 480), r = rng.range(rmin, rmax);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, 3.14));
        cairo_scale(cr, 1.0, 0.55);
        circle(cr, 0, 0, r);
        // Cairo stores path points already transformed, so the squashed, turned ellipse survives
        // the restore and is filled in the caller's space.
        cairo_restore(cr);
        setColor(cr, c);
        cairo_fill(cr);
    }
}

void tufts(cairo_t* cr, Rng& rng, int count, double w, double h, double minLen, double maxLen, const Rgba& c,
    Strokes strokes)
{
    const bool together = strokes == Strokes::together;
    // Pen and colour are set once here for the single stroke after the loop; the other mode
    // strokes, and so clears the path, per blade.
    if (together) {
        cairo_set_line_width(cr, 1);
        setColor(cr, c);
    }
    for (int i = 0; i < count; ++i) {
        double x = rng.range(0, w), y = rng.range(0, h);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-2, 2), y - rng.range(minLen, maxLen));
        if (together) continue;
        setColor(cr, c);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    if (together) cairo_stroke(cr);
}

void exitPatch(cairo_t* cr, const Box& b, const Rgba& worn, const ExitLook& look)
{
    roundedRect(cr, b.x, b.y - look.lift, b.w, b.h + look.lift, look.radius);
    setColor(cr, withAlpha(worn, look.alpha));
    cairo_fill(cr);
    if (look.marks == ExitMarks::posts) {
        // Both posts are 4 wide and stand 2 pixels inside the box: for x = 100, w = 40 they start
        // at 102 and 134.
        for (double x : {b.x + 2, b.x + b.w - 6}) {
            cairo_rectangle(cr, x, b.y + b.h - 10, 4, 10);
            setColor(cr, rgb(0x5a4630));
            cairo_fill(cr);
        }
        return;
    }
    cairo_set_line_width(cr, 1);
    for (double y = b.y + 4; y < b.y + b.h; y += 5) {
        cairo_move_to(cr, b.x + 4, y);
        cairo_line_to(cr, b.x + b.w - 4, y);
    }
    setColor(cr, withAlpha(darken(worn, 0.4), 0.35));
    cairo_stroke(cr);
}

void arrowMarks(cairo_t* cr, double x, double y, double angle, int count, const ChevronLook& look)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // All chevrons form one path, so a translucent colour does not darken where they overlap. With
    // step -10 the third lies at o = -20.
    for (int i = 0; i < count; ++i) {
        double o = i * look.step;
        cairo_move_to(cr, o - look.back, -look.half);
        cairo_line_to(cr, o + look.tip, 0);
        cairo_line_to(cr, o - look.back, look.half);
    }
    setColor(cr, look.colour);
    cairo_set_line_width(cr, look.width);
    if (look.roundEnds) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paintBackdrops(const std::string& out, std::initializer_list<Backdrop> backdrops, double grainAmount)
{
    for (const Backdrop& b : backdrops) {
        Image img(384, 480, false);
        b.paint(img);
        // Grain comes after painting, because it alters finished pixels and later drawing would
        // cover it.
        grain(img, grainAmount, b.grainSeed);
        img.save(out + "/img/bg/" + b.name + ".gfx");
    }
}

} // namespace art
