#pragma once
// One ranking table at a time: right and left page through the tables (the
// two extra tables only once the extra game is unlocked), FireA, FireB or
// Start leaves. Owned and driven by the title or the result screen.

#include "frontend/TitleOverlay.h"

class RankingViewer : public TitleOverlay {
public:
    // `arrow`: the image of the paging arrows, -1 for none.
    RankingViewer(int table, int arrow);
    bool update() override;
    void draw() override;

    int table = 0;
    int tick = 0;
    int arrow = -1;
};

// The last table the viewer pages to.
int lastViewableTable();
