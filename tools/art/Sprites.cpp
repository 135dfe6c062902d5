/*
 * Draws the shared sprite and label recipes, from lit balls and framed panels up to whole picture
 * files. Shapes and smooth text go through a cairo context, while the crisp labels build a mask,
 * work out its left edge from the alignment, and ink it straight into an image. The card and sheet
 * functions create their own images, fill them and save them to the given path.
 */
#include "Sprites.h"

#include "Palette.h"

#include <cmath>
#include <string>

namespace art {

void shadedBall(cairo_t* cr, double cx, double cy, double r, const Rgba& base)
{
    // The inner circle is shifted up and left by about 0.53 r and has radius 0.1 r, so it stays
    // inside the outer one and the gradient covers the whole ball.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    Rgba hi = lighten(base, 0.55), lo = darken(base, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, base.a);
    cairo_set_source(cr, p);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void rivet(cairo_t* cr, double cx, double cy, double r)
{
    shadedBall(cr, cx, cy, r, pal::brass);
}

void brassPanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& fill, bool rivets)
{
    cairo_save(cr);
    // The half-pixel inset centres one-pixel strokes on pixel rows, keeping them sharp. Each
    // further ring moves in by 1 and loses 1 of radius, held at 0 for square corners.
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
    vgradient(cr, y, y + h, lighten(fill, 0.10), darken(fill, 0.25));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, pal::ink);
    cairo_stroke(cr);
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, std::max(0.0, radius - 1));
    vgradient(cr, y, y + h, pal::brassLight, pal::brassDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, x + 2.5, y + 2.5, w - 5, h - 5, std::max(0.0, radius - 2));
    setColor(cr, rgb(0x000000, 0.35));
    cairo_stroke(cr);
    // Small panels get no rivets, as opposite corners would crowd together: at w = 16 their
    // centres would be 5 pixels apart.
    if (rivets && w > 16 && h > 16) {
        rivet(cr, x + 5.5, y + 5.5, 1.8);
        rivet(cr, x + w - 5.5, y + 5.5, 1.8);
        rivet(cr, x + 5.5, y + h - 5.5, 1.8);
        rivet(cr, x + w - 5.5, y + h - 5.5, 1.8);
    }
    cairo_restore(cr);
}

// Turns an anchor into a left edge: x = 100 with width 31 gives 100 for left, 85 for centre and 69
// for right.
static int alignedLeft(int x, int width, Align a)
{
    return a == Align::Left ? x : a == Align::Centre ? x - width / 2
                                                     : x - width;
}

void pixelLabel(Image& img, const std::string& text, int x, int y, int scale, const Rgba& top, const Rgba& bottom,
    Align align)
{
    Mask m = scaleMask(pixelText(text), scale, scale);
    InkStyle s;
    s.top = top;
    s.bottom = bottom;
    s.shadow = pal::textShadow;
    // The shadow grows with the letters but never drops below one pixel: scale 1 gives 1, scale 4
    // gives 2.
    s.shadowDx = s.shadowDy = scale > 1 ? scale / 2 : 1;
    inkMask(img, m, alignedLeft(x, m.w, align), y, s);
}

void monoLabel(Image& img, const std::string& text, const char* fontFile, int px, int x, int y, const Rgba& top,
    const Rgba& bottom, Align align, bool outline)
{
    int baseline = int(std::lround(px * 0.8));
    Mask m = monoText(fontFile, px, text, px + 2, baseline);
    // trim the right edge to the last inked column so alignment is optical
    int last = 0;
    for (int xx = 0; xx < m.w; ++xx)
        for (int yy = 0; yy < m.h; ++yy)
            if (m.at(xx, yy)) last = xx + 1;
    InkStyle s;
    s.top = top;
    s.bottom = bottom;
    s.shadow = pal::textShadow;
    s.outline = outline;
    inkMask(img, m, alignedLeft(x, last, align), y, s);
}

void smoothLabel(cairo_t* cr, const std::string& text, const std::string& font, double x, double y, Align align,
    const Rgba& colour, const Rgba& shadow)
{
    drawText(cr, text, font, x + 1, y + 1, align, shadow);
    drawText(cr, text, font, x, y, align, colour);
}

namespace {
void cardNameIn(const std::string& path, const std::string& name, const Rgba& hue, const std::string& face)
{
    constexpr double kRight = 250, kMinLeft = 4;
    int px = 15;
    // Shrinks a pixel at a time until the name fits the 246 pixels between the margins; 10 is the
    // smallest size tried.
    while (px > 10 && measureText(name, face + " " + std::to_string(px) + "px").width > kRight - kMinLeft)
        --px;
    Image img(256, 32);
    cairo_t* cr = img.cr();
    hgradient(cr, 40, 256, hue, {{0, 0}, {1, 0.45}});
    cairo_rectangle(cr, 40, 3, 216, 18);
    cairo_fill(cr);
    cairo_new_path(cr);
    // Smaller text moves down to stay near the band's middle: 15px sits at 2, 12px at 3, 10px at
    // 4.
    textPath(cr, name, face + " " + std::to_string(px) + "px", kRight, 2 + (15 - px) / 2, Align::Right);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::ink);
    // The path is kept for the fill, which covers the inner half of this stroke and leaves a 1.5
    // pixel outline.
    cairo_stroke_preserve(cr);
    vgradient(cr, 4, 20, pal::white, lighten(hue, 0.6));
    cairo_fill(cr);
    img.save(path);
}
} // namespace

void cardName(const std::string& path, const std::string& name, const Rgba& hue)
{
    cardNameIn(path, name, hue, "DejaVu Serif Bold");
}

void cardNames(const std::string& path, const std::string& english, const std::string& japanese, const Rgba& hue)
{
    cardName(path, english, hue);
    // `path` must end in ".gfx": four characters are cut off without checking which they are.
    const std::string stem = path.substr(0, path.size() - std::string(".gfx").size());
    cardNameIn(stem + ".ja.gfx", japanese, hue, "IPAPGothic Bold");
}

void enemySheet(const std::string& path, int cellW, int cellH, int directions, EnemyCell draw)
{
    Image img(cellW * 4, cellH * directions);
    for (int d = 0; d < directions; ++d) {
        // Rows turn clockwise from up: with 8 directions, row 3 is -90 + 135 = 45, down-right. Any
        // count other than 4 or 8 faces every row down.
        const double angle = directions == 8 ? -90 + 45 * d : directions == 4 ? -90 + 90 * d
                                                                              : 90;
        for (int f = 0; f < 4; ++f) {
            // A fresh image per cell keeps drawing state and overhanging shapes from reaching
            // neighbouring cells.
            Image cell(cellW, cellH);
            draw(cell, angle, f);
            img.blit(cell, f * cellW, d * cellH);
        }
    }
    img.save(path);
}

} // namespace art
