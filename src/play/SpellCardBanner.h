#pragma once
// The two spell-card announcements and the enemy card's running bonus: a
// picture drifts across the field while the card's label and name zoom in,
// then glide to the edge of the field and stay until the card ends.

#include "shell/Task.h"
#include "world/Sprite.h"

#include <cstdint>
#include <memory>

struct BannerPoint {
    double x = 0.0;
    double y = 0.0;
};

class SpellCardBanner : public Task {
public:
    SpellCardBanner(BannerPoint pictureStart, BannerPoint pictureVelocity, BannerPoint bannerStart,
        BannerPoint bannerTarget);
    ~SpellCardBanner() override;
    SpellCardBanner(const SpellCardBanner&) = delete;
    SpellCardBanner& operator=(const SpellCardBanner&) = delete;

    // Never finishes: the banners stay in the task list for the whole run.
    bool update() override;
    void draw() override;

    // A spell card begins (again, when one runs: the animation restarts).
    // The picture starts offsetX further right than its usual place.
    void start(int nameImage, int pictureImage, double offsetX);
    // The same with a bonus shown and paid at the end, falling by
    // bonusStep every frame.
    void startWithBonus(int nameImage, int pictureImage, double offsetX, int bonus, int bonusStep);

    int labelImage = -1;
    bool active = false;
    int bonusStep = 0;
    int bonusShown = -1; // -1: no bonus text
    int frame = 0;
    BannerPoint pictureStart;
    BannerPoint pictureVelocity;
    BannerPoint bannerStart;
    BannerPoint bannerTarget;
    std::unique_ptr<Sprite> pictureSprite;
    std::unique_ptr<Sprite> labelSprite;
    std::unique_ptr<Sprite> nameSprite;
    int bonus = 0;

private:
    // Where the label and name are centred while they zoom in at `scale`.
    double zoomCentreX(double scale) const;
    // The zoom's scale, held down so that the enlarged name never reaches
    // past the field's edges (a name is set smaller, never cut).
    double zoomScale(double scale) const;
};

// The player's and the enemy's banner, alive for the whole run once made;
// null until then (nothing is active, nothing is paid).
extern SpellCardBanner* playerBanner;
extern SpellCardBanner* enemyBanner;

// The banners with their fixed placements and labels (the caller owns and
// appends them).
SpellCardBanner* createPlayerBanner();
SpellCardBanner* createEnemyBanner();

// End a running spell card: the banner goes inactive and a positive bonus
// is split evenly (rounded down to tens) among the players in the game,
// announced by pop-ups. A null or inactive banner is left alone.
void paySpellCardBonus(SpellCardBanner* banner);
