/*
 * Drives the address entry through short key scripts and checks the lobby's conversion between a
 * chosen game and its network settings. Each entry case starts from a given text, moves over the
 * character grid, types, takes back or finishes, and then compares text, outcome, address, port
 * and refusal together. The lobby test sends each game through the settings and back, so both
 * directions must agree.
 */
#include "frontend/AddressEntry.h"
#include "frontend/LobbyScreen.h"
#include "shell/PracticeFile.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// Drives the entry with a string of keys: < > ^ v move, A types, B takes
// back, S finishes.
void keys(AddressEntry& e, const std::string& script)
{
    // A break here leaves only the switch, so the loop goes on to the next key; a character
    // without a case is skipped.
    for (char k : script) switch (k) {
        case '<': e.move(-1, 0); break;
        case '>': e.move(1, 0); break;
        case '^': e.move(0, -1); break;
        case 'v': e.move(0, 1); break;
        case 'A': e.type(); break;
        case 'B': e.back(); break;
        case 'S': e.finish(); break;
        }
}
} // namespace

TEST(AddressEntry, KeysTypeAndTakeAnAddress)
{
    struct Case {
        const char* what;
        std::string start, script, text;
        AddressEntry::Outcome outcome;
        const char* address;
        uint16_t port;
        // A refusal keeps the entry in typing and lasts until the next key, as "S>" shows.
        bool refused;
    } cases[] = {
        // The cursor starts on "1"; "<" wraps to "." and "v" to ":".
        {"typed from nothing", "", "A<A>A<A>A<A>A<vA>>A<A^Av<<AS", "1.1.1.1:7610",
            AddressEntry::Outcome::taken, "1.1.1.1", 7610, false},
        {"the last address, port changed", "10.0.0.2:7610", "BBBBv<<AS", "10.0.0.2:0",
            AddressEntry::Outcome::typing, "", 0, true},
        {"taken back and typed again", "10.0.0.2:761", "BAS", "10.0.0.2:761",
            AddressEntry::Outcome::taken, "10.0.0.2", 761, false},
        {"no port", "10.0.0.2", "S", "10.0.0.2", AddressEntry::Outcome::typing, "", 0, true},
        {"a port too large", "10.0.0.2:65536", "S", "10.0.0.2:65536", AddressEntry::Outcome::typing, "", 0, true},
        {"a key after a refusal clears it", "10.0.0.2", "S>", "10.0.0.2", AddressEntry::Outcome::typing, "", 0,
            false},
        {"back on nothing leaves", "1", "BB", "", AddressEntry::Outcome::left, "", 0, false},
        {"keys after leaving do nothing", "", "BAAS", "", AddressEntry::Outcome::left, "", 0, false},
        {"full: no more characters", "255.255.255.255:65535", "AAAS", "255.255.255.255:65535",
            AddressEntry::Outcome::taken, "255.255.255.255", 65535, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddressEntry e(c.start);
        keys(e, c.script);
        EXPECT_EQ(e.text(), c.text);
        EXPECT_EQ(e.outcome(), c.outcome);
        EXPECT_EQ(e.address(), c.address);
        EXPECT_EQ(e.port(), c.port);
        EXPECT_EQ(e.refused(), c.refused);
    }
}

TEST(AddressEntry, TheGridHoldsDigitsDotAndColonAndNothingOutside)
{
    std::string cells;
    for (int row = 0; row < kAddressGridRows; ++row)
        for (int column = 0; column < kAddressGridColumns; ++column) cells += addressGridAt(column, row);
    // The cells are joined row by row, "12345." above "67890:", so this also fixes the layout that
    // the scripts above rely on.
    EXPECT_EQ(cells, "12345.67890:");
    // Each pair lies one step beyond a different edge. The lookup gives 0 there; wrapping round is
    // left to the cursor's moves.
    for (auto [column, row] : {std::pair {-1, 0}, {kAddressGridColumns, 0}, {0, -1}, {0, kAddressGridRows}})
        EXPECT_EQ(addressGridAt(column, row), 0);
    // A text longer than an address is cut when the entry starts.
    EXPECT_EQ(AddressEntry(std::string(40, '1')).text().size(), static_cast<size_t>(kAddressLength));
}

TEST(LobbyGame, TheHostsChoiceTravelsAsKeysAndComesBack)
{
    // Games from 0 up are practice stages, and the last of them is an extra stage, so there both
    // flags are set. Neither flag is set for the normal game.
    struct Case {
        const char* what;
        int game;
        bool extra, practice;
    } cases[] = {
        {"normal game", LobbyScreen::kGameNormal, false, false},
        {"extra game", LobbyScreen::kGameExtra, true, false},
        {"practice of the first stage", 0, false, true},
        {"practice of the last normal stage", 19, false, true},
        {"practice of an extra stage", kPracticeStageCount - 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool expert : {false, true}) {
            const NetSettings s = lobbyGameSettings(c.game, expert);
            EXPECT_EQ(s.extra, c.extra);
            EXPECT_EQ(s.practice, c.practice);
            EXPECT_EQ(s.expert, expert);
            // The way back must give the same game whichever difficulty was chosen.
            EXPECT_EQ(lobbyGameOf(s), c.game);
        }
    }
    // A key of no stage of ours is no game to start.
    NetSettings stranger = lobbyGameSettings(0, false);
    // The settings start as a valid practice game and only the key is replaced, so the key alone
    // makes the game unknown.
    stranger.stageKey = netStageKey("../../etc/passwd");
    EXPECT_EQ(lobbyGameOf(stranger), LobbyScreen::kGameUnknown);
}
