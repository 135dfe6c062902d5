#include "Characters.h"

#include "Palette.h"
#include "Sprites.h"

#include <cmath>

namespace art {
namespace {

struct Look {
    int back;   // 0 short, 1 long, 2 twin tails, 3 ponytail
    int fringe; // 0 even, 1 swept, 2 spiky
    int hat;    // 0 none, 1 goggles, 2 ribbon, 3 cap, 4 small top hat, 5 big bow
};
const Look kLooks[8] = {{0, 1, 1}, {1, 0, 2}, {0, 2, 0}, {2, 0, 0}, {3, 1, 3}, {1, 1, 0}, {0, 2, 4}, {0, 0, 5}};

void fillOutlined(cairo_t* cr, const Rgba& fill, double line)
{
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Coat, shoulders and the brass collar pin.
void shoulders(cairo_t* cr, const Rgba& coat, double line)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 130);
    cairo_curve_to(cr, 10, 100, 30, 92, 50, 92);
    cairo_curve_to(cr, 70, 92, 90, 100, 92, 130);
    cairo_close_path(cr);
    fillOutlined(cr, coat, line);
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 92);
    cairo_line_to(cr, 50, 110);
    cairo_line_to(cr, 62, 92);
    fillOutlined(cr, pal::parchment, line);
    shadedBall(cr, 50, 116, 3.5, pal::brass);
}

void eyes(cairo_t* cr, const Rgba& iris, Expression e, double line)
{
    for (int s = -1; s <= 1; s += 2) {
        double cx = 50 + s * 11;
        ellipse(cr, cx, 58, 5, 6.5);
        fillOutlined(cr, pal::white, line * 0.8);
        ellipse(cr, cx, 59, 3.6, 5);
        setColor(cr, iris);
        cairo_fill(cr);
        ellipse(cr, cx, 60, 1.8, 2.6);
        setColor(cr, pal::ink);
        cairo_fill(cr);
        circle(cr, cx - 1.4, 56.5, 1.3);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
}

// Drawn after the fringe so they show through it.
void brows(cairo_t* cr, Expression e, double line)
{
    for (int s = -1; s <= 1; s += 2) {
        double cx = 50 + s * 11;
        // brows: calm arches, fierce slants towards the nose
        cairo_new_path(cr);
        if (e == Expression::Calm) {
            cairo_move_to(cr, cx - 6, 49);
            cairo_curve_to(cr, cx - 2, 46, cx + 2, 46, cx + 6, 49);
        } else {
            cairo_move_to(cr, cx + s * 7, 44); // outer end high
            cairo_line_to(cr, cx - s * 5, 50); // inner end low: a frown
        }
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, line * 1.1);
        cairo_stroke(cr);
    }
}

void mouth(cairo_t* cr, Expression e, double line)
{
    cairo_new_path(cr);
    if (e == Expression::Calm) {
        cairo_move_to(cr, 44, 72);
        cairo_curve_to(cr, 47, 76, 53, 76, 56, 72);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, 44, 71);
        cairo_line_to(cr, 56, 71);
        cairo_curve_to(cr, 55, 77, 45, 77, 44, 71);
        cairo_close_path(cr);
        fillOutlined(cr, rgb(0x9a3040), line);
    }
    ellipse(cr, 36, 68, 4, 2);
    setColor(cr, rgb(0xff8080, 0.35));
    cairo_fill(cr);
    ellipse(cr, 64, 68, 4, 2);
    cairo_fill(cr);
}

void backHair(cairo_t* cr, const Look& look, const Rgba& hair, double line)
{
    cairo_new_path(cr);
    switch (look.back) {
    case 0:
        ellipse(cr, 50, 50, 33, 32);
        break;
    case 1:
        cairo_move_to(cr, 18, 50);
        cairo_curve_to(cr, 14, 80, 14, 105, 20, 118);
        cairo_line_to(cr, 80, 118);
        cairo_curve_to(cr, 86, 105, 86, 80, 82, 50);
        cairo_curve_to(cr, 82, 10, 18, 10, 18, 50);
        cairo_close_path(cr);
        break;
    case 2:
        ellipse(cr, 50, 50, 33, 32);
        fillOutlined(cr, hair, line);
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 50 + s * 28, 40);
            cairo_curve_to(cr, 50 + s * 48, 50, 50 + s * 46, 90, 50 + s * 40, 108);
            cairo_curve_to(cr, 50 + s * 36, 90, 50 + s * 34, 60, 50 + s * 24, 52);
            cairo_close_path(cr);
            fillOutlined(cr, hair, line);
        }
        return;
    case 3:
        ellipse(cr, 50, 50, 33, 32);
        fillOutlined(cr, hair, line);
        cairo_new_path(cr);
        cairo_move_to(cr, 70, 28);
        cairo_curve_to(cr, 95, 30, 96, 70, 86, 92);
        cairo_curve_to(cr, 84, 70, 80, 50, 66, 36);
        cairo_close_path(cr);
        fillOutlined(cr, hair, line);
        return;
    }
    fillOutlined(cr, hair, line);
}

