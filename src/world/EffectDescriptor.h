#pragma once
// How an effect animates: its cells, how long each shows, the movers that
// change it over time and when it ends.

#include "world/Mover.h"

struct EffectDescriptor {
    int cells[16] = {};
    int cellCount = 0; // at most 16
    int framesPerCell = 1;
    Mover phases[4] = {};
    int phaseCount = 0; // at most 4
    int duration = 0;   // frames until the effect vanishes
};

// The four common effects: 0 an enemy destroyed, 1 a tank lost, 2 a bullet
// removed, 3 for scripts. Filled by loadEffectDescriptors at start-up.
extern EffectDescriptor effectDescriptors[4];
constexpr int kEffectDescriptorCount = 4;

// Load the four effects' cells (each effect its own copy) and set their
// timings and movers.
void loadEffectDescriptors();
