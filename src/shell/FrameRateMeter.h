#pragma once
// The yellow frame-rate counter at the bottom left of every screen.

#include "shell/Task.h"

struct BitmapFont;

class FrameRateMeter : public Task {
public:
    explicit FrameRateMeter(const BitmapFont* font);
    bool update() override;
    void draw() override;

    double fps = 0;
    const BitmapFont* font;
    int frameStart = 0;
    int markTime = 0;
    int elapsed = 0;
    int count = 0;
    char text[64] = {};
};

extern FrameRateMeter* frameRateMeter;
