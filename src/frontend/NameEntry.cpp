/*
 * Lets one or two players type a name on a character grid, then fades out. update() gives each
 * unfinished player a playerStep(), which moves the cursor and edits that player's own name
 * through type() and back(). Ending a name only sets done; the fade waits for close(), after which
 * update() ignores the keys and counts frames until it returns true. draw() takes its opacity from
 * the same counter.
 */
#include "frontend/NameEntry.h"

#include "frontend/FrontInput.h"
#include "frontend/RankingText.h"
#include "platform/Kit.h"
#include "shell/Draw.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"

#include <algorithm>

namespace {

// Row by row; the last two cells are the back and end commands.
constexpr char kGrid[kNameGridRows][kNameGridColumns + 1] = {
    "ABCDEFGHIJKLMNOP",
    "QRSTUVWXYZ.,:;_@",
    "abcdefghijklmnop",
    "qrstuvwxyz+-/*=%",
    "0123456789#!?'`$",
    "(){}[]<>&\\|~^ \x01\x03",
};

// A direction acts when pressed, and while held past 12 frames on every
// sixth frame.
bool directionActs(int player, int button)
{
    // With the first repeat past 12 on a multiple of 6, a held key acts on frames 1, 18, 24, 30
    // and so on.
    const int held = playerHeld(player, button);
    return held == 1 || (held > 12 && held % 6 == 0);
}

void drawGlyph(int x, int y, char c)
{
    // The cast keeps a char above 127 from becoming a negative index where char is signed.
    DrawSprite(x, y, font16.glyphs[static_cast<unsigned char>(c)], false);
}

} // namespace

char nameGridAt(int column, int row)
{
    if (column < 0 || column >= kNameGridColumns || row < 0 || row >= kNameGridRows) return 0;
    return kGrid[row][column];
}

NameEntry::NameEntry(const NameEntryCells& c, const NameEntrySetup& setup) : cells(c)
{
    // Blank places are spaces, not zeros, so an unfinished name still has all its places drawable.
    for (auto& n : names) std::fill(std::begin(n), std::end(n), ' ');
    position = setup.position;
    score = setup.score;
    stage = setup.stage;
    doubleEntry = setup.doubleEntry ? 1 : 0;
    // Anything but 1 becomes player 0, which keeps the index into the two-player arrays in range.
    namingPlayer = setup.namingPlayer == 1 ? 1 : 0;
    if (doubleEntry) entering[0] = entering[1] = 1;
    else entering[namingPlayer] = 1;
    stageText = rankingStageText(setup.table, stage);
    ordinalText = rankingOrdinalText(position);
}

std::string NameEntry::name(int player) const
{
    if (player < 0 || player > 1) return {};
    // The array has no terminating zero, so the length must be given.
    return std::string(names[player], kNameLength);
}

void NameEntry::type(int player, char c)
{
    // The last place is overwritten once the name is full.
    names[player][namePos[player]] = c;
    if (namePos[player] < kNameLength - 1) ++namePos[player];
}

void NameEntry::back(int player)
{
    // Blanks the current place, steps left and blanks that one: with "ABC" typed and the position
    // at 3, C goes and the position becomes 2. At position 0 it only blanks the first place.
    names[player][namePos[player]] = ' ';
    if (namePos[player] > 0) --namePos[player];
    names[player][namePos[player]] = ' ';
}

void NameEntry::playerStep(int p)
{
    // Column and row wrap at the edges and so stay inside the grid; nameGridAt() below cannot
    // return its 0 for outside.
    if (directionActs(p, BtnRight)) column[p] = column[p] >= kNameGridColumns - 1 ? 0 : column[p] + 1;
    if (directionActs(p, BtnDown)) row[p] = row[p] >= kNameGridRows - 1 ? 0 : row[p] + 1;
    if (directionActs(p, BtnLeft)) column[p] = column[p] <= 0 ? kNameGridColumns - 1 : column[p] - 1;
    if (directionActs(p, BtnUp)) row[p] = row[p] <= 0 ? kNameGridRows - 1 : row[p] - 1;
    // The buttons and the two command cells set the same flags, so either way leads to one action
    // per frame.
    bool backNow = playerPressed(p, BtnFireB);
    bool endNow = playerPressed(p, BtnStart);
    if (playerPressed(p, BtnFireA)) {
        const char c = nameGridAt(column[p], row[p]);
        if (c == kNameBack) backNow = true;
        else if (c == kNameEnd) endNow = true;
        else type(p, c);
    }
    // Erasing comes before ending, so if both happen in one frame the name is shortened first.
    if (backNow) back(p);
    if (endNow) done[p] = 1;
}

