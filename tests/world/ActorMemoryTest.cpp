// Actors come from their own memory: each on a cache line of its own, and
// the room of one destroyed goes to the next of its size.

#include "world/ActorMemory.h"
#include "world/Actor.h"
#include "world/ActorTable.h"
#include "world/EffectActor.h"
#include "world/EffectDescriptor.h"
#include "world/LaserActor.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class ActorMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearActorTable();
        // Sanitizer builds keep actors on the general heap.
        auto probe = std::make_unique<Actor>(0, 0, 0);
        if (actorMemoryBlocks() == 0) GTEST_SKIP() << "actors live on the general heap in this build";
    }
    void TearDown() override { clearActorTable(); }
};

uintptr_t address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST_F(ActorMemoryTest, EveryKindStartsOnACacheLineAndRoomIsReusedBySize)
{
    std::vector<std::unique_ptr<Actor>> actors;
    for (int i = 0; i < 200; ++i) {
        actors.push_back(std::make_unique<Actor>(i, 0, 0));
        actors.push_back(std::make_unique<LaserActor>(i, 0, 0.0, 1.0, 1.0, 0));
        actors.push_back(std::make_unique<EffectActor>(effectDescriptors[0], i, 0, 0.0, 0.0));
    }
    for (const auto& a : actors) EXPECT_EQ(address(a.get()) % 64, 0u);
    // Destroyed through the base, a laser gives its room to the next laser.
    const uintptr_t laserRoom = address(actors[1].get());
    actors[1].reset();
    auto laser = std::make_unique<LaserActor>(0, 0, 0.0, 1.0, 1.0, 0);
    EXPECT_EQ(address(laser.get()), laserRoom);
}

} // namespace
