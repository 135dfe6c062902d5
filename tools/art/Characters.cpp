// The eight of the Tipsyturret Company. Every one is built from the same
// face kit (head shape, eyes, brows, mouth in a few readable moods) but has
// a silhouette, hair, headwear, clothes and a prop of their own, so the cast
// tells apart at a glance and in greyscale.
#include "Characters.h"

#include "BodyKit.h"
#include "Palette.h"
#include "Sprites.h"

#include <cmath>

namespace art {
namespace {
using namespace fig;
using namespace crew;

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
