/*
 * Runs the title's one-item-at-a-time menu as a state machine over a fixed table of entries. A
 * direction press requests a slide, the next update sets up an outgoing and an incoming pair of
 * sprites, and later updates move and fade them until the menu is idle again. A decision parks the
 * menu in `decided`, where it stays hidden until its owner sets another state.
 */
#include "frontend/TitleMenu.h"

#include "frontend/FrontInput.h"
#include "platform/Kit.h"
#include "shell/Language.h"
#include "shell/Settings.h"

#include <cmath>
#include <iterator>

namespace {

bool extraOffered() { return settings.extraUnlocked != 0; }
bool neverOffered() { return false; }

const TitleMenuEntry kEntries[] = {
    {itemStart, TitleAction::startNormal, nullptr},
    {itemExtra, TitleAction::startExtra, extraOffered},
    {itemTraining, TitleAction::none, neverOffered},
    {itemPractice, TitleAction::openPractice, nullptr},
    {itemReplay, TitleAction::openReplays, nullptr},
    {itemHowTo, TitleAction::openHowTo, nullptr},
    {itemNetwork, TitleAction::openLobby, nullptr},
    {itemRanking, TitleAction::openRanking, nullptr},
    {itemConfig, TitleAction::openConfig, nullptr},
    {itemQuit, TitleAction::quit, nullptr},
};
constexpr int kEntryCount = static_cast<int>(std::size(kEntries));

bool offered(const TitleMenuEntry& e) { return !e.offered || e.offered(); }

} // namespace

const TitleMenuEntry* titleMenuEntries(int& count)
{
    count = kEntryCount;
    return kEntries;
}

const TitleMenuEntry* titleMenuEntry(int item)
{
    for (const TitleMenuEntry& e : kEntries)
        if (e.item == item) return &e;
    return nullptr;
}

// Walks the table in cursor order, not by item number, and skips entries not offered. With the
// extra game locked, +1 from itemStart passes itemExtra and itemTraining and lands on
// itemPractice. An item missing from the table gives the first entry.
int stepTitleItem(int item, int step)
{
    int at = 0;
    while (at < kEntryCount && kEntries[at].item != item) ++at;
    if (at == kEntryCount) return kEntries[0].item;
    for (int n = 1; n <= kEntryCount; ++n) {
        // The second modulo keeps the index positive: from index 0 with step -1, -1 becomes 9, the
        // last of the ten entries.
        const TitleMenuEntry& e = kEntries[((at + step * n) % kEntryCount + kEntryCount) % kEntryCount];
        if (offered(e)) return e.item;
    }
    return item;
}

int arrowPulse(int tick) { return 64 + static_cast<int>((std::sin(tick / 19.0) + 1.0) * 96.0); }

TitleMenu::TitleMenu(const TitleMenuCells& c)
    : labelIn(144, 250, c.labels[0]), labelOut(144, 250, c.labels[0]), textIn(144, 288, c.texts[0]),
      textOut(144, 288, c.texts[0]), barSprite(256, 250, c.bar), barEndSprite(576, 250, c.barEnd), cells(c)
{
    // The initialisers used the Japanese line; text() can choose the language here because cells
    // is filled by now.
    textIn.image = textOut.image = text(0);
}

int TitleMenu::label(int i) const { return i >= 0 && i < kTitleItemRows ? cells.labels[i] : -1; }
// The line under an item in the player's language (Japanese when a sheet
// has no English line).
int TitleMenu::text(int i) const
{
    if (i < 0 || i >= kTitleItemRows) return -1;
    if (language == Language::English && cells.textsEnglish[i] >= 0) return cells.textsEnglish[i];
    return cells.texts[i];
}

void TitleMenu::directionTest()
{
    // Left wins when both are pressed.
    if (eitherPressed(BtnRight)) menuState = startNext;
    if (eitherPressed(BtnLeft)) menuState = startPrevious;
}

// The incoming label starts 128 pixels from its resting x of 144, at 272 or 16, and covers that in
// 32 steps of 4. `item` changes at once, so a decision during the slide takes the incoming item,
// and a new press starts the next slide from it.
void TitleMenu::startSlide(int step, double inX)
{
    labelOut.image = label(item);
    labelOut.x = 144;
    labelOut.alpha = 255;
    textOut.image = text(item);
    textOut.alpha = 255;
    item = stepTitleItem(item, step);
    labelIn.image = label(item);
    labelIn.x = inX;
    labelIn.alpha = 0;
    textIn.image = text(item);
    textIn.alpha = 0;
    slideFrame = 0;
}

void TitleMenu::update()
{
    // Deciding comes first and is possible during a slide; player 1 wins a
    // tie.
    for (int p = 0; p < 2; ++p)
        if ((playerPressed(p, BtnFireA) || playerPressed(p, BtnStart)) && menuState < decided) {
            decidingPlayer = p;
            menuState = decided;
        }
    // `decided` and `reshow` both fail the test above, so a decision can't be replaced by a later
    // press.
    switch (menuState) {
    case idle: directionTest(); break;
    case startNext:
        startSlide(+1, 272);
        menuState = slidingLeft;
        break;
    case slidingLeft:
        labelIn.x -= 4;
        labelIn.alpha += 8;
        labelOut.x -= 2;
        labelOut.alpha -= 8;
        textIn.alpha += 8;
        textOut.alpha -= 8;
        // The test comes before directionTest(), so a press on the last frame overrides idle and
        // starts another slide.
        if (slideFrame == 32) menuState = idle;
        directionTest();
        break;
    case startPrevious:
        startSlide(-1, 16);
        menuState = slidingRight;
        break;
    case slidingRight:
        labelIn.x += 4;
        labelIn.alpha += 8;
        labelOut.x += 2;
        labelOut.alpha -= 8;
        textIn.alpha += 8;
        textOut.alpha -= 8;
        directionTest();
        // A press on the last frame of this slide is dropped.
        if (slideFrame == 32) menuState = idle;
        break;
    // A decision can stop a slide halfway, so the incoming pair is put back at rest. The text is
    // looked up again and follows the language now set.
    case reshow:
        labelIn.image = label(item);
        labelIn.x = 144;
        labelIn.alpha = 255;
        textIn.image = text(item);
        textIn.alpha = 255;
        menuState = idle;
        break;
    default: break;
    }
    ++slideFrame;
    ++tick;
}

void TitleMenu::draw()
{
    // Also covers `reshow`, so the menu reappears only after the update that restores its sprites.
    if (menuState >= decided) return;
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    barSprite.draw();
    barEndSprite.draw();
    if (menuState == idle) {
        labelIn.draw();
        textIn.draw();
    } else {
        labelOut.draw();
        labelIn.draw();
        textOut.draw();
        textIn.draw();
    }
    SetBlend(2, arrowPulse(tick));
    DrawSpriteRotated(224, 249, 1.0, 0.0, cells.arrow, false, false);
    DrawSpriteRotated(16, 249, 1.0, 0.0, cells.arrow, false, true);
    SetBlend(1, 255);
}
