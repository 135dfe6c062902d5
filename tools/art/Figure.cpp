/*
 * Turns design-space drawing into cairo calls at whatever size the target box has. beginFigure()
 * saves the state, scales the box and hands out a Pen; the path helpers then add shapes to the
 * current path, and the ink helpers fill or stroke that path and leave it empty. Colour, line
 * width and join stay set on the context afterwards, so callers should not count on earlier
 * values.
 */
#include "Figure.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace art::fig {

void placeInBox(cairo_t* cr, double x, double y, double w, double h, double designW, double designH)
{
    // The smaller ratio makes the design fit both ways, and the spare room is halved: 192 x 256 in
    // a 192 x 512 box keeps scale 1 and moves down 128.
    double s = std::min(w / designW, h / designH);
    cairo_translate(cr, x + (w - designW * s) / 2, y + (h - designH * s) / 2);
    cairo_scale(cr, s, s);
}

double inkWidth(cairo_t* cr, double weight)
{
    // Measures one device pixel in current user units, so the scale must already be set. At scale
    // 0.25 a pixel is 4 units, and a weight of 2.2 is raised to 4.4.
    double dx = 1, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::max(weight, std::hypot(dx, dy) * 1.1);
}

Pen beginFigure(cairo_t* cr, double x, double y, double w, double h, double designW, double designH, double ink)
{
    cairo_save(cr);
    placeInBox(cr, x, y, w, h, designW, designH);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    return Pen{cr, inkWidth(cr, ink), inkWidth(cr, ink * 0.6)};
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // Path points are fixed when added, so undoing the scale keeps the shape while later strokes
    // stay even. Neither radius may be 0, since cairo rejects a zero scale and puts the context in
    // an error state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts)
{
    cairo_new_sub_path(cr);
    // After cairo_new_sub_path there is no current point, so the first cairo_line_to acts as a
    // move.
    for (const auto& [x, y] : pts) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

void curveLoop(cairo_t* cr, double x0, double y0, std::initializer_list<std::array<double, 6>> curves,
    std::initializer_list<std::pair<double, double>> points)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0);
    for (const auto& c : curves) cairo_curve_to(cr, c[0], c[1], c[2], c[3], c[4], c[5]);
    for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

void fillInk(cairo_t* cr, const Rgba& fill, double line)
{
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillLit(cairo_t* cr, const Rgba& base, double line, double band)
{
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    Rgba hi = lighten(base, 0.16), lo = darken(base, 0.12);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, base.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (band > 0) {
        // the shape minus itself moved up-left leaves the lower-right rim
        cairo_path_t* shape = cairo_copy_path(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // With the even-odd rule, the box plus the shape shifted by (-0.6 band, -band) fills what
        // the shifted copy leaves bare. The clip trims this to the original shape; band 6 shifts
        // it by -3.6 and -6.
        cairo_rectangle(cr, x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2);
        cairo_save(cr);
        cairo_translate(cr, -band * 0.6, -band);
        cairo_append_path(cr, shape);
        cairo_restore(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, withAlpha(darken(base, 0.3), 0.55 * base.a));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, shape);
        cairo_path_destroy(shape);
    }
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void stroke(cairo_t* cr, const Rgba& c, double width)
{
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The cap goes back to butt, not to its previous value, so fillInk() and fillLit() do not
    // inherit round ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void tube(cairo_t* cr, const Rgba& c, double width, double line)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, width + 2 * line);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c, double width)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, c, width);
}

void gleam(cairo_t* cr, double cx, double cy, double r, double width, double alpha)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, M_PI * 1.08, M_PI * 1.42);
    stroke(cr, withAlpha(pal::white, alpha), width);
}

} // namespace art::fig
