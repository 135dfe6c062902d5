#pragma once
// Drawing helpers shared by the figures: the crew busts, the machines'
// busts and the machines seen on the field. A figure is drawn in a design
// space of one portrait cell (192 x 256) and scaled into any box, so the
// ink line is given in design units with a floor of one device pixel.
#include "Image.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace art::fig {

constexpr double kW = 192, kH = 256, kMidX = 96;

// The context a figure draws with: two ink widths fitted to the scale.
struct Pen {
    cairo_t* cr;
    double line; // silhouettes
    double fine; // inner details
};

// Scale a design space (designW x designH) uniformly into the box
// (x, y, w, h), centred.
void placeInBox(cairo_t* cr, double x, double y, double w, double h, double designW = kW, double designH = kH);
// `weight` design units, but never thinner than 1.1 device pixels.
double inkWidth(cairo_t* cr, double weight);
// Save the cairo state and place the design space in the box, with a pen
// whose silhouette line is `ink` design units (details a little finer).
// The caller ends the figure with cairo_restore.
Pen beginFigure(cairo_t* cr, double x, double y, double w, double h, double designW = kW, double designH = kH,
    double ink = 2.2);
// Any index into 0..n-1, wrapping.
inline int wrapIndex(int i, int n) { return ((i % n) + n) % n; }

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A closed polygon through the points as the current sub-path.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts);
// A closed sub-path of cubic curves from (x0, y0); each entry holds the two
// control points and the end point: c1x, c1y, c2x, c2y, x, y.
// Straight lines through `points` follow the curves (jagged hair, spikes).
void curveLoop(cairo_t* cr, double x0, double y0, std::initializer_list<std::array<double, 6>> curves,
    std::initializer_list<std::pair<double, double>> points = {});

// These consume the current path.
// Flat fill, then the ink line round it.
void fillInk(cairo_t* cr, const Rgba& fill, double line);
// Lit from the upper left: a soft diagonal gradient over the shape, a
// darker band along its lower-right edge (the shadow side), the ink line.
void fillLit(cairo_t* cr, const Rgba& base, double line, double band = 6);
// A stroke in a colour with round ends.
void stroke(cairo_t* cr, const Rgba& c, double width);

// The current path as a band of colour `width` wide with an ink edge
// (straps, scarves, arms, pipes).
void tube(cairo_t* cr, const Rgba& c, double width, double line);
// A straight stroke from (x0, y0) to (x1, y1).
void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c, double width);
// A glass or metal highlight: a short light arc on the upper left of a circle.
void gleam(cairo_t* cr, double cx, double cy, double r, double width, double alpha = 0.7);

} // namespace art::fig
