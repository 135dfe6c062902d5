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
    bool extra = false;  // the game chosen: the extra game, else a normal one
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
