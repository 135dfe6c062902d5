#pragma once
// The network lobby over the title. Host (on a port) or Join (an address
// typed on a digit grid); the last ones are kept in net.cfg. Once the two
// are linked the host, player 1, chooses the game and its level and the
// guest sees the choice as it changes; the host's decision starts the same
// game on both sides (the session goes to the frame loop) and the title
// fades out into it. Fire B goes back a step; nothing here waits.

#include "frontend/AddressEntry.h"
#include "frontend/TitleOverlay.h"
#include "net/NetConfig.h"
#include "net/NetSession.h"

#include <memory>
#include <string>

// A lobby game (LobbyScreen::game) as it travels: a practice stage as the
// key of its script's name, which the guest finds in its own list (nothing
// names a file); and back (kGameUnknown for a key of no stage).
NetSettings lobbyGameSettings(int game, bool expert);
int lobbyGameOf(const NetSettings& settings);

class LobbyScreen : public TitleOverlay {
public:
    enum Step {
        roles,    // Host or Join
        typing,   // the partner's address on the grid
        hosting,  // waiting for a guest
        joining,  // connecting to the host
        choosing, // linked, the host chooses
        watching, // linked, the guest sees the host's choice
        started,  // the game is handed over
    };
    enum Row { rowHost = 0, rowJoin = 1 };
    enum Choice { choiceGame = 0, choiceLevel = 1 };

    // `message`: why the last game ended, shown until a key is pressed.
    explicit LobbyScreen(const std::string& message = {});
    ~LobbyScreen() override;
    bool update() override;
    void draw() override;
    TitleChoice choice() const override;

    // The lobby over the title, or null (the headless bot watches it).
    static LobbyScreen* current;

    Step step = roles;
    int row = rowHost;
    int choiceRow = choiceGame;
    // The games the host offers: a normal game, the extra game (when
    // unlocked there) or practice of a stage it has reached (0..).
    static constexpr int kGameNormal = -2;
    static constexpr int kGameExtra = -1;
    static constexpr int kGameUnknown = -3;
    int game = kGameNormal;
    bool expert = false; // its level
    NetSettings seen;    // the guest: the host's latest choice
    bool seenAny = false;
    NetConfig config;
    AddressEntry entry;
    std::string message;
    int frame = 0;

private:
    void roleStep();
    void typingStep();
    bool linkStep();
    void choosingStep();
    void fail(const std::string& why);
    void say(const std::string& line);
    void sendChoice();
    void startOnBothSides(const NetSettings& game);
    void drawChoice(int y, bool mine);

    std::unique_ptr<NetSession> session;
};
