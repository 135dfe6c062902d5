// The eight of the Tipsyturret Company. Every one is built from the same
// face kit (head shape, eyes, brows, mouth in a few readable moods) but has
// a silhouette, hair, headwear, clothes and a prop of their own, so the cast
// tells apart at a glance and in greyscale.
#include "Characters.h"

#include "Figure.h"
#include "Palette.h"
#include "Sprites.h"

#include <array>
#include <cmath>

namespace art {
namespace {
using namespace fig;

enum class Eyes { Open,
    Wide,
    Sharp,
    Lidded,
    Closed,
    Happy,
    Wink };
enum class Brows { Soft,
    Level,
    Raised,
    Angry,
    Worried,
    Quirk };
enum class Mouth { Smile,
    Beam,
    Flat,
    Smirk,
    Pout,
    Grin,
    Laugh,
    Open,
    Shout,
    Snarl };

struct Look {
    Eyes eyes;
    Brows brows;
    Mouth mouth;
    bool blush = false;
};

// Where a face sits and how it is built, in the 192 x 256 design space.
struct Head {
    double eyeY, halfW, chin, jaw;   // jaw: 0 round .. 1 square
    double eyeGap, eyeW, eyeH, tilt; // tilt: outer eye corners up (+)
    double brow;                     // brow thickness
    double neck, neckY;              // neck half width, where it meets the shoulders
    Rgba skin, iris, hair;
    bool fang = false;
};

const Rgba kEyeWhite = rgb(0xfbf8ff);
const Rgba kMouthInside = rgb(0x7a2434);
const Rgba kTongue = rgb(0xe0707a);

double mouthY(const Head& h) { return h.eyeY + (h.chin - h.eyeY) * 0.64; }

// ------------------------------------------------------------ face kit

void facePath(cairo_t* cr, const Head& h)
{
    double l = kMidX - h.halfW, r = kMidX + h.halfW, ey = h.eyeY;
    double cheek = ey + 12, span = h.chin - cheek;
    double jy = cheek + span * (0.45 + 0.4 * h.jaw), jx = h.halfW * (0.25 + 0.45 * h.jaw);
    cairo_new_path(cr);
    cairo_move_to(cr, l, ey - 16);
    cairo_line_to(cr, l + 0.5, cheek);
    cairo_curve_to(cr, l + 1 + 3 * h.jaw, jy, kMidX - jx, h.chin, kMidX, h.chin);
    cairo_curve_to(cr, kMidX + jx, h.chin, r - 1 - 3 * h.jaw, jy, r - 0.5, cheek);
    cairo_line_to(cr, r, ey - 16);
    cairo_curve_to(cr, r + 2, ey - 16 - h.halfW * 1.3, l - 2, ey - 16 - h.halfW * 1.3, l, ey - 16);
    cairo_close_path(cr);
}

void neck(Pen& p, const Head& h)
{
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, kMidX - h.neck, h.chin - 24, 2 * h.neck, h.neckY - h.chin + 30);
    fillInk(cr, darken(h.skin, 0.06), p.line);
    // the shadow under the chin
    cairo_move_to(cr, kMidX - h.neck, h.chin - 6);
    cairo_curve_to(cr, kMidX - h.neck * 0.4, h.chin + 9, kMidX + h.neck * 0.4, h.chin + 9, kMidX + h.neck, h.chin - 6);
    cairo_line_to(cr, kMidX + h.neck, h.chin - 20);
    cairo_line_to(cr, kMidX - h.neck, h.chin - 20);
    cairo_close_path(cr);
    setColor(cr, withAlpha(darken(h.skin, 0.35), 0.55));
    cairo_fill(cr);
}

void ear(Pen& p, const Head& h, int side)
{
    cairo_t* cr = p.cr;
    double x = kMidX + side * (h.halfW + 1), y = h.eyeY + 10;
    ellipse(cr, x, y, 7, 11);
    fillInk(cr, h.skin, p.line);
    cairo_move_to(cr, x + side * 3, y - 6);
    cairo_curve_to(cr, x - side * 2, y - 3, x - side * 2, y + 4, x + side * 2, y + 6);
    stroke(cr, darken(h.skin, 0.3), p.fine);
}

void eye(Pen& p, const Head& h, int side, Eyes e)
{
    cairo_t* cr = p.cr;
    if (e == Eyes::Wink) e = side > 0 ? Eyes::Happy : Eyes::Open;
    double w = h.eyeW, ht = h.eyeH;
    cairo_save(cr);
    cairo_translate(cr, kMidX + side * h.eyeGap, h.eyeY);
    cairo_rotate(cr, -side * h.tilt);
    if (e == Eyes::Closed || e == Eyes::Happy) {
        double end = e == Eyes::Closed ? 1 : ht * 0.35;
        cairo_move_to(cr, -w, end);
        if (e == Eyes::Closed) cairo_curve_to(cr, -w * 0.4, ht * 0.55, w * 0.4, ht * 0.55, w, end);
        else cairo_curve_to(cr, -w * 0.5, -ht * 0.5, w * 0.5, -ht * 0.5, w, end);
        stroke(cr, pal::ink, p.line * 1.4);
        cairo_move_to(cr, side * w, end);
        cairo_line_to(cr, side * (w + 4), end - 3);
        stroke(cr, pal::ink, p.line);
        cairo_restore(cr);
        return;
    }
    double sw = w, sh = ht;
    if (e == Eyes::Wide) {
        sw *= 1.08;
        sh *= 1.15;
    }
    // the upper lid's edge from the inner corner to the outer one
    double lidIn = -sh * 1.2, lidOut = -sh * 1.2;
    if (e == Eyes::Lidded) lidIn = lidOut = -sh * 0.3;
    if (e == Eyes::Sharp) {
        lidIn = -sh * 0.05;
        lidOut = -sh * 0.75;
    }
    cairo_save(cr);
    ellipse(cr, 0, 0, sw, sh);
    cairo_clip(cr);
    polygon(cr, {{-side * sw * 1.5, lidIn}, {side * sw * 1.5, lidOut}, {side * sw * 1.5, sh * 2}, {-side * sw * 1.5, sh * 2}});
    cairo_clip(cr);
    setColor(cr, kEyeWhite);
    cairo_paint(cr);
    double ir = e == Eyes::Wide ? 0.5 : 0.74, iy = e == Eyes::Wide ? 0 : sh * 0.12;
    ellipse(cr, 0, iy, sw * ir, sh * ir * 1.16);
    vgradient(cr, iy - sh * ir, iy + sh * ir, darken(h.iris, 0.5), lighten(h.iris, 0.3));
    cairo_fill(cr);
    ellipse(cr, 0, iy + sh * 0.06, sw * ir * 0.48, sh * ir * 0.58);
    setColor(cr, darken(h.iris, 0.75));
    cairo_fill(cr);
    circle(cr, -sw * 0.28, iy - sh * 0.3, sw * 0.26);
    setColor(cr, pal::white);
    cairo_fill(cr);
    circle(cr, sw * 0.26, iy + sh * 0.42, sw * 0.12);
    setColor(cr, withAlpha(pal::white, 0.8));
    cairo_fill(cr);
    // the lid's shadow over the top of the eye
    cairo_rectangle(cr, -sw * 2, -sh * 2, sw * 4, sh * 4);
    vgradient(cr, std::min(lidIn, lidOut), std::min(lidIn, lidOut) + sh * 0.7, rgb(0x402040, 0.45), rgb(0x402040, 0));
    cairo_fill(cr);
    cairo_restore(cr);
    // lash line, then the lower lid
    cairo_new_path(cr);
    if (e == Eyes::Open || e == Eyes::Wide) {
        cairo_save(cr);
        cairo_scale(cr, sw, sh);
        cairo_arc(cr, 0, 0, 1, M_PI * 1.05, M_PI * 1.95);
        cairo_restore(cr);
    } else {
        double f = std::sqrt(std::max(0.0, 1 - (lidIn / sh) * (lidIn / sh)));
        double g = std::sqrt(std::max(0.0, 1 - (lidOut / sh) * (lidOut / sh)));
        cairo_move_to(cr, -side * sw * f, lidIn);
        cairo_line_to(cr, side * sw * g, lidOut);
        if (e == Eyes::Lidded) { // the crease above a lowered lid
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_scale(cr, sw, sh);
            cairo_arc(cr, 0, -0.15, 1, M_PI * 1.15, M_PI * 1.85);
            cairo_restore(cr);
            stroke(cr, withAlpha(pal::ink, 0.6), p.fine);
            cairo_move_to(cr, -side * sw * f, lidIn);
            cairo_line_to(cr, side * sw * g, lidOut);
        }
    }
    stroke(cr, pal::ink, p.line * 1.6);
    double outY = e == Eyes::Sharp ? lidOut : e == Eyes::Lidded ? lidOut
                                                                : -sh * 0.25;
    cairo_move_to(cr, side * sw * 0.9, outY);
    cairo_line_to(cr, side * (sw + 4), outY - 4);
    stroke(cr, pal::ink, p.line);
    cairo_save(cr);
    cairo_scale(cr, sw, sh);
    cairo_arc(cr, 0, 0, 1, M_PI * 0.3, M_PI * 0.7);
    cairo_restore(cr);
    stroke(cr, withAlpha(pal::ink, 0.55), p.fine);
    cairo_restore(cr);
}

void brows(Pen& p, const Head& h, Brows b)
{
    for (int side = -1; side <= 1; side += 2) {
        Brows mine = b == Brows::Quirk ? (side > 0 ? Brows::Raised : Brows::Level) : b;
        double cx = kMidX + side * h.eyeGap, base = h.eyeY - h.eyeH - 8;
        double xi = cx - side * h.eyeW * 0.9, xo = cx + side * h.eyeW * 1.15;
        double yi = base, yo = base, arch = 3;
        switch (mine) {
        case Brows::Soft: yi = yo = base + 1; break;
        case Brows::Level:
            yi = yo = base + 2;
            arch = 1;
            break;
        case Brows::Raised:
            yi = base - 5;
            yo = base - 3;
            arch = 4;
            break;
        case Brows::Angry:
            yi = base + 5;
            yo = base - 4;
            arch = 0.5;
            break;
        case Brows::Worried:
            yi = base - 5;
            yo = base + 3;
            arch = 1.5;
            break;
        case Brows::Quirk: break;
        }
        double top = std::min(yi, yo) - arch;
        cairo_move_to(p.cr, xi, yi);
        cairo_curve_to(p.cr, xi + (xo - xi) * 0.3, top, xi + (xo - xi) * 0.7, top, xo, yo);
        stroke(p.cr, darken(h.hair, 0.4), h.brow);
    }
}

// Teeth: a white band across the top of the open mouth (already clipped).
void teeth(cairo_t* cr, double x, double y, double w, double depth)
{
    cairo_rectangle(cr, x - w, y - 10, 2 * w, 10 + depth);
    setColor(cr, kEyeWhite);
    cairo_fill(cr);
}

void mouth(Pen& p, const Head& h, Mouth m)
{
    cairo_t* cr = p.cr;
    double x = kMidX, y = mouthY(h);
    auto open = [&](double w, double depth, bool upperTeeth, bool lowerTeeth) {
        cairo_new_path(cr);
        curveLoop(cr, x - w, y - 2, {{x - w * 0.4, y, x + w * 0.4, y, x + w, y - 2}, {x + w * 0.8, y + depth, x - w * 0.8, y + depth, x - w, y - 2}});
        cairo_path_t* shape = cairo_copy_path(cr);
        setColor(cr, kMouthInside);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        ellipse(cr, x, y + depth * 0.85, w * 0.55, depth * 0.4);
        setColor(cr, kTongue);
        cairo_fill(cr);
        if (upperTeeth) teeth(cr, x, y, w, depth * 0.22);
        if (lowerTeeth) {
            cairo_rectangle(cr, x - w, y + depth * 0.55, 2 * w, depth);
            setColor(cr, kEyeWhite);
            cairo_fill(cr);
            for (int i = -2; i <= 2; ++i) {
                cairo_move_to(cr, x + i * w * 0.3, y - 4);
                cairo_line_to(cr, x + i * w * 0.3, y + depth);
            }
            stroke(cr, withAlpha(pal::ink, 0.45), p.fine * 0.8);
        }
        cairo_restore(cr);
        cairo_append_path(cr, shape);
        cairo_path_destroy(shape);
        stroke(cr, pal::ink, p.line);
    };
    switch (m) {
    case Mouth::Smile:
        cairo_move_to(cr, x - 9, y - 1);
        cairo_curve_to(cr, x - 4, y + 4, x + 4, y + 4, x + 9, y - 1);
        stroke(cr, pal::ink, p.line);
        break;
    case Mouth::Beam:
        cairo_move_to(cr, x - 15, y - 3);
        cairo_curve_to(cr, x - 6, y + 6, x + 6, y + 6, x + 15, y - 3);
        stroke(cr, pal::ink, p.line);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, x + side * 13, y - 5);
            cairo_line_to(cr, x + side * 17, y - 1);
        }
        stroke(cr, pal::ink, p.fine);
        break;
    case Mouth::Flat:
        cairo_move_to(cr, x - 7, y + 1);
        cairo_line_to(cr, x + 7, y + 1);
        stroke(cr, pal::ink, p.line);
        break;
    case Mouth::Smirk:
        cairo_move_to(cr, x - 8, y + 1);
        cairo_curve_to(cr, x - 2, y + 3, x + 5, y + 2, x + 10, y - 3);
        stroke(cr, pal::ink, p.line);
        break;
    case Mouth::Pout:
        cairo_move_to(cr, x - 6, y + 3);
        cairo_curve_to(cr, x - 2, y - 1, x + 2, y - 1, x + 6, y + 3);
        stroke(cr, pal::ink, p.line);
        break;
    case Mouth::Grin: open(12, 11, true, false); break;
    case Mouth::Laugh: open(15, 17, true, false); break;
    case Mouth::Open: {
        ellipse(cr, x, y + 3, 6, 7);
        cairo_path_t* shape = cairo_copy_path(cr);
        setColor(cr, kMouthInside);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        ellipse(cr, x, y + 9, 4.5, 3);
        setColor(cr, kTongue);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_append_path(cr, shape);
        cairo_path_destroy(shape);
        stroke(cr, pal::ink, p.line);
        break;
    }
    case Mouth::Shout: open(11, 16, true, false); break;
    case Mouth::Snarl: open(13, 9, true, true); break;
    }
    if (h.fang && (m == Mouth::Smirk || m == Mouth::Grin || m == Mouth::Laugh)) {
        double fx = x + 5, fy = m == Mouth::Smirk ? y + 1.5 : y - 1;
        polygon(cr, {{fx - 2.5, fy}, {fx + 2.5, fy - 0.5}, {fx + 0.5, fy + 5}});
        fillInk(cr, kEyeWhite, p.fine * 0.8);
    }
}

