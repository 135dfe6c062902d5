#pragma once
// The replay list over the title: the saved replays, newest first, with
// their date, kind and score. FireA or Start plays the chosen one (the
// program checks it first: a file it refuses shows why and the list stays),
// FireB goes back to the menu.

#include "shell/ReplayCatalog.h"
#include "frontend/TitleOverlay.h"

#include <string>
#include <vector>

class ReplayListScreen : public TitleOverlay {
public:
    // The list keeps this many of the newest files and looks at no more
    // than kScanLimit entries of the folder.
    static constexpr size_t kKeep = 200;
    static constexpr size_t kScanLimit = 20000;
    static constexpr int kVisibleRows = 12;

    explicit ReplayListScreen(const std::string& folder);
    bool update() override;
    void draw() override;
    TitleChoice choice() const override { return decided ? TitleChoice::replay : TitleChoice::menu; }

    // True once a replay was loaded for playback.
    bool decided = false;
    std::vector<ReplayListing> replays;
    bool more = false; // the folder holds more than the list shows
    int cursor = 0;
    int top = 0;       // the first row shown
    // A replay that could not be played: shown until a button closes it.
    std::string message;
};
