/*
 * A timed screen holding a sheet and its strips, with its own start and handover.
 */
#pragma once

#include "frontend/TimedScreen.h"

class NoticeScreen : public TimedScreen {
public:
    NoticeScreen();
    ~NoticeScreen() override;
    void draw() override;

    int sheet = -1;
    int lines[8];

protected:
    void onStart() override;
    bool handOver() override;
};
