#include "play/GaugeTask.h"

#include "platform/Kit.h"
#include "play/HudStage.h"
#include "play/StageTasks.h"
#include "shell/Draw.h"
#include "shell/Sound.h"
#include "world/Actor.h"
#include "world/ActorTable.h"

#include <cmath>

namespace {
constexpr int kSoundTimeTick = 54; // sfx/time.wav
constexpr int kBarLeft = 64;
constexpr int kBarWidth = 256;

bool tickAt(int timeLeft)
{
    // Two warnings at 31 and 21 seconds, then every second of the last eleven.
    if (timeLeft == 1860 || timeLeft == 1260) return true;
    return timeLeft > 0 && timeLeft <= 660 && timeLeft % 60 == 0;
}
} // namespace

GaugeTask::GaugeTask()
{
    alive = false;
    gaugeTask = this;
}

GaugeTask::~GaugeTask()
{
    if (gaugeTask == this) gaugeTask = nullptr;
}

GaugeTask* currentGauge()
{
    // Only a GaugeTask ever sets the pointer; the cast still checks.
    return dynamic_cast<GaugeTask*>(gaugeTask);
}

bool GaugeTask::close()
{
    closed = true;
    timerStopped = true;
    return false;
}

bool GaugeTask::update()
{
    if (closed) return true;
    if (!alive) return false;
    const HudStage& stage = hudStage();
    const bool paused = stage.paused();
    if (timeLeft > 0 && !timerStopped && stage.playersInPlay() > 0 && !paused) timeLeft -= 1;
    if (!timerStopped && !paused && tickAt(timeLeft)) playSound(kSoundTimeTick);
    return false;
}

int GaugeTask::shownSeconds() const
{
    const int s = timeLeft / 60;
    return s > 99 ? 99 : s;
}

int GaugeTask::secondsRow() const
{
    const int s = timeLeft / 60;
    if (s > 99) return 7;
    return s <= 10 || s == 20 || s == 30 ? 2 : 7;
}

int GaugeTask::lifeBarWidth() const
{
    const Actor* actor = actorAt(gaugeActorId);
    if (!actor || !(actor->life > 0.0)) return -1;
    const double width = actor->life / gaugeLife * kBarWidth;
    // A life above the full bar (or a bar of no life) would run off the
    // screen; anything past the sidebar's edge looks the same.
    if (!(width < 640.0)) return 640;
    if (width < 0.0) return 0;
    return static_cast<int>(width);
}

void GaugeTask::draw()
{
    if (!alive) return;
    SetBlend(1, 255);
    SetBrightness(0, 0, 0);
    drawBitmapText(9, 1, font8, "Life");
    drawBitmapText(353, 1, font8, "Time");
    SetBrightness(255, 255, 0);
    drawBitmapText(8, 0, font8, "Life");
    drawBitmapText(352, 0, font8, "Time");
    SetBrightness(255, 255, 255);
    drawNumber(gaugeBarsLeft, 24, 2, 8, 0);
    drawNumber(shownSeconds(), 384, secondsRow(), 8, 0);
    const int width = lifeBarWidth();
    if (width < 0) return;
    FillRect(kBarLeft, 13, kBarLeft + kBarWidth, 19, ColorOf(255, 0, 0));
    FillRect(kBarLeft, 13, kBarLeft + width, 19, ColorOf(255, 255, 255));
}
