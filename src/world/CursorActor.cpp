/*
 * Puts an actor on the mouse position at each step and draws it only while shown is set.
 */
#include "world/CursorActor.h"

#include "platform/Kit.h"
#include "shell/Draw.h"
#include "world/Angles.h"

CursorActor::CursorActor(int image, int hx, int hy, bool spinning) : Actor(0.0, 0.0, image), hotX(hx), hotY(hy)
{
    spinSpeed = 1.0;
    spin = spinning;
}

bool CursorActor::step()
{
    int mx = 0, my = 0;
    MousePosition(&mx, &my);
    x = mx;
    y = my;
    move(false);
    return false;
}

void CursorActor::draw()
{
    SetFilterMode(1);
    // Subtracting the hot spot shifts the image so that the hot spot, not the centre, marks the
    // mouse point.
    if (shown) drawImageCentered(image, false, x - hotX, y - hotY, scaleX, scaleY, degToRad(heading));
    SetFilterMode(0);
}