void nose(Pen& p, const Head& h)
{
    double y = h.eyeY + (mouthY(h) - h.eyeY) * 0.55;
    cairo_move_to(p.cr, kMidX + 1, y - 4);
    cairo_curve_to(p.cr, kMidX + 4, y, kMidX + 3, y + 3, kMidX - 1, y + 3);
    stroke(p.cr, darken(h.skin, 0.35), p.fine);
}

void blush(cairo_t* cr, const Head& h, double alpha)
{
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, kMidX + side * (h.eyeGap + 3), h.eyeY + h.eyeH + 8, 8, 3.5);
        setColor(cr, rgb(0xff6a7a, alpha));
        cairo_fill(cr);
    }
}

void freckles(cairo_t* cr, const Head& h)
{
    const double spots[5][2] = {{-24, 2}, {-19, 5}, {-14, 1}, {-20, -1}, {-26, 6}};
    for (int side = -1; side <= 1; side += 2)
        for (const auto& s : spots) {
            circle(cr, kMidX + side * (-s[0]), h.eyeY + h.eyeH + 7 + s[1], 1.1);
            setColor(cr, withAlpha(darken(h.skin, 0.4), 0.8));
            cairo_fill(cr);
        }
}

// The face on its head: skin, ears where `ears` says (bit 0 left, bit 1
// right), eyes, nose, mouth. Brows come later, over the fringe.
void face(Pen& p, const Head& h, const Look& look, int ears)
{
    cairo_t* cr = p.cr;
    if (ears & 1) ear(p, h, -1);
    if (ears & 2) ear(p, h, 1);
    facePath(cr, h);
    vgradient(cr, h.eyeY - 40, h.chin, h.skin, darken(h.skin, 0.07));
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.line);
    // a soft shade down the face's right side, away from the light
    facePath(cr, h);
    cairo_save(cr);
    cairo_clip(cr);
    ellipse(cr, kMidX + h.halfW + 14, h.eyeY + 10, 22, 60);
    setColor(cr, withAlpha(darken(h.skin, 0.25), 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    if (look.blush) blush(cr, h, 0.32);
    eye(p, h, -1, look.eyes);
    eye(p, h, 1, look.eyes);
    nose(p, h);
    mouth(p, h, look.mouth);
}

// ------------------------------------------------------------ body kit

// Upper body: the neck opening at neckY, shoulders `half` from the middle,
// falling past the cell's foot.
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

// Shirt collar points either side of the neck, `w` out from the middle at
// `top`, meeting at (middle, tip).
void collar(Pen& p, double top, double tip, double w, const Rgba& c)
{
    for (int s = -1; s <= 1; s += 2)
        polygon(p.cr, {{kMidX + s * w, top}, {kMidX, tip}, {kMidX + s * (w + 2), tip + 7}, {kMidX + s * (w + 13), top + 7}});
    fillLit(p.cr, c, p.line, 0);
}

// A bib (an apron, dungarees) from `top` down past the foot, `half` wide,
// with straps up over the shoulders to `strapHalf` either side at `strapTop`.
void bib(Pen& p, double top, double half, double strapTop, double strapHalf, double strapWidth, const Rgba& c)
{
    cairo_t* cr = p.cr;
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kMidX + s * (half - 4), top + 2);
        cairo_line_to(cr, kMidX + s * strapHalf, strapTop);
    }
    tube(cr, c, strapWidth, p.line);
    polygon(cr, {{kMidX - half, top}, {kMidX + half, top}, {kMidX + half + 6, kH + 6}, {kMidX - half - 6, kH + 6}});
    fillLit(cr, c, p.line);
}