void fringe(cairo_t* cr, const Look& look, const Rgba& hair, double line)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 19, 56);
    cairo_curve_to(cr, 14, 20, 86, 20, 81, 56);
    switch (look.fringe) {
    case 0:
        for (int i = 0; i < 5; ++i) {
            double x1 = 81 - (i + 1) * 12.4;
            cairo_curve_to(cr, x1 + 9, 44, x1 + 4, 44, x1, 50 - (i % 2) * 4);
        }
        break;
    case 1:
        cairo_curve_to(cr, 70, 40, 50, 42, 30, 48);
        cairo_curve_to(cr, 26, 44, 24, 46, 19, 56);
        break;
    case 2:
        for (int i = 0; i < 6; ++i) {
            double x1 = 81 - (i + 1) * 10.3;
            cairo_line_to(cr, x1 + 5, 38 + (i % 2) * 3);
            cairo_line_to(cr, x1, 50);
        }
        break;
    }
    cairo_close_path(cr);
    vgradient(cr, 20, 56, lighten(hair, 0.25), darken(hair, 0.1));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    // shine streak
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 32);
    cairo_curve_to(cr, 40, 27, 50, 26, 58, 28);
    setColor(cr, withAlpha(lighten(hair, 0.7), 0.7));
    cairo_set_line_width(cr, line * 1.5);
    cairo_stroke(cr);
}

void hat(cairo_t* cr, const Look& look, const Rgba& crew, double line)
{
    switch (look.hat) {
    case 1: // goggles pushed up on the hair
        cairo_new_path(cr);
        cairo_rectangle(cr, 20, 30, 60, 5);
        fillOutlined(cr, rgb(0x5a3a22), line);
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, 50 + s * 13, 30, 8);
            fillOutlined(cr, pal::brass, line);
            circle(cr, 50 + s * 13, 30, 5);
            rgradient(cr, 50 + s * 13 - 2, 28, 6, rgb(0xe0ffff), rgb(0x4aa0c0));
            cairo_fill(cr);
        }
        break;
    case 2: // ribbon on the side
        cairo_new_path(cr);
        cairo_move_to(cr, 76, 30);
        cairo_line_to(cr, 90, 20);
        cairo_line_to(cr, 90, 40);
        cairo_close_path(cr);
        cairo_move_to(cr, 76, 30);
        cairo_line_to(cr, 64, 18);
        cairo_line_to(cr, 66, 38);
        cairo_close_path(cr);
        fillOutlined(cr, lighten(crew, 0.2), line);
        circle(cr, 76, 30, 3.5);
        fillOutlined(cr, crew, line);
        break;
    case 3: // engineer's cap
        cairo_new_path(cr);
        cairo_move_to(cr, 18, 40);
        cairo_curve_to(cr, 18, 8, 82, 8, 82, 40);
        cairo_close_path(cr);
        fillOutlined(cr, crew, line);
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 42);
        cairo_curve_to(cr, 30, 34, 70, 34, 86, 42);
        cairo_line_to(cr, 86, 46);
        cairo_curve_to(cr, 70, 40, 30, 40, 14, 46);
        cairo_close_path(cr);
        fillOutlined(cr, darken(crew, 0.4), line);
        cogPath(cr, 50, 24, 6, 4.5, 8, 0);
        fillOutlined(cr, pal::brass, line * 0.6);
        break;
    case 4: // small top hat, tilted
        cairo_save(cr);
        cairo_translate(cr, 60, 22);
        cairo_rotate(cr, 0.25);
        cairo_new_path(cr);
        cairo_rectangle(cr, -12, -22, 24, 22);
        fillOutlined(cr, rgb(0x2a2430), line);
        cairo_new_path(cr);
        cairo_rectangle(cr, -12, -8, 24, 4);
        fillOutlined(cr, crew, line);
        cairo_new_path(cr);
        ellipse(cr, 0, 0, 19, 4);
        fillOutlined(cr, rgb(0x2a2430), line);
        cairo_restore(cr);
        break;
    case 5: // big bow on top
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 20);
            cairo_curve_to(cr, 50 + s * 14, 2, 50 + s * 30, 8, 50 + s * 26, 22);
            cairo_curve_to(cr, 50 + s * 22, 30, 50 + s * 10, 26, 50, 20);
            cairo_close_path(cr);
            fillOutlined(cr, lighten(crew, 0.15), line);
        }
        circle(cr, 50, 20, 4.5);
        fillOutlined(cr, crew, line);
        break;
    default:
        break;
    }
}

