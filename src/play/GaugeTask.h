#pragma once
// The strip at the top of the play field: the boss life bar with its count
// of further bars, and the stage timer. The task's alive flag is the switch
// that shows it (and runs the timer); it ends only through close().

#include "shell/Task.h"

#include <cstdint>

class GaugeTask : public Task {
public:
    // Hidden, no actor, every value 0; becomes gaugeTask.
    GaugeTask();
    ~GaugeTask() override;
    GaugeTask(const GaugeTask&) = delete;
    GaugeTask& operator=(const GaugeTask&) = delete;

    bool update() override;
    void draw() override;
    bool close() override;

    // The seconds the timer shows, and the digit row they are drawn in.
    int shownSeconds() const;
    int secondsRow() const;
    // Width in pixels of the white part of the life bar (0..256 while the
    // actor's life is within the full bar), or -1 when no bar is drawn.
    int lifeBarWidth() const;

    double gaugeLife = 0.0;
    int gaugeActorId = -1;
    bool closed = false;
    int timeLeft = 0; // frames
    bool timerStopped = false;
    int gaugeBarsLeft = 0;
};

// gaugeTask (declared with the stage's tasks) as a gauge; null when there is none.
GaugeTask* currentGauge();
