#include "play/PlayerTank.h"

#include "platform/Kit.h"
#include "play/EntryState.h"
#include "play/GameState.h"
#include "play/PlayTask.h"
#include "play/SpellCardBanner.h"
#include "play/StageFunctions.h"
#include "script/ScriptEvents.h"
#include "shell/Input.h"
#include "shell/Sound.h"
#include "world/Angles.h"
#include "world/CaptiveActor.h"
#include "world/CharacterWalk.h"
#include "world/EffectActor.h"
#include "world/EffectDescriptor.h"
#include "world/Facing.h"
#include "world/ScriptContext.h"
#include "world/Truncate.h"
#include "world/WalkPattern.h"

#include <cmath>
#include <utility>

namespace {
constexpr int kSoundTankLost = 17;
constexpr int kEntryImmortalFrames = 120;
constexpr double kEntryAngle = 270.0; // facing up the field
// What the weapon functions' _OnStart receive; its meaning is the scripts'.
constexpr double kWeaponStartArgument = 3.0;
constexpr int kBossStageEvery = 5;

// The field edges a tank cannot drive past.
constexpr double kEdgeLeft = 8.0;
constexpr double kEdgeRight = 376.0;
constexpr double kEdgeTop = 16.0;
constexpr double kEdgeBottom = 464.0;

// -1 with `negative` held (it wins), else 1 with `positive` held, else 0.
int axis(const PlayerInput& in, int negative, int positive)
{
    if (in.down(negative)) return -1;
    if (in.down(positive)) return 1;
    return 0;
}

bool validCharacter(int c)
{
    return c >= 0 && c < kCharacterCount;
}

bool validSlot(int slot)
{
    return slot == 0 || slot == 1;
}

void setCharacterState(int character, int state)
{
    if (validCharacter(character)) gameState.characterState[character] = state;
}

void enemyCardLosesBonus()
{
    if (enemyBanner && enemyBanner->active) enemyBanner->bonus = 0;
}

CaptiveActor* asCaptive(Actor* actor)
{
    return actor ? dynamic_cast<CaptiveActor*>(actor) : nullptr;
}
} // namespace

PlayerTank::PlayerTank(const WalkPattern* pattern, const char* scriptPath, int index, double px, double py,
    double speed)
    : PlayerTank(pattern, scriptPath, index, px, py, speed, stageFunctions())
{
}

PlayerTank::PlayerTank(const WalkPattern* pattern, const char* scriptPath, int index, double px, double py,
    double speed, const FunctionSet& functions)
    : FieldTank(px, py, 0), moveSpeed(speed), walkPattern(pattern)
{
    characterIndex = index;
    construct(scriptPath, functions);
}

void PlayerTank::construct(const char* scriptPath, const FunctionSet& functions)
{
    heading = 0.0;
    spin = false;
    headSync = true;
    fireA_ = std::make_shared<const EventPrefix>("fireA");

    host_.reset(createScriptHost(functions));
    scriptState = host_.get();
    loadScriptFile(*host_, scriptPath ? scriptPath : "");

    playerSlot = -1;
    if (walkPattern) image = walkPattern->cells[4];
    int w = 0, h = 0;
    if (!ImageSize(image, &w, &h)) w = h = 0;
    shape = HitShape::fromImageSize(w, h);

    makeSpellCardAvailable(characterIndex);
    raise("player_OnLoad", ScriptReport::HostRequired);

    kind = KindPlayerTank;
    carryingCaptive = false;
}

PlayerTank::~PlayerTank()
{
    dispose();
    closeHost();
}

void PlayerTank::dispose()
{
    if (disposed_) return;
    disposed_ = true;
    raise("player_OnDispose", ScriptReport::Host);
    spells.clear();
    closeHost();
}

void PlayerTank::closeHost()
{
    // The attachment's thread goes before its host; no events at the end.
    attachedThread.reset();
    attachedPrefix.reset();
    eventState = nullptr;
    weaponPrefix.reset();
    scriptState = nullptr;
    host_.reset();
}

void PlayerTank::raise(const char* name, ScriptReport report, const double* args, int argCount)
{
    // After dispose() the host is gone and the tank raises nothing.
    if (host_) raiseHostEvent(*host_, name, report, this, args, argCount);
}