// The front panel of an open vest, coat or mantle on side `s`: from the
// neck (`neck` out from the middle at `neckY`) over the shoulder to `outer`
// at the foot, back along the foot to `inner` and up the front edge. With a
// `trim`, that edge is piped in its colour.
void coatFront(Pen& p, int s, double neck, double neckY, double outer, double inner, const Rgba& c, const Rgba* trim)
{
    cairo_t* cr = p.cr;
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

// A hand seen from the back, fingers curled round something.
void hand(Pen& p, double x, double y, double angle, double size, const Rgba& skin)
{
    cairo_t* cr = p.cr;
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

// The company's brass cog, worn somewhere by every one of the eight.
void badge(Pen& p, double x, double y, double r)
{
    cogPath(p.cr, x, y, r, r * 0.75, 8, 0.2);
    fillLit(p.cr, pal::brass, p.fine, 0);
    circle(p.cr, x, y, r * 0.3);
    setColor(p.cr, pal::brassDark);
    cairo_fill(p.cr);
}

// Hair: the shape lit from above, a few strands, a shine arc.
void hairFill(Pen& p, const Rgba& hair)
{
    cairo_t* cr = p.cr;
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    vgradient(cr, y0, y1, lighten(hair, 0.2), darken(hair, 0.15));
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.line);
}

// Hair behind the head: a dome from `top` down to `foot`, `half` wide
// there; a `nape` cuts the middle of the foot back up, leaving a lock at
// either side of the neck.
void backHair(Pen& p, const Rgba& hair, double top, double foot, double half, double nape)
{
    cairo_t* cr = p.cr;
    double l = kMidX - half, r = kMidX + half;
    cairo_new_path(cr);
    cairo_move_to(cr, l, foot);
    cairo_curve_to(cr, l - 12, foot - 40, l - 8, top + 4, kMidX, top);
    cairo_curve_to(cr, r + 8, top + 4, r + 12, foot - 40, r, foot);
    if (nape > 0) {
        cairo_curve_to(cr, r - 12, foot + 4, r - 20, foot - 2, r - 24, foot - nape);
        cairo_line_to(cr, l + 24, foot - nape);
        cairo_curve_to(cr, l + 20, foot - 2, l + 12, foot + 4, l, foot);
    }
    cairo_close_path(cr);
    hairFill(p, hair);
}

void shine(Pen& p, double x0, double y0, double xm, double ym, double x1, double y1, const Rgba& hair)
{
    cairo_move_to(p.cr, x0, y0);
    cairo_curve_to(p.cr, xm - (x1 - x0) * 0.2, ym, xm + (x1 - x0) * 0.2, ym, x1, y1);
    stroke(p.cr, withAlpha(lighten(hair, 0.65), 0.75), 3.5);
}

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
    cairo_restore(cr);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, 1.2);
}

// Little star-burst lines for a start or a spark.
void burst(cairo_t* cr, double x, double y, double r, int rays, double angle0, const Rgba& c, double width)
{
    for (int i = 0; i < rays; ++i) {
        double a = angle0 + i * 2 * M_PI / rays;
        cairo_move_to(cr, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.45);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    stroke(cr, c, width);
}

// ------------------------------------------------------------ the eight

// Hazel: the careful engineer. Auburn bob, brass goggles up on the hair, a
// pencil behind the ear, leather apron with a pocket of tools, a clipboard.
void hazel(Pen& p, bool fierce)
{
    cairo_t* cr = p.cr;
    Head h{108, 39, 152, 0.25, 17, 9.5, 11, 0.05, 3, 11, 184, pal::skin[0], rgb(0xb07426), pal::hair[0]};
    const Rgba shirt = pal::crew[0], leather = rgb(0x6a4426);
    backHair(p, darken(h.hair, 0.2), 40, 160, 48, 8);
    neck(p, h);
    torso(p, h, 66, shirt);
    // collar points and the company badge
    collar(p, 174, 192, 16, lighten(shirt, 0.3));
    badge(p, 116, 204, 6);
    // apron: straps over the shoulders, a bib with a pocket of tools
    bib(p, 210, 30, 180, 40, 7, leather);
    cairo_rectangle(cr, 70, 214, 52, 44);
    double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    stroke(cr, lighten(leather, 0.3), 1);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_rectangle(cr, 80, 216, 5, 16); // screwdriver
    fillInk(cr, pal::steel, p.fine);
    roundedRect(cr, 77, 226, 11, 14, 3);
    fillLit(cr, pal::copper, p.fine, 0);
    cairo_save(cr); // a folding rule
    cairo_translate(cr, 100, 236);
    cairo_rotate(cr, 0.18);
    cairo_rectangle(cr, -4, -26, 8, 26);
    fillInk(cr, pal::brassLight, p.fine);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, -4, -22 + i * 5);
        cairo_line_to(cr, 0, -22 + i * 5);
    }
    stroke(cr, pal::ink, 0.8);
    cairo_restore(cr);
    polygon(cr, {{74, 232}, {118, 232}, {116, 256}, {76, 256}});
    fillLit(cr, lighten(leather, 0.12), p.line, 0);
    // clipboard held up in the right hand
    cairo_save(cr);
    cairo_translate(cr, 150, 230);
    cairo_rotate(cr, 0.14);
    roundedRect(cr, -25, -32, 50, 70, 3);
    fillLit(cr, rgb(0x9a6a3a), p.line, 0);
    cairo_rectangle(cr, -20, -25, 40, 60);
    fillInk(cr, pal::parchment, p.fine);
    roundedRect(cr, -10, -36, 20, 10, 2);
    fillLit(cr, pal::brass, p.fine, 0);
    for (int i = 0; i < 4; ++i) {
        double y = -16 + i * 11;
        cairo_rectangle(cr, -15, y - 3, 6, 6);
        stroke(cr, pal::ink, 1);
        cairo_move_to(cr, -5, y);
        cairo_line_to(cr, 15 - (i % 2) * 6, y);
        stroke(cr, withAlpha(pal::steelDark, 0.8), 1.2);
        if (i < 3 || fierce) {
            cairo_move_to(cr, -16, y - 1);
            cairo_line_to(cr, -13, y + 2);
            cairo_line_to(cr, -8, y - 5);
            stroke(cr, rgb(0x2a7a3a), 1.6);
        }
    }
    cairo_restore(cr);
    hand(p, 128, 246, 0.5, 9, h.skin);
    Look look = fierce ? Look{Eyes::Open, Brows::Angry, Mouth::Grin} : Look{Eyes::Lidded, Brows::Level, Mouth::Smirk};
    face(p, h, look, 1);
    // fringe: parted on the right, swept across to a lock at the left temple
    cairo_new_path(cr);
    curveLoop(cr, 52, 118, {{40, 80, 54, 44, 96, 42}, {138, 42, 152, 78, 142, 116}, {138, 100, 134, 92, 128, 88}, {124, 96, 118, 98, 112, 102}, {110, 92, 102, 88, 94, 90}, {90, 96, 86, 98, 80, 102}, {76, 96, 70, 98, 64, 108}, {60, 112, 56, 116, 52, 118}});
    hairFill(p, h.hair);
    strands(p, {{108, 60, 90, 74, 72, 90}, {116, 60, 128, 72, 134, 96}, {96, 56, 76, 66, 60, 100}}, h.hair);
    shine(p, 66, 66, 84, 52, 104, 50, h.hair);
    brows(p, h, look.brows);
    // the pencil tucked behind the left ear
    cairo_move_to(cr, 40, 122);
    cairo_line_to(cr, 64, 96);
    tube(cr, rgb(0xf0c040), 4.5, p.fine);
    polygon(cr, {{38, 120}, {42, 124}, {35, 127}});
    fillInk(cr, rgb(0xe8c8a0), p.fine * 0.8);
    // goggles on a strap across the hair
    cairo_move_to(cr, 50, 82);
    cairo_curve_to(cr, 58, 52, 134, 52, 142, 82);
    tube(cr, rgb(0x4a3020), 7, p.line);
    for (int side = -1; side <= 1; side += 2) {
        double gx = kMidX + side * 18, gy = 58;
        circle(cr, gx, gy, 13);
        fillLit(cr, pal::brass, p.line, 3);
        circle(cr, gx, gy, 8.5);
        rgradient(cr, gx - 3, gy - 3, 11, rgb(0xe8ffff), rgb(0x3a8ab0));
        cairo_fill_preserve(cr);
        stroke(cr, pal::ink, p.fine);
        gleam(cr, gx, gy, 6, 2.2, fierce ? 1.0 : 0.7);
    }
    cairo_rectangle(cr, 90, 55, 12, 5);
    fillInk(cr, pal::brassDark, p.fine);
    if (fierce) burst(cr, 30, 40, 16, 5, -0.3, pal::brassLight, 2.5);
}