void placeInBox(cairo_t* cr, double x, double y, double w, double h)
{
    double s = std::min(w / 100.0, h / 130.0);
    cairo_translate(cr, x + (w - 100 * s) / 2, y + (h - 130 * s) / 2);
    cairo_scale(cr, s, s);
}

double lineFor(cairo_t* cr)
{
    // about one device pixel, whatever the scale
    double dx = 1, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::max(1.2, std::hypot(dx, dy) * 1.1);
}

} // namespace

void drawBust(cairo_t* cr, int who, Expression e, double x, double y, double w, double h)
{
    who = ((who % 8) + 8) % 8;
    const Look& look = kLooks[who];
    cairo_save(cr);
    placeInBox(cr, x, y, w, h);
    double line = lineFor(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    backHair(cr, look, pal::hair[who], line);
    shoulders(cr, pal::crew[who], line);
    // neck and face
    cairo_new_path(cr);
    cairo_rectangle(cr, 43, 78, 14, 16);
    fillOutlined(cr, pal::skinShade, line);
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 50);
    cairo_curve_to(cr, 22, 74, 36, 86, 50, 86);
    cairo_curve_to(cr, 64, 86, 78, 74, 78, 50);
    cairo_curve_to(cr, 78, 30, 22, 30, 22, 50);
    cairo_close_path(cr);
    vgradient(cr, 30, 86, pal::skin, lighten(pal::skinShade, 0.3));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    eyes(cr, darken(pal::crew[who], 0.1), e, line);
    mouth(cr, e, line);
    fringe(cr, look, pal::hair[who], line);
    brows(cr, e, line);
    hat(cr, look, pal::crew[who], line);
    cairo_restore(cr);
}

void drawBossBust(cairo_t* cr, int boss, Expression e, double x, double y, double w, double h)
{
    boss = ((boss % 6) + 6) % 6;
    const Rgba metals[6] = {pal::brass, pal::steel, rgb(0x5aa0a0), pal::copper, rgb(0xd8c8a0), rgb(0x8a70c0)};
    const Rgba eyesLit[6] = {rgb(0xff5030), rgb(0xffe060), rgb(0x60ffe0), rgb(0xffa020), rgb(0xff60c0), rgb(0xc080ff)};
    Rgba metal = metals[boss];
    cairo_save(cr);
    placeInBox(cr, x, y, w, h);
    double line = lineFor(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // a halo cog behind the head, larger for the later bosses
    cogPath(cr, 50, 50, 44 + boss, 38 + boss, 12 + boss * 2, 0.1 * boss);
    setColor(cr, darken(metal, 0.35));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    circle(cr, 50, 50, 30);
    setColor(cr, rgb(0x151020));
    cairo_fill(cr);
    // shoulders: armoured plates
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 130);
    cairo_curve_to(cr, 6, 100, 26, 90, 50, 90);
    cairo_curve_to(cr, 74, 90, 94, 100, 96, 130);
    cairo_close_path(cr);
    vgradient(cr, 90, 130, lighten(metal, 0.2), darken(metal, 0.4));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) rivet(cr, 18 + i * 16, 112 + (i % 2) * 4, 2.5);
    // the mask
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 40);
    cairo_curve_to(cr, 24, 16, 76, 16, 76, 40);
    cairo_curve_to(cr, 78, 66, 66, 86, 50, 88);
    cairo_curve_to(cr, 34, 86, 22, 66, 24, 40);
    cairo_close_path(cr);
    rgradient(cr, 40, 36, 56, lighten(metal, 0.5), darken(metal, 0.3));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_stroke(cr);
    // eye slits, angrier when fierce
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        double tilt = e == Expression::Fierce ? 5 : 0;
        cairo_move_to(cr, 50 + s * 5, 54 + tilt);
        cairo_line_to(cr, 50 + s * 20, 50 - tilt * 0.4);
        cairo_line_to(cr, 50 + s * 18, 58);
        cairo_line_to(cr, 50 + s * 6, 59);
        cairo_close_path(cr);
        setColor(cr, rgb(0x100818));
        cairo_fill(cr);
        rgradient(cr, 50 + s * 12, 55, e == Expression::Fierce ? 9 : 6, pal::white, withAlpha(eyesLit[boss], 0.0));
        circle(cr, 50 + s * 12, 55, 9);
        cairo_fill(cr);
    }
    // mouth grille
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 42 + i * 5.3, 70);
        cairo_line_to(cr, 42 + i * 5.3, 78);
    }
    setColor(cr, darken(metal, 0.6));
    cairo_set_line_width(cr, line * 1.4);
    cairo_stroke(cr);
    // crest gem
    circle(cr, 50, 30, 5);
    rgradient(cr, 48, 28, 6, pal::white, eyesLit[boss]);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace art
