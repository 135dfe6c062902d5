/*
 * Folds the game's state into one running 64-bit value, field by field, without changing the game.
 * The sequence of calls is part of the result: adding, dropping or reordering a field changes the
 * hash, so two hashes compare only when both runs feed the same sequence.
 */
#include "play/StateHash.h"

#include "play/GameState.h"
#include "play/GaugeTask.h"
#include "play/PlayTask.h"
#include "world/Actor.h"
#include "world/ActorTable.h"
#include "world/Random.h"

#include <cstring>
#include <string>

namespace {

// FNV-1a: simple, stable across builds and platforms.
class Fnv {
public:
    uint64_t value = 1469598103934665603ull;
    void bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            value ^= b[i];
            value *= 1099511628211ull;
        }
    }
    // Narrower integers are widened with their sign first, so -1 goes in as eight 0xFF bytes.
    void i64(int64_t v) { bytes(&v, sizeof v); }
    // By bit pattern: a replay must agree to the last bit, not roughly.
    void f64(double v)
    {
        // This tells 0.0 from -0.0, although they compare equal.
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
};

} // namespace

uint64_t gameStateHash()
{
    Fnv h;
    const GameState& g = gameState;
    h.i64(g.continuesLeft);
    h.i64(g.continuesUsed);
    h.i64(g.clearStreak);
    h.i64(g.stageIndex);
    h.i64(g.activePlayers);
    h.i64(g.extraMode);
    for (int v : g.scriptVars) h.i64(v);
    for (const PlayerRecord& p : g.players) {
        h.i64(p.score);
        h.f64(p.contribution);
        h.i64(p.character);
        h.i64(p.status);
    }
    for (int s : g.characterState) h.i64(s);
    if (playTask) {
        h.i64(playTask->globalTimer);
        h.i64(playTask->enemyCount);
        h.i64(playTask->framesPlayed);
        for (int id : playTask->playerIds) h.i64(id);
    }
    if (const GaugeTask* gauge = currentGauge()) h.i64(gauge->timeLeft);
    for (int id = 0; id < kActorTableSize; ++id) {
        const Actor* a = actorTable[id];
        if (!a) continue;
        // Empty slots feed nothing, so the slot number must go in to tell the same actor in slot 3
        // from one in slot 4.
        h.i64(id);
        h.f64(a->x);
        h.f64(a->y);
        h.f64(a->angle);
        h.f64(a->speed);
    }
    const std::string random = randomState();
    h.bytes(random.data(), random.size());
    return h.value;
}
