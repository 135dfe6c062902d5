#include "play/SpellCardBanner.h"

#include "play/BonusPopup.h"
#include "play/GameState.h"
#include "play/WrappingAdd.h"
#include "shell/Task.h"

#include <cstdio>

SpellCardBanner* playerBanner = nullptr;
SpellCardBanner* enemyBanner = nullptr;

SpellCardBanner::SpellCardBanner(BannerPoint pictureStart, BannerPoint pictureVelocity, BannerPoint bannerStart,
                                 BannerPoint bannerTarget)
    : pictureStart(pictureStart), pictureVelocity(pictureVelocity), bannerStart(bannerStart), bannerTarget(bannerTarget)
{
}

SpellCardBanner* createPlayerBanner()
{
    return new SpellCardBanner({100, 400}, {0, -1.3}, {130, 200}, {130, 440});
}

SpellCardBanner* createEnemyBanner()
{
    return new SpellCardBanner({284, 80}, {0, 1.3}, {254, 280}, {254, 40});
}

void paySpellCardBonus(SpellCardBanner* banner)
{
    if (!banner || !banner->active) return;
    banner->active = 0;
    // With nobody in the game there is no one to share it with: nothing is
    // paid (and nothing is divided by zero).
    if (banner->bonus > 0 && gameState.activePlayers > 0) {
        const int share = banner->bonus / gameState.activePlayers / 10 * 10;
        char amount[16];
        std::snprintf(amount, sizeof amount, "+%d", share);
        for (int player = 0; player < 2; ++player) {
            PlayerRecord& record = gameState.players[player];
            if (record.status == 0) continue;
            appendTask(new BonusPopup(255, 255, 0, 100, 1.0, 512, 96 + 128 * player, "SpellCard Bonus"));
            appendTask(new BonusPopup(255, 192, 192, 100, 1.0, 512, 112 + 128 * player, amount));
            record.score = addWrapping(record.score, share);
        }
    }
    banner->bonus = 0;
}
