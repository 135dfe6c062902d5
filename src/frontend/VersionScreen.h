#pragma once

#include "frontend/TimedScreen.h"

class VersionScreen : public TimedScreen {
public:
    VersionScreen() : TimedScreen(4.0, 60) {}
    void draw() override;

protected:
    bool handOver() override;
};

// The last line: the system this build was made for.
const char* builtForLine();
