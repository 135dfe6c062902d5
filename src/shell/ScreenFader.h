#pragma once
// Full-screen fade to and from black, shared by every scene.

#include "shell/Task.h"

class ScreenFader : public Task {
public:
    enum State { Idle = 0,
        FadingOut = 1,
        Black = 2,
        FadingIn = 3 };

    bool update() override;
    void draw() override;

    // Start a fade at `step` level points per frame (4.0 lasts 25 frames).
    void fadeIn(double step) { start(FadingIn, step); }
    void fadeOut(double step) { start(FadingOut, step); }

    int state = Idle;
    double level = 0.0;
    double step = 0.0;
    bool fading = false;

private:
    void start(int newState, double newStep);
};

extern ScreenFader* screenFader;