// Juniper: the fastest driver. Leather driving helmet with loose ear flaps,
// a navy ponytail and a long scarf streaming back in the wind, a racing
// jacket with a number one on it, a teasing smirk with a fang.
void juniper(Pen& p, bool fierce)
{
    cairo_t* cr = p.cr;
    Head h{110, 37, 152, 0.35, 17, 9.5, 10.5, 0.18, 3, 10, 184, pal::skin[1], rgb(0x38a8e0), pal::hair[1]};
    h.fang = true;
    const Rgba jacket = pal::crew[1], scarf = rgb(0x38c8e8), cap = rgb(0x7a4a2a);
    // ponytail streaming to the right
    cairo_new_path(cr);
    curveLoop(cr, 122, 60, {{146, 42, 170, 40, 192, 28}, {184, 44, 180, 50, 176, 54}, {184, 56, 190, 58, 192, 62}, {184, 66, 178, 68, 172, 70}, {178, 76, 182, 84, 184, 94}, {164, 84, 146, 88, 124, 88}});
    hairFill(p, h.hair);
    roundedRect(cr, 120, 58, 10, 32, 4);
    fillLit(cr, rgb(0x38c8e8), p.fine, 0);
    strands(p, {{130, 70, 160, 60, 186, 52}, {132, 84, 160, 78, 182, 84}}, h.hair);
    neck(p, h);
    torso(p, h, 62, jacket);
    // racing stripes over the shoulders
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, kMidX + side * 30, h.neckY - 2);
        cairo_curve_to(cr, kMidX + side * 48, h.neckY + 4, kMidX + side * 56, h.neckY + 20, kMidX + side * 58, kH);
    }
    stroke(cr, pal::white, 6);
    // zip and the number patch
    cairo_move_to(cr, kMidX + 4, 196);
    cairo_line_to(cr, kMidX + 4, kH);
    stroke(cr, pal::steelDark, 2);
    circle(cr, 62, 222, 13);
    fillLit(cr, pal::white, p.line, 0);
    cairo_move_to(cr, 58, 216);
    cairo_line_to(cr, 63, 212);
    cairo_line_to(cr, 63, 231);
    cairo_move_to(cr, 58, 231);
    cairo_line_to(cr, 68, 231);
    stroke(cr, pal::crew[2], 3);
    badge(p, 128, 222, 6);
    // the scarf: wrapped round the neck, its tail flying out to the right
    cairo_move_to(cr, 108, 188);
    cairo_curve_to(cr, 140, 178, 150, 200, 176, 186);
    cairo_curve_to(cr, 184, 182, 188, 176, 196, 172);
    tube(cr, scarf, 15, p.line);
    for (int i = 0; i < 2; ++i) {
        double x = 172 + i * 10;
        cairo_move_to(cr, x, 178 - i * 4);
        cairo_line_to(cr, x + 3, 194 - i * 5);
    }
    stroke(cr, pal::white, 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 174);
    cairo_curve_to(cr, 84, 186, 110, 186, 124, 174);
    cairo_line_to(cr, 128, 190);
    cairo_curve_to(cr, 110, 202, 82, 202, 66, 190);
    cairo_close_path(cr);
    fillLit(cr, scarf, p.line, 4);
    Look look = fierce ? Look{Eyes::Wink, Brows::Raised, Mouth::Grin} : Look{Eyes::Open, Brows::Quirk, Mouth::Smirk};
    face(p, h, look, 0);
    // spiky fringe under the helmet
    cairo_new_path(cr);
    polygon(cr, {{56, 100}, {58, 70}, {136, 70}, {138, 100}, {128, 86}, {122, 96}, {112, 84}, {102, 94}, {92, 82}, {82, 94},
                    {72, 84}, {64, 98}});
    hairFill(p, h.hair);
    brows(p, h, look.brows);
    // the helmet: a leather dome with a seam, ear flaps hanging loose
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, kMidX + side * 34, 70);
        cairo_curve_to(cr, kMidX + side * 46, 86, kMidX + side * 46, 120, kMidX + side * 44, 138);
        cairo_line_to(cr, kMidX + side * 32, 138);
        cairo_curve_to(cr, kMidX + side * 34, 116, kMidX + side * 34, 96, kMidX + side * 26, 74);
        cairo_close_path(cr);
        fillLit(cr, cap, p.line, 3);
    }
    cairo_move_to(cr, kMidX + 38, 138); // a loose buckle strap
    cairo_curve_to(cr, kMidX + 40, 150, kMidX + 34, 158, kMidX + 38, 166);
    tube(cr, darken(cap, 0.2), 4, p.fine);
    roundedRect(cr, kMidX + 34, 160, 8, 7, 1.5);
    stroke(cr, pal::brass, 2);
    cairo_new_path(cr);
    curveLoop(cr, 52, 80, {{50, 30, 142, 30, 140, 80}, {120, 70, 72, 70, 52, 80}});
    fillLit(cr, cap, p.line, 5);
    cairo_move_to(cr, kMidX, 45);
    cairo_curve_to(cr, kMidX + 2, 54, kMidX + 2, 64, kMidX, 72);
    stroke(cr, scarf, 4);
    cairo_move_to(cr, 58, 74);
    cairo_curve_to(cr, 76, 66, 116, 66, 134, 74);
    stroke(cr, lighten(cap, 0.3), 1.5);
    shine(p, 64, 64, 74, 52, 88, 48, cap);
    if (fierce) {
        // speed lines behind
        for (int i = 0; i < 4; ++i) line(cr, 2, 120 + i * 16, 26 - i * 4, 120 + i * 16, withAlpha(pal::white, 0.8), 2.5);
    }
}

