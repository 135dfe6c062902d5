#pragma once
// The shared phase machine of the version, notice and logo screens:
// fade in, hold (skippable), fade out, hand over.

#include "shell/Task.h"

class TimedScreen : public Task {
public:
    ~TimedScreen() override;
    bool update() override;

    // The timed screen now showing, or null (the headless bot watches it).
    static TimedScreen* current;

    int phase = 0;
    int frame = 0;

protected:
    TimedScreen(double fadeStep, int holdFrames) : fadeStep(fadeStep), holdFrames(holdFrames) { current = this; }
    virtual void onStart() {}
    // Called every frame once the screen is black; true when handed over.
    virtual bool handOver() = 0;

private:
    double fadeStep;
    int holdFrames;
};

// FireA, FireB or Start of either player pressed in this very frame.
bool skipPressed();
