/*
 * Shows the illustrated help pages and animates them from one frame counter. update() advances
 * that counter and moves `page`; draw() paints the shared heading, arrows and key hints around the
 * routine for the current page. Text is measured and drawn by matching pairs of helpers that pick
 * the font by language, so wrapping fits what appears. The page routines change the kit's blend
 * and brightness as they go and set them back, because the next drawing call inherits whatever is
 * left.
 */
#include "frontend/HowToPlayScreen.h"

#include "frontend/FrontInput.h"
#include "frontend/PracticeScreen.h"
#include "frontend/TitleMenu.h"
#include "platform/Kit.h"
#include "shell/CommonAssets.h"
#include "shell/Draw.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"
#include "shell/TextWrap.h"
#include "world/CharacterWalk.h"
#include "world/WalkPattern.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// The sub-screens keep to the title's darkened left panel.
constexpr int kLeft = 16;
constexpr int kRight = 416;
// Works out at 216, the middle of a panel 400 pixels wide.
constexpr int kCentreX = (kLeft + kRight) / 2;
constexpr int kTextLine = 18;

// Body text: the half-width bitmap font in English, the kit font in Japanese.
int bodyWidth(const std::string& s)
{
    // Must use the same font as bodyText(), since paragraph() wraps by this width. The English
    // branch counts bytes, which equals characters only while the text is single-byte.
    if (language == Language::Japanese) return TextWidthWithFont(s.c_str(), uiFont15);
    return fontHalf16.width * static_cast<int>(s.size());
}

void bodyText(int x, int y, const std::string& s)
{
    if (language == Language::Japanese) DrawTextWithFont(x, y, s.c_str(), ColorOf(255, 255, 255), uiFont15);
    else drawBitmapText(x, y, fontHalf16, s);
}

int captionWidth(const std::string& s)
{
    if (language == Language::Japanese) return TextWidthWithFont(s.c_str(), uiFont12);
    return font8.width * static_cast<int>(s.size());
}

// A small caption under a picture, centred; wrapped to the panel when long
// key names make it wide.
void caption(int centreX, int y, const std::string& s)
{
    for (const std::string& line : wrapText(s, kRight - kLeft, captionWidth)) {
        const int x = std::max(kLeft, centreX - captionWidth(line) / 2);
        if (language == Language::Japanese) {
            DrawTextWithFont(x, y, line.c_str(), ColorOf(255, 240, 200), uiFont12);
        } else {
            // The bitmap font takes its colour from the global brightness, so it is put back to
            // white after the line; the kit font gets the same colour as an argument instead.
            SetBrightness(255, 240, 200);
            drawBitmapText(x, y, font8, line);
            SetBrightness(255, 255, 255);
        }
        y += 12;
    }
}

// A crew member's cell, walking in place.
int crewCell(int character, int tick)
{
    // A cell stays up for 8 ticks and the four cells repeat every 32: tick 40 gives 5 % 4, cell 1.
    // The character indexes the table unchecked, so callers must pass a valid one.
    const WalkPattern& walk = characterWalk[character];
    return walk.cells[(tick / 8) % 4];
}

void drawCrewMember(int character, int x, int y, double scale, int tick)
{
    DrawSpriteRotated(x, y, scale, 0.0, crewCell(character, tick), true, false);
}

} // namespace

// The exit picture belongs to this screen and is freed in the destructor, which is why the class
// cannot be copied. The arrow is only borrowed from the title and is not deleted here.
HowToPlayScreen::HowToPlayScreen(int a) : arrow(a) { exitMark = ImageLoad("img/charas/exitmark.gfx"); }

HowToPlayScreen::~HowToPlayScreen() { ImageDelete(exitMark); }