bool NameEntry::update()
{
    if (closing) {
        // Frame 64 is the first with opacity 0 (255 - 4 * 64 is below zero), so the screen has
        // vanished before the task ends.
        if (frame > 64) return true;
        ++frame;
        return false;
    }
    for (int p = 0; p < 2; ++p) {
        if (!entering[p]) {
            // A player who is not entering counts as done, so testing both flags works for single
            // entries too.
            done[p] = 1;
            continue;
        }
        if (!done[p]) playerStep(p);
    }
    ++frame;
    return false;
}

bool NameEntry::close()
{
    // A second call changes nothing and must not restart the fade by resetting frame.
    if (closing) return false;
    closing = 1;
    frame = 0;
    return true;
}

void NameEntry::draw()
{
    const int a = closing ? std::max(0, 255 - 4 * frame) : 255;
    SetBrightness(255, 255, 255);
    SetBlend(1, a);
    drawBitmapText(80, 40, font16, "NAME REGISTRATION");
    DrawSpriteRotated(216, 80, 1.0, 0.0, cells.title, false, false);
    SetBlend(2, a);
    // The cursor sits 8 pixels left of and 9 above its character: cell (1, 1) has the cursor at
    // 48, 192 and the glyph at 56, 201.
    for (int p = 0; p < 2; ++p)
        if (entering[p] && !done[p]) DrawSprite(24 + 24 * column[p], 168 + 24 * row[p], cells.cursor[p], false);
    SetBlend(1, a);
    for (int k = 0; k < kNameGridColumns * kNameGridRows; ++k)
        drawGlyph(32 + 24 * (k % kNameGridColumns), 177 + 24 * (k / kNameGridColumns),
            nameGridAt(k % kNameGridColumns, k / kNameGridColumns));
    drawBitmapText(8, 120, font16, ordinalText);
    drawNumber(score, 224, 7, 120, 0);
    auto drawName = [&](int p, int y) {
        for (int i = 0; i < kNameLength; ++i) drawGlyph(232 + 16 * i, y, names[p][i]);
        // The underscore marks the place the next character goes to and disappears once the player
        // is done.
        if (!done[p]) drawGlyph(232 + 16 * namePos[p], y, '_');
    };
    if (doubleEntry) {
        SetBrightness(224, 224, 255);
        drawName(0, 113);
        SetBrightness(255, 224, 224);
        drawName(1, 129);
        SetBrightness(255, 255, 255);
    } else {
        // A single name stands midway between the two lines of a double entry.
        drawName(namingPlayer, 121);
    }
    drawBitmapText(376, 120, font16, stageText);
    // The keys in use, where the sheet's help names a pad's buttons.
    drawKeyHint(48, 336, "MOVE", "移動",
        buttonPairLabel(0, BtnUp, BtnDown) + " " + buttonPairLabel(0, BtnLeft, BtnRight) + tr(" or ", " または ") +
            buttonPairLabel(1, BtnUp, BtnDown) + " " + buttonPairLabel(1, BtnLeft, BtnRight));
    drawKeyHint(48, 336 + kKeyHintLine, "ENTER", "入力", buttonHint(BtnFireA));
    drawKeyHint(48, 336 + 2 * kKeyHintLine, "ERASE", "消す", buttonHint(BtnFireB));
    drawKeyHint(48, 336 + 3 * kKeyHintLine, "DONE", "登録", buttonHint(BtnStart));
    SetBlend(1, 255);
}
