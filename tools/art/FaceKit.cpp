/*
 * Draws a cartoon head with cairo: neck, ears, skin, eyes, nose, mouth, brows and freckles, placed
 * from the measurements in Head around the centre line kMidX. face() lays ears and skin and then
 * calls the feature helpers on top, while neck(), brows() and freckles() are separate steps for
 * the caller. neck() belongs before face(), because its box reaches up behind the chin. The parts
 * share one cairo context and its current path, so a shape has to use up its path before the next
 * one starts.
 */
#include "FaceKit.h"

#include "Palette.h"

#include <cmath>

namespace art::crew {
using namespace fig;

namespace {

const Rgba kEyeWhite = rgb(0xfbf8ff);
const Rgba kMouthInside = rgb(0x7a2434);
const Rgba kTongue = rgb(0xe0707a);

// 64% of the way from the eyes to the chin: eyeY 120 and chin 170 give 152. nose() measures from
// this line too, so changing it moves both.
double mouthY(const Head& h) { return h.eyeY + (h.chin - h.eyeY) * 0.64; }

void facePath(cairo_t* cr, const Head& h)
{
    double l = kMidX - h.halfW, r = kMidX + h.halfW, ey = h.eyeY;
    double cheek = ey + 12, span = h.chin - cheek;
    // A larger jaw pushes the control points down and outwards: jaw 0 puts jy at 45% of the
    // cheek-to-chin span and jx at 0.25 halfW, jaw 1 at 85% and 0.70, which squares the corners.
    double jy = cheek + span * (0.45 + 0.4 * h.jaw), jx = h.halfW * (0.25 + 0.45 * h.jaw);
    cairo_new_path(cr);
    cairo_move_to(cr, l, ey - 16);
    cairo_line_to(cr, l + 0.5, cheek);
    cairo_curve_to(cr, l + 1 + 3 * h.jaw, jy, kMidX - jx, h.chin, kMidX, h.chin);
    cairo_curve_to(cr, kMidX + jx, h.chin, r - 1 - 3 * h.jaw, jy, r - 0.5, cheek);
    cairo_line_to(cr, r, ey - 16);
    // The crown is one cubic with its control points 1.3 halfW above its ends. Such a curve rises
    // three quarters of that, so halfW 40 gives a skull 39 units above the temples.
    cairo_curve_to(cr, r + 2, ey - 16 - h.halfW * 1.3, l - 2, ey - 16 - h.halfW * 1.3, l, ey - 16);
    cairo_close_path(cr);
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
        // The clip below uses up the path, and cairo_restore brings back the old clip but not the
        // path. The copy lets the ink be stroked last, unclipped and at its full width.
        cairo_path_t* shape = cairo_copy_path(cr);
        setColor(cr, kMouthInside);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // The lower lip dips to three quarters of its control height: depth 11 reaches y + 7.75.
        // The tongue is centred at y + 9.35, so the clip shows just its upper part.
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
    // Drawn after the mouth's ink so the tooth overlaps the lip. Other moods ignore h.fang; for
    // Smirk it hangs lower, from the closed lip line.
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

} // namespace

void neck(Pen& p, const Head& h)
{
    cairo_t* cr = p.cr;
    // The box runs from 24 above the chin to 6 below neckY, which puts its inked top edge where
    // the face will cover it.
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
    // side mirrors the offsets. The centre lies 1 unit outside the head, so the skin drawn
    // afterwards hides about the inner half.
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
    // Settles the wink once: the right eye becomes Happy, the left Open, and the code below never
    // sees Wink.
    if (e == Eyes::Wink) e = side > 0 ? Eyes::Happy : Eyes::Open;
    double w = h.eyeW, ht = h.eyeH;
    cairo_save(cr);
    cairo_translate(cr, kMidX + side * h.eyeGap, h.eyeY);
    // The origin is now the eye's centre. Positive angles turn clockwise on screen, so -side lifts
    // the outer corner of either eye for a positive tilt, given in radians.
    cairo_rotate(cr, -side * h.tilt);
    // Shut eyes are one curve: Closed has its control points below the ends and sags, Happy has
    // them above and arches. The early return needs its own cairo_restore to balance the save.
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
    // At -1.2 sh the lid lies above the whole eye and hides nothing, which is what Open and Wide
    // keep. Lidded lowers it level; Sharp slants it, low at the nose and high outside.
    if (e == Eyes::Lidded) lidIn = lidOut = -sh * 0.3;
    if (e == Eyes::Sharp) {
        lidIn = -sh * 0.05;
        lidOut = -sh * 0.75;
    }
    cairo_save(cr);
    ellipse(cr, 0, 0, sw, sh);
    cairo_clip(cr);
    // This clip intersects the ellipse clip, leaving the part of the eye below the lid line. side
    // swaps the ends so that lidIn stays towards the nose.
    polygon(cr, {{-side * sw * 1.5, lidIn}, {side * sw * 1.5, lidOut}, {side * sw * 1.5, sh * 2}, {-side * sw * 1.5, sh * 2}});
    cairo_clip(cr);
    setColor(cr, kEyeWhite);
    cairo_paint(cr);
    // Wide gets a smaller, centred iris with white all round. Otherwise the iris spans about -0.74
    // sh to 0.98 sh and nearly touches the lower rim.
    double ir = e == Eyes::Wide ? 0.5 : 0.74, iy = e == Eyes::Wide ? 0 : sh * 0.12;
    ellipse(cr, 0, iy, sw * ir, sh * ir * 1.16);
    vgradient(cr, iy - sh * ir, iy + sh * ir, darken(h.iris, 0.5), lighten(h.iris, 0.3));
    cairo_fill(cr);
    ellipse(cr, 0, iy + sh * 0.06, sw * ir * 0.48, sh * ir * 0.58);
    setColor(cr, darken(h.iris, 0.75));
    cairo_fill(cr);
    // The highlights leave out side on purpose of position: both eyes catch the light at the upper
    // left instead of mirroring it.
    circle(cr, -sw * 0.28, iy - sh * 0.3, sw * 0.26);
    setColor(cr, pal::white);
    cairo_fill(cr);
    circle(cr, sw * 0.26, iy + sh * 0.42, sw * 0.12);
    setColor(cr, withAlpha(pal::white, 0.8));
    cairo_fill(cr);
    // the lid's shadow over the top of the eye
    cairo_rectangle(cr, -sw * 2, -sh * 2, sw * 4, sh * 4);
    // The tint fades over 0.7 sh from the lid's higher end. For Open that is -1.2 sh to -0.5 sh,
    // so just the top of the eye darkens.
    vgradient(cr, std::min(lidIn, lidOut), std::min(lidIn, lidOut) + sh * 0.7, rgb(0x402040, 0.45), rgb(0x402040, 0));
    cairo_fill(cr);
    cairo_restore(cr);
    // lash line, then the lower lid
    cairo_new_path(cr);
    if (e == Eyes::Open || e == Eyes::Wide) {
        cairo_save(cr);
        cairo_scale(cr, sw, sh);
        // A unit arc under a scale gives the ellipse; the scale is undone before stroking, or the
        // lash line would vary in thickness.
        cairo_arc(cr, 0, 0, 1, M_PI * 1.05, M_PI * 1.95);
        cairo_restore(cr);
    } else {
        // Puts the lid line's ends on the eye's ellipse: Lidded at 0.3 gives 0.954 sw on both
        // sides, Sharp about 0.999 and 0.661. The max keeps the root from going negative.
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
        // Quirk is split here into a raised right brow and a level left one, so the switch works
        // on a plain mood.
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
        // Both control points sit arch above the higher end. Angry with base 100 gives yi 105, yo
        // 96 and top 95.5, a brow that drops towards the nose.
        double top = std::min(yi, yo) - arch;
        cairo_move_to(p.cr, xi, yi);
        cairo_curve_to(p.cr, xi + (xo - xi) * 0.3, top, xi + (xo - xi) * 0.7, top, xo, yo);
        stroke(p.cr, darken(h.hair, 0.4), h.brow);
    }
}

void freckles(cairo_t* cr, const Head& h)
{
    const double spots[5][2] = {{-24, 2}, {-19, 5}, {-14, 1}, {-20, -1}, {-26, 6}};
    for (int side = -1; side <= 1; side += 2)
        for (const auto& s : spots) {
            // The offsets are mirrored onto both cheeks: the spot at -24 lands at x 72 for the
            // left side and 120 for the right.
            circle(cr, kMidX + side * (-s[0]), h.eyeY + h.eyeH + 7 + s[1], 1.1);
            setColor(cr, withAlpha(darken(h.skin, 0.4), 0.8));
            cairo_fill(cr);
        }
}

void face(Pen& p, const Head& h, const Look& look, int ears)
{
    cairo_t* cr = p.cr;
    // Ears go down before the skin, which covers their inner edges. A value of 3 draws both, 0
    // neither.
    if (ears & 1) ear(p, h, -1);
    if (ears & 2) ear(p, h, 1);
    facePath(cr, h);
    vgradient(cr, h.eyeY - 40, h.chin, h.skin, darken(h.skin, 0.07));
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, p.line);
    // a soft shade down the face's right side, away from the light
    facePath(cr, h);
    // The ellipse reaches from 8 units inside the side of the head to 36 outside; the clip keeps
    // the shade on the skin.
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

} // namespace art::crew
