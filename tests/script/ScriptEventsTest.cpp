// Actor events raised through the host: names, arguments, results, the
// release rules and attached scripts.

#include "script/ScriptEvents.h"
#include "script/ScriptTestSupport.h"
#include "world/Actor.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <memory>

// Raises actor and host events through a Lua host and checks which script functions ran, in what
// order and with what result. The functions in events.lua append to the Lua global `trace`, so one
// string comparison covers both the calls and their order. Actors made by scripted() share the
// fixture's host, so Lua globals such as `trace` and `hitAnswer`, and the engine's `currentActor`,
// carry over from one event to the next within a test. Fatal script errors arrive as a thrown
// FatalEnd, whose caption and text the tests then read.
class ScriptEventsTest : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // host lacking the fixture's functions.
        ASSERT_TRUE(loadScriptFile(*host, fixturePath("events.lua").c_str()));
    }
    // Heading 0 and speed 1 move x by one per complete update, so x also tells how many updates
    // got as far as the movement.
    std::unique_ptr<Actor> scripted(const char* prefix, double x = 100, double y = 100)
    {
        return std::make_unique<Actor>(x, y, 0.0, 1.0, 0, host, prefix);
    }
    std::string trace() { return luaString(*host, "trace"); }
    void clearTrace() { run("trace = ''"); }
};

TEST_F(ScriptEventsTest, ScriptedConstructorBindsStateAndPrefix)
{
    auto a = scripted("plain");
    EXPECT_EQ(a->scriptState, host);
    EXPECT_EQ(a->eventState, host);
    ASSERT_TRUE(a->eventPrefix);
    EXPECT_EQ(a->eventPrefix->text(), "plain");
    EXPECT_EQ(a->eventPrefix->name(ActorEvent::Vanish), "plain_OnVanish");
    // Takes another constructor than scripted() does: the 90 in third place must not end up in
    // `heading`, which stays 0.
    Actor enemyLike(0, 0, 90, 0, 0.0, 0, host, "plain");
    EXPECT_FALSE(enemyLike.headSync);
    EXPECT_EQ(enemyLike.heading, 0.0);
}

TEST_F(ScriptEventsTest, UpdateRaisesStepThenVanishWhenLeaving)
{
    // From 383 at speed 1 the actor reaches 384 in the first update and 385 in the second, so only
    // the second may report that it has left.
    auto a = scripted("plain", 383, 100);
    a->shape = HitShape::fromImageSize(0, 0);
    a->raiseStartEvent();
    EXPECT_FALSE(a->update(true)); // x = 384: still touching
    EXPECT_EQ(a->uptime, 1);
    EXPECT_TRUE(a->update(true));
    const std::string id = std::to_string(a->id);
    // Both updates raise a step, the leaving one included, and the vanish event follows within
    // that same second update.
    EXPECT_EQ(trace(), "start " + id + ";step " + id + ";step " + id + ";vanish 1;");
    EXPECT_EQ(currentActor, a.get()) << "currentActor stays set after the event";
}

TEST_F(ScriptEventsTest, VanishingInStepEndsTheUpdateAtOnce)
{
    auto a = scripted("gone");
    // This mover would set the speed to 5 if the update got past the step event. The speed still
    // being 1 afterwards shows that movers were not reached.
    a->addMover({0, 0, MoverSetSpeed, 5, 0});
    EXPECT_TRUE(a->update(true));
    EXPECT_EQ(trace(), "step;vanish 1;");
    EXPECT_EQ(a->uptime, 0) << "nothing after the step ran";
    EXPECT_EQ(a->speed, 1.0);
    EXPECT_EQ(a->x, 100.0);
}

// Only an explicit false rejects a hit. A plain truth test would not do, because Lua counts nil as
// false while 0 and strings count as true, and a handler that returns nothing must still let the
// hit stand.
TEST_F(ScriptEventsTest, HitResultRules)
{
    auto bullet = scripted("plain");
    auto target = scripted("plain");
    bullet->raiseOnHit = true;
    struct Case {
        const char* answer;
        bool accepted;
    } cases[] = {
        {"hitAnswer = nil", true},
        {"hitAnswer = true", true},
        {"hitAnswer = false", false},
        {"hitAnswer = 0", true},
        {"hitAnswer = 'no'", true},
    };
    lua_State* L = host->state();
    // The height is compared after each call because a result left behind would pile up on the
    // host's stack with every hit.
    const int top = lua_gettop(L);
    for (const Case& c : cases) {
        run(c.answer);
        EXPECT_EQ(bullet->raiseHitEvent(*target), c.accepted) << c.answer;
        EXPECT_EQ(lua_gettop(L), top);
    }
    // Back to back on one host: each call's own result counts.
    run("hitAnswer = false");
    EXPECT_FALSE(bullet->raiseHitEvent(*target));
    run("hitAnswer = true");
    EXPECT_TRUE(bullet->raiseHitEvent(*target));

    clearTrace();
    bullet->raiseOnHit = false;
    run("hitAnswer = false");
    EXPECT_TRUE(bullet->raiseHitEvent(*target)) << "no _OnHit asked for: the hit counts";
    EXPECT_EQ(trace(), "");

    // The flag alone is not enough: with no script to ask, the hit is accepted just as when the
    // flag is off.
    Actor unscripted(0, 0, 0);
    unscripted.raiseOnHit = true;
    EXPECT_TRUE(unscripted.raiseHitEvent(*target));
    bullet->raiseOnHit = true;
    clearTrace();
    run("hitAnswer = true");
    bullet->raiseHitEvent(*target);
    // The id is the target's, so the handler is given the other actor and not the one raising the
    // event.
    EXPECT_EQ(trace(), "hit " + std::to_string(target->id) + ";");
}

