/*
 * Draws the parts of a bust below and around the face with cairo: clothes, hands, hair and small
 * marks. Most shapes are laid out from the middle line kMidX, with a side of -1 or 1 mirroring
 * them, and run past the foot kH so that their lower outline falls outside the cell. Helpers
 * either build a path and paint it, or, like torsoPath() and hairFill(), do just one half of that.
 * Several start without clearing the current path, so a caller must have painted or clipped its
 * own path first. Later calls cover earlier ones, which makes the order of calls the layering.
 */
#include "BodyKit.h"

#include "Palette.h"

#include <cmath>

namespace art::crew {
using namespace fig;

// Leaves the path unpainted: torso() fills it, while rowan() and linden() build it again to clip a
// cloth pattern. They must pass the same numbers as torso(), including the neck half plus 2, or
// the pattern will not meet the outline.
void torsoPath(cairo_t* cr, double neckY, double neckHalf, double half)
{
    double sy = neckY + 14;
    cairo_new_path(cr);
    cairo_move_to(cr, kMidX - half - 6, kH + 8);
    cairo_curve_to(cr, kMidX - half - 6, sy + 30, kMidX - half - 2, sy + 2, kMidX - half + 22, sy - 6);
    cairo_curve_to(cr, kMidX - half * 0.45, neckY - 2, kMidX - neckHalf - 10, neckY - 6, kMidX - neckHalf, neckY - 8);
    cairo_line_to(cr, kMidX + neckHalf, neckY - 8);
    cairo_curve_to(cr, kMidX + neckHalf + 10, neckY - 6, kMidX + half * 0.45, neckY - 2, kMidX + half - 22, sy - 6);
    cairo_curve_to(cr, kMidX + half + 2, sy + 2, kMidX + half + 6, sy + 30, kMidX + half + 6, kH + 8);
    cairo_close_path(cr);
}

void torso(Pen& p, const Head& h, double half, const Rgba& cloth)
{
    torsoPath(p.cr, h.neckY, h.neck + 2, half);
    fillLit(p.cr, cloth, p.line, 8);
    // where the arms hang against the body
    for (int side = -1; side <= 1; side += 2) {
        double x = kMidX + side * (half - 18);
        cairo_move_to(p.cr, x + side * 2, h.neckY + 34);
        cairo_curve_to(p.cr, x - side * 2, h.neckY + 50, x - side * 3, h.neckY + 70, x - side * 3, kH);
        stroke(p.cr, withAlpha(pal::ink, 0.7), p.fine);
    }
}

void collar(Pen& p, double top, double tip, double w, const Rgba& c)
{
    // Both points go into one path and are painted together. With top 174, tip 192 and w 16, each
    // runs from 16 out at 174 to the middle at 192, then back through 18 out at 199 and 29 out at
    // 181.
    for (int s = -1; s <= 1; s += 2)
        polygon(p.cr, {{kMidX + s * w, top}, {kMidX, tip}, {kMidX + s * (w + 2), tip + 7}, {kMidX + s * (w + 13), top + 7}});
    fillLit(p.cr, c, p.line, 0);
}

void bib(Pen& p, double top, double half, double strapTop, double strapHalf, double strapWidth, const Rgba& c)
{
    cairo_t* cr = p.cr;
    // The straps start 2 below the bib's top edge and are painted first, so the bib covers their
    // lower ends.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kMidX + s * (half - 4), top + 2);
        cairo_line_to(cr, kMidX + s * strapHalf, strapTop);
    }
    tube(cr, c, strapWidth, p.line);
    polygon(cr, {{kMidX - half, top}, {kMidX + half, top}, {kMidX + half + 6, kH + 6}, {kMidX - half - 6, kH + 6}});
    fillLit(cr, c, p.line);
}

void coatFront(Pen& p, int s, double neck, double neckY, double outer, double inner, const Rgba& c, const Rgba* trim)
{
    cairo_t* cr = p.cr;
    // Continues from the current point at the foot up to the neck. The panel and its trim share
    // it, so the piping keeps to the edge; the trim passes inner - 1 to sit one unit nearer the
    // middle.
    auto frontEdge = [&](double in) {
        cairo_curve_to(cr, kMidX + s * in, neckY + 50, kMidX + s * (neck + (in - neck) * 0.3), neckY + 20, kMidX + s * neck, neckY);
    };
    cairo_new_path(cr);
    cairo_move_to(cr, kMidX + s * neck, neckY);
    cairo_curve_to(cr, kMidX + s * (neck + (outer - neck) * 0.45), neckY - 4, kMidX + s * (outer - 4), neckY + 10,
        kMidX + s * outer, kH + 4);
    cairo_line_to(cr, kMidX + s * inner, kH + 4);
    frontEdge(inner);
    cairo_close_path(cr);
    fillLit(cr, c, p.line, 6);
    if (trim) {
        cairo_move_to(cr, kMidX + s * (inner - 1), kH + 4);
        frontEdge(inner - 1);
        stroke(cr, *trim, 3);
    }
}