bool HowToPlayScreen::update()
{
    // Counts from opening and is not reset by a page change, so the animations carry on from
    // wherever the counter stands.
    ++tick;
    if (eitherPressed(BtnFireB)) return true;
    if (eitherPressed(BtnFireA) || eitherPressed(BtnStart)) {
        // Going forward stops at the last page and closes the screen, while Left and Right below
        // wrap around. The early return keeps a direction pressed in the same frame from turning a
        // second page.
        if (page == kPageCount - 1) return true;
        ++page;
        return false;
    }
    if (eitherPressed(BtnRight)) page = (page + 1) % kPageCount;
    // Adding the page count first keeps the remainder from going negative: from page 0 of 6 this
    // gives 5 % 6, the last page.
    if (eitherPressed(BtnLeft)) page = (page + kPageCount - 1) % kPageCount;
    return false;
}

int HowToPlayScreen::paragraph(int y, const char* english, const char* japanese)
{
    // Key names are put in before wrapping, so that the line breaks are measured on the final
    // text.
    const std::string text = withKeys(tr(english, japanese));
    for (const std::string& line : wrapText(text, kRight - kLeft, bodyWidth)) {
        bodyText(kLeft, y, line);
        y += kTextLine;
    }
    return y;
}

void HowToPlayScreen::draw()
{
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    drawBitmapText(56, 40, font16, "HOW TO PLAY");
    SetBrightness(200, 200, 200);
    // `page` counts from 0, so the reader sees one more than its value.
    drawBitmapText(kRight - 40, 44, font8, std::to_string(page + 1) + " / " + std::to_string(kPageCount));
    SetBrightness(255, 255, 255);
    // Indexed by `page`, so the order must match the Page enum; a page added there needs a title
    // here and a case in the switch below.
    static const char* const titles[kPageCount][2] = {
        {"CONTROLS", "操作"},
        {"CREW AND WEAPON", "仲間と武器を選ぶ"},
        {"MAIN GUN AND WEAPON", "主砲と武器"},
        {"SPELL CARD", "スペルカード"},
        {"CAPTIVES AND THE EXIT", "捕虜と出口"},
        {"THE CLOCK", "時計"},
    };
    const std::string title = tr(titles[page][0], titles[page][1]);
    if (language == Language::Japanese)
        DrawTextWithFont(kCentreX - TextWidthWithFont(title.c_str(), uiFont15) / 2, 73, title.c_str(),
            ColorOf(255, 255, 255), uiFont15);
    else
        drawBitmapTextCentered(title, 80, font16, kCentreX);
    if (arrow >= 0) {
        // One arrow cell serves both sides, with only the last flag differing for the left. The
        // pulsing blend must be undone afterwards, or the page pictures would pulse too.
        SetBlend(2, arrowPulse(tick));
        DrawSpriteRotated(kRight - 8, 80, 1.0, 0.0, arrow, false, false);
        DrawSpriteRotated(kLeft + 8, 80, 1.0, 0.0, arrow, false, true);
        SetBlend(1, 255);
    }
    switch (page) {
    case controls: drawControls(); break;
    case crew: drawCrew(); break;
    case guns: drawGuns(); break;
    case spellCard: drawSpellCard(); break;
    case captives: drawCaptives(); break;
    case clock: drawClock(); break;
    default: break;
    }
    SetBlend(1, 255);
    drawKeyHint(kLeft, 428, "PAGE", "ページ", pairHint(BtnLeft, BtnRight));
    drawKeyHint(kLeft, 428 + kKeyHintLine, "BACK", "もどる", buttonHint(BtnFireB));
    SetBrightness(255, 255, 255);
}

