/*
 * Chooses the buttons for a bot player outside and during play. Once per frame decide() clears the
 * buttons, then passes them to the play bot while a play task exists, or else to the handler of
 * the screen whose current pointer is set. The handlers keep no plan: they read the screen's state
 * afresh and press the one button that brings it closer to the goal. playedAGame, set by play or
 * the result screen, turns that goal from starting a game to quitting.
 */
#include "frontend/ScreenBot.h"

#include "frontend/LobbyScreen.h"
#include "frontend/NameEntry.h"
#include "frontend/ResultTask.h"
#include "frontend/TimedScreen.h"
#include "frontend/TitleScreen.h"
#include "play/PlayTask.h"

#include <cstring>

namespace {

// Where character c sits in the name grid.
bool findInGrid(char c, int& column, int& row)
{
    // The outputs double as loop counters, so on a miss they are left past the grid and must not
    // be used.
    for (row = 0; row < kNameGridRows; ++row)
        for (column = 0; column < kNameGridColumns; ++column)
            if (nameGridAt(column, row) == c) return true;
    return false;
}

// The button that moves a wrapping cursor from `from` to `to` the short way.
int stepToward(int from, int to, int size, int forward, int backward)
{
    // The remainder can be negative in C++, hence the added size. From 8 to 1 in a ring of 10: -7
    // + 10 = 3 steps ahead, at most half the ring, so forward.
    const int ahead = ((to - from) % size + size) % size;
    return ahead <= size / 2 ? forward : backward;
}

} // namespace

void ScreenBot::decide(bool held[kButtonCount])
{
    for (int b = 0; b < kButtonCount; ++b) held[b] = false;
    ++frames;
    // Set again for one frame only: onlineFrames is raised before it is compared for equality, so
    // a limit of 0 is not met either.
    escapeNow = false;
    if (playTask) {
        playedAGame = true;
        // lag is the input delay, above 0 only while a network game runs.
        if (lag > 0 && ++onlineFrames == leaveOnlineAfter) escapeNow = true;
        playBot.decide(held);
        return;
    }
    // Buttons act when pressed, so every press is followed by a release.
    const bool press = frames % (2 * (lag + 1)) == 0;
    if (ResultTask::current) {
        playedAGame = true;
        result(held, press);
    } else if (LobbyScreen::current) {
        lobby(held, press);
    } else if (TitleScreen::current) {
        title(held, press);
    } else if (TimedScreen::current && TimedScreen::current->phase == 2) {
        held[BtnFireA] = press; // skip the hold
    }
}

void ScreenBot::title(bool held[kButtonCount], bool press)
{
    const TitleScreen& screen = *TitleScreen::current;
    if (screen.phase != TitleScreen::menuRuns || !screen.menu) return;
    const TitleMenu& menu = *screen.menu;
    // The choice is already made, so further presses are held back.
    if (menu.menuState >= TitleMenu::decided) return;
    const int want = playedAGame ? itemQuit : lobbyRole ? itemNetwork : (wantsExtra ? itemExtra : itemStart);
    // Left is repeated until the wanted item comes up, but only while the menu is idle, so that
    // each step is judged on a settled item.
    if (menu.item == want) held[BtnFireA] = press;
    else if (menu.menuState == TitleMenu::idle) held[BtnLeft] = press;
}

void ScreenBot::lobby(bool held[kButtonCount], bool press)
{
    const LobbyScreen& screen = *LobbyScreen::current;
    switch (screen.step) {
    case LobbyScreen::roles: {
        // Back in the lobby after its game: out to the title, which quits.
        if (playedAGame || !lobbyRole) {
            held[BtnFireB] = press;
            break;
        }
        const int row = lobbyRole == 1 ? LobbyScreen::rowHost : LobbyScreen::rowJoin;
        // Down is pressed until the wanted row is reached, then FireA takes it.
        held[screen.row == row ? BtnFireA : BtnDown] = press;
        break;
    }
    case LobbyScreen::typing: held[BtnStart] = press; break; // net.cfg's address
    case LobbyScreen::choosing:
        if (screen.game != LobbyScreen::kGameNormal) held[BtnRight] = press;
        else held[BtnFireA] = press;
        break;
    default: break;
    }
}

void ScreenBot::result(bool held[kButtonCount], bool press)
{
    const ResultTask& screen = *ResultTask::current;
    switch (screen.phase) {
    case ResultTask::continueChoosing:
        if (screen.continuePrompt && screen.continuePrompt->state == ContinuePrompt::choosing) held[BtnFireB] = press;
        break;
    case ResultTask::naming:
        if (screen.nameEntry) typeName(*screen.nameEntry, held, press);
        break;
    case ResultTask::tableShown: held[BtnFireA] = press; break;
    default: break;
    }
}

void ScreenBot::typeName(const NameEntry& entry, bool held[kButtonCount], bool press)
{
    if (player < 0 || player > 1 || !entry.entering[player] || entry.done[player]) return;
    const int pos = entry.namePos[player];
    const int length = static_cast<int>(std::strlen(kName));
    // The typed letters are compared with the same number of letters from kName: "BX" against "BO"
    // differs, so the X is taken back. The min keeps the comparison inside kName when too much was
    // typed.
    if (entry.name(player).compare(0, pos, kName, std::min(pos, length)) != 0 || pos > length) {
        held[BtnFireB] = press; // a wrong letter: take it back
        return;
    }
    if (pos == length) {
        held[BtnStart] = press;
        return;
    }
    int column = 0, row = 0;
    if (!findInGrid(kName[pos], column, row)) return;
    // One axis at a time: first the column, then the row, and FireA once both match.
    if (entry.column[player] != column)
        held[stepToward(entry.column[player], column, kNameGridColumns, BtnRight, BtnLeft)] = press;
    else if (entry.row[player] != row)
        held[stepToward(entry.row[player], row, kNameGridRows, BtnDown, BtnUp)] = press;
    else
        held[BtnFireA] = press;
}
