/*
 * Scales a fixed-size frame into an output area and maps output pixels back to frame coordinates.
 * FitFrame computes the rectangle, and the other two functions interpret it, so they need the same
 * frame size. Nothing is stored between calls.
 */
#include "platform/FrameLayout.h"

#include <algorithm>

FrameRect FitFrame(int outW, int outH, int frameW, int frameH)
{
    FrameRect r;
    if (frameW <= 0 || frameH <= 0) return r;
    if (outW <= 0 || outH <= 0) return FrameRect{0, 0, frameW, frameH};
    // An 800x500 output and a 320x240 frame give min(2, 2) = 2, so 640x480 placed at (80, 10).
    const int scale = std::min(outW / frameW, outH / frameH);
    if (scale >= 1) {
        r.w = frameW * scale;
        r.h = frameH * scale;
    } else if (static_cast<long long>(outW) * frameH <= static_cast<long long>(outH) * frameW) {
        // Width is the tighter side: 300x240 for a 320x240 frame gives 300x225.
        r.w = outW;
        r.h = static_cast<int>(static_cast<long long>(outW) * frameH / frameW);
    } else {
        r.h = outH;
        r.w = static_cast<int>(static_cast<long long>(outH) * frameW / frameH);
    }
    // An extremely thin output can round a side down to 0.
    r.w = std::max(r.w, 1);
    r.h = std::max(r.h, 1);
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

bool IsIntegerFit(const FrameRect& rect, int frameW, int frameH)
{
    return frameW > 0 && frameH > 0 && rect.w % frameW == 0 && rect.h % frameH == 0 &&
           rect.w / frameW == rect.h / frameH && rect.w >= frameW;
}

void WindowToFrame(const FrameRect& rect, int frameW, int frameH, int px, int py, int* fx, int* fy)
{
    int x = 0;
    int y = 0;
    if (rect.w > 0 && rect.h > 0) {
        // Floor division so pixels left of the frame do not round onto column 0 from both sides.
        const long long dx = static_cast<long long>(px - rect.x) * frameW;
        const long long dy = static_cast<long long>(py - rect.y) * frameH;
        // At double scale, one pixel left of the frame gives dx = -320 and -((320 + 639) / 640) =
        // -1, which the clamp then turns into 0.
        x = static_cast<int>(dx >= 0 ? dx / rect.w : -((-dx + rect.w - 1) / rect.w));
        y = static_cast<int>(dy >= 0 ? dy / rect.h : -((-dy + rect.h - 1) / rect.h));
    }
    if (fx) *fx = std::clamp(x, 0, std::max(frameW - 1, 0));
    if (fy) *fy = std::clamp(y, 0, std::max(frameH - 1, 0));
}