// Rowan: big and broad, filling the frame. Cropped red hair under a
// knotted bandana, freckles, a checked shirt under dungarees with a bread
// roll in the pocket, a great wrench over one shoulder.
void rowan(Pen& p, bool fierce)
{
    cairo_t* cr = p.cr;
    Head h{114, 45, 164, 0.85, 19, 7.5, 8.5, -0.04, 5, 21, 190, pal::skin[2], rgb(0x6a3a1a), pal::hair[2]};
    const Rgba shirt = pal::crew[2], denim = rgb(0x3a5a8a);
    neck(p, h);
    torso(p, h, 104, shirt);
    // the check of the shirt
    torsoPath(cr, h.neckY, h.neck + 2, 104);
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = -6; i <= 6; ++i) {
        cairo_rectangle(cr, kMidX + i * 20 - 3, 150, 6, 120);
        cairo_rectangle(cr, 0, 196 + i * 20, 192, 6);
    }
    setColor(cr, withAlpha(darken(shirt, 0.45), 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    // open collar
    collar(p, 180, 204, 24, shirt);
    // dungarees: bib, straps, buttons
    bib(p, 222, 34, 192, 48, 10, denim);
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, kMidX + side * 30, 228, 4.5);
        fillLit(cr, pal::brass, p.fine, 0);
    }
    // bread roll in the bib pocket
    cairo_save(cr);
    cairo_translate(cr, 104, 236);
    cairo_rotate(cr, -0.5);
    ellipse(cr, 0, 0, 14, 8);
    fillLit(cr, rgb(0xd89848), p.line, 3);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 6 - 2, -6);
        cairo_line_to(cr, i * 6 + 2, -1);
    }
    stroke(cr, lighten(rgb(0xd89848), 0.5), 1.6);
    cairo_restore(cr);
    polygon(cr, {{80, 238}, {120, 238}, {118, 262}, {82, 262}});
    fillLit(cr, lighten(denim, 0.08), p.line, 0);
    // the great wrench resting on the left shoulder
    cairo_save(cr);
    cairo_translate(cr, 30, 190);
    cairo_rotate(cr, -0.42);
    roundedRect(cr, -7, -10, 14, 90, 5);
    fillLit(cr, pal::steel, p.line, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, -18, -40);
    cairo_line_to(cr, -18, -18);
    cairo_curve_to(cr, -18, -4, 18, -4, 18, -18);
    cairo_line_to(cr, 18, -40);
    cairo_line_to(cr, 8, -40);
    cairo_line_to(cr, 8, -24);
    cairo_line_to(cr, -8, -24);
    cairo_line_to(cr, -8, -40);
    cairo_close_path(cr);
    fillLit(cr, pal::steel, p.line, 4);
    cairo_restore(cr);
    hand(p, 44, 214, -0.2, 13, h.skin);
    Look look = fierce ? Look{Eyes::Happy, Brows::Raised, Mouth::Laugh} : Look{Eyes::Open, Brows::Soft, Mouth::Beam};
    // short back-and-sides
    cairo_new_path(cr);
    curveLoop(cr, 50, 110, {{44, 70, 60, 40, 96, 38}, {132, 40, 148, 70, 142, 110}});
    hairFill(p, h.hair);
    face(p, h, look, 3);
    freckles(cr, h);
    // cropped top, sticking up in tufts over the bandana
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 96);
    cairo_curve_to(cr, 48, 70, 54, 52, 62, 46);
    const double tufts[][2] = {{66, 32}, {78, 40}, {86, 22}, {96, 36}, {106, 18}, {114, 34}, {126, 26}, {126, 42}, {140, 42}, {136, 54}};
    for (const auto& t : tufts) cairo_line_to(cr, t[0], t[1]);
    cairo_curve_to(cr, 144, 64, 144, 80, 140, 96);
    cairo_curve_to(cr, 130, 84, 110, 80, 96, 82);
    cairo_curve_to(cr, 80, 80, 62, 84, 52, 96);
    cairo_close_path(cr);
    hairFill(p, h.hair);
    strands(p, {{86, 30, 84, 44, 78, 58}, {106, 26, 104, 42, 100, 58}, {124, 34, 124, 46, 120, 58}, {68, 40, 66, 50, 64, 60}}, h.hair);
    shine(p, 70, 58, 88, 50, 108, 50, h.hair);
    brows(p, h, look.brows);
    // the bandana round the forehead, knotted on the left
    cairo_move_to(cr, 50, 80);
    cairo_curve_to(cr, 70, 66, 122, 66, 142, 80);
    tube(cr, pal::parchment, 11, p.line);
    cairo_move_to(cr, 58, 74);
    cairo_curve_to(cr, 76, 64, 116, 64, 134, 74);
    double dash[] = {2, 5};
    cairo_set_dash(cr, dash, 2, 0);
    stroke(cr, shirt, 3);
    cairo_set_dash(cr, nullptr, 0, 0);
    polygon(cr, {{48, 80}, {30, 70}, {26, 84}, {42, 86}});
    polygon(cr, {{48, 82}, {34, 98}, {46, 102}, {52, 88}});
    fillLit(cr, pal::parchment, p.line, 0);
    circle(cr, 49, 82, 5);
    fillLit(cr, pal::parchment, p.line, 0);
    if (fierce) burst(cr, 164, 60, 20, 6, 0.2, shirt, 3);
}

// Tansy: the youngest and smallest. Blonde space-buns tied with hex nuts, a
// loupe on a headband, a yellow raincoat a size too big, and the little
// wind-up robot she is building, held up to show you.
void tansy(Pen& p, bool fierce)
{
    cairo_t* cr = p.cr;
    Head h{132, 35, 170, 0.1, 15, 11, 13.5, 0.04, 2.5, 8, 192, pal::skin[3], rgb(0x4a9a40), pal::hair[3]};
    const Rgba coat = pal::crew[3];
    // buns
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, kMidX + side * 34, 66, 19);
        hairFill(p, h.hair);
        cairo_move_to(cr, kMidX + side * 22, 60);
        cairo_curve_to(cr, kMidX + side * 34, 52, kMidX + side * 44, 60, kMidX + side * 46, 74);
        stroke(cr, withAlpha(darken(h.hair, 0.45), 0.8), p.fine);
        // the nut that ties it
        cairo_new_path(cr);
        for (int k = 0; k < 6; ++k) {
            double a = k * M_PI / 3;
            cairo_line_to(cr, kMidX + side * 22 + 6 * std::cos(a), 80 + 6 * std::sin(a));
        }
        cairo_close_path(cr);
        fillLit(cr, pal::steel, p.fine, 0);
        circle(cr, kMidX + side * 22, 80, 2.2);
        setColor(cr, pal::steelDark);
        cairo_fill(cr);
    }
    backHair(p, darken(h.hair, 0.15), 68, 160, 38, 0);
    neck(p, h);
    torso(p, h, 50, coat);
    // big round collar and toggles
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        curveLoop(cr, kMidX, 200, {{kMidX + side * 14, 214, kMidX + side * 40, 214, kMidX + side * 44, 200}, {kMidX + side * 38, 190, kMidX + side * 20, 186, kMidX + side * 8, 188}});
        fillLit(cr, pal::parchment, p.line, 3);
    }
    // the robot: a tin can with a dial, two lamp eyes and an antenna
    double rx = 96, ry = 236;
    cairo_move_to(cr, rx + 6, ry - 22);
    cairo_curve_to(cr, rx + 8, ry - 34, rx + 16, ry - 36, rx + 14, ry - 46);
    stroke(cr, pal::ink, 2.2);
    circle(cr, rx + 14, ry - 47, 4.5);
    fillLit(cr, fierce ? rgb(0xff5040) : rgb(0xe04030), p.fine, 0);
    if (fierce) glow(cr, rx + 14, ry - 47, 14, rgb(0xffd060, 0.8));
    roundedRect(cr, rx - 24, ry - 22, 48, 40, 7);
    fillLit(cr, pal::steel, p.line, 5);
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, rx + side * 10, ry - 8, 6);
        fillInk(cr, rgb(0x202838), p.fine);
        circle(cr, rx + side * 10, ry - 8, 3);
        setColor(cr, fierce ? rgb(0xfff060) : rgb(0x80e0ff));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, rx - 10, ry + 4, 20, 6);
    fillInk(cr, pal::steelDark, p.fine);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, rx - 7 + i * 5, ry + 4);
        cairo_line_to(cr, rx - 7 + i * 5, ry + 10);
    }
    stroke(cr, pal::steel, 1);
    cogPath(cr, rx + 25, ry - 4, 8, 6, 8, fierce ? 0.2 : 0); // the wind-up key
    fillLit(cr, pal::brass, p.fine, 0);
    // small hands on either side of it, in long sleeves
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, rx + side * 36, kH + 6);
        cairo_curve_to(cr, rx + side * 40, ry + 20, rx + side * 34, ry + 8, rx + side * 28, ry + 4);
        tube(cr, coat, 18, p.line);
        hand(p, rx + side * 24, ry + 2, side * 0.4, 7, h.skin);
    }
    if (fierce) {
        burst(cr, rx - 34, ry - 30, 12, 5, 0.3, rgb(0xfff080), 2.2);
        burst(cr, rx + 36, ry - 36, 10, 4, 0.1, rgb(0xfff080), 2.2);
    }
    Look look = fierce ? Look{Eyes::Wide, Brows::Raised, Mouth::Open, true} : Look{Eyes::Open, Brows::Soft, Mouth::Smile, true};
    face(p, h, look, 0);
    freckles(cr, h);
    // messy fringe
    cairo_new_path(cr);
    curveLoop(cr, 60, 130, {{50, 96, 64, 70, 96, 70}, {128, 70, 142, 96, 132, 130}},
        {{128, 110}, {120, 118}, {114, 104}, {106, 114}, {98, 100}, {88, 112}, {80, 102}, {72, 116}, {66, 108}});
    hairFill(p, h.hair);
    shine(p, 70, 88, 88, 78, 110, 78, h.hair);
    brows(p, h, look.brows);
    // the headband with the loupe flipped up on the right
    cairo_move_to(cr, 62, 96);
    cairo_curve_to(cr, 74, 76, 118, 76, 130, 96);
    tube(cr, rgb(0x3a3a48), 4, p.fine);
    cairo_save(cr);
    cairo_translate(cr, 128, 84);
    cairo_rotate(cr, -0.6);
    roundedRect(cr, -7, -16, 14, 20, 3);
    fillLit(cr, pal::brass, p.line, 3);
    ellipse(cr, 0, -16, 7, 3);
    rgradient(cr, -2, -17, 7, rgb(0xf0ffff), rgb(0x5aa0c0));
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.fine);
    cairo_restore(cr);
}