namespace {

// The first column ends at 160 + 128 = 288, which leaves 8 pixels before the second player's
// column.
constexpr int kKeyColumn[2] = {160, 296};
constexpr int kKeyColumnWidth = 128;

// Two key names joined by `sep`, on one line when they fit the column and
// on two otherwise (a long name from keys.cfg).
void addJoined(std::vector<std::string>& lines, const std::string& a, const char* sep, const std::string& b)
{
    // When the pair is split, the separator stays at the end of the first line to show that the
    // next line belongs to it.
    const std::string one = a + sep + b;
    if (font8.width * static_cast<int>(one.size()) <= kKeyColumnWidth) {
        lines.push_back(one);
        return;
    }
    lines.push_back(a + sep);
    lines.push_back(b);
}

struct ControlRow {
    const char* english;
    const char* japanese;
    int first, second; // second -1: one button
};

// A player's keys for a row, one line each; the pad's last.
std::vector<std::string> controlLines(int p, const ControlRow& row)
{
    std::vector<std::string> lines;
    // The movement row must be tested first: it has a second button as well, and would otherwise
    // be shown as a two-button chord. It lists all four directions, though the row itself names
    // only Up and Down.
    if (row.first == BtnUp) {
        addJoined(lines, keyLabel(p, BtnUp), "/", keyLabel(p, BtnDown));
        addJoined(lines, keyLabel(p, BtnLeft), "/", keyLabel(p, BtnRight));
        lines.push_back("Pad stick, D-pad");
    } else if (row.second >= 0) {
        addJoined(lines, keyLabel(p, row.first), "+", keyLabel(p, row.second));
        // The second pad label loses its first four characters when joined to the first. A label
        // shorter than that would make substr throw.
        lines.push_back(padLabel(p, row.first) + "+" + padLabel(p, row.second).substr(4));
    } else {
        lines.push_back(keyLabel(p, row.first));
        lines.push_back(padLabel(p, row.first));
    }
    return lines;
}

} // namespace

void HowToPlayScreen::drawControls()
{
    constexpr int kTop = 108;
    constexpr int kLine = 10;
    for (int p = 0; p < 2; ++p) drawBitmapText(kKeyColumn[p], kTop, font16, p == 0 ? "1P" : "2P");
    static const ControlRow rows[] = {
        {"Move", "移動", BtnUp, BtnDown},
        {"Main gun", "主砲", BtnFireA, -1},
        {"Weapon", "武器", BtnFireB, -1},
        {"Spell card", "スペルカード", BtnFireA, BtnFireB},
        {"Decide, join", "決定・途中参加", BtnStart, -1},
    };
    int y = kTop + 24;
    for (const ControlRow& row : rows) {
        bodyText(kLeft, y, tr(row.english, row.japanese));
        // The row is as tall as the longer of the two players' key lists, and at least 16 for the
        // label. Three lines make 30, so the next row starts 38 lower with the gap of 8.
        int height = 16;
        for (int p = 0; p < 2; ++p) {
            const std::vector<std::string> lines = controlLines(p, row);
            for (size_t i = 0; i < lines.size(); ++i) {
                // The pad's line in a paler colour.
                if (i + 1 == lines.size()) SetBrightness(170, 190, 220);
                drawBitmapText(kKeyColumn[p], y + kLine * static_cast<int>(i), font8, lines[i]);
            }
            // Must be reset before the second player's lines, which would otherwise start in the
            // pad colour.
            SetBrightness(255, 255, 255);
            height = std::max(height, kLine * static_cast<int>(lines.size()));
        }
        y += height + 8;
    }
    // Placed below the last row instead of at a fixed height, because long key names can make the
    // table grow.
    paragraph(y + 2,
        "Both players share the keyboard, and each may use a pad. Keys are set in keys.cfg, pad buttons on the "
        "CONFIG screen. P pauses (Back on a pad), Esc ends the game.",
        "キーボードは二人で使い、パッドもひとりに一台使えます。キーは keys.cfg で、パッドのボタンは CONFIG "
        "画面で変えられます。P で一時停止(パッドは Back)、Esc でゲームを終えます。");
}

void HowToPlayScreen::drawCrew()
{
    // The first row is offered in NORMAL, both rows in EXPERT.
    for (int c = 0; c < kCharacterCount; ++c) {
        // Four to a row: character 5 lands in column 1 of row 1, at x 200 and y 188.
        const int x = 112 + 88 * (c % 4), y = 124 + 64 * (c / 4);
        // The offset of 5 ticks per character keeps the crew from stepping in unison.
        drawCrewMember(c, x, y, 1.5, tick + 5 * c);
        caption(x, y + 26, crewName(c));
    }
    SetBrightness(255, 224, 160);
    drawBitmapText(kLeft, 120, font8, "NORMAL");
    drawBitmapText(kLeft, 184, font8, "EXPERT");
    SetBrightness(255, 255, 255);
    paragraph(242,
        "As a stage starts, each player picks a crew member in the sidebar on the right: {LR} to choose, {A} to "
        "decide; then one of their weapons the same way. NORMAL offers the first four, EXPERT all eight. Both "
        "players share the one crew. Player 2 joins at any time with {START}.",
        "ステージが始まると、右のサイドバーで仲間を選びます。{LR}で選び、{A}で決定。続けて武器も同じように"
        "選びます。NORMAL では上の四人、EXPERT では八人全員から選べます。仲間は二人のプレイヤーで共有です。"
        "2P は{START}でいつでも途中参加できます。");
}

