#pragma once
// The body kit of the crew busts: torso, collars, bibs and coats, hands,
// the company badge, hair, and the little marks of a mood (notes, bursts).
#include "FaceKit.h"

#include <array>
#include <initializer_list>

namespace art::crew {

// Upper body: the neck opening at neckY, shoulders `half` from the middle,
// falling past the cell's foot.
void torsoPath(cairo_t* cr, double neckY, double neckHalf, double half);

// The upper body in `cloth` under the head `h`, shoulders `half` from the middle.
void torso(Pen& p, const Head& h, double half, const Rgba& cloth);

// Shirt collar points either side of the neck, `w` out from the middle at
// `top`, meeting at (middle, tip).
void collar(Pen& p, double top, double tip, double w, const Rgba& c);

// A bib (an apron, dungarees) from `top` down past the foot, `half` wide,
// with straps up over the shoulders to `strapHalf` either side at `strapTop`.
void bib(Pen& p, double top, double half, double strapTop, double strapHalf, double strapWidth, const Rgba& c);

// The front panel of an open vest, coat or mantle on side `s`: from the
// neck (`neck` out from the middle at `neckY`) over the shoulder to `outer`
// at the foot, back along the foot to `inner` and up the front edge. With a
// `trim`, that edge is piped in its colour.
void coatFront(Pen& p, int s, double neck, double neckY, double outer, double inner, const Rgba& c, const Rgba* trim);

// A hand seen from the back, fingers curled round something.
void hand(Pen& p, double x, double y, double angle, double size, const Rgba& skin);

// The company's brass cog, worn somewhere by every one of the eight.
void badge(Pen& p, double x, double y, double r);

// Hair: the shape lit from above, a few strands, a shine arc.
void hairFill(Pen& p, const Rgba& hair);

// Hair behind the head: a dome from `top` down to `foot`, `half` wide
// there; a `nape` cuts the middle of the foot back up, leaving a lock at
// either side of the neck.
void backHair(Pen& p, const Rgba& hair, double top, double foot, double half, double nape);

// A light arc along the hair from (x0, y0) over (xm, ym) to (x1, y1).
void shine(Pen& p, double x0, double y0, double xm, double ym, double x1, double y1, const Rgba& hair);

// Dark strand lines in the hair, each a cubic from its first point.
void strands(Pen& p, std::initializer_list<std::array<double, 6>> lines, const Rgba& hair);

// A small filled music note at (x, y), `s` design units a step.
void musicNote(cairo_t* cr, double x, double y, double s, const Rgba& c);

// Little star-burst lines for a start or a spark.
void burst(cairo_t* cr, double x, double y, double r, int rays, double angle0, const Rgba& c, double width);

} // namespace art::crew
