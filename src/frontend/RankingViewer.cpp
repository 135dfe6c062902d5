/*
 * Pages through the ranking tables and draws the current one. update() moves the table index and
 * returns true when the viewer should close; draw() reads the entries from the shared
 * rankingTables and gets its texts from the RankingText functions. The index wraps within the
 * range lastViewableTable() gives, which is asked again on each update.
 */
#include "frontend/RankingViewer.h"

#include "frontend/FrontInput.h"
#include "frontend/RankingText.h"
#include "frontend/TitleMenu.h"
#include "platform/Kit.h"
#include "shell/Draw.h"
#include "shell/KeyHints.h"
#include "shell/Ranking.h"
#include "shell/Settings.h"

#include <algorithm>
#include <cstdio>

int lastViewableTable() { return settings.extraUnlocked ? kRankingTables - 1 : 3; }

RankingViewer::RankingViewer(int t, int a) : table(t), arrow(a)
{
    if (table < 0 || table > kRankingTables - 1) table = 0;
}

bool RankingViewer::update()
{
    ++tick;
    const int last = lastViewableTable();
    // The >= also covers a viewer opened on an extra table while these are still locked: with last
    // at 3, table 4 pages right to 0 and left to 3.
    if (eitherPressed(BtnRight)) table = table >= last ? 0 : table + 1;
    if (eitherPressed(BtnLeft)) table = table <= 0 ? last : table - 1;
    return eitherPressed(BtnFireA) || eitherPressed(BtnFireB) || eitherPressed(BtnStart);
}

void RankingViewer::draw()
{
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    drawBitmapText(104, 40, font16, "RANKING");
    drawBitmapTextCentered(rankingTableTitle(table), 80, font16, 160);
    if (arrow >= 0) {
        SetBlend(2, arrowPulse(tick));
        DrawSpriteRotated(280, 80, 1.0, 0.0, arrow, false, false);
        DrawSpriteRotated(40, 80, 1.0, 0.0, arrow, false, true);
        SetBlend(1, 255);
    }
    drawBitmapText(48, 104, fontHalf16, "Rank   Name     SCORE   RND");
    drawKeyHint(48, 454, "TABLE", "表", pairHint(BtnLeft, BtnRight));
    drawKeyHint(48, 454 + kKeyHintLine, "BACK", "もどる", buttonHint(BtnFireB));
    if (table < 0 || table >= kRankingTables) return;
    const auto& entries = rankingTables[table];
    // Odd ids are the double tables, as in the order of the titles; only these show name2.
    const bool doubleTable = table % 2 == 1;
    for (int p = 0; p < kRankingEntries && p < static_cast<int>(entries.size()); ++p) {
        const RankingEntry* e = entries[p].get();
        // An empty slot leaves its row blank, and the later places keep their own rows.
        if (!e) continue;
        const int y = 136 + 32 * p;
        drawBitmapText(48, y, fontHalf16, rankingOrdinalText(p));
        if (doubleTable) {
            // Two lines of the row's height, one name each, in the size a
            // single player's name has.
            SetBrightness(224, 224, 255);
            drawBitmapText(88, y - 6, fontHalf16, rankingDisplayName(e->name1, sizeof e->name1));
            SetBrightness(255, 224, 224);
            drawBitmapText(88, y + 10, fontHalf16, rankingDisplayName(e->name2, sizeof e->name2));
            SetBrightness(255, 255, 255);
        } else {
            drawBitmapText(88, y, fontHalf16, rankingDisplayName(e->name1, sizeof e->name1));
        }
        // Nine places, as wide as the column: a score from a doctored file
        // would otherwise run into the stage text.
        char score[16];
        // The lower bound has one digit fewer because the minus sign takes a place.
        std::snprintf(score, sizeof score, "%9d", std::clamp(e->score, -99999999, 999999999));
        drawBitmapText(160, y, fontHalf16, score);
        drawBitmapText(240, y, fontHalf16, rankingStageText(table, e->stage));
    }
}