void PlayerTank::addSpell(std::string_view name, std::string_view prefix)
{
    spells.push_back(SpellEntry{std::string(name), std::string(prefix), std::make_shared<const EventPrefix>(prefix)});
}

const char* PlayerTank::selectedSpellName() const
{
    if (selectedSpell < 0 || static_cast<size_t>(selectedSpell) >= spells.size()) return "";
    return spells[static_cast<size_t>(selectedSpell)].name.c_str();
}

void PlayerTank::tankStart(int slot)
{
    if (!validSlot(slot)) return;
    const StartPoint start = playTask ? playTask->startPoints[slot] : StartPoint{x, y};
    x = prevX = start.x;
    y = prevY = start.y;
    angle = kEntryAngle;
    speed = 0.0;
    vx = vy = 0.0;
    heading = kEntryAngle;
    // A tank that vanished or froze itself on an earlier entry starts clean.
    vanishing = false;
    wait = 0;

    // A weapon or spell card left over from an earlier entry is forgotten
    // without events.
    currentActor = this;
    eventState = nullptr;
    weaponPrefix.reset();
    attachedThread.reset();
    attachedPrefix.reset();
    releaseRequested = false;
    raise("player_OnStart", ScriptReport::Event);

    playerSlot = slot;
    immortalTime = kEntryImmortalFrames;

    if (playTask) {
        if (playTask->playersInPlay == 0) playTask->onFirstTankEnters();
        ++playTask->playersInPlay;
        playTask->playerIds[slot] = id;
        playTask->tanks[slot] = this;
    }
    setCharacterState(characterIndex, CharInPlay);
    carryingCaptive = false;
}

bool PlayerTank::firingAllowed() const
{
    return !playTask || playTask->running();
}

void PlayerTank::startWeapon(const std::shared_ptr<const EventPrefix>& prefix)
{
    eventState = scriptState;
    weaponPrefix = prefix;
    releaseRequested = false;
    const double arg = kWeaponStartArgument;
    // Keep the names alive through the call: the script may add spells.
    const std::shared_ptr<const EventPrefix> running = weaponPrefix;
    raise(running->name(ActorEvent::Start).c_str(), ScriptReport::Event, &arg, 1);
    endWeaponIfReleased();
}

void PlayerTank::endWeaponIfReleased()
{
    if (!releaseRequested) return;
    eventState = nullptr;
    releaseRequested = false;
    weaponPrefix.reset();
}

void PlayerTank::deliverCarriedCaptives()
{
    if (!playTask) return;
    for (auto& actor : playTask->captives) {
        CaptiveActor* captive = asCaptive(actor.get());
        if (!captive || captive->carrier != this) continue;
        captive->state = CaptiveActor::Delivered;
        setCharacterState(captive->characterIndex, CharRescued);
    }
    carryingCaptive = false;
}