// Bryony: quick and prickly. Short dark-green hair, shaved on one side and
// swept over the other eye, a plaster on the cheek, a thorned pauldron, arms
// folded: she does not need rescuing, thank you.
void bryony(Pen& p, bool fierce)
{
    cairo_t* cr = p.cr;
    Head h{110, 36, 150, 0.45, 17, 10, 9, 0.22, 3.5, 10, 182, pal::skin[4], rgb(0x40c070), pal::hair[4]};
    const Rgba vest = pal::crew[4], shirt = rgb(0x2a2a34), glove = rgb(0x3a2a24);
    cairo_new_path(cr); // the hair's back, spiky
    curveLoop(cr, 58, 120, {{44, 80, 56, 44, 96, 40}},
        {{126, 34}, {132, 48}, {150, 46}, {144, 62}, {156, 72}, {140, 84}, {138, 120}});
    hairFill(p, darken(h.hair, 0.15));
    neck(p, h);
    torso(p, h, 60, shirt);
    // the sleeveless vest
    for (int side = -1; side <= 1; side += 2) coatFront(p, side, 14, 178, 56, 8, vest, nullptr);
    badge(p, 118, 204, 6);
    // thorned pauldron on the left shoulder
    cairo_new_path(cr);
    curveLoop(cr, 20, 222, {{20, 190, 40, 180, 66, 184}, {62, 200, 48, 216, 20, 222}});
    const double thorns[][3] = {{30, 200, -2.3}, {44, 190, -1.9}, {58, 186, -1.5}};
    for (const auto& t : thorns) {
        cairo_save(cr);
        cairo_translate(cr, t[0], t[1]);
        cairo_rotate(cr, t[2]);
        polygon(cr, {{-4, -3}, {13, 0}, {-4, 3}});
        cairo_restore(cr);
    }
    fillLit(cr, rgb(0x5a3a26), p.line, 4);
    // folded arms: the right forearm behind, the left one across it
    cairo_move_to(cr, 150, 196);
    cairo_curve_to(cr, 158, 222, 156, 246, 140, 248);
    cairo_curve_to(cr, 110, 250, 76, 240, 54, 232);
    tube(cr, darken(h.skin, 0.06), 19, p.line);
    if (fierce) { // a clenched fist instead of a tucked hand
        circle(cr, 48, 226, 12);
        fillLit(cr, glove, p.line, 3);
        for (int i = 0; i < 3; ++i) line(cr, 40 + i * 6, 218, 42 + i * 6, 224, lighten(glove, 0.35), 1.5);
    } else {
        roundedRect(cr, 38, 220, 20, 18, 6);
        fillLit(cr, glove, p.line, 0);
    }
    cairo_move_to(cr, 42, 196);
    cairo_curve_to(cr, 34, 222, 36, 244, 54, 244);
    cairo_curve_to(cr, 84, 244, 116, 230, 140, 222);
    tube(cr, h.skin, 19, p.line);
    roundedRect(cr, 136, 210, 20, 18, 6);
    fillLit(cr, glove, p.line, 0);
    Look look = fierce ? Look{Eyes::Sharp, Brows::Angry, Mouth::Snarl} : Look{Eyes::Sharp, Brows::Level, Mouth::Pout};
    face(p, h, look, 2);
    // a plaster on the cheek
    cairo_save(cr);
    cairo_translate(cr, 120, 134);
    cairo_rotate(cr, -0.35);
    roundedRect(cr, -9, -4, 18, 8, 3);
    fillInk(cr, rgb(0xf0d8c0), p.fine);
    cairo_move_to(cr, -2, -4);
    cairo_line_to(cr, -2, 4);
    cairo_move_to(cr, 2, -4);
    cairo_line_to(cr, 2, 4);
    stroke(cr, rgb(0xc0a080), 1);
    cairo_restore(cr);
    // a thorn stud in the right ear
    polygon(cr, {{134, 126}, {140, 122}, {137, 130}});
    fillInk(cr, pal::brass, p.fine);
    // swept fringe, falling over the left eye
    cairo_new_path(cr);
    curveLoop(cr, 134, 90, {{136, 60, 120, 40, 96, 42}, {66, 44, 54, 64, 56, 100}},
        {{60, 124}, {66, 106}, {74, 122}, {78, 100}, {90, 98}, {100, 84}, {110, 86}, {124, 74}});
    hairFill(p, h.hair);
    // the shaved side above the right ear
    cairo_new_path(cr);
    curveLoop(cr, 132, 110, {{128, 96, 126, 84, 124, 74}, {132, 80, 134, 90, 134, 100}});
    setColor(cr, withAlpha(darken(h.hair, 0.2), 0.55));
    cairo_fill(cr);
    strands(p, {{116, 52, 96, 62, 76, 96}, {104, 50, 80, 66, 66, 110}}, h.hair);
    shine(p, 84, 56, 100, 48, 118, 52, h.hair);
    brows(p, h, look.brows);
    if (fierce) { // a throbbing vein of temper: four arcs bowed towards each other
        double vx = 126, vy = 64;
        for (int sx = -1; sx <= 1; sx += 2)
            for (int sy = -1; sy <= 1; sy += 2) {
                double a = std::atan2(-sy, -sx);
                cairo_new_sub_path(cr);
                cairo_arc(cr, vx + sx * 11, vy + sy * 11, 10, a - 0.38, a + 0.38);
            }
        stroke(cr, rgb(0xe02030), 3);
    }
}

