/*
 * Lists the saved replays and lets the player pick one to play. The constructor reads the folder
 * once; after that update() moves the cursor, scrolls the window of rows and hands the chosen path
 * to replayPreparer. Only when that succeeds does it set decided, which choice() reports once
 * update() has returned true. A refusal fills message instead, and while message is not empty it
 * takes all input and draw() puts a box over the list.
 */
#include "frontend/ReplayListScreen.h"

#include "frontend/FrontInput.h"
#include "platform/Kit.h"
#include "play/EntryStep.h"
#include "shell/Draw.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"
#include "shell/ReplayPort.h"
#include "shell/Sound.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kListY = 104;
constexpr int kRowStep = 22;
constexpr int kMessageColumns = 46; // fontHalf16 characters across the box

// True on the press itself, then repeating while held: once either player's count is above 15, it
// fires whenever the sum of both counts divides by 3. A single player's hold therefore repeats at
// 18, 21, 24 and so on.
bool acts(int button)
{
    return eitherPressed(button) || ((playerHeld(0, button) > 15 || playerHeld(1, button) > 15) &&
                                        (playerHeld(0, button) + playerHeld(1, button)) % 3 == 0);
}

// The message in lines that fit the box; the bitmap fonts are ASCII, so
// anything else shows as '?'.
std::vector<std::string> wrapText(const std::string& text, size_t columns, size_t maxLines)
{
    std::string clean;
    for (char c : text) clean += (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) ? '?' : c;
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < clean.size()) {
        size_t take = std::min(columns, clean.size() - at);
        // Break after the last space that fits, when there is one.
        if (at + take < clean.size()) {
            // The search includes the character just past the cut, so a word that exactly fills
            // the line stays whole. With 5 columns, "abcde fgh" finds the space at 5 and takes 6
            // characters; the extra one is only the trailing space. A word longer than the line
            // has no such space and is cut at the column limit.
            const size_t space = clean.rfind(' ', at + take);
            if (space != std::string::npos && space > at) take = space + 1 - at;
        }
        lines.push_back(clean.substr(at, take));
        at += take;
    }
    if (lines.size() > maxLines) {
        lines.resize(maxLines);
        std::string& last = lines.back();
        // Three columns are kept for the dots: at 46 columns at most 43 characters of the last
        // line remain. This needs columns to be at least 3 and maxLines at least 1.
        last = last.substr(0, std::min(last.size(), columns - 3)) + "...";
    }
    return lines;
}

} // namespace

ReplayListScreen::ReplayListScreen(const std::string& folder)
{
    replays = listReplays(folder, kKeep, kScanLimit, more, &folderError, &stopped);
    // A playback that could not start says why on the list it came from.
    message = replayListMessage;
    // Cleared once taken, so the same reason does not come up again the next time the list opens.
    replayListMessage.clear();
}

bool ReplayListScreen::update()
{
    // This comes before the other input and returns, so the press that closes the box cannot also
    // leave the list or start a replay.
    if (!message.empty()) {
        if (eitherPressed(BtnFireA) || eitherPressed(BtnFireB) || eitherPressed(BtnStart)) {
            message.clear();
            playSound(kSoundBack);
        }
        return false;
    }
    if (eitherPressed(BtnFireB)) {
        playSound(kSoundBack);
        return true;
    }
    const int count = static_cast<int>(replays.size());
    if (count > 0 && (eitherPressed(BtnFireA) || eitherPressed(BtnStart))) {
        std::string error;
        // The preparer may be unset, so it is tested before the call. The cursor is a valid index
        // here because count is above 0 and the moves below keep it within the list.
        if (replayPreparer && replayPreparer(replays[cursor].path, error)) {
            decided = true;
            playSound(kSoundDecide);
            return true;
        }
        message = replayPreparer ? error : "Replays cannot be played here.";
        AppLog(("replay: cannot play " + message).c_str());
        playSound(kSoundBack);
        return false;
    }
    // Without this, count - 1 would be -1 and a press of Down would move the cursor there.
    if (count == 0) return false;
    const int before = cursor;
    if (acts(BtnDown)) cursor = std::min(cursor + 1, count - 1);
    if (acts(BtnUp)) cursor = std::max(cursor - 1, 0);
    // A page move stops at the ends instead of wrapping: with 30 replays, Right from 20 goes to
    // 29, not 32.
    if (acts(BtnRight)) cursor = std::min(cursor + kVisibleRows, count - 1);
    if (acts(BtnLeft)) cursor = std::max(cursor - kVisibleRows, 0);
    if (cursor != before) playSound(kSoundCursor);
    // The window follows the cursor by the least needed. With 12 rows and top at 0, moving to 12
    // sets top to 1, so rows 1 to 12 show. This runs after all the moves, since a page move can
    // leave the window too.
    if (cursor < top) top = cursor;
    if (cursor >= top + kVisibleRows) top = cursor - kVisibleRows + 1;
    return false;
}

