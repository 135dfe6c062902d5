// The spell-card banners: their show frame by frame, the enemy card's
// falling bonus, the payout with its pop-ups, and where the bonus text and
// the pop-ups are drawn.

#include "play/SpellCardBanner.h"

#include "EntryFakeStage.h"
#include "play/BonusPopup.h"
#include "shell/Draw.h"
#include "shell/TaskList.h"
#include "support/GameGlobals.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the player's and the enemy's spell-card banners by hand: a test starts a banner, calls
// update once per simulated frame and reads its sprites, bonus and frame counter directly. Both
// fixtures install an EntryFakeStage, which resets the game state and supplies the pause flag. The
// payout turns a banner's bonus into score and into pop-up tasks on the shared taskList, which is
// emptied after each test. The drawing tests use solid white glyphs, so that text becomes plain
// blocks whose edges can be probed pixel by pixel.
class Banner : public GameGlobalsTest {
protected:
    // Runs before the members are destroyed, so leftover pop-up tasks go while the stage and the
    // banners still exist.
    void TearDown() override { taskList.destroyAll(); }
    // Declared before the banners: its constructor resets the game state and sound flags first,
    // and it outlives them on destruction.
    EntryFakeStage stage;
    std::unique_ptr<SpellCardBanner> player{createPlayerBanner()};
    std::unique_ptr<SpellCardBanner> enemy{createEnemyBanner()};
};

TEST_F(Banner, StartPlacesTheSprites)
{
    EXPECT_EQ(player->active, 0);
    enemy->start(-1, -1, 20.0);
    EXPECT_EQ(enemy->active, 1);
    EXPECT_EQ(enemy->bonusShown, -1);
    // Comparing the whole list means sound 22 and no other; takeSounds also clears the flags.
    EXPECT_EQ(EntryFakeStage::takeSounds(), std::vector<int>{22});
    const Sprite& picture = *enemy->pictureSprite;
    EXPECT_EQ(picture.x, 304.0) << "284 and the offset";
    EXPECT_EQ(picture.y, 80.0);
    EXPECT_EQ(picture.vy, 1.3);
    EXPECT_EQ(picture.alpha, 0.0);
    for (const Sprite* s : {enemy->nameSprite.get(), enemy->labelSprite.get()}) {
        EXPECT_EQ(s->x, 254.0);
        EXPECT_EQ(s->y, 280.0);
        EXPECT_EQ(s->scaleX, 2.0);
        EXPECT_EQ(s->scaleY, 2.0);
        EXPECT_EQ(s->alpha, 15.0);
    }
}

TEST_F(Banner, ShowFrameByFrame)
{
    player->start(-1, -1, 0.0);
    struct Sample {
        int afterUpdates; // the frame just run is afterUpdates - 1
        double scale, alpha, pictureAlpha;
    };
    // With k the frame just run, up to k = 30 the scale is 2 - k / 30, the lettering's alpha 15 +
    // 8k and the picture's 6k: k = 15 gives 1.5, 135 and 90. The picture then holds 180 through
    // frame 120 and loses 6 a frame.
    const Sample samples[] = {
        {1, 2.0, 15, 0},
        {16, 1.5, 135, 90},
        {30, 2.0 - 29 / 30.0, 247, 174},
        {31, 1.0, 255, 180},
        {100, 1.0, 255, 180},
        {121, 1.0, 255, 180},
        {122, 1.0, 255, 174},
    };
    // Carried from one sample to the next, so the rows must stay in ascending order of
    // afterUpdates.
    int done = 0;
    for (const Sample& s : samples) {
        while (done < s.afterUpdates) {
            EXPECT_FALSE(player->update());
            ++done;
        }
        EXPECT_DOUBLE_EQ(player->labelSprite->scaleX, s.scale) << s.afterUpdates;
        EXPECT_DOUBLE_EQ(player->nameSprite->scaleY, s.scale) << s.afterUpdates;
        EXPECT_DOUBLE_EQ(player->nameSprite->alpha, s.alpha) << s.afterUpdates;
        EXPECT_DOUBLE_EQ(player->pictureSprite->alpha, s.pictureAlpha) << s.afterUpdates;
    }
    while (done < 140) player->update(), ++done;
    EXPECT_EQ(player->labelSprite->y, 200.0) << "still where it appeared";
    player->update(), ++done;
    EXPECT_NEAR(player->labelSprite->y, 200.0 + 240.0 / 16, 1e-9) << "a sixteenth of the way in the first glide frame";
    EXPECT_EQ(player->nameSprite->y, player->labelSprite->y);
    while (done < 150) player->update(), ++done;
    // The fade began at frame 121, so 29 steps of 6 are gone: 180 - 174 = 6.
    EXPECT_DOUBLE_EQ(player->pictureSprite->alpha, 6) << "faded by frame 149";
    while (done < 181) player->update(), ++done;
    EXPECT_FALSE(player->pictureSprite->visible);
    const double stopped = player->pictureSprite->y;
    EXPECT_NEAR(stopped, 400 - 1.3 * 180, 1e-9) << "the picture drifted 180 frames";
    while (done < 400) player->update(), ++done;
    EXPECT_EQ(player->pictureSprite->y, stopped);
    // The tolerance allows for a glide that closes a sixteenth of the remaining gap each frame and
    // so never lands exactly.
    EXPECT_NEAR(player->labelSprite->y, 440.0, 0.01) << "settled at the target";
    EXPECT_EQ(player->labelSprite->x, 130.0);
    EXPECT_EQ(player->frame, 400);
}

