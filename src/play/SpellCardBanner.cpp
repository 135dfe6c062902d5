/*
 * Animates a spell card's announcement and pays out its bonus. start() builds three fresh sprites
 * and resets the frame counter, and update() drives zoom, fade and glide from that counter alone,
 * so a restart at any moment is a clean new show. The bonus falls only while the stage is not
 * paused, but the animation goes on. Label and name stay at their target until paySpellCardBonus()
 * makes the banner inactive.
 */
#include "play/SpellCardBanner.h"

#include "platform/Kit.h"
#include "play/BonusPopup.h"
#include "play/EntryState.h"
#include "play/GameState.h"
#include "play/HudStage.h"
#include "play/WrappingAdd.h"
#include "shell/CommonAssets.h"
#include "shell/Draw.h"
#include "shell/Sound.h"
#include "shell/Task.h"
#include "world/Truncate.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

SpellCardBanner* playerBanner = nullptr;
SpellCardBanner* enemyBanner = nullptr;

SpellCardBanner::SpellCardBanner(BannerPoint pictureStart, BannerPoint pictureVelocity, BannerPoint bannerStart,
    BannerPoint bannerTarget)
    : pictureStart(pictureStart), pictureVelocity(pictureVelocity), bannerStart(bannerStart), bannerTarget(bannerTarget)
{
}

SpellCardBanner::~SpellCardBanner()
{
    // The two globals do not own the banner; whichever points here is cleared so that nothing
    // reaches a deleted one.
    if (playerBanner == this) playerBanner = nullptr;
    if (enemyBanner == this) enemyBanner = nullptr;
}

SpellCardBanner* createPlayerBanner()
{
    // The picture's velocity points up while label and name glide down from y 200 to 440; the
    // enemy's banner mirrors both directions.
    auto* banner = new SpellCardBanner({100, 400}, {0, -1.3}, {130, 200}, {130, 440});
    banner->labelImage = spellBannerImages[1];
    return banner;
}

SpellCardBanner* createEnemyBanner()
{
    auto* banner = new SpellCardBanner({284, 80}, {0, 1.3}, {254, 280}, {254, 40});
    banner->labelImage = spellBannerImages[0];
    return banner;
}

namespace {
constexpr int kSoundSpellStart = 22; // sfx/spell.wav
// Frames of the banner's show: the zoom-in ends, the picture fades, the
// label and name start gliding, the picture is gone.
constexpr int kZoomFrames = 30;
constexpr int kFadeStart = 120;
constexpr int kFadeEnd = 150;
constexpr int kGlideStart = 140;
constexpr int kPictureGone = 180;
} // namespace

void SpellCardBanner::start(int nameImage, int pictureImage, double offsetX)
{
    bonusShown = -1;
    frame = 0;
    active = true;
    pictureSprite = std::make_unique<Sprite>(pictureStart.x + offsetX, pictureStart.y, 0.0, 0.0, pictureImage);
    pictureSprite->vx = pictureVelocity.x;
    pictureSprite->vy = pictureVelocity.y;
    pictureSprite->alpha = 0;
    nameSprite = std::make_unique<Sprite>(bannerStart.x, bannerStart.y, nameImage);
    labelSprite = std::make_unique<Sprite>(bannerStart.x, bannerStart.y, labelImage);
    // The sprites must exist by now, since both helpers measure their images. The values match
    // those of update() at frame 0, so a draw before the first update looks the same.
    const double scale = zoomScale(2.0);
    const double x = zoomCentreX(scale);
    for (Sprite* s : {nameSprite.get(), labelSprite.get()}) {
        s->scaleX = s->scaleY = scale;
        s->alpha = 15;
        s->x = x;
    }
    playSound(kSoundSpellStart);
}

void SpellCardBanner::startWithBonus(int nameImage, int pictureImage, double offsetX, int bonusValue, int step)
{
    // Must come first: start() sets bonusShown to -1, which would hide the bonus text again.
    start(nameImage, pictureImage, offsetX);
    bonus = bonusValue;
    bonusStep = step;
    bonusShown = 1;
}

double SpellCardBanner::zoomCentreX(double scale) const
{
    // The enlarged name stays on the field: its centre moves in from an
    // edge it would cross, and a name wider than the field is centred.
    int w = 0, h = 0, lw = 0;
    if (nameSprite) ImageSize(nameSprite->image, &w, &h);
    if (labelSprite) ImageSize(labelSprite->image, &lw, &h);
    const double field = kFieldWidth;
    const double half = std::max(w, lw) * scale / 2.0;
    // Past this return half is less than field / 2, so the clamp's lower bound lies below its
    // upper one. In a field 384 wide, an image 150 wide at scale 2 moves a start x of 130 in to
    // 150.
    if (half * 2.0 >= field) return field / 2.0;
    return std::clamp(bannerStart.x, half, field - half);
}