void HowToPlayScreen::drawGuns()
{
    // The main gun: a stream of shots straight ahead.
    const int gunX = 120, weaponX = 312, tankY = 212;
    // The shots below rise one pixel per tick and drop back after 24, which is also their spacing.
    // Each then sits where the one behind it was about to arrive, so four sprites look like an
    // endless stream.
    drawCrewMember(0, gunX, tankY, 1.5, tick);
    for (int i = 0; i < 4; ++i)
        DrawSpriteRotated(gunX, tankY - 34 - 24 * i - tick % 24, 1.0, 0.0, crewBulletImages[16 * 1 + 1], true, false);
    // The weapon: here a spread.
    drawCrewMember(2, weaponX, tankY, 1.5, tick);
    for (int i = -2; i <= 2; ++i) {
        // The five shots share one distance, running from 30 to 77 pixels before starting over.
        // Their angles go from -126 to -54 degrees in steps of 18; -90 points up because y grows
        // downwards.
        const double along = 30 + tick % 48;
        const double a = (-90 + 18 * i) * 3.1415926535 / 180;
        DrawSpriteRotated(static_cast<int>(weaponX + along * std::cos(a)), static_cast<int>(tankY + along * std::sin(a)),
            1.0, 0.0, crewBulletImages[16 * 3 + 2], true, false);
    }
    caption(gunX, tankY + 28, tr("Main gun", "主砲"));
    caption(weaponX, tankY + 28, tr("Weapon", "武器"));
    paragraph(262,
        "{A} fires the main gun, {B} the weapon chosen in the sidebar. Every crew member fights in a way of their "
        "own: try them in PRACTICE. A tank is lost at the first touch of an enemy or its fire.",
        "{A}で主砲、{B}でサイドバーで選んだ武器を撃ちます。仲間ごとに戦い方が違うので、PRACTICE で試して"
        "みましょう。敵や敵の弾に一度でも触れると、戦車はやられてしまいます。");
}

void HowToPlayScreen::drawSpellCard()
{
    const int x = kCentreX, y = 170;
    // A ring of large shots turning about the tank.
    SetBlend(2, 200);
    for (int k = 0; k < 12; ++k) {
        // Twelve shots 30 degrees apart fill the circle, and 2 degrees per tick make a full turn
        // in 180 ticks. The differing radii, 56 across and 40 down, flatten it into an ellipse.
        const double a = (30 * k + tick * 2) * 3.1415926535 / 180;
        DrawSpriteRotated(static_cast<int>(x + 56 * std::cos(a)), static_cast<int>(y + 40 * std::sin(a)), 0.75, 0.0,
            bulletImages[14 + 16 * (k % 4)], true, false);
    }
    SetBlend(1, 255);
    drawCrewMember(3, x, y, 1.5, tick);
    caption(x, y + 60, withKeys(tr("{A} + {B} together", "{A} + {B} を同時に")));
    paragraph(262,
        "Press {A} and {B} together for the crew member's spell card, their strongest attack. Each member can use "
        "theirs once until you continue or start again; the sidebar shows who still can. Using it while an "
        "enemy's card is up takes away that card's bonus.",
        "{A}と{B}を同時に押すと、その仲間のスペルカード(いちばん強い攻撃)を使います。使えるのは一人一回、"
        "コンティニューか新しいゲームまでです。まだ使えるかはサイドバーに出ます。敵のスペルカード中に使うと、"
        "そのカードのボーナスはなくなります。");
}