// Yarrow: the gentle guardian. Long white hair, a sprig of yarrow flowers,
// a white hooded mantle lined in rose with a little bell and a charm, a
// round ward-shield on the back, and a tune always half hummed.
void yarrow(Pen& p, bool fierce)
{
    cairo_t* cr = p.cr;
    Head h{112, 36, 156, 0.15, 16, 9.5, 11, -0.08, 2.5, 10, 186, pal::skin[5], rgb(0xb060a0), pal::hair[5]};
    const Rgba mantle = rgb(0xf2eef4), lining = pal::crew[5];
    // the shield behind the right shoulder
    circle(cr, 160, 214, 46);
    fillLit(cr, lining, p.line, 6);
    circle(cr, 160, 214, 36);
    fillLit(cr, mantle, p.line, 0);
    cogPath(cr, 160, 214, 16, 12, 10, 0.1);
    fillLit(cr, lighten(lining, 0.3), p.fine, 0);
    // long hair down the back
    cairo_new_path(cr);
    curveLoop(cr, 36, 262, {{36, 170, 36, 60, 96, 48}, {156, 60, 156, 170, 156, 262}});
    hairFill(p, darken(h.hair, 0.1));
    neck(p, h);
    torso(p, h, 58, lining);
    // the mantle over both shoulders and its rolled-down hood
    for (int side = -1; side <= 1; side += 2) coatFront(p, side, 10, 186, 68, 22, mantle, &lining);
    cairo_new_path(cr);
    curveLoop(cr, 56, 184, {{66, 168, 126, 168, 136, 184}, {128, 198, 64, 198, 56, 184}});
    fillLit(cr, mantle, p.line, 5);
    // the clasp, and the bell and the charms hanging from it
    cairo_move_to(cr, kMidX, 196);
    cairo_line_to(cr, kMidX, 214);
    cairo_move_to(cr, kMidX + 4, 196);
    cairo_curve_to(cr, kMidX + 10, 208, kMidX + 14, 214, kMidX + 18, 222);
    stroke(cr, pal::brassDark, 1.5);
    double swing = fierce ? 0.35 : 0;
    cairo_save(cr);
    cairo_translate(cr, kMidX, 214);
    cairo_rotate(cr, swing);
    cairo_new_path(cr);
    curveLoop(cr, -10, 20, {{-10, 4, -6, 0, 0, 0}, {6, 0, 10, 4, 10, 20}});
    fillLit(cr, pal::brass, p.line, 3);
    circle(cr, 0, 21, 3);
    fillInk(cr, pal::brassDark, p.fine);
    cairo_restore(cr);
    circle(cr, kMidX + 18, 226, 5); // the blue eye-bead
    fillInk(cr, rgb(0x3a70d0), p.fine);
    circle(cr, kMidX + 18, 226, 2);
    setColor(cr, pal::white);
    cairo_fill(cr);
    circle(cr, kMidX, 194, 6);
    fillLit(cr, pal::brass, p.fine, 0);
    if (fierce) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, kMidX + 4, 228, 20, side > 0 ? -0.6 : M_PI - 0.6 + 1.2, side > 0 ? 0.6 : M_PI + 0.6 + 1.2);
        }
        stroke(cr, pal::brassLight, 2.5);
    }
    Look look = fierce ? Look{Eyes::Wide, Brows::Worried, Mouth::Open} : Look{Eyes::Closed, Brows::Soft, Mouth::Smile, true};
    face(p, h, look, 0);
    // centre-parted fringe with long locks framing the face
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        curveLoop(cr, kMidX, 54, {{kMidX + side * 40, 52, kMidX + side * 50, 90, kMidX + side * 46, 140}, {kMidX + side * 44, 170, kMidX + side * 50, 196, kMidX + side * 46, 214}, {kMidX + side * 36, 190, kMidX + side * 36, 150, kMidX + side * 34, 112}, {kMidX + side * 30, 92, kMidX + side * 16, 80, kMidX + side * 2, 74}});
        hairFill(p, h.hair);
    }
    strands(p, {{70, 70, 56, 100, 58, 150}, {122, 70, 136, 100, 134, 150}}, rgb(0xc0b0d0));
    shine(p, 70, 68, 86, 58, 96, 58, rgb(0xc8b8e0));
    brows(p, h, look.brows);
    // a sprig of yarrow over the left ear
    for (int i = 0; i < 3; ++i) line(cr, 58, 96, 48 + i * 8, 72 + (i % 2) * 4, rgb(0x5a8a3a), 2);
    const double flowers[][2] = {{46, 70}, {52, 66}, {58, 70}, {50, 76}, {56, 76}, {62, 74}, {44, 78}};
    for (const auto& f : flowers) {
        circle(cr, f[0], f[1], 3.6);
        fillInk(cr, pal::white, p.fine * 0.8);
        circle(cr, f[0], f[1], 1.2);
        setColor(cr, rgb(0xf0c0d0));
        cairo_fill(cr);
    }
    if (!fierce) {
        musicNote(cr, 150, 64, 5, lighten(lining, 0.3));
        musicNote(cr, 168, 40, 4, lighten(lining, 0.5));
    }
}

// Linden: unhurried and generous. Round face, round spectacles, a teal
// headscarf, a long brown braid over the shoulder, a knitted cardigan over
// a floury apron, and a cup of tea that is never allowed to go cold.
void linden(Pen& p, bool fierce)
{
    cairo_t* cr = p.cr;
    Head h{112, 42, 156, 0.0, 17, 9, 10, -0.1, 3, 12, 186, pal::skin[6], rgb(0x5a3a24), pal::hair[6]};
    const Rgba knit = pal::crew[6], apron = rgb(0xf4ecdc);
    backHair(p, darken(h.hair, 0.15), 44, 164, 60, 6);
    neck(p, h);
    const double build = 82; // generous, rounded shoulders
    torso(p, h, build, knit);
    // knit texture: rows of small vees
    torsoPath(cr, h.neckY, h.neck + 2, build);
    cairo_save(cr);
    cairo_clip(cr);
    for (int row = 0; row < 8; ++row)
        for (int col = -8; col <= 8; ++col) {
            double x = kMidX + col * 9 + (row % 2) * 4.5, y = 196 + row * 9;
            cairo_move_to(cr, x - 3, y - 2);
            cairo_line_to(cr, x, y + 2);
            cairo_line_to(cr, x + 3, y - 2);
        }
    stroke(cr, withAlpha(darken(knit, 0.35), 0.5), 1);
    cairo_restore(cr);
    // blouse collar and the apron bib
    collar(p, 178, 196, 16, apron);
    polygon(cr, {{72, 206}, {120, 206}, {124, 262}, {68, 262}});
    fillLit(cr, apron, p.line, 4);
    const double flour[][3] = {{84, 222, 6}, {110, 236, 5}, {92, 248, 4}, {104, 216, 3}};
    for (const auto& f : flour) {
        circle(cr, f[0], f[1], f[2]);
        setColor(cr, withAlpha(pal::white, 0.85));
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
        circle(cr, 58 - i * 2, 208 + i * 18, 4);
        fillLit(cr, rgb(0x9a6a3a), p.fine, 0);
    }
    badge(p, 134, 208, 6);
    // the braid over the right shoulder
    for (int i = 0; i < 6; ++i) {
        double y = 160 + i * 14, x = 132 + i * 2;
        ellipse(cr, x, y, 9 - i * 0.5, 9);
        hairFill(p, h.hair);
    }
    roundedRect(cr, 136, 238, 12, 6, 2);
    fillInk(cr, knit, p.fine);
    // teacup on its saucer, steaming
    double tx = 60, ty = 236;
    ellipse(cr, tx, ty + 10, 24, 6);
    fillLit(cr, pal::white, p.line, 0);
    cairo_new_path(cr);
    curveLoop(cr, tx - 16, ty - 8, {{tx - 16, ty + 14, tx + 16, ty + 14, tx + 16, ty - 8}});
    fillLit(cr, pal::white, p.line, 3);
    cairo_new_sub_path(cr);
    cairo_arc(cr, tx + 18, ty - 1, 5, -M_PI / 2, M_PI / 2);
    stroke(cr, pal::ink, 2.5);
    ellipse(cr, tx, ty - 8, 16, 4);
    fillInk(cr, rgb(0xa05a2a), p.fine);
    cairo_move_to(cr, tx - 12, ty + 2);
    cairo_line_to(cr, tx + 12, ty + 2);
    stroke(cr, knit, 2.5);
    for (int i = 0; i < (fierce ? 3 : 2); ++i) {
        double sx = tx - 6 + i * 8;
        cairo_move_to(cr, sx, ty - 14);
        cairo_curve_to(cr, sx - 6, ty - 22, sx + 6, ty - 28, sx, ty - 36 - (fierce ? 8 : 0));
    }
    stroke(cr, withAlpha(pal::white, 0.85), 2.5);
    hand(p, tx, ty + 20, 0, 11, h.skin);
    Look look = fierce ? Look{Eyes::Wide, Brows::Raised, Mouth::Open, true} : Look{Eyes::Lidded, Brows::Soft, Mouth::Smile, true};
    face(p, h, look, 0);
    // wavy fringe parted in the middle under the scarf
    cairo_new_path(cr);
    curveLoop(cr, 54, 124, {{44, 90, 56, 62, 96, 62}, {136, 62, 148, 90, 138, 124}, {132, 104, 126, 92, 114, 88}, {106, 88, 100, 84, 96, 78}, {92, 84, 86, 88, 78, 88}, {66, 92, 60, 104, 54, 124}});
    hairFill(p, h.hair);
    shine(p, 64, 84, 76, 72, 88, 72, h.hair);
    brows(p, h, look.brows);
    // round spectacles
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, kMidX + side * h.eyeGap, h.eyeY + 1, 14);
        setColor(cr, rgb(0xd0f0ff, 0.2));
        cairo_fill_preserve(cr);
        stroke(cr, pal::brassDark, 2.5);
        gleam(cr, kMidX + side * h.eyeGap, h.eyeY + 1, 10, fierce ? 3 : 2, fierce ? 1.0 : 0.6);
    }
    cairo_move_to(cr, kMidX - 4, h.eyeY - 2);
    cairo_curve_to(cr, kMidX - 2, h.eyeY - 5, kMidX + 2, h.eyeY - 5, kMidX + 4, h.eyeY - 2);
    stroke(cr, pal::brassDark, 2.2);
    // the headscarf, knotted on top
    cairo_new_path(cr);
    curveLoop(cr, 48, 88, {{46, 30, 146, 30, 144, 88}, {124, 70, 68, 70, 48, 88}});
    fillLit(cr, knit, p.line, 5);
    const double dots[][2] = {{70, 58}, {90, 50}, {110, 52}, {128, 62}, {80, 72}, {118, 72}, {100, 66}};
    for (const auto& d : dots) {
        circle(cr, d[0], d[1], 2.5);
        setColor(cr, lighten(knit, 0.6));
        cairo_fill(cr);
    }
    polygon(cr, {{70, 44}, {56, 26}, {72, 30}});
    polygon(cr, {{74, 42}, {84, 22}, {90, 36}});
    fillLit(cr, knit, p.line, 0);
    circle(cr, 74, 42, 7);
    fillLit(cr, knit, p.line, 0);
    if (fierce) { // a startled puff of steam
        circle(cr, 40, 196, 8);
        circle(cr, 30, 186, 6);
        circle(cr, 48, 186, 5);
        setColor(cr, withAlpha(pal::white, 0.8));
        cairo_fill(cr);
    }
}

