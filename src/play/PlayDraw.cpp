// The stage's layers, back to front, and the captions shown until the
// first tank arrives.

#include "platform/Kit.h"
#include "play/PlayTask.h"
#include "play/SpellCardBanner.h"
#include "shell/CommonAssets.h"
#include "shell/Draw.h"
#include "shell/FrameState.h"
#include "world/Actor.h"
#include "world/FieldTank.h"
#include "world/Sprite.h"
#include "world/Truncate.h"

namespace {
// The round and stage stand in the field's middle: the rows below belong
// to the music's caption (the stage's own name) and to a talk's caption,
// box and portraits.
constexpr int kStageCaptionY = 256;

void drawList(const ActorList& list)
{
    for (const auto& actor : list) actor->draw();
}
} // namespace

void PlayTask::draw()
{
    if (background > 0) {
        // While a spell card runs the frame is not cleared: a half-opaque,
        // tinted background leaves trails of everything that moves.
        SetBlend(1, trailMode ? 128 : 255);
        if (playerBanner && playerBanner->active) {
            SetBrightness(128, 96, 256);
            trailMode = true;
        } else if (enemyBanner && enemyBanner->active) {
            SetBrightness(255, 96, 128);
            trailMode = true;
        } else {
            SetBrightness(255, 255, 255);
            trailMode = false;
        }
        DrawSprite(0, 0, background, false);
    }
    SetBrightness(255, 255, 255);
    SetFilterMode(1);
    exitMarker->draw();

    SetBlend(1, 255);
    drawList(captives);

    SetBrightness(255, 255, 255);
    SetBlend(1, 255);
    drawList(playerLasers);
    drawList(effects);

    SetFilterMode(0);
    drawList(enemies);
    for (int slot = 0; slot < 2; ++slot) {
        FieldTank* tank = tanks[slot];
        if (!tank) continue;
        // The player's own mark under the tank, steady while the tank
        // blinks, so it is told apart from the captives.
        if (tank->visible && playerMarkImages[slot] != -1) {
            SetBlend(1, 255);
            DrawSpriteRotated(truncToInt(tank->x), truncToInt(tank->y), 1.0, 0.0, playerMarkImages[slot], true, false);
        }
        tank->draw();
    }

    SetFilterMode(1);
    drawList(enemyLasers);
    drawList(playerBullets);
    drawList(enemyBullets);

    SetFilterMode(0);
    SetBrightness(255, 255, 255);
    SetBlend(1, 255);
    if (!deployedOnce) {
        drawBitmapTextScaledCentered(caption1, 192, 2.0, kStageCaptionY, font16);
        drawBitmapTextScaledCentered(caption2, 192, 2.0, kStageCaptionY + 46, font16);
    }
}
