/*
 * Draws a beam from the actor's position along its heading, then a flickering source image over
 * its start. Both constructors leave speed at 0 and set the two scales after the base is built;
 * the second also passes on a script.
 */
#include "world/LaserActor.h"

#include "platform/Kit.h"
#include "shell/Draw.h"
#include "world/Angles.h"
#include "world/Truncate.h"

LaserActor::LaserActor(double x, double y, double angle, double sx, double sy, int image)
    : Actor(x, y, angle, 0.0, image)
{
    scaleX = sx;
    scaleY = sy;
}

LaserActor::LaserActor(double x, double y, double angle, double sx, double sy, int image, ScriptHost* state,
    const char* prefix)
    : Actor(x, y, angle, 0.0, image, state, prefix)
{
    scaleX = sx;
    scaleY = sy;
}

void LaserActor::draw()
{
    SetBlend(blendMode, truncToInt(alpha));
    int w = 0, h = 0;
    // If the size cannot be read, the pivot falls back to height 0.
    if (!ImageSize(image, &w, &h)) h = 0;
    const double turn = degToRad(heading);
    // Pivot at the image's left edge, vertical middle: the beam starts here.
    drawImageQuad(image, false, x, y, 0.0, h / 2, scaleX, scaleY, turn);
    if (showSource) {
        // The source has its own blend setting, so fading the beam's alpha does not fade it.
        SetBlend(2, 255);
        // Odd and even frames swap the 0.8 and 1.2 scales, which makes the source flicker.
        const bool odd = (uptime & 1) != 0;
        drawImageCentered(sourceImage, false, x, y, odd ? 0.8 : 1.2, odd ? 1.2 : 0.8, turn);
    }
}