bool PlayerTank::step()
{
    // 1. A cleared boss stage delivers what the tank tows, exit or not.
    if (playTask && playTask->cleared && gameState.stageIndex % kBossStageEvery == kBossStageEvery - 1)
        deliverCarriedCaptives();

    // 2. Direction: Left beats Right, Up beats Down.
    const PlayerInput* input = validSlot(playerSlot) ? playerInput(playerSlot) : nullptr;
    const PlayerInput none;
    const PlayerInput& in = input ? *input : none;
    const int dx = axis(in, BtnLeft, BtnRight);
    const int dy = axis(in, BtnUp, BtnDown);

    // 3. Motion at the same speed in every direction; standing still keeps
    // the facing.
    if (dx != 0 || dy != 0) {
        speed = moveSpeed;
        animCounter = (animCounter + 1) % 32;
        angle = radToDeg(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    } else {
        speed = 0.0;
    }
    updateVelocity();
    // At an edge only the outward component stops: the tank slides along it.
    if (x <= kEdgeLeft && vx < 0.0) vx = 0.0;
    if (x >= kEdgeRight && vx > 0.0) vx = 0.0;
    if (y <= kEdgeTop && vy < 0.0) vy = 0.0;
    if (y >= kEdgeBottom && vy > 0.0) vy = 0.0;

    // 4. Walk cells.
    if (walkPattern) {
        const int frame = animCounter / 8;
        const int count = walkPattern->directionCount;
        if (count == 4 || count == 8) image = walkPattern->cells[4 * directionIndex(heading, count) + frame];
        else if (count == 1) image = walkPattern->cells[frame];
    }

    // 5. Firing. FireA is tried first and does not block the spell card.
    if (firingAllowed()) {
        currentActor = this;
        if (!weaponRunning() && !hasAttachedScript() && in.pressed(BtnFireA)) startWeapon(fireA_);
        if (!weaponRunning() && !hasAttachedScript() && in.pressed(BtnFireB) && selectedSpell >= 0 &&
            static_cast<size_t>(selectedSpell) < spells.size())
            startWeapon(spells[static_cast<size_t>(selectedSpell)].events);
        if (!hasAttachedScript() && spellReady() && in.down(BtnFireA) && in.down(BtnFireB)) {
            gameState.spellCardReady[characterIndex] = false;
            enemyCardLosesBonus();
            attachScript("spellcard");
        }
    }

    // 6. The running weapon's step, also once the stage has ended.
    if (weaponRunning() && weaponPrefix) {
        const std::shared_ptr<const EventPrefix> running = weaponPrefix;
        raise(running->name(ActorEvent::Step).c_str(), ScriptReport::Host);
        endWeaponIfReleased();
    }

    // 7. Movement, timers, movers and the spell card's step; the tank stays
    // in the field whatever the update says.
    update(false);
    return false;
}

void PlayerTank::hit(Actor& other)
{
    if (!other.raiseHitEvent(*this)) return;
    if (immortalTime == 0) {
        if (playTask) {
            auto burst = std::make_unique<EffectActor>(effectDescriptors[1], x, y, 0.0, 0.0);
            if (burst->hasId()) playTask->enqueue(std::move(burst), ListEffects);
        }
        tankLost();
    }
    if (other.kind == KindEnemyBullet && other.immortalTime == 0) other.vanishing = true;
}

void PlayerTank::tankLost()
{
    raise("player_OnVanish", ScriptReport::Event);
    setCharacterState(characterIndex, CharLost);
    if (validSlot(playerSlot)) gameState.players[playerSlot].status = statusCode(EntryState::waiting);
    paySpellCardBonus(playerBanner);
    playSound(kSoundTankLost);
    enemyCardLosesBonus();
    detachScript();
    if (!playTask) return;
    --playTask->playersInPlay;
    leaveLostTankCaptive();
}

void PlayerTank::leaveLostTankCaptive()
{
    auto left = std::make_unique<CaptiveActor>(characterIndex, true, x, y, walkPattern);
    ActorList& captives = playTask->captives;
    // At most one lost-tank captive waits at a time. One that another tank
    // is towing goes too; that tank is free to pick up the next one.
    for (size_t i = 0; i < captives.size();) {
        CaptiveActor* captive = asCaptive(captives[i].get());
        if (captive && captive->fromLostTank) {
            if (captive->carrier && captive->carrier != this) captive->carrier->carryingCaptive = false;
            captives.erase(captives.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (captive && captive->carrier == this) releaseCaptive(*captive);
        ++i;
    }
    carryingCaptive = false;
    if (left->hasId()) captives.push_back(std::move(left));
}

void PlayerTank::tankExits()
{
    setCharacterState(characterIndex, CharExited);
    if (validSlot(playerSlot)) gameState.players[playerSlot].status = statusCode(EntryState::waiting);
    paySpellCardBonus(playerBanner);
    detachScript();
    if (playTask) --playTask->playersInPlay;
    deliverCarriedCaptives();
}

void PlayerTank::draw()
{
    if (!visible) return;
    SetBlend(blendMode, truncToInt(alpha));
    // Blinks while immortal; the walk cells give the facing, so no rotation.
    if (immortalTime % 2 == 0) DrawSpriteRotated(truncToInt(x), truncToInt(y), 1.0, 0.0, image, false, false);
}

bool PlayerTank::spellReady() const
{
    return validCharacter(characterIndex) && gameState.spellCardReady[characterIndex];
}
