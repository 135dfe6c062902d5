/*
 * Runs the title from fade-in to the scene change. TitleScreen::update steps through the phases:
 * the menu runs until it reports a decision, which either opens a sub-screen over the title or
 * starts the fade-out. A finished sub-screen hands back a TitleChoice, kept in `leave`, that
 * returns to the menu or also leads to the fade-out. Once the screen is black, act() requests what
 * was chosen and the title ends. All sprites use cells cut from one parts sheet, which the title
 * owns along with the background.
 */
#include "frontend/TitleScreen.h"

#include "frontend/ConfigScreen.h"
#include "frontend/HowToPlayScreen.h"
#include "frontend/LobbyScreen.h"
#include "frontend/PracticeScreen.h"
#include "frontend/ReplayListScreen.h"
#include "frontend/RankingViewer.h"
#include "net/NetHandover.h"
#include "platform/Kit.h"
#include "play/GameState.h"
#include "shell/Draw.h"
#include "shell/FileLocations.h"
#include "shell/FrameState.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"
#include "shell/MusicPlayer.h"
#include "shell/ReplayFile.h"
#include "shell/SceneFlow.h"
#include "shell/ScreenFader.h"
#include "shell/Settings.h"

#include <algorithm>

TitleScreen* TitleScreen::current = nullptr;

namespace {
constexpr double kFadeIn = 4.0;
constexpr double kFadeOut = 1.8;
constexpr int kOverlayPanelWidth = 432;
// The music caption sits above the hint bar while the title shows.
constexpr int kCaptionLift = 36;
} // namespace

TitleScreen::TitleScreen(bool openReplays, bool openLobby) : openReplaysFirst(openReplays), openLobbyFirst(openLobby)
{
    const bool extra = settings.extraUnlocked != 0;
    background = ImageLoad(extra ? "img/title2.gfx" : "img/title.gfx");
    parts = ImageLoad(extra ? "img/title2_parts.gfx" : "img/title_parts.gfx");
    cutCells();
    menu = std::make_unique<TitleMenu>(cells);
    // The menu starts out decided on the item, so it is hidden and takes no input while
    // openOverlay reads the item to pick the sub-screen. With both flags set the lobby wins, being
    // assigned last.
    if (openReplays) {
        menu->item = itemReplay;
        menu->menuState = TitleMenu::decided;
    }
    if (openLobby) {
        menu->item = itemNetwork;
        menu->menuState = TitleMenu::decided;
    }
    current = this;
    if (musicPlayer) musicPlayer->captionLift = kCaptionLift;
}

// The sub-screen and the menu go first because they may hold cell handles, such as the arrow. The
// cut cells are deleted next, then the sheet they came from. `current` is cleared only if no newer
// title has replaced it.
TitleScreen::~TitleScreen()
{
    if (current == this) current = nullptr;
    if (musicPlayer) musicPlayer->captionLift = 0;
    overlay.reset();
    menu.reset();
    for (int i = 0; i < derivedCount; ++i) ImageDelete(derived[i]);
    ImageDelete(parts);
    ImageDelete(background);
}

void TitleScreen::cutCells()
{
    // Records each handle for the destructor. The present layout takes 39 of the 48 places in
    // `derived`, and each further menu item takes three more.
    auto cut = [&](int x, int y, int w, int h) {
        const int image = ImageDerive(x, y, w, h, parts);
        if (derivedCount < static_cast<int>(std::size(derived))) derived[derivedCount++] = image;
        return image;
    };
    cells.bar = cut(0, 0, 512, 32);
    cells.barEnd = cut(0, 32, 128, 32);
    const int a = cut(128, 32, 128, 32), b = cut(256, 32, 32, 32), c = cut(288, 32, 128, 32), d = cut(416, 32, 32, 32);
    cells.arrow = cut(448, 32, 32, 32);
    const int logo = cut(0, 64, 512, 128);
    // Row 8 lies at y 448 and row 9 at 512, which leaves 480 for the footer strip. The English
    // lines start at 544, directly below row 9.
    for (int i = 0; i < kTitleItemRows; ++i) {
        cells.labels[i] = cut(0, titleItemRowY(i), 256, 32);
        cells.texts[i] = cut(256, titleItemRowY(i), 256, 32);
        cells.textsEnglish[i] = cut(256, kTitleEnglishTextsY + 32 * i, 256, 32);
    }
    const int strip = cut(0, 480, 512, 32);
    logoSprite = std::make_unique<Sprite>(260, 180, logo);
    footerStrip = std::make_unique<Sprite>(384, 448, strip);
    footerA = std::make_unique<Sprite>(64, 448, a);
    footerB = std::make_unique<Sprite>(144, 448, b);
    footerC = std::make_unique<Sprite>(224, 448, c);
    footerD = std::make_unique<Sprite>(304, 448, d);
}

