#pragma once
// The title's sliding menu: one item shown at a time on a bar, left and
// right slide to the previous or next offered item, FireA or Start decides.
// The items are a table (TitleMenu.cpp): adding an entry there and a row of
// cells to the title sheet adds a menu item.

#include "world/Sprite.h"

// The item numbers are the rows of the title sheet's label and text cells.
enum TitleItem {
    itemStart = 0,
    itemExtra = 1,
    itemTraining = 2, // a row of the sheet, never offered
    itemRanking = 3,
    itemConfig = 4,
    itemQuit = 5,
    itemPractice = 6,
    itemReplay = 7,
    itemNetwork = 8,
    // Row 8 is the last above the footer strip; later rows lie below it.
    itemHowTo = 9,
};
constexpr int kTitleItemRows = 10;
// The top of an item's row of cells on the title sheet.
constexpr int titleItemRowY(int item) { return item < 9 ? 192 + 32 * item : 512 + 32 * (item - 9); }
// The English lines under the items, one row each in item order, in the
// right half of the sheet from this row down.
constexpr int kTitleEnglishTextsY = 544;

// What deciding an item does; the title acts on it.
enum class TitleAction {
    none,        // nothing to do: the title ends
    startNormal, // fade out, then a new normal game
    startExtra,  // fade out, then a new extra game
    openRanking, // the ranking tables over the title
    openConfig,  // the configuration screen over the title
    quit,        // fade out, then end the game
    openPractice, // the practice screen over the title
    openReplays,  // the replay list over the title
    openHowTo,    // the how-to-play pages over the title
    openLobby,    // the network lobby over the title
};

struct TitleMenuEntry {
    TitleItem item;
    TitleAction action;
    bool (*offered)(); // null: always
};

// The menu's items in cursor order.
const TitleMenuEntry* titleMenuEntries(int& count);
// The entry of an item, or null.
const TitleMenuEntry* titleMenuEntry(int item);
// The next (step +1) or previous (step -1) offered item after `item`.
int stepTitleItem(int item, int step);

// The cut cells of the title sheet the menu shows.
struct TitleMenuCells {
    int bar = -1, barEnd = -1, arrow = -1;
    int labels[kTitleItemRows];
    int texts[kTitleItemRows];        // the design's Japanese lines
    int textsEnglish[kTitleItemRows]; // the same in English
    TitleMenuCells()
    {
        for (int i = 0; i < kTitleItemRows; ++i) labels[i] = texts[i] = textsEnglish[i] = -1;
    }
};

class TitleMenu {
public:
    enum State {
        idle = 0,
        startNext = 1,
        slidingLeft = 2,
        startPrevious = 3,
        slidingRight = 4,
        decided = 5,
        reshow = 7,
    };

    explicit TitleMenu(const TitleMenuCells& cells);
    void update();
    void draw();

    int menuState = idle;
    int item = itemStart;
    int decidingPlayer = 0;
    int slideFrame = 0;
    int tick = 0;
    Sprite labelIn, labelOut, textIn, textOut, barSprite, barEndSprite;

private:
    int label(int i) const;
    int text(int i) const;
    void directionTest();
    void startSlide(int step, double inX);

    TitleMenuCells cells;
};

// The arrows' pulse: 64 up to 256 and back, about 119 frames a round.
int arrowPulse(int tick);
