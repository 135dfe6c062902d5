#pragma once
// The face kit of the crew busts: head shapes, eyes, brows and mouths in a
// few readable moods. Every one of the eight is built from it, in the
// 192 x 256 design space of one portrait cell (Figure.h).
#include "Figure.h"

namespace art::crew {

using fig::Pen;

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

// The neck from under the chin down to the shoulders, with the chin's shadow.
void neck(Pen& p, const Head& h);

// An ear on side `side` (-1 left, 1 right).
void ear(Pen& p, const Head& h, int side);

// The eye on side `side` (-1 left, 1 right) in the shape `e` says.
void eye(Pen& p, const Head& h, int side, Eyes e);

// Both brows in the mood `b` says (drawn over the fringe).
void brows(Pen& p, const Head& h, Brows b);

// A few freckles across the cheek on the left.
void freckles(cairo_t* cr, const Head& h);

// The face on its head: skin, ears where `ears` says (bit 0 left, bit 1
// right), eyes, nose, mouth. Brows come later, over the fringe.
void face(Pen& p, const Head& h, const Look& look, int ears);

} // namespace art::crew