TEST_F(Banner, EnemyBonusFallsAndFreezesWhilePaused)
{
    enemy->startWithBonus(-1, -1, 0.0, 1000, 300);
    EXPECT_EQ(enemy->bonusShown, 1);
    enemy->update();
    EXPECT_EQ(enemy->bonus, 700);
    stage.isPaused = true;
    enemy->update();
    EXPECT_EQ(enemy->bonus, 700) << "a talk event holds the countdown";
    EXPECT_EQ(enemy->frame, 2) << "but not the show";
    stage.isPaused = false;
    // The bonus goes 700, 400, 100 and then 0; the last two updates check that it stays there.
    for (int i = 0; i < 5; ++i) enemy->update();
    EXPECT_EQ(enemy->bonus, 0) << "never below 0";

    // 2147483000 + 1000 would pass the largest 32-bit int, so the sum has to be clamped to
    // 2147483647.
    enemy->startWithBonus(-1, -1, 0.0, 2147483000, -1000);
    enemy->update();
    EXPECT_EQ(enemy->bonus, 2147483647) << "a negative step raises it, without overflow";

    enemy->active = 0;
    enemy->bonus = 50;
    enemy->update();
    EXPECT_EQ(enemy->bonus, 50) << "an idle banner does nothing";
}

TEST_F(Banner, RestartReplacesTheShow)
{
    player->start(-1, -1, 0.0);
    for (int i = 0; i < 50; ++i) player->update();
    player->start(-1, -1, 0.0);
    EXPECT_EQ(player->frame, 0);
    EXPECT_EQ(player->labelSprite->scaleX, 2.0);
    EXPECT_EQ(player->pictureSprite->y, 400.0);
}

TEST_F(Banner, PayoutSharesTheBonusWithPopups)
{
    gameState.players[0].status = 4;
    gameState.players[1].status = 1;
    gameState.players[1].score = 5;
    gameState.activePlayers = 2;
    enemy->startWithBonus(-1, -1, 0.0, 12345, 0);
    paySpellCardBonus(enemy.get());
    EXPECT_EQ(enemy->active, 0);
    EXPECT_EQ(enemy->bonus, 0);
    // 12345 / 2 is 6172, cut to 6170. The waiting player gets the same share on top of the 5
    // already held, hence 6175 below.
    EXPECT_EQ(gameState.players[0].score, 6170) << "12345 / 2 rounded down to tens";
    EXPECT_EQ(gameState.players[1].score, 6175);
    ASSERT_EQ(taskList.size(), 2u) << "pop-ups only for the player in the field; the waiting one's panel shows WAIT";

    // Each pop-up is drawn 101 times, then gone.
    for (int frame = 1; frame <= 101; ++frame) {
        taskList.runPass();
        EXPECT_EQ(taskList.size(), frame < 101 ? 2u : 0u) << frame;
    }

    // With no active players there is no divisor for the share; the payout must skip the split and
    // still clear the bonus.
    gameState.activePlayers = 0;
    enemy->startWithBonus(-1, -1, 0.0, 500, 0);
    paySpellCardBonus(enemy.get());
    EXPECT_EQ(taskList.size(), 0u) << "nobody to pay";
    EXPECT_EQ(enemy->bonus, 0);
}

TEST_F(Banner, DestroyedBannersClearTheirPointers)
{
    // The globals are set by hand here; destroying a banner must null the one that points at it,
    // or it would dangle.
    playerBanner = player.get();
    enemyBanner = enemy.get();
    player.reset();
    enemy.reset();
    EXPECT_EQ(playerBanner, nullptr);
    EXPECT_EQ(enemyBanner, nullptr);
}

class BannerDraw : public GameGlobalsTest {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(px.started);
        white8 = px.solid(8, 8, {255, 255, 255});
        white16 = px.solid(16, 16, {255, 255, 255});
        for (int& g : font8.glyphs) g = white8;
        font8.width = font8.height = 8;
        for (int& g : font16.glyphs) g = white16;
        font16.width = font16.height = 16;
        SetFilterMode(0);
    }
    // The fonts are global while their glyph images come from this fixture's px, so the ids must
    // not outlive the test.
    void TearDown() override
    {
        for (int& g : font8.glyphs) g = -1;
        for (int& g : font16.glyphs) g = -1;
        taskList.destroyAll();
    }
    EntryFakeStage stage;
    Pixels px;
    int white8 = -1;
    int white16 = -1;
};

