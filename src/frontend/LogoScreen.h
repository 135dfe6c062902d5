/*
 * A timed screen that owns two logo images and chooses its successor.
 */
#pragma once

#include "frontend/TimedScreen.h"

class LogoScreen : public TimedScreen {
public:
    LogoScreen();
    ~LogoScreen() override;
    void draw() override;

    int logos[2];

protected:
    bool handOver() override;
};
