// Id allocation with the search hint, and a full table.

#include "world/ActorTable.h"
#include "support/GameGlobals.h"
#include "world/Actor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Checks how actors get their ids, which are their indices in actorTable. Constructing an Actor
// claims a free slot, searching upwards from nextIdHint and wrapping at the end, and destroying it
// empties the slot again. The tests steer the search by setting the hint by hand, then fill the
// table completely and look actors up by number.
class ActorTableTest : public GameGlobalsTest {};

TEST_F(ActorTableTest, HintMovesOnlyWhenTheWalkAdvanced)
{
    std::vector<std::unique_ptr<Actor>> actors;
    for (int i = 0; i < 10; ++i) {
        actors.push_back(std::make_unique<Actor>(0, 0, 0));
        EXPECT_EQ(actors.back()->id, i);
        EXPECT_EQ(actorTable[i], actors.back().get());
    }
    // The first actor finds slot 0 free at the hint and leaves the hint there; each later one
    // steps past the slot just taken. The hint therefore rests on the last id given out, 9, and
    // not on 10.
    EXPECT_EQ(nextIdHint, 9);

    actors[3].reset();
    EXPECT_EQ(actorTable[3], nullptr);
    Actor next(0, 0, 0);
    EXPECT_EQ(next.id, 10) << "the first free slot at or after the hint, not the lowest";
    EXPECT_EQ(nextIdHint, 10);

    // A free hint slot is taken without moving the hint.
    nextIdHint = 3;
    Actor reuse(0, 0, 0);
    EXPECT_EQ(reuse.id, 3);
    EXPECT_EQ(nextIdHint, 3);
}

TEST_F(ActorTableTest, WalkWrapsAroundTheEnd)
{
    std::vector<std::unique_ptr<Actor>> actors;
    actors.push_back(std::make_unique<Actor>(0, 0, 0)); // slot 0
    nextIdHint = kActorTableSize - 1;
    Actor last(0, 0, 0);
    EXPECT_EQ(last.id, kActorTableSize - 1);
    // The search starts at the last slot, now taken, wraps to 0, which is also taken, and settles
    // on 1.
    Actor wrapped(0, 0, 0);
    EXPECT_EQ(wrapped.id, 1);
    EXPECT_EQ(nextIdHint, 1);
}

TEST_F(ActorTableTest, FullTableRefusesInsteadOfSearchingForever)
{
    // Fill every slot with a stand-in; real actors would cost far more memory.
    static char standIn;
    Actor* fake = reinterpret_cast<Actor*>(&standIn);
    // The pointer is just stored and compared, so it may point at a single char; nothing here may
    // dereference these entries.
    for (int i = 0; i < kActorTableSize; ++i) ASSERT_EQ(allocateActorId(fake), i);
    EXPECT_TRUE(actorTableFull());
    EXPECT_EQ(allocateActorId(fake), -1);
    {
        Actor refused(0, 0, 0);
        EXPECT_FALSE(refused.hasId());
        EXPECT_EQ(refused.id, -1);
    }
    EXPECT_EQ(actorTable[0], fake) << "destroying the refused actor touches no slot";

    // Slot 500 is now the one free place, so the next search must reach it wherever the hint
    // stands.
    releaseActorId(500, fake);
    EXPECT_FALSE(actorTableFull());
    Actor fits(0, 0, 0);
    EXPECT_EQ(fits.id, 500);
}

TEST_F(ActorTableTest, LookupsAreBoundsChecked)
{
    Actor a(0, 0, 0);
    // The number is cut toward zero before the lookup, so 0.9 and -0.5 both mean slot 0. The range
    // has to be checked while it is still a double, since converting NaN or 1e300 to an integer is
    // undefined. The last case is in range but names an empty slot.
    struct Case {
        double id;
        bool found;
    } cases[] = {
        {0, true},
        {0.9, true},
        {-0.5, true},
        {-1, false},
        {65536, false},
        {1e300, false},
        {-1e300, false},
        {std::nan(""), false},
        {HUGE_VAL, false},
        {1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(actorAtNumber(c.id) != nullptr, c.found) << c.id;
    EXPECT_EQ(actorAt(-1), nullptr);
    EXPECT_EQ(actorAt(kActorTableSize), nullptr);
}
