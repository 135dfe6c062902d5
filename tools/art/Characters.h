#pragma once
// The people and machines of the story, drawn as vector figures so one
// design serves every size: the 32 x 64 roster icons, the 192 x 256
// conversation portraits and spell-card pictures, the machines' field
// sprites. Crew order: hazel, juniper, rowan, tansy, bryony, yarrow,
// linden, myrtle.
#include "Image.h"

#include <string>

namespace art {

inline const char* const kCrewNames[8] = {"hazel", "juniper", "rowan", "tansy", "bryony", "yarrow", "linden", "myrtle"};

// Calm: neutral, speaking. Fierce: the crew fired up or startled, the
// machines angry or damaged.
enum class Expression { Calm,
    Fierce };

// Draw crew member `who` (0..7) as a bust filling the box (x, y, w, h); the
// design space is one 192 x 256 portrait cell, scaled uniformly and centred.
void drawBust(cairo_t* cr, int who, Expression e, double x, double y, double w, double h);

// The six machines that lead the rounds, in the order of kBossNames.
inline const char* const kBossNames[6] = {"gearwarden", "lampwright", "tidegauge", "furnacequeen", "clockheart",
    "veilengine"};
// A machine's bust, laid out like drawBust.
void drawBossBust(cairo_t* cr, int boss, Expression e, double x, double y, double w, double h);
// The machine as it stands on the field, facing down the screen, in frame
// 0..3 of its idle loop, filling the square (x, y, size).
void drawBossSprite(cairo_t* cr, int boss, int frame, double x, double y, double size);

} // namespace art
