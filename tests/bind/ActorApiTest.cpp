// The actor control and query functions as scripts see them: values,
// argument-list choices and the exact error texts.

#include "bind/ApiTestSupport.h"
#include "bind/FunctionSets.h"
#include "script/ScriptTestSupport.h"
#include "support/GameGlobals.h"
#include "world/Actor.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// A stage-API host and a few actors; `self` is currentActor.
class ActorApiTest : public GameGlobalsTest {
protected:
    // The actor made here gets id 0, which the tests rely on when they write 0 in a script or
    // expect it from iSelf().
    void SetUp() override
    {
        host = createScriptHost(StageApi);
        self = make(0, 0);
        currentActor = self;
    }
    void TearDown() override
    {
        // Actors go before the host, because an actor's scriptState may point at it, as in
        // AttachedScripts.
        actors.clear();
        destroyScriptHost(host);
    }
    // The vector owns the actor and the caller gets a plain pointer. Growing the vector moves only
    // the unique_ptrs, so earlier pointers stay valid until their actor is removed.
    Actor* make(double x, double y, double angle = 0.0, double speed = 0.0)
    {
        actors.push_back(std::make_unique<Actor>(x, y, angle, speed, 0));
        return actors.back().get();
    }
    // Gives the value as text, numbers with ten decimals, or "error: " and the message. exec below
    // reports errors the same way and gives an empty string on success.
    std::string eval(const std::string& expr) { return evalLua(*host, expr); }
    std::string exec(const std::string& source) { return execLua(*host, source); }
    std::string id(const Actor* a) { return std::to_string(a->id); }

    FatalTrap trap;
    ScriptHost* host = nullptr;
    std::vector<std::unique_ptr<Actor>> actors;
    Actor* self = nullptr;
};
} // namespace