// Called once per frame with opposite signs for the two values. Opening a sub-screen uses -6 and
// +3, so the veil goes from 0 to 127 in 43 frames; returning uses +10 and -5 and takes 26. The
// strip is tested before the step, so its alpha can pass the limit slightly, for example from 255
// down to -3.
void TitleScreen::fadeDecorations(int sprites, int veil)
{
    // The strip's alpha leads: the others follow it in step.
    const bool move = sprites > 0 ? footerStrip->alpha < 255 : footerStrip->alpha > 0;
    if (move)
        for (Sprite* s : {footerStrip.get(), footerA.get(), footerB.get(), footerC.get(), footerD.get(), logoSprite.get()})
            s->alpha += sprites;
    overlayAlpha += veil;
    if (overlayAlpha < 0) overlayAlpha = 0;
    if (overlayAlpha > 127) overlayAlpha = 127;
}

// `leave` is examined before the menu's item, because after a sub-screen's choice the item still
// names that sub-screen and its action starts nothing here. Every path returns true, which ends
// the title.
bool TitleScreen::act()
{
    if (leave == TitleChoice::practice) {
        changeScene(ScenePractice, 0, menu->decidingPlayer);
        return true;
    }
    if (leave == TitleChoice::replay) {
        // Started between two frames, as a playback must be.
        pendingScene = ScenePlayReplay;
        return true;
    }
    // A network game: player 1 (the host) starts it on both sides.
    if (leave == TitleChoice::onlinePractice) {
        changeScene(ScenePractice, 0, 0);
        return true;
    }
    if (leave == TitleChoice::onlineNormal || leave == TitleChoice::onlineExtra) {
        changeScene(SceneNewGame, leave == TitleChoice::onlineExtra ? ExtraGame : NormalGame, 0);
        return true;
    }
    const TitleMenuEntry* entry = titleMenuEntry(menu->item);
    switch (entry ? entry->action : TitleAction::none) {
    case TitleAction::startNormal: changeScene(SceneNewGame, NormalGame, menu->decidingPlayer); break;
    case TitleAction::startExtra: changeScene(SceneNewGame, ExtraGame, menu->decidingPlayer); break;
    case TitleAction::quit: quitRequested = 1; break;
    // With no action to carry out, the title ends without requesting a scene.
    default: break;
    }
    return true;
}