TEST_F(BannerDraw, BonusTextBesideTheName)
{
    std::unique_ptr<SpellCardBanner> enemy{createEnemyBanner()};
    enemy->draw();
    EXPECT_EQ(px.at(254 - 32, 280 + 7), (PixelRgb{0, 0, 0})) << "idle: nothing";
    enemy->startWithBonus(-1, -1, 0.0, 1234, 0);
    // The text takes the name's fading in; by frame 30 it is opaque.
    for (int i = 0; i < 31; ++i) enemy->update();
    FillRect(0, 0, 640, 480, ColorOf(90, 90, 90)); // so the black shadow shows
    enemy->draw();
    // "Bonus:   1234" is 13 glyphs of 8 from x - 32, one pixel lower than y + 6.
    EXPECT_EQ(px.at(254 - 32, 280 + 7), (PixelRgb{255, 255, 255}));
    EXPECT_EQ(px.at(254 - 33, 280 + 7), (PixelRgb{90, 90, 90}));
    // The text covers x 222 to 325 and y 287 to 294, and its shadow lies one pixel further right
    // and down, ending at 326 and 295. The probes sit on these edges and just beyond them.
    EXPECT_EQ(px.at(254 - 32 + 13 * 8 - 1, 280 + 14), (PixelRgb{255, 255, 255}));
    EXPECT_EQ(px.at(254 - 32 + 13 * 8, 280 + 15), (PixelRgb{0, 0, 0})) << "the shadow, one pixel right and down";
    EXPECT_EQ(px.at(254 - 32 + 13 * 8 + 1, 280 + 15), (PixelRgb{90, 90, 90}));
    EXPECT_EQ(px.at(254 - 32, 280 + 6), (PixelRgb{90, 90, 90}));

    px.clear();
    std::unique_ptr<SpellCardBanner> player{createPlayerBanner()};
    player->labelImage = -1;
    player->start(-1, -1, 0.0);
    player->draw();
    EXPECT_EQ(px.at(130 - 32, 200 + 7), (PixelRgb{0, 0, 0})) << "the player's card has no bonus text";
}

TEST_F(BannerDraw, PopupCentredAndTinted)
{
    BonusPopup popup(255, 255, 0, 100, 1.0, 512, 96, "SpellCard Bonus");
    popup.draw();
    // 15 glyphs of 16 centred on 512: from 392 to 631; 16 high centred on 96.
    EXPECT_EQ(px.at(392, 88), (PixelRgb{255, 255, 0}));
    EXPECT_EQ(px.at(631, 103), (PixelRgb{255, 255, 0}));
    // These four probes lie one pixel outside the left, right, top and bottom edges of the 240 by
    // 16 block, so a shift by a single pixel fails.
    EXPECT_EQ(px.at(391, 96), (PixelRgb{0, 0, 0}));
    EXPECT_EQ(px.at(632, 96), (PixelRgb{0, 0, 0}));
    EXPECT_EQ(px.at(500, 87), (PixelRgb{0, 0, 0}));
    EXPECT_EQ(px.at(500, 104), (PixelRgb{0, 0, 0}));
}

} // namespace

namespace {

// A card's name picture is 256 pixels wide: zoomed in at twice that it
// would reach past both edges of the 384-pixel field, so the zoom starts
// only as large as the field allows and the whole name stays on it.
TEST_F(Banner, TheZoomingNameStaysOnTheField)
{
    Pixels px;
    ASSERT_TRUE(px.started);
    const int name = px.solid(256, 32, {255, 255, 255}, true);
    for (SpellCardBanner* banner : {player.get(), enemy.get()}) {
        banner->labelImage = name;
        banner->start(name, -1, 0.0);
        EXPECT_DOUBLE_EQ(banner->nameSprite->scaleX, 1.5);
        for (int t = 0; t <= 31; ++t) {
            SCOPED_TRACE(t);
            const Sprite& s = *banner->nameSprite;
            // At scale 1.5 the name is 256 * 1.5 = 384 wide, so both bounds hold only for x = 192.
            // The usual 130 and 254 fit only near scale 1, where 130 - 128 = 2 and 254 + 128 =
            // 382.
            EXPECT_GE(s.x - 128 * s.scaleX, 0.0);
            EXPECT_LE(s.x + 128 * s.scaleX, 384.0);
            EXPECT_LE(s.scaleX, 1.5);
            // Updating last lets t = 0 check the state that start itself leaves behind, before any
            // frame has run.
            banner->update();
        }
        EXPECT_DOUBLE_EQ(banner->nameSprite->scaleX, 1.0) << "the zoom still ends at full size";
    }
}

} // namespace