void ReplayListScreen::draw()
{
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    drawBitmapText(56, 40, font16, "Replay");
    SetBrightness(200, 200, 200);
    drawBitmapText(32, 80, font8, "DATE                 KIND            SCORE");
    SetBrightness(255, 255, 255);
    const int count = static_cast<int>(replays.size());
    // The error takes the first row's place when nothing was listed; otherwise it goes below the
    // rows, so that the replays that were read stay visible.
    if (!folderError.empty())
        drawBitmapText(32, kListY + (count == 0 ? 0 : kRowStep * kVisibleRows + 20), fontHalf16,
            ("The replays cannot be read: " + folderError).c_str());
    else if (count == 0)
        drawBitmapText(32, kListY, fontHalf16, "No replays yet: every game you play is saved.");
    for (int row = 0; row < kVisibleRows && top + row < count; ++row) {
        const ReplayListing& r = replays[top + row];
        const int y = kListY + kRowStep * row;
        const bool chosen = top + row == cursor;
        if (chosen) {
            SetBlend(1, 96);
            FillRect(24, y - 3, 424, y + 19, ColorOf(212, 160, 64));
        }
        SetBlend(1, chosen ? 255 : 160);
        char line[96];
        // An entry without a date shows its name across the whole row, cut at 46 characters, in
        // place of the three columns.
        if (r.date.empty())
            std::snprintf(line, sizeof line, "%-46.46s", r.name.c_str());
        else
            std::snprintf(line, sizeof line, "%-19s  %-10s %11lld", r.date.c_str(), r.kind.c_str(), r.score);
        drawBitmapText(32, y, fontHalf16, line);
    }
    SetBlend(1, 255);
    SetBrightness(200, 200, 200);
    // The position is shown only when the rows do not tell everything. A stopped scan is named
    // before the plain "newest only", as it is the more specific reason.
    if (count > kVisibleRows || more) {
        char where[96];
        std::snprintf(where, sizeof where, "%d / %d%s", cursor + 1, count,
            stopped ? " (stopped counting: newest of the first entries)" : more ? " (newest only)" : "");
        drawBitmapText(32, kListY + kRowStep * kVisibleRows + 4, font8, where);
    }
    SetBrightness(255, 255, 255);
    drawKeyHint(32, 390, "CHOOSE", "選ぶ", pairHint(BtnUp, BtnDown));
    drawKeyHint(32, 390 + kKeyHintLine, "PAGE", "ページ", pairHint(BtnLeft, BtnRight));
    drawKeyHint(32, 390 + 2 * kKeyHintLine, "PLAY", "再生", pairHint(BtnFireA, BtnStart));
    drawKeyHint(32, 390 + 3 * kKeyHintLine, "BACK", "もどる", buttonHint(BtnFireB));
    drawKeyHint(32, 390 + 4 * kKeyHintLine, "PLAYING", "再生中", withKeys(tr("{A} ends", "{A}で終了")));
    drawKeyHint(32, 390 + 5 * kKeyHintLine, "", "", withKeys(tr("{B} held: x4", "{B}長押しで4倍速")));
    if (message.empty()) return;
    // The refusal, said plainly over the list.
    const std::vector<std::string> lines = wrapText(message, kMessageColumns, 6);
    // The box grows by 16 pixels a line. Six lines, the most asked of wrapText here, give 236 + 96
    // + 28 = 360.
    const int bottom = 236 + 16 * static_cast<int>(lines.size()) + 28;
    SetBlend(1, 232);
    FillRect(24, 180, 416, bottom, ColorOf(64, 0, 0));
    SetBlend(1, 255);
    FillRect(24, 180, 416, 182, ColorOf(224, 96, 96));
    FillRect(24, bottom - 2, 416, bottom, ColorOf(224, 96, 96));
    SetBrightness(255, 160, 160);
    drawBitmapText(40, 192, font16, "Cannot play this");
    SetBrightness(255, 255, 255);
    for (size_t i = 0; i < lines.size(); ++i) drawBitmapText(40, 220 + 16 * static_cast<int>(i), fontHalf16, lines[i]);
    SetBrightness(224, 224, 224);
    drawBitmapText(40, bottom - 16, font8, "Press FireA to return to the list");
    SetBrightness(255, 255, 255);
}
