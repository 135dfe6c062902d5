#pragma once
// Name registration on the result screen: a grid of characters, one cursor
// per entering player, eight characters per name. In a double entry both
// players type their own name into one shared table entry.

#include "shell/Task.h"

#include <cstdint>
#include <string>

struct NameEntryCells {
    int title = -1, help = -1;
    int cursor[2] = {-1, -1};
};

constexpr int kNameGridColumns = 16;
constexpr int kNameGridRows = 6;
constexpr int kNameLength = 8;
// Codes of the two command cells, drawn with glyphs 1 and 3 of the font.
constexpr char kNameBack = 1;
constexpr char kNameEnd = 3;

// The character under grid cell (column, row); 0 outside the grid.
char nameGridAt(int column, int row);

struct NameEntrySetup {
    int position = 0; // the place (0..9) the score takes
    int score = 0;
    int stage = 0; // where the game ended
    int table = 0; // for the stage text
    bool doubleEntry = false;
    int namingPlayer = 0; // single entry: who types
};

class NameEntry : public Task {
public:
    NameEntry(const NameEntryCells& cells, const NameEntrySetup& setup);
    bool update() override;
    void draw() override;
    bool close() override;

    // The name as typed, spaces included.
    std::string name(int player) const;

    char names[2][kNameLength];
    int namePos[2] = {0, 0};
    int column[2] = {0, 15};
    int row[2] = {0, 0};
    uint8_t entering[2] = {0, 0};
    uint8_t done[2] = {0, 0};
    int position = 0;
    int score = 0;
    uint8_t doubleEntry = 0;
    int namingPlayer = 0;
    int stage = 0;
    std::string stageText, ordinalText;
    int closing = 0;
    int frame = 0;

private:
    void playerStep(int player);
    void type(int player, char c);
    void back(int player);
    NameEntryCells cells;
};
