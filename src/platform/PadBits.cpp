/*
 * Merges the directions, stick and buttons into one word; opposite directions can both be set.
 */
#include "platform/PadBits.h"

int PadBits(const PadReading& r)
{
    int bits = 0;
    if (r.down || r.stickY > kPadDeadZone) bits |= 1;
    if (r.left || r.stickX < -kPadDeadZone) bits |= 2;
    if (r.right || r.stickX > kPadDeadZone) bits |= 4;
    if (r.up || r.stickY < -kPadDeadZone) bits |= 8;
    // Button 27 lands on bit 30.
    for (int n = 1; n <= kPadMaxButtons; ++n)
        if (r.buttons & (1u << (n - 1))) bits |= 1 << (n + 3);
    return bits;
}