double SpellCardBanner::zoomScale(double scale) const
{
    int w = 0, h = 0, lw = 0;
    if (nameSprite) ImageSize(nameSprite->image, &w, &h);
    if (labelSprite) ImageSize(labelSprite->image, &lw, &h);
    const double widest = std::max(w, lw);
    if (widest * scale <= kFieldWidth) return scale;
    // With a field of 384 an image 240 wide asked for scale 2 gets 1.6. One 400 wide stays at 1,
    // and zoomCentreX() centres it. The divisor is not zero here, because a width of 0 passes the
    // test above.
    return std::max(1.0, kFieldWidth / widest);
}

bool SpellCardBanner::update()
{
    if (!active || !pictureSprite || !nameSprite || !labelSprite) return false;
    if (bonus > 0 && !hudStage().paused()) {
        // Wide arithmetic: a script may give any step, even a negative one.
        const int64_t left = static_cast<int64_t>(bonus) - bonusStep;
        // A bonus of 50 with step 80 ends at 0, not -30; a negative step lets it rise, up to
        // INT_MAX.
        bonus = left < 0 ? 0 : left > INT_MAX ? INT_MAX
                                              : static_cast<int>(left);
    }
    const int t = frame;
    if (t < kZoomFrames) {
        // The scale falls from 2.0 at frame 0 through 1.5 at frame 15, while the label's alpha
        // climbs from 15 to 247.
        const double scale = zoomScale(2.0 - t / 30.0);
        const double x = zoomCentreX(scale);
        for (Sprite* s : {labelSprite.get(), nameSprite.get()}) {
            s->scaleX = s->scaleY = scale;
            s->alpha = 8 * t + 15;
            s->x = x;
        }
        pictureSprite->alpha = 6 * t;
    } else if (t == kZoomFrames) {
        // Frame 30 sets the exact end values, which the steps above only come near, and puts x
        // back at the start of the glide.
        for (Sprite* s : {labelSprite.get(), nameSprite.get()}) {
            s->scaleX = s->scaleY = 1.0;
            s->x = bannerStart.x;
            s->alpha = 255;
        }
        pictureSprite->alpha = 180;
    }
    // Gives 180 at frame 120, the level the zoom ended on, so the fade starts without a jump;
    // frame 149 gives 6.
    if (t >= kFadeStart && t < kFadeEnd) pictureSprite->alpha = 900 - 6 * t;
    if (t >= kGlideStart) {
        // A sixteenth of the way each frame: they slow down as they arrive.
        const double vx = (bannerTarget.x - labelSprite->x) / 16.0;
        const double vy = (bannerTarget.y - labelSprite->y) / 16.0;
        // Both take the velocity worked out from the label, so they move as one. From y 200 to 440
        // the first step is 15, the next about 14.
        for (Sprite* s : {labelSprite.get(), nameSprite.get()}) {
            s->vx = vx;
            s->vy = vy;
        }
    }
    if (t == kPictureGone) pictureSprite->visible = false;
    nameSprite->move(false);
    labelSprite->move(false);
    if (t < kPictureGone) pictureSprite->move(false);
    if (frame < INT_MAX) frame += 1;
    return false;
}

void SpellCardBanner::draw()
{
    if (!active || !pictureSprite || !nameSprite || !labelSprite) return;
    pictureSprite->draw();
    labelSprite->draw();
    nameSprite->draw();
    if (bonusShown < 0) return;
    char text[32];
    std::snprintf(text, sizeof text, "Bonus:%7d", bonus);
    const int x = truncToInt(nameSprite->x);
    const int y = truncToInt(nameSprite->y);
    SetBrightness(0, 0, 0);
    drawBitmapText(x - 31, y + 7, font8, text);
    SetBrightness(255, 255, 255);
    drawBitmapText(x - 32, y + 6, font8, text);
}

void paySpellCardBonus(SpellCardBanner* banner)
{
    if (!banner || !banner->active) return;
    // Cleared before paying, so a second call for the same card returns early.
    banner->active = false;
    // With nobody in the game there is no one to share it with: nothing is
    // paid (and nothing is divided by zero).
    if (banner->bonus > 0 && gameState.activePlayers > 0) {
        // The divisions run from left to right: 12345 between two players gives 6172, then 617,
        // then 6170.
        const int share = banner->bonus / gameState.activePlayers / 10 * 10;
        char amount[16];
        std::snprintf(amount, sizeof amount, "+%d", share);
        for (int player = 0; player < 2; ++player) {
            PlayerRecord& record = gameState.players[player];
            if (isStatus(record.status, EntryState::absent)) continue;
            record.score = addWrapping(record.score, share);
            // Shown at the panel's foot, under the spell's name, to a player
            // in the field: a player choosing has the help lines there.
            if (!isStatus(record.status, EntryState::playing)) continue;
            appendTask(new BonusPopup(255, 255, 0, 100, 1.0, 512, 104 + 128 * player, "SpellCard Bonus"));
            appendTask(new BonusPopup(255, 192, 192, 100, 1.0, 512, 120 + 128 * player, amount));
        }
    }
    // Cleared even when nobody was paid, so that a later card begun with plain start() has no old
    // amount to pay.
    banner->bonus = 0;
}
