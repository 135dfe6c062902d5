#pragma once
// A playable character's tank. The eight tanks are made once at start-up
// and live for the whole run; each owns a script host running its
// character script. The engine drives the tank from its player's buttons;
// the script fires: FireA and FireB start named weapon functions, both
// buttons together start the character's spell card (an attached script).

#include "script/ScriptEvents.h"
#include "script/ScriptHost.h"
#include "world/FieldTank.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FunctionSet;
struct WalkPattern;

// One FireB choice of a character: the name the sidebar shows and the
// prefix of the functions that run it.
struct SpellEntry {
    std::string name;
    std::string prefix;
    // The event names of `prefix`, built once so firing never concatenates.
    std::shared_ptr<const EventPrefix> events;
};

class PlayerTank : public FieldTank {
public:
    // Makes the tank's host with the stage functions, runs the character
    // script and raises "player_OnLoad" (fatal when the script lacks it).
    PlayerTank(const WalkPattern* pattern, const char* scriptPath, int characterIndex, double x, double y,
        double moveSpeed);
    // The same with another function set (tests add their own functions).
    PlayerTank(const WalkPattern* pattern, const char* scriptPath, int characterIndex, double x, double y,
        double moveSpeed, const FunctionSet& functions);
    // Raises "player_OnDispose" unless dispose() already ran, then closes
    // the host.
    ~PlayerTank() override;

    // Virtual slots: draw, update (the Actor one), hit, step.
    void draw() override;
    // An enemy bullet, laser or enemy touched the tank.
    void hit(Actor& other) override;
    // One frame in the field; never removes itself (returns false).
    bool step() override;

    // A player's tank enters the field at the stage's start point of `slot`
    // (0 or 1; anything else is ignored).
    void tankStart(int slot);
    void tankLost() override;
    void tankExits() override;

    // playerAddSubWeapon: one more FireB choice.
    void addSpell(std::string_view name, std::string_view prefix);
    // The name of the selected FireB choice; "" when there is none.
    const char* selectedSpellName() const;
    // A FireA or FireB script is running.
    bool weaponRunning() const { return eventState != nullptr; }

    // The end of the tank's script: "player_OnDispose", then the host is
    // closed. The destructor does it when nobody did before; tests call it
    // to see a failing dispose event.
    void dispose();

    int animCounter = 0;
    double moveSpeed = 0.0;
    const WalkPattern* walkPattern = nullptr;        // not owned
    std::shared_ptr<const EventPrefix> weaponPrefix; // null when idle
    std::vector<SpellEntry> spells;
    int selectedSpell = 0;
    // The character's spell card (kept in the game state); a tank of no
    // character has none.
    bool spellReady() const;

private:
    void construct(const char* scriptPath, const FunctionSet& functions);
    void closeHost();
    void raise(const char* name, ScriptReport report, const double* args = nullptr, int argCount = 0);
    void startWeapon(const std::shared_ptr<const EventPrefix>& prefix);
    void endWeaponIfReleased();
    void deliverCarriedCaptives();
    void leaveLostTankCaptive();
    bool firingAllowed() const;

    std::unique_ptr<ScriptHost, ScriptHostDeleter> host_;
    std::shared_ptr<const EventPrefix> fireA_;
    bool disposed_ = false;
};

