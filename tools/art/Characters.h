#pragma once
// The eight crew members, drawn as vector busts so one design serves the
// 32 x 64 roster icons, the conversation portraits and the spell-card
// pictures. Character order: hazel, juniper, rowan, tansy, bryony, yarrow,
// linden, myrtle.
#include "Image.h"

#include <string>

namespace art {

inline const char* const kCrewNames[8] = {"hazel", "juniper", "rowan", "tansy", "bryony", "yarrow", "linden", "myrtle"};

enum class Expression { Calm,
    Fierce };

// Draw character `who` (0..7) as a bust filling the box (x, y, w, h); the
// design space is 100 x 130, scaled uniformly and centred in the box.
void drawBust(cairo_t* cr, int who, Expression e, double x, double y, double w, double h);

// Bosses of the rounds (0..5: four round bosses, the extra boss, the final
// boss): machine-spirits with brass masks, same bust layout.
void drawBossBust(cairo_t* cr, int boss, Expression e, double x, double y, double w, double h);
inline const char* const kBossNames[6] = {"gearwarden", "lampwright", "tidegauge", "furnacequeen", "clockheart",
    "veilengine"};

} // namespace art