bool TitleScreen::update()
{
    ++frame;
    switch (phase) {
    case fadeInStart:
        screenFader->fadeIn(kFadeIn);
        if (musicPlayer) musicPlayer->playMusic(true, "bgm/waiting.ogg", tr("♪ Idle Cogs - QB", "♪ 空回りの歯車 - QB"));
        phase = firstFrame;
        break;
    case firstFrame:
        menu->update();
        // Waits until the fader has left Idle, so the menu can be used while the picture is still
        // fading in. A decision made in this phase stays in the menu and is picked up by menuRuns.
        if (screenFader->state != ScreenFader::Idle) phase = openReplaysFirst || openLobbyFirst ? openOverlay : menuRuns;
        break;
    case menuRuns: {
        menu->update();
        if (menu->menuState == TitleMenu::decided) {
            const TitleMenuEntry* entry = titleMenuEntry(menu->item);
            const TitleAction action = entry ? entry->action : TitleAction::none;
            // A new action that opens a sub-screen must be added both here and in openOverlay.
            // Left out here, it fades out and ends the title; left out there, it falls to the last
            // branch and opens the ranking tables.
            const bool sub = action == TitleAction::openRanking || action == TitleAction::openConfig ||
                             action == TitleAction::openPractice || action == TitleAction::openReplays ||
                             action == TitleAction::openHowTo || action == TitleAction::openLobby;
            phase = sub ? openOverlay : fadeOutStart;
        }
        fadeDecorations(+10, -5);
        break;
    }
    case fadeOutStart:
        screenFader->fadeOut(kFadeOut);
        if (musicPlayer) musicPlayer->fadeOut(kFadeOut);
        phase = fadingOut;
        break;
    case fadingOut:
        // Fading music and picture come first; the scene is requested only once the screen is
        // black.
        if (screenFader->state == ScreenFader::Black) return act();
        break;
    case openOverlay: {
        const TitleMenuEntry* entry = titleMenuEntry(menu->item);
        const TitleAction action = entry ? entry->action : TitleAction::none;
        if (action == TitleAction::openConfig) overlay = std::make_unique<ConfigScreen>();
        else if (action == TitleAction::openPractice) overlay = std::make_unique<PracticeScreen>();
        else if (action == TitleAction::openHowTo) overlay = std::make_unique<HowToPlayScreen>(cells.arrow);
        else if (action == TitleAction::openReplays) overlay = std::make_unique<ReplayListScreen>(savePath(kReplayFolder));
        else if (action == TitleAction::openLobby) overlay = std::make_unique<LobbyScreen>(takeNetLobbyMessage());
        else overlay = std::make_unique<RankingViewer>(0, cells.arrow);
        phase = overlayRuns;
        break;
    }
    case overlayRuns:
        fadeDecorations(-6, +3);
        // The choice has to be read before the sub-screen is destroyed. If it leads to a game, the
        // menu stays decided and therefore hidden through the fade-out; otherwise `reshow` brings
        // it back on the next update.
        if (!overlay || overlay->update()) {
            // A sub-screen that chose to play leads to the fade-out.
            if (overlay) leave = overlay->choice();
            overlay.reset();
            if (leave != TitleChoice::menu) {
                phase = fadeOutStart;
                break;
            }
            phase = menuRuns;
            menu->menuState = TitleMenu::reshow;
        }
        break;
    default: break;
    }
    return false;
}

void TitleScreen::drawHintBar(int alpha)
{
    if (alpha <= 0) return;
    // The backing has half the text's alpha, so the picture shows through it even when the bar is
    // fully visible.
    SetBlend(1, alpha / 2);
    FillRect(0, 434, 424, 464, ColorOf(8, 12, 28));
    SetBlend(1, alpha);
    drawKeyHint(12, 437, "SELECT", "選ぶ", pairHint(BtnLeft, BtnRight));
    drawKeyHint(12, 437 + kKeyHintLine, "DECIDE", "決める", pairHint(BtnFireA, BtnStart));
    SetBlend(1, 255);
}

// Draws from back to front: picture, veil, logo and strip, hint bar, menu, sub-screen. The veil
// therefore darkens only the picture, while the logo and strip disappear through their own alpha.
void TitleScreen::draw()
{
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    DrawSprite(0, 0, background, false);
    SetBlend(1, overlayAlpha);
    FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
    // The sub-screens' text sits on the left: the veil is deeper there, so
    // the picture behind never gets in the way of reading.
    if (overlayAlpha > 0) {
        // At the full veil of 127 this gives 190, drawn on top of the darkening already there.
        SetBlend(1, overlayAlpha * 3 / 2);
        FillRect(0, 0, kOverlayPanelWidth, 480, ColorOf(4, 6, 16));
        SetBlend(1, overlayAlpha);
        FillRect(kOverlayPanelWidth, 0, kOverlayPanelWidth + 2, 480, ColorOf(212, 160, 64));
    }
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    // The footer pieces' pictures name a pad's button; the hint bar names
    // the keys really in use instead, fading with the strip.
    for (Sprite* s : {logoSprite.get(), footerStrip.get()}) s->draw();
    drawHintBar(static_cast<int>(std::clamp(footerStrip->alpha, 0.0, 255.0)));
    menu->draw();
    if (overlay) overlay->draw();
}
