/*
 * Holds a constant table of four effects and copies each entry, with its eight freshly loaded
 * image cells, into effectDescriptors. Loading must come before an effect is made from that array,
 * because until then its durations and cell counts are 0.
 */
#include "world/EffectDescriptor.h"

#include "platform/Kit.h"

namespace {

struct EffectEntry {
    const char* file;
    bool reversed;
    int framesPerCell;
    int duration;
    int phaseCount;
    Mover phases[4];
};

// In each entry the duration equals 8 cells times framesPerCell, such as 5 x 8 = 40, so the strip
// plays through once; change the two together.
const EffectEntry kEffectEntries[kEffectDescriptorCount] = {
    {"img\\efx1.gfx", false, 4, 32, 3,
        {{16, 16, MoverAddAlpha, -8.0, 0}, {0, 1, MoverSetScale, 0.1, 0.1}, {0, 32, MoverAddScale, 0.08, 0.08}}},
    {"img\\efx2.gfx", false, 5, 40, 3,
        {{0, 1, MoverSetScale, 0.1, 0.1}, {0, 40, MoverAddScale, 0.1, 0.1}, {20, 20, MoverAddAlpha, -12.8, 0}}},
    {"img\\efx2.gfx", false, 1, 8, 2, {{0, 1, MoverSetScale, 0.25, 0.25}, {0, 8, MoverAddAlpha, -12.8, 0}}},
    {"img\\efx2.gfx", true, 4, 32, 4,
        {{0, 1, MoverSetScale, 4.0, 4.0}, {0, 32, MoverAddScale, -0.1, -0.1}, {0, 1, MoverSetAlpha, 0, 0},
            {0, 10, MoverAddAlpha, 25.5, 0}}},
};

} // namespace

void loadEffectDescriptors()
{
    for (int i = 0; i < kEffectDescriptorCount; ++i) {
        const EffectEntry& entry = kEffectEntries[i];
        EffectDescriptor& d = effectDescriptors[i];
        int cells[8];
        ImageLoadGrid(entry.file, 8, 4, 2, 64, 64, cells);
        // A reversed entry plays the strip backwards: cell 0 takes image 7 and cell 7 takes image
        // 0.
        for (int c = 0; c < 8; ++c) d.cells[c] = cells[entry.reversed ? 7 - c : c];
        d.cellCount = 8;
        d.framesPerCell = entry.framesPerCell;
        d.duration = entry.duration;
        d.phaseCount = entry.phaseCount;
        // Entries with fewer than four phases leave default movers at the end; phaseCount keeps
        // EffectActor from queuing them.
        for (int p = 0; p < 4; ++p) d.phases[p] = entry.phases[p];
    }
}