TEST_F(ScriptEventsTest, ReleaseInStepDropsTheScriptForGood)
{
    auto a = scripted("quitter");
    a->raiseStartEvent();
    a->update(true);
    // Releasing empties eventPrefix during the step, and the later updates then find no function
    // to call.
    EXPECT_FALSE(a->eventPrefix);
    a->update(true);
    a->update(true);
    // Three updates from x = 100 give 103, so the update in which the script was released still
    // moved the actor.
    EXPECT_EQ(a->x, 103.0) << "it keeps moving under engine control";
    a->vanishing = true;
    EXPECT_TRUE(a->update(true));
    EXPECT_EQ(trace(), "start;step;") << "no further events, not even _OnVanish";
}

TEST_F(ScriptEventsTest, ReleaseInStartMakesTheSecondStartCallNothing)
{
    auto a = scripted("startQuitter");
    a->raiseStartEvent();
    // The first start already released the script, so neither this call nor the update below may
    // add to the trace.
    a->raiseStartEvent();
    a->update(true);
    EXPECT_EQ(trace(), "start;");
}

TEST_F(ScriptEventsTest, MissingStepEndsTheGameNamingTheFunction)
{
    auto a = scripted("nostep");
    try {
        a->update(true);
        // Reached only if nothing was thrown. FAIL() records the failure and returns, so an update
        // that wrongly succeeds cannot pass unnoticed.
        FAIL();
    } catch (const FatalEnd& end) {
        EXPECT_EQ(end.caption, "LuaQTR");
        // The reported name is the prefix joined to the event's suffix, which tells a script
        // writer exactly which function to define.
        EXPECT_EQ(end.text, "LuaQTR ERROR at nostep_OnStep:\nattempt to call a nil value");
    }
}

TEST_F(ScriptEventsTest, ErrorsInEventsAndArgumentChecksAreReported)
{
    auto a = scripted("broken");
    try {
        a->update(true);
        FAIL();
    } catch (const FatalEnd& end) {
        EXPECT_NE(end.text.find("LuaQTR ERROR at broken_OnStep:\n"), std::string::npos);
        EXPECT_NE(end.text.find("broken on purpose"), std::string::npos);
    }
    auto b = scripted("badz");
    try {
        b->update(true);
        FAIL();
    } catch (const FatalEnd& end) {
        // The engine's message first, then where the script called it.
        const std::string head = "LuaQTR ERROR at badz_OnStep:\nbad argument #1 to `setZ' (bad argument)\n";
        EXPECT_EQ(end.text.substr(0, head.size()), head);
        EXPECT_NE(end.text.find("stack traceback:"), std::string::npos) << end.text;
        // 45 is a line number inside the loaded script, so adding or removing lines above that
        // place in the fixture breaks this check.
        EXPECT_NE(end.text.find("\"]:45: in function"), std::string::npos) << end.text;
    }
}

// A report names the file and line of the failing statement and the chain
// of calls that led there, cut to a few frames however deep the script was.
TEST_F(ScriptEventsTest, ReportsCarryAShortTraceback)
{
    // The inner call is not written as `return deep(n - 1)`, which Lua would run as a tail call
    // without keeping the frame. Here n goes from 40 to 0, so 41 frames of deep are live when the
    // error is raised, far more than the report may show.
    run("function deep(n) if n == 0 then error('bottom') end deep(n - 1) end\n"
        "function deep_OnStep() deep(40) end");
    auto a = scripted("deep");
    try {
        a->update(true);
        FAIL();
    } catch (const FatalEnd& end) {
        SCOPED_TRACE(end.text);
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(end.text.rfind("LuaQTR ERROR at deep_OnStep:\n[string ", 0), 0u);
        EXPECT_NE(end.text.find(":1: bottom\nstack traceback:\n"), std::string::npos);
        // Each traceback entry starts with a tab, so counting tabs counts the entries, the closing
        // "..." among them.
        const size_t frames = std::count(end.text.begin(), end.text.end(), '\t');
        EXPECT_GE(frames, 3u);
        EXPECT_LE(frames, 8u) << "the traceback is cut short";
        EXPECT_EQ(end.text.substr(end.text.size() - 4), "\t...");
    }
}

