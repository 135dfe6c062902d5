#pragma once
// Where the fixed-size game frame sits inside a window of any size, and the
// way back from window pixels to frame coordinates.

struct FrameRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Largest integer scale that fits, centred (letterboxed); a window smaller
// than the frame gets the largest aspect-preserving fractional fit instead.
FrameRect FitFrame(int outW, int outH, int frameW, int frameH);
// True when the fitted rectangle is an exact integer multiple of the frame.
bool IsIntegerFit(const FrameRect& rect, int frameW, int frameH);
// Window pixel to frame coordinate, clamped to the frame.
void WindowToFrame(const FrameRect& rect, int frameW, int frameH, int px, int py, int* fx, int* fy);