TEST_F(ActorApiTest, VelocitySettersFollowTheActorRules)
{
    self->setAngle(0);
    self->setSpeed(2);
    // setVector changes vx and vy only; the stored angle 0 and speed 2 stay. accel(0) then works
    // the velocity out again from those two, giving (2, 0).
    EXPECT_EQ(exec("setVector(0, 3)"), "");
    EXPECT_EQ(self->vx, 0.0);
    EXPECT_EQ(self->vy, 3.0);
    EXPECT_EQ(eval("getAngle()"), "0.0000000000");
    EXPECT_EQ(eval("getSpeed()"), "2.0000000000");
    EXPECT_EQ(exec("accel(0)"), "");
    EXPECT_EQ(self->vx, 2.0) << "the next speed change brings back the old motion";
    EXPECT_EQ(self->vy, 0.0);

    // The rows share one actor, so head sync stays on until a row switches it off. The turning
    // calls wrap and keep the sign: 200 + 300 = 500 becomes 140, -500 becomes -140, and 350 + 400
    // = 750 becomes 30. The plain setters do not wrap, so 720 stays 720. With sync off,
    // setAngle(30) leaves the heading at 5.
    struct Case {
        const char* script;
        const char* expr;
        const char* value;
    } cases[] = {
        {"setAngle(200) turn(300)", "getAngle()", "140.0000000000"},
        {"setAngle(-200) turn(-300)", "getAngle()", "-140.0000000000"},
        {"setAngle(10) turn(-30)", "getAngle()", "-20.0000000000"},
        {"setAngle(720)", "getAngle()", "720.0000000000"},
        {"setHeadSync(true) setAngle(720)", "getHeading()", "720.0000000000"},
        {"setHeadSync(false) setHeading(5) setAngle(30)", "getHeading()", "5.0000000000"},
        {"setHeading(350) turnHeading(400)", "getHeading()", "30.0000000000"},
        {"setHeading(-10) turnHeading(-355)", "getHeading()", "-5.0000000000"},
        {"setAngle(90) setSpeed(4)", "getVY()", "4.0000000000"},
        {"setSpeed(1) accel(-3)", "getSpeed()", "-2.0000000000"},
        {"setPos(12.5, -3)", "getX() .. ' ' .. getY()", "12.5 -3"},
        {"setZ(2)", "getZ()", "2.0000000000"},
        {"setLife(7.5)", "getLife()", "7.5000000000"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(exec(c.script), "") << c.script;
        EXPECT_EQ(eval(c.expr), c.value) << c.script;
    }
}

TEST_F(ActorApiTest, FlagsAndCombatValues)
{
    ASSERT_EQ(exec("setIgnoreWait(true) setPower(2.5) setDamageFactor(0.5, 0.25) setScore(-7.9) "
                   "setImmortalTime(30.9) release() vanish()"),
        "");
    EXPECT_TRUE(self->ignoreWait);
    EXPECT_EQ(self->power, 2.5);
    EXPECT_EQ(self->damageFactor, 0.5);
    EXPECT_EQ(self->spellDamageFactor, 0.25);
    // Rounding down would give -8 here; cutting off the fraction gives -7.
    EXPECT_EQ(self->score, -7) << "integers truncate toward zero";
    EXPECT_EQ(self->immortalTime, 30);
    EXPECT_TRUE(self->releaseRequested);
    EXPECT_TRUE(self->vanishing);

    // The flag goes on only for a single argument that is the boolean true. No argument, the
    // number 1 or two arguments switch it off without an error. Each of those rows follows one
    // that sets the flag, so false cannot be left over from before.
    struct Case {
        const char* call;
        bool on;
    } cases[] = {
        {"setRaiseOnHitEvent(true)", true},
        {"setRaiseOnHitEvent(false)", false},
        {"setRaiseOnHitEvent(true)", true},
        {"setRaiseOnHitEvent()", false},
        {"setRaiseOnHitEvent(true)", true},
        {"setRaiseOnHitEvent(1)", false},
        {"setRaiseOnHitEvent(true)", true},
        {"setRaiseOnHitEvent(true, true)", false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(exec(c.call), "") << c.call;
        EXPECT_EQ(self->raiseOnHit, c.on) << c.call;
    }
}

TEST_F(ActorApiTest, MoverArgumentLists)
{
    Actor* other = make(0, 0);
    // addMover takes three to five numbers: delay, repeat, op, then a and b, which are 0 when left
    // out. The first two lose their fraction, so 1.9 and 2.9 become 1 and 2.
    ASSERT_EQ(exec("addMover(1.9, 2.9, 4) addMover(0, 0, 6, 5) addMover(-1, 0, 6, 7, 8)"), "");
    ASSERT_EQ(self->movers.size(), 3u);
    EXPECT_EQ(self->movers[0].delay, 1);
    EXPECT_EQ(self->movers[0].repeat, 2);
    EXPECT_EQ(self->movers[0].op, 4);
    EXPECT_EQ(self->movers[0].a, 0.0);
    EXPECT_EQ(self->movers[1].a, 5.0);
    EXPECT_EQ(self->movers[1].b, 0.0);
    EXPECT_EQ(self->movers[2].delay, -1);
    EXPECT_EQ(self->movers[2].b, 8.0);

    const std::string o = id(other);
    ASSERT_EQ(exec("addMoverTo(" + o + ", 1, 2, 3, 4, 5, 6)"), "") << "a seventh number is ignored";
    ASSERT_EQ(exec("addMoverTo(" + o + ", 0, 0, 2, 9, 'x')"), "") << "five numbers, then anything";
    // A nil after the op is let through here, while addMover(1, 2, 3, nil) below is an error:
    // addMoverTo is the more lenient of the two.
    ASSERT_EQ(exec("addMoverTo(" + o + ", 0, 0, 17, nil, 1)"), "");
    ASSERT_EQ(other->movers.size(), 3u);
    EXPECT_EQ(other->movers[0].op, 3);
    EXPECT_EQ(other->movers[0].a, 4.0);
    EXPECT_EQ(other->movers[0].b, 5.0);
    EXPECT_EQ(other->movers[1].a, 9.0);
    EXPECT_EQ(other->movers[1].b, 0.0);
    EXPECT_EQ(other->movers[2].op, 17);

    // Two kinds of failure: arguments of the wrong number or type are an invalid call, while a
    // well-formed call with an id that names no actor says so. An id given as a string counts as
    // the wrong type, even when its digits name a live actor.
    struct Case {
        std::string call;
        const char* error;
    } errors[] = {
        {"addMover(1, 2, 3, 4, 5, 6)", "invalid function call @ addMover"},
        {"addMover(1, 2)", "invalid function call @ addMover"},
        {"addMover(1, 2, '3')", "invalid function call @ addMover"},
        {"addMover(1, 2, 3, nil)", "invalid function call @ addMover"},
        {"addMoverTo(" + o + ", 1, 2)", "invalid function call @ addMoverTo"},
        {"addMoverTo('" + o + "', 1, 2, 3)", "invalid function call @ addMoverTo"},
        {"addMoverTo(99, 1, 2, 3)", "specified actor isn't alive. @ addMoverTo"},
        {"addMoverTo(-1, 1, 2, 3)", "specified actor isn't alive. @ addMoverTo"},
        {"addMoverTo(65536, 1, 2, 3)", "specified actor isn't alive. @ addMoverTo"},
    };
    for (const Case& c : errors) EXPECT_EQ(exec(c.call), std::string("error: ") + c.error) << c.call;
    // None of the failed calls may have added a mover before giving its error.
    EXPECT_EQ(other->movers.size(), 3u);
}

TEST_F(ActorApiTest, GettersReadOneActor)
{
    Actor* other = make(7, 8);
    other->uptime = 12;
    // Actor 0 gets an x of its own, so that 3 in the rows below proves a fallback to actor 0 and
    // cannot be mixed up with the other actor's 7.
    actors.front()->x = 3; // self, actor 0
    // The getters are loose about the id: a numeric string is converted, a fraction is cut off,
    // and text or a table reads actor 0. Without an argument they read the current actor.
    struct Case {
        std::string expr;
        std::string value;
    } cases[] = {
        {"getX(" + id(other) + ")", "7.0000000000"},
        {"getY('" + id(other) + "')", "8.0000000000"},
        {"getX('abc')", "3.0000000000"}, // no number: actor 0
        {"getX({})", "3.0000000000"},
        {"getX(" + id(other) + ".9)", "7.0000000000"},
        {"getUptime(" + id(other) + ")", "12.0000000000"},
        {"getUptime()", "0.0000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.value) << c.expr;

    const char* names[] = {"getX", "getY", "getZ", "getVX", "getVY", "getAngle",
        "getHeading", "getSpeed", "getLife", "getUptime"};
    for (const char* name : names) {
        const std::string n = name;
        // The last expression is -1.5, which truncates to -1. Plain -0.5 would truncate to 0 and
        // find actor 0.
        for (const char* bad : {"99", "-1", "65536", "1/0", "0/0", "-0.5 - 1"})
            EXPECT_EQ(eval(n + "(" + bad + ")"), "error: specified actor isn't alive. @ " + n) << n << bad;
        EXPECT_EQ(eval(n + "(0, 0)"), "error: too many arguments") << n;
        // The arguments are counted, not looked at: three nils are too many, just like two valid
        // ids.
        EXPECT_EQ(eval(n + "(nil, nil, nil)"), "error: too many arguments") << n;
    }
}

TEST_F(ActorApiTest, AimAndDist)
{
    Actor* below = make(0, 10);
    Actor* left = make(-10, 0);
    Actor* far = make(3, 4);
    const std::string s = id(self), b = id(below), l = id(left), f = id(far);
    // One id measures from the current actor, two from the first to the second, so swapping them
    // turns 90 into -90. A negative id makes aim answer exactly 90 without any actor, and in
    // aim(-1, 99) this comes before the dead id 99 is noticed. The last but one row is the
    // distance from (3, 4) to (0, 10): the root of 9 + 36, or 6.7082.
    struct Case {
        std::string expr;
        const char* value;
    } cases[] = {
        {"aim(" + b + ")", "90.0000000026"},
        {"aim(" + s + ", " + l + ")", "180.0000000051"},
        {"aim(" + b + ", " + s + ")", "-90.0000000026"},
        {"aim(-1)", "90.0000000000"},
        {"aim(" + s + ", -5)", "90.0000000000"},
        {"aim(-1, 99)", "90.0000000000"},
        {"aim(0/0)", "90.0000000000"}, // NaN names no actor: as a negative id
        {"dist(" + f + ")", "5.0000000000"},
        {"dist(" + f + ", " + b + ")", "6.7082039325"},
        {"dist(" + s + ".7, " + f + ")", "5.0000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.value) << c.expr;

    // Unlike the getters, both functions refuse a string as an id. dist also has no special answer
    // for a negative id: dist(-1) is an error where aim(-1) gives 90.
    struct Error {
        std::string call;
        const char* error;
    } errors[] = {
        {"aim()", "invalid function call @ aim"},
        {"aim(1, 2, 3)", "invalid function call @ aim"},
        {"aim('1')", "invalid function call @ aim"},
        {"aim(1, nil)", "invalid function call @ aim"},
        {"dist()", "invalid function call @ dist"},
        {"dist(" + b + ", {})", "invalid function call @ dist"},
        {"aim(99)", "specified actor isn't alive. @ aim"},
        {"aim(65536)", "specified actor isn't alive. @ aim"},
        {"dist(-1)", "specified actor isn't alive. @ dist"},
        {"dist(99, " + b + ")", "specified actor isn't alive. @ dist"},
        {"dist(1e300)", "specified actor isn't alive. @ dist"},
    };
    for (const Error& e : errors) EXPECT_EQ(eval(e.call), std::string("error: ") + e.error) << e.call;
}

TEST_F(ActorApiTest, HandlesAndLiveness)
{
    // No actors with these ids have been made here: the handles are returned as stored, with no
    // check that they are alive.
    self->parentId = 4;
    self->masterId = 5;
    EXPECT_EQ(eval("iSelf()"), "0.0000000000");
    EXPECT_EQ(eval("iParent()"), "4.0000000000");
    EXPECT_EQ(eval("iMaster()"), "5.0000000000");

    Actor* killed = make(0, 0);
    killed->alive = false;
    const int killedId = killed->id;
    const std::string k = std::to_string(killedId);
    EXPECT_EQ(eval("isAlive(" + k + ")"), "false") << "killed but not yet removed";
    EXPECT_EQ(eval("getX(" + k + ")"), "0.0000000000") << "its fields stay readable until it is removed";
    // The killed actor is the last one in the vector, so this deletes it and frees its id.
    actors.pop_back();
    EXPECT_EQ(eval("isAlive(" + k + ")"), "false");
    // The hint makes the next actor take the freed id. A script that kept the old id then sees a
    // live actor that is not the one it knew.
    nextIdHint = killedId;
    make(0, 0);
    ASSERT_EQ(actors.back()->id, killedId);
    EXPECT_EQ(eval("isAlive(" + k + ")"), "true") << "the reused slot holds another actor";
    // Values that fit no id, among them infinity, NaN and 2^31, one more than a signed 32-bit
    // integer holds, must give false and not an error.
    for (const char* bad : {"-1", "65536", "0/0", "1/0", "-1/0", "2^31", "1e308"})
        EXPECT_EQ(eval(std::string("isAlive(") + bad + ")"), "false") << bad;
    EXPECT_EQ(eval("isAlive(0.5)"), "true");
    EXPECT_EQ(eval("isAlive('0')"), "error: bad argument #1 to `isAlive' (bad argument)");

    EXPECT_EQ(eval("getBulletImage(255) ~= nil"), "true");
    EXPECT_EQ(eval("getBulletImage(-0.5) == getBulletImage(0) and getBulletImage(255.9) == getBulletImage(255)"),
        "true")
        << "cells truncate toward zero like every integer parameter";
    for (const char* bad : {"-1", "256", "0/0", "1e308"})
        EXPECT_EQ(eval(std::string("getBulletImage(") + bad + ")"), "error: index out of range @ getBulletImage")
            << bad;
}

TEST_F(ActorApiTest, AttachedScripts)
{
    // attach looks for the script's functions in the actor's own script state, so it has to be set
    // before the calls below.
    self->scriptState = host;
    ASSERT_EQ(exec("trace = '' "
                   "function card_OnStart() trace = trace .. 'start ' .. iSelf() .. ';' end "
                   "function card_OnStep() end "
                   "function card_OnVanish(r) trace = trace .. 'vanish ' .. r .. ';' end"),
        "");
    EXPECT_EQ(eval("isSpellCardAttached()"), "false");
    EXPECT_EQ(eval("deattach()"), "0.0000000000") << "nothing attached: nothing happens";
    ASSERT_EQ(exec("attach({}) attach() attach(nil)"), "") << "no name: quietly nothing";
    EXPECT_FALSE(self->hasAttachedScript());
    ASSERT_EQ(exec("attach('card')"), "");
    EXPECT_EQ(eval("isSpellCardAttached()"), "true");
    EXPECT_EQ(eval("deattach()"), "0.0000000000");
    EXPECT_EQ(eval("isSpellCardAttached()"), "false");
    // One start and one vanish in the trace show that the empty attach and deattach calls before
    // ran no event. The 1 is the argument deattach passes to card_OnVanish.
    EXPECT_EQ(eval("trace"), "start 0;vanish 1;");
    EXPECT_FALSE(trap.caught);
}

TEST_F(ActorApiTest, NoCurrentActorIsAScriptError)
{
    currentActor = nullptr;
    // aim(0) fails although actor 0 is alive, because the one-argument form measures from the
    // current actor.
    const char* calls[][2] = {
        {"setPos(1, 2)", "setPos"},
        {"turn(1)", "turn"},
        {"release()", "release"},
        {"setRaiseOnHitEvent(true)", "setRaiseOnHitEvent"},
        {"addMover(0, 0, 1)", "addMover"},
        {"iSelf()", "iSelf"},
        {"getX()", "getX"},
        {"aim(0)", "aim"},
        {"attach('card')", "attach"},
        {"deattach()", "deattach"},
    };
    for (const auto& c : calls)
        EXPECT_EQ(exec(c[0]), std::string("error: specified actor isn't alive. @ ") + c[1]) << c[0];
    EXPECT_EQ(eval("getX(0)"), "0.0000000000") << "an id still works";
    // The type of the argument is checked before the current actor, so this error wins although
    // there is no actor either.
    EXPECT_EQ(exec("setZ('3')"), "error: bad argument #1 to `setZ' (bad argument)");
}