TEST_F(ScriptEventsTest, CurrentActorFollowsEveryEvent)
{
    auto a = scripted("plain");
    auto b = scripted("plain");
    currentActor = nullptr; // as during a stage event
    a->raiseStepEvent();
    b->raiseStepEvent();
    // Going back to `a` after `b` shows that the dead event sets currentActor too. With step
    // events alone doing so, it would still point to `b`.
    a->raiseDeadEvent();
    const std::string ida = std::to_string(a->id), idb = std::to_string(b->id);
    EXPECT_EQ(trace(), "step " + ida + ";step " + idb + ";dead;");
    EXPECT_EQ(currentActor, a.get());
}

TEST_F(ScriptEventsTest, AttachedStepRunsAfterTheActorsOwnStep)
{
    auto a = scripted("host");
    a->attachScript("card");
    EXPECT_TRUE(a->hasAttachedScript());
    a->update(true);
    a->detachScript();
    EXPECT_FALSE(a->hasAttachedScript());
    // The attachment's start runs inside attachScript, before any update, and its vanish inside
    // detachScript. Only its step belongs to update().
    EXPECT_EQ(trace(), "card start " + std::to_string(a->id) + ";own;card step;card vanish 1;");
}

TEST_F(ScriptEventsTest, ReleaseInAttachedStepEndsOnlyTheAttachment)
{
    auto a = scripted("host");
    a->attachScript("card");
    // Makes card release itself in its next step. That release has to be charged to the
    // attachment, although the actor's own step ran in the same update.
    run("cardQuits = true");
    a->update(true);
    EXPECT_FALSE(a->hasAttachedScript());
    a->update(true);
    a->update(true);
    EXPECT_TRUE(a->eventPrefix) << "the actor's own script continues";
    EXPECT_EQ(trace(), "card start " + std::to_string(a->id) + ";own;card step;card vanish 1;own;own;");
}

TEST_F(ScriptEventsTest, AttachmentReleasedInItsStartIsRemovedAtOnce)
{
    auto a = scripted("attacher");
    a->update(true);
    EXPECT_FALSE(a->hasAttachedScript());
    a->update(true);
    EXPECT_TRUE(a->eventPrefix) << "the release was the attachment's, not the actor's";
    // Both updates leave the same trace: the attachment starts and vanishes without ever getting a
    // step, and the actor's own script is free to attach it again.
    EXPECT_EQ(trace(), "own;brief start;brief vanish 1;own;brief start;brief vanish 1;");
}

TEST_F(ScriptEventsTest, ReattachingEndsTheOldAttachmentFirst)
{
    auto a = scripted("host");
    a->attachScript("card");
    a->attachScript("swap");
    EXPECT_EQ(a->attachedPrefix->text(), "swap");
    // The old vanish comes before the new start, so the two attachments never overlap.
    EXPECT_EQ(trace(), "card start " + std::to_string(a->id) + ";card vanish 1;swap start;");
}

TEST_F(ScriptEventsTest, AttachmentsMayEndOrReplaceThemselvesFromInside)
{
    auto a = scripted("host");
    a->attachScript("selfish");
    a->update(true);
    EXPECT_FALSE(a->hasAttachedScript());
    // The vanish event runs nested inside the step that asked for the detach, and the rest of that
    // step still runs afterwards. The attachment's function must therefore outlive the attachment
    // itself.
    EXPECT_EQ(trace(), "selfish start;own;selfish step;selfish vanish 1;after detach;");

    clearTrace();
    a->attachScript("swap");
    a->update(true); // swap's step attaches card, which ends swap mid-call
    EXPECT_EQ(a->attachedPrefix->text(), "card");
    // The replacement gets its start at once but no step in this update; its first step comes with
    // the next one.
    EXPECT_EQ(trace(), "swap start;own;swap step;swap vanish 1;card start " + std::to_string(a->id) + ";");
    // A full collection frees whatever the ended attachment left unreferenced, so the next update
    // cannot lean on leftovers of swap.
    run("collectgarbage()");
    a->update(true);
    EXPECT_NE(trace().find(";own;card step;"), std::string::npos) << trace();
}

TEST_F(ScriptEventsTest, DestroyingAnActorReleasesItsAttachmentSilently)
{
    auto a = scripted("host");
    a->attachScript("card");
    // Drops the "card start" entry, so anything found later can only come from the destruction.
    clearTrace();
    a.reset();
    EXPECT_EQ(trace(), "");
}