void hand(Pen& p, double x, double y, double angle, double size, const Rgba& skin)
{
    cairo_t* cr = p.cr;
    // The hand is drawn around (0, 0) and then placed by the transform, with the angle in radians.
    // The three finger lines fall at -0.5, 0 and 0.5 of the size. The restore keeps the turn from
    // reaching later drawing.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    roundedRect(cr, -size, -size * 0.85, size * 2, size * 1.7, size * 0.7);
    fillLit(cr, skin, p.line, 0);
    for (int i = 1; i <= 3; ++i) {
        cairo_move_to(cr, -size + i * size * 0.5, size * 0.15);
        cairo_line_to(cr, -size + i * size * 0.5, size * 0.85);
    }
    stroke(cr, darken(skin, 0.35), p.fine);
    cairo_restore(cr);
}

void badge(Pen& p, double x, double y, double r)
{
    cogPath(p.cr, x, y, r, r * 0.75, 8, 0.2);
    fillLit(p.cr, pal::brass, p.fine, 0);
    circle(p.cr, x, y, r * 0.3);
    setColor(p.cr, pal::brassDark);
    cairo_fill(p.cr);
}

// Paints the path the caller has just built. The gradient runs between the top and bottom of that
// path, so hair of any height gets the full range from light to dark. The fill keeps the path for
// the outline.
void hairFill(Pen& p, const Rgba& hair)
{
    cairo_t* cr = p.cr;
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    vgradient(cr, y0, y1, lighten(hair, 0.2), darken(hair, 0.15));
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.line);
}

void backHair(Pen& p, const Rgba& hair, double top, double foot, double half, double nape)
{
    cairo_t* cr = p.cr;
    double l = kMidX - half, r = kMidX + half;
    cairo_new_path(cr);
    cairo_move_to(cr, l, foot);
    cairo_curve_to(cr, l - 12, foot - 40, l - 8, top + 4, kMidX, top);
    cairo_curve_to(cr, r + 8, top + 4, r + 12, foot - 40, r, foot);
    // The cut begins 24 in from either side, so half must be more than 24 or the locks would
    // cross. With half 48 and nape 8, a gap 48 wide is raised by 8. Without a nape, closing the
    // path draws a straight foot.
    if (nape > 0) {
        cairo_curve_to(cr, r - 12, foot + 4, r - 20, foot - 2, r - 24, foot - nape);
        cairo_line_to(cr, l + 24, foot - nape);
        cairo_curve_to(cr, l + 20, foot - 2, l + 12, foot + 4, l, foot);
    }
    cairo_close_path(cr);
    hairFill(p, hair);
}

// The arc is pulled towards ym but stops short of it: from y 66 to y 50 with ym 52, its midpoint
// lies at 53.5.
void shine(Pen& p, double x0, double y0, double xm, double ym, double x1, double y1, const Rgba& hair)
{
    cairo_move_to(p.cr, x0, y0);
    cairo_curve_to(p.cr, xm - (x1 - x0) * 0.2, ym, xm + (x1 - x0) * 0.2, ym, x1, y1);
    stroke(p.cr, withAlpha(lighten(hair, 0.65), 0.75), 3.5);
}

// The middle point of each strand serves as both control points, so the line bends towards it
// without touching it. One stroke paints all strands, so crossings of the translucent lines do not
// turn darker.
void strands(Pen& p, std::initializer_list<std::array<double, 6>> lines, const Rgba& hair)
{
    for (const auto& l : lines) {
        cairo_move_to(p.cr, l[0], l[1]);
        cairo_curve_to(p.cr, l[2], l[3], l[2], l[3], l[4], l[5]);
    }
    stroke(p.cr, withAlpha(darken(hair, 0.45), 0.8), p.fine);
}

void musicNote(cairo_t* cr, double x, double y, double s, const Rgba& c)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    ellipse(cr, 0, 0, 1.3, 0.95);
    cairo_rectangle(cr, 0.9, -4.2, 0.45, 4.2);
    curveLoop(cr, 1.35, -4.2, {{2.4, -3.2, 3.2, -2.8, 2.6, -1.2}, {2.6, -2.2, 2, -2.6, 1.35, -3}});
    // The path survives the restore, but the scale does not. Stroking after it keeps the outline
    // 1.2 wide; inside, a note of s 5 would get one 6 wide.
    cairo_restore(cr);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, 1.2);
}

// Rays are spread evenly over the full circle and start at 0.45 of r, leaving the centre open:
// with r 16 and 5 rays, they run from 7.2 to 16, 72 degrees apart.
void burst(cairo_t* cr, double x, double y, double r, int rays, double angle0, const Rgba& c, double width)
{
    for (int i = 0; i < rays; ++i) {
        double a = angle0 + i * 2 * M_PI / rays;
        cairo_move_to(cr, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.45);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    stroke(cr, c, width);
}

} // namespace art::crew
