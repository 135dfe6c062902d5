#pragma once
// The how-to-play pages over the title: both players' controls, then the
// rules in pictures (choosing crew and weapon, the main gun and the weapon,
// the spell card, captives and the exit, the clock). Left and right turn the
// pages, FireA or Start turns forward and leaves after the last, FireB
// leaves at once.

#include "frontend/TitleOverlay.h"

class HowToPlayScreen : public TitleOverlay {
public:
    enum Page { controls, crew, guns, spellCard, captives, clock, kPageCount };

    // `arrow`: the title's arrow cell for the page arrows (-1: none).
    explicit HowToPlayScreen(int arrow);
    ~HowToPlayScreen() override;
    HowToPlayScreen(const HowToPlayScreen&) = delete;
    HowToPlayScreen& operator=(const HowToPlayScreen&) = delete;
    bool update() override;
    void draw() override;

    int page = controls;
    int tick = 0;

private:
    void drawControls();
    void drawCrew();
    void drawGuns();
    void drawSpellCard();
    void drawCaptives();
    void drawClock();
    // A paragraph from y, wrapped to the panel; the y below it.
    int paragraph(int y, const char* english, const char* japanese);

    int arrow = -1;
    int exitMark = -1;
};