TEST_F(ScriptEventsTest, ActorsWithoutScriptRaiseNothing)
{
    Actor a(100, 100, 0, 1, 0);
    EXPECT_TRUE(raiseActorEvent(a, ActorEvent::Step));
    a.attachScript("card"); // no scriptState: nothing to run it in
    EXPECT_FALSE(a.hasAttachedScript());
    a.vanishing = true;
    EXPECT_TRUE(a.update(true));
    EXPECT_EQ(trace(), "");
}

TEST_F(ScriptEventsTest, EventCallsAllocateNothing)
{
    auto a = scripted("plain");
    auto b = scripted("plain");
    a->raiseOnHit = true;
    // The fixture's own handlers extend `trace`, and building strings allocates. Empty ones leave
    // only the cost of raising the event.
    run("function plain_OnStep() end function plain_OnHit(o) return false end");
    // Warm-up rounds let anything created on first use be allocated before counting starts.
    for (int i = 0; i < 10; ++i) {
        a->raiseStepEvent();
        a->raiseHitEvent(*b);
    }
    lua_State* L = host->state();
    void* ud = nullptr;
    lua_Alloc original = lua_getallocf(L, &ud);
    struct Counting {
        lua_Alloc original;
        void* ud;
        int calls = 0;
    } counting{original, ud};
    lua_setallocf(
        L,
        [](void* c, void* p, size_t o, size_t n) -> void* {
            auto* self = static_cast<Counting*>(c);
            ++self->calls;
            // Forwards to the original allocator with its own user data, since blocks handed out
            // earlier must be resized and freed by the same one. Frees pass through here as well,
            // so a count of zero means that nothing was released either.
            return self->original(self->ud, p, o, n);
        },
        &counting);
    for (int i = 0; i < 1000; ++i) {
        a->raiseStepEvent();
        a->raiseHitEvent(*b);
    }
    // Has to be restored before the test returns: `counting` is a local, and the host would go on
    // allocating through a dangling pointer.
    lua_setallocf(L, original, ud);
    EXPECT_EQ(counting.calls, 0);
}

TEST_F(ScriptEventsTest, HostEventReports)
{
    // Level 0 keeps Lua from putting the position in front of the message, so the expected texts
    // can begin with a bare "x".
    run("function fine() ran = true end function failing() error('x', 0) end");
    EXPECT_TRUE(raiseHostEvent(*host, "fine", ScriptReport::Host, nullptr));
    Actor tank(0, 0, 0);
    raiseHostEvent(*host, "fine", ScriptReport::Event, &tank);
    EXPECT_EQ(currentActor, &tank);

    // The report kind decides the wording. Event adds a heading with the function's name,
    // HostRequired has its own text for a missing function, and Host passes on Lua's message.
    struct Case {
        const char* name;
        ScriptReport report;
        const char* text;
    } cases[] = {
        {"failing", ScriptReport::Host, "x\nstack traceback:"},
        {"failing", ScriptReport::HostRequired, "x\nstack traceback:"},
        {"failing", ScriptReport::Event, "LuaQTR ERROR at failing:\nx\nstack traceback:"},
        {"player_OnLoad", ScriptReport::HostRequired, "Function Not Declared"},
        {"stage_OnStep", ScriptReport::Host, "attempt to call a nil value"},
    };
    for (const Case& c : cases) {
        try {
            raiseHostEvent(*host, c.name, c.report, nullptr);
            FAIL() << c.name;
        } catch (const FatalEnd& end) {
            EXPECT_EQ(end.caption, "LuaQTR");
            // Script errors carry their traceback after the message.
            EXPECT_EQ(end.text.substr(0, std::strlen(c.text)), c.text);
            if (!std::strstr(c.text, "traceback")) {
                EXPECT_EQ(end.text, c.text);
            }
        }
    }
    // Ignore turns the same script error into a false result instead of a FatalEnd.
    EXPECT_FALSE(raiseHostEvent(*host, "failing", ScriptReport::Ignore, nullptr));
    EXPECT_EQ(currentActor, nullptr) << "stage events run with no current actor";
}

TEST_F(ScriptEventsTest, AttachInsideAttachIsBoundedNotACrash)
{
    // Each start attaches the same script again, so the calls nest without end. The vanish
    // function is defined as well because replacing an attachment raises the old one's vanish
    // event.
    run("function loop_OnStart() testAttach('loop') end function loop_OnVanish() end");
    auto a = scripted("host");
    try {
        a->attachScript("loop");
        FAIL();
    } catch (const FatalEnd&) {
        // Looks at the first recorded report rather than the caught one, because errors passing
        // out through nested events may be reported again with other text.
        EXPECT_NE(trap.first.text.find("C stack overflow"), std::string::npos) << trap.first.text;
    }
}
