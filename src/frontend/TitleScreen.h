#pragma once
// The title: its picture, logo and footer, the menu, and the sub-screens it
// opens over itself (ranking tables, configuration, practice, replays). Starting a game or
// quitting fades to black first; the sub-screens darken the title instead.

#include "frontend/TitleMenu.h"
#include "frontend/TitleOverlay.h"
#include "shell/Task.h"
#include "world/Sprite.h"

#include <memory>
#include <string>

class TitleScreen : public Task {
public:
    enum Phase {
        fadeInStart = 0,
        firstFrame = 1,
        menuRuns = 2,
        fadeOutStart = 3,
        fadingOut = 4,
        openOverlay = 5, // the decided item's sub-screen is created
        overlayRuns = 6, // and runs over the darkened title until it ends
    };

    // `openReplays`: the title comes back from a playback onto its list.
    // `openLobby`: back from a network game into the lobby.
    explicit TitleScreen(bool openReplays = false, bool openLobby = false);
    ~TitleScreen() override;
    bool update() override;
    void draw() override;

    // The title in the task list, or null (the headless bot watches it).
    static TitleScreen* current;
    // The keys of the layout in use, on the hint bar.
    void drawHintBar(int alpha);

    int phase = fadeInStart;
    int frame = 0;
    int background = -1;
    int parts = -1;
    int overlayAlpha = 0;
    TitleMenuCells cells;
    std::unique_ptr<Sprite> logoSprite, footerStrip, footerA, footerB, footerC, footerD;
    std::unique_ptr<TitleMenu> menu;
    // The sub-screen while one is open.
    std::unique_ptr<TitleOverlay> overlay;
    // What the fade-out leads to once a sub-screen chose to play.
    TitleChoice leave = TitleChoice::menu;
    bool openReplaysFirst = false;
    bool openLobbyFirst = false;

private:
    void cutCells();
    void fadeDecorations(int sprites, int veil);
    bool act();
    int derived[48];
    int derivedCount = 0;
};