void HowToPlayScreen::drawCaptives()
{
    const int y = 164;
    // Left behind: the lost member waits, blinking.
    SetBlend(1, (tick / 16) % 2 ? 255 : 140);
    // A constant tick of 0 holds the first walking cell, so the waiting captive stands still while
    // the towed one walks.
    drawCrewMember(4, 72, y, 1.5, 0);
    SetBlend(1, 255);
    caption(72, y + 28, tr("Captive", "捕虜"));
    drawBitmapText(120, y - 8, font16, ">");
    // Towed: the captive follows the tank that picked it up.
    const int tow = tick % 64;
    // Both sprites shift by the same tow / 4, 0 to 15 pixels over 64 ticks, so the captive stays
    // 28 pixels behind the tank until the pair jumps back.
    drawCrewMember(4, 178 + tow / 4, y + 4, 1.0, tick);
    drawCrewMember(1, 206 + tow / 4, y, 1.5, tick);
    caption(200, y + 28, tr("Towed", "けん引"));
    drawBitmapText(268, y - 8, font16, ">");
    // Out through the exit.
    SetBlend(2, 255);
    DrawSpriteRotated(344, y, 1.0, tick * 0.6 * 3.1415926535 / 180, exitMark, true, false);
    SetBlend(1, 255);
    caption(344, y + 28, tr("Exit", "出口"));
    paragraph(242,
        "A lost tank leaves its crew member on the field as a captive. Drive over a captive to tow it, then out "
        "through the exit: the member can be chosen again. A stage is cleared when all its enemies are down, or "
        "once nobody is left to send in and someone got out through the exit.",
        "やられた戦車の仲間は、捕虜としてフィールドに残ります。捕虜に触れるとけん引でき、そのまま出口を抜けると"
        "その仲間をまた選べるようになります。敵をすべて倒すか、出撃できる仲間がいなくなった時にだれかが出口から"
        "脱出していれば、ステージクリアです。");
}

void HowToPlayScreen::drawClock()
{
    // A small field: the clock at its top right, as the gauge shows it,
    // counts down while a tank heads for the exit.
    const int seconds = 90 - (tick / 60) % 91;
    constexpr int kFieldLeft = 96, kFieldTop = 100, kFieldRight = 336, kFieldBottom = 172;
    SetBlend(1, 160);
    // Filled with partial blend so the title shows through; the outline after it is drawn at full
    // strength.
    FillRect(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom, ColorOf(16, 24, 40));
    SetBlend(1, 255);
    DrawFilledBox(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom, ColorOf(120, 130, 160), false);
    drawBitmapText(kFieldRight - 72, kFieldTop + 4, font8, "Time");
    // The value drops by one every 60 ticks from 90. The remainder is taken by 91, not 90, so that
    // 0 is shown too before the count starts over.
    drawNumber(seconds, kFieldRight - 4, 7, kFieldTop + 4, 0);
    SetBlend(2, 255);
    DrawSpriteRotated(kFieldRight - 36, kFieldBottom - 28, 0.6, tick * 0.6 * 3.1415926535 / 180, exitMark, true,
        false);
    SetBlend(1, 255);
    // The tank runs from x 120 to 269 and starts again after 150 ticks, short of the exit mark
    // centred at 300.
    drawCrewMember(5, kFieldLeft + 24 + (tick % 150), kFieldBottom - 28, 1.0, tick);
    caption(kCentreX, kFieldBottom + 8, tr("The clock, top right of the field", "時計はフィールドの右上"));
    SetBrightness(224, 255, 255);
    drawBitmapTextCentered("Time Bonus", 212, font16, kCentreX);
    SetBrightness(255, 255, 255);
    // Uses the same seconds as the clock above, so the two agree: at tick 300 the clock shows 85
    // and the bonus 8500.
    drawBitmapTextCentered(std::to_string(seconds * 100), 232, font16, kCentreX);
    paragraph(262,
        "Each stage runs on a clock. When it reaches 0, every tank still on the field is lost. The seconds left "
        "when a stage is cleared pay the time bonus, 100 points each.",
        "各ステージには制限時間があります。0 になると、フィールドに残った戦車はすべてやられます。クリアした時の"
        "残り秒数は、1 秒 100 点のタイムボーナスになります。");
}