// Myrtle: blunt, practical, a planner with the heaviest guns. A square jaw,
// a ruler-straight violet bob under a peaked officer's cap, a double-breasted
// greatcoat with epaulettes, a bandolier of brass shells, rolled plans.
void myrtle(Pen& p, bool fierce)
{
    cairo_t* cr = p.cr;
    Head h{112, 40, 158, 0.95, 17, 9, 8.5, -0.02, 5, 13, 188, pal::skin[7], rgb(0xa078e0), pal::hair[7]};
    const Rgba coat = pal::crew[7];
    backHair(p, darken(h.hair, 0.15), 48, 152, 50, 0); // a blunt bob, cut straight at the jaw
    neck(p, h);
    torso(p, h, 76, coat);
    // standing collar
    cairo_rectangle(cr, kMidX - 20, 172, 40, 16);
    fillLit(cr, darken(coat, 0.2), p.line, 0);
    // double-breasted front with two rows of brass buttons
    cairo_move_to(cr, kMidX - 16, 188);
    cairo_line_to(cr, kMidX + 20, 200);
    cairo_line_to(cr, kMidX + 20, kH);
    stroke(cr, pal::ink, p.fine);
    for (int row = 0; row < 3; ++row)
        for (int side = -1; side <= 1; side += 2) {
            circle(cr, kMidX + 2 + side * 12, 204 + row * 18, 3.6);
            fillLit(cr, pal::brass, p.fine, 0);
        }
    // epaulettes with fringes
    for (int side = -1; side <= 1; side += 2) {
        double ex = kMidX + side * 60;
        for (int i = 0; i < 5; ++i) line(cr, ex - 14 + i * 7, 196, ex - 14 + i * 7, 206, pal::brass, 2.4);
        roundedRect(cr, ex - 18, 184, 36, 12, 5);
        fillLit(cr, pal::brass, p.line, 2);
    }
    // the bandolier of shells from the left shoulder to the right hip
    cairo_move_to(cr, 44, 188);
    cairo_line_to(cr, 150, kH + 4);
    tube(cr, rgb(0x4a3224), 14, p.line);
    for (int i = 0; i < 6; ++i) {
        double t = 0.1 + i * 0.15, x = 44 + (150 - 44) * t, y = 188 + (kH + 4 - 188) * t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, std::atan2(kH + 4 - 188, 150 - 44) - M_PI / 2);
        roundedRect(cr, -4, -10, 8, 16, 3);
        fillLit(cr, pal::brassLight, p.fine, 0);
        cairo_rectangle(cr, -4, 2, 8, 4);
        fillInk(cr, pal::copper, p.fine * 0.8);
        cairo_restore(cr);
    }
    // rolled plans under the right arm
    cairo_save(cr);
    cairo_translate(cr, 160, 226);
    cairo_rotate(cr, -0.25);
    cairo_rectangle(cr, -9, -40, 18, 70);
    fillLit(cr, rgb(0x5a80c0), p.line, 3);
    ellipse(cr, 0, -40, 9, 3.5);
    fillInk(cr, rgb(0xd0e0ff), p.fine);
    cairo_move_to(cr, -9, -10);
    cairo_line_to(cr, 9, -10);
    stroke(cr, pal::parchment, 3);
    cairo_restore(cr);
    badge(p, 60, 232, 6);
    Look look = fierce ? Look{Eyes::Sharp, Brows::Angry, Mouth::Shout} : Look{Eyes::Lidded, Brows::Level, Mouth::Flat};
    face(p, h, look, 0);
    // ruler-straight fringe and sides
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 152);
    cairo_line_to(cr, 52, 96);
    cairo_line_to(cr, 140, 96);
    cairo_line_to(cr, 140, 152);
    cairo_line_to(cr, 134, 152);
    cairo_curve_to(cr, 134, 130, 136, 112, 132, 98);
    cairo_line_to(cr, 60, 98);
    cairo_curve_to(cr, 56, 112, 58, 130, 58, 152);
    cairo_close_path(cr);
    curveLoop(cr, 50, 98, {{46, 60, 146, 60, 142, 98}});
    hairFill(p, h.hair);
    for (int i = 0; i < 8; ++i) line(cr, 62 + i * 10, 84, 62 + i * 10, 96, withAlpha(darken(h.hair, 0.5), 0.6), 1);
    brows(p, h, look.brows);
    // the cap: crown, band, badge and a glossy peak
    cairo_new_path(cr);
    curveLoop(cr, 50, 76, {{36, 44, 60, 26, 100, 26}, {140, 26, 158, 44, 144, 76}});
    fillLit(cr, coat, p.line, 5);
    cairo_rectangle(cr, 50, 66, 94, 14);
    fillLit(cr, rgb(0x2a2036), p.line, 0);
    cairo_new_path(cr);
    curveLoop(cr, 48, 80, {{70, 74, 124, 74, 146, 80}, {138, 92, 58, 92, 48, 80}});
    fillLit(cr, rgb(0x1e1a24), p.line, 0);
    cairo_move_to(cr, 60, 82);
    cairo_curve_to(cr, 80, 78, 100, 78, 118, 80);
    stroke(cr, withAlpha(pal::white, 0.45), 2);
    // crossed cannons on the badge
    circle(cr, kMidX + 2, 58, 9);
    fillLit(cr, pal::brass, p.line, 2);
    line(cr, kMidX - 5, 63, kMidX + 9, 53, pal::brassDark, 2.6);
    line(cr, kMidX - 5, 53, kMidX + 9, 63, pal::brassDark, 2.6);
    cairo_move_to(cr, 52, 80); // the chin strap
    cairo_line_to(cr, 54, 128);
    cairo_move_to(cr, 140, 80);
    cairo_line_to(cr, 138, 128);
    stroke(cr, rgb(0x2a2036), 2.5);
    if (fierce) burst(cr, 34, 44, 18, 6, 0.4, pal::brassLight, 3);
}

using BustDraw = void (*)(Pen&, bool fierce);
const BustDraw kCrew[8] = {hazel, juniper, rowan, tansy, bryony, yarrow, linden, myrtle};

} // namespace

void drawBust(cairo_t* cr, int who, Expression e, double x, double y, double w, double h)
{
    Pen p = fig::beginFigure(cr, x, y, w, h);
    kCrew[fig::wrapIndex(who, 8)](p, e == Expression::Fierce);
    cairo_restore(cr);
}

} // namespace art
