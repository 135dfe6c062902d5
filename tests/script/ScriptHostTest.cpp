// Loading scripts, calling functions, and what every host has installed.

#include "script/ScriptHost.h"
#include "script/ScriptTestSupport.h"
#include "script/ScriptThread.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using ScriptHostTest = ScriptTest;

TEST_F(ScriptHostTest, LoadsAndRunsAScript)
{
    EXPECT_TRUE(loadScriptFile(*host, fixturePath("good.lua").c_str()));
    EXPECT_EQ(luaNumber(*host, "loaded"), 1);
    const double arg = 21;
    // With a null error pointer a failure shows only in `failed`, so that is checked before the
    // value.
    const ScriptCallResult r = callScriptFunction(*host, "double", &arg, 1, true, nullptr);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.value.type, ScriptValue::Number);
    EXPECT_EQ(r.value.number, 42);
}

TEST_F(ScriptHostTest, BackslashPathsOpenButKeepTheirChunkName)
{
    TempDir dir;
    // Gives the fixture folder the relative name `script`, which the path below relies on.
    dir.linkIn(QTR_FIXTURES_DIR "/script", "script");
    try {
        loadScriptFile(*host, "script\\syntax_error.lua");
        FAIL() << "a syntax error is fatal";
    } catch (const FatalEnd& end) {
        EXPECT_EQ(end.caption, "LuaQTR");
        // The chunk name keeps the backslash as passed in, whatever form was used to open the
        // file, so messages show the path the caller wrote.
        EXPECT_EQ(end.text.rfind("[string \"script\\syntax_error.lua\"]:2: unexpected symbol near '='", 0), 0u)
            << end.text;
    }
}

TEST_F(ScriptHostTest, MissingFileIsFatalWithTheFileMessage)
{
    try {
        loadScriptFile(*host, "s\\nothere.lua");
        FAIL() << "a missing script is fatal";
    } catch (const FatalEnd& end) {
        EXPECT_EQ(end.caption, "error");
        // The path is repeated unchanged, backslash included.
        EXPECT_EQ(end.text, "ファイル s\\nothere.lua が見つかりませんでした");
    }
    // A directory is no script file either.
    EXPECT_THROW(loadScriptFile(*host, QTR_FIXTURES_DIR), FatalEnd);
}

TEST_F(ScriptHostTest, TopLevelErrorIsIgnoredAndKeepsEarlierGlobals)
{
    lua_State* L = host->state();
    const int top = lua_gettop(L);
    // Unlike a syntax error or a missing file, a run-time error at the top level gives false and
    // raises no fatal end.
    EXPECT_FALSE(loadScriptFile(*host, fixturePath("top_level_error.lua").c_str()));
    EXPECT_FALSE(trap.caught);
    EXPECT_EQ(lua_gettop(L), top);
    // A Lua chunk runs from top to bottom, so globals assigned before the error stay, while those
    // after it were never assigned and have type nil.
    run("a = before(); b = type(after)");
    EXPECT_EQ(luaString(*host, "a"), "defined");
    EXPECT_EQ(luaString(*host, "b"), "nil");
}

TEST_F(ScriptHostTest, PrecompiledChunksAreRefused)
{
    lua_State* L = host->state();
    // string.dump gives the binary form of a function, which is the kind of chunk that has to be
    // refused.
    run("bytes = string.dump(function() return 1 end)");
    lua_getglobal(L, "bytes");
    size_t size = 0;
    // Bytecode may contain zero bytes, so the length must come from Lua and not from strlen. The
    // pointer belongs to the Lua string, which is why the pop waits until the file is written.
    const char* data = lua_tolstring(L, -1, &size);
    const std::string path = ::testing::TempDir() + "qtr_bytecode.lua";
    // Binary mode, since newline translation on Windows would alter the bytes.
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    fwrite(data, 1, size, f);
    fclose(f);
    lua_pop(L, 1);
    EXPECT_THROW(loadScriptFile(*host, path.c_str()), FatalEnd);
    run("f1 = loadstring(bytes); f2 = load(bytes)");
    EXPECT_EQ(luaString(*host, "f1"), "");
    EXPECT_EQ(luaString(*host, "f2"), "");
    // Source text still compiles, so the refusal concerns binary chunks and not loadstring as
    // such. dofile must refuse them too, or the check at load time could be passed by from inside
    // a script.
    run(("five = loadstring('return 5')(); ok4 = pcall(dofile, '" + path + "')").c_str());
    run("assert(five == 5 and ok4 == false)");
    // Deleted only after the dofile attempt, which would otherwise fail merely because the file is
    // gone.
    std::remove(path.c_str());
}

TEST_F(ScriptHostTest, CallLeavesTheStackAsFound)
{
    run("function ok() return 1, 2, 3 end function bad() error('no') end function yes() return true end");
    lua_State* L = host->state();
    // A marker below the call's own values: the height shows leaks, and the 7 shows whether a call
    // popped too much and pushed something else.
    lua_pushinteger(L, 7); // something of the caller's own
    const int top = lua_gettop(L);
    // `ok` returns three values while the caller wants one or none, so the surplus has to be
    // dropped. Failures are tried with and without a wanted result because both paths must clean
    // up.
    struct Case {
        const char* name;
        bool want;
        bool failed;
    } cases[] = {
        {"ok", false, false},
        {"ok", true, false},
        {"bad", false, true},
        {"bad", true, true},
        {"missing", true, true},
        {"yes", true, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const ScriptCallResult r = callScriptFunction(*host, c.name, nullptr, 0, c.want, &error);
        EXPECT_EQ(r.failed, c.failed) << c.name;
        EXPECT_EQ(lua_gettop(L), top) << c.name;
        EXPECT_EQ(lua_tointeger(L, -1), 7);
    }
    std::string error;
    callScriptFunction(*host, "missing", nullptr, 0, false, &error);
    EXPECT_EQ(error, "attempt to call a nil value");
    // The same string is reused, so the full comparison below also shows that the earlier message
    // was replaced and not added to.
    callScriptFunction(*host, "bad", nullptr, 0, false, &error);
    // The message, then where it was raised.
    EXPECT_EQ(error,
        "[string \"function ok() return 1, 2, 3 end function bad...\"]:1: no\n"
        "stack traceback:\n"
        "\t[C]: in function 'error'\n"
        "\t[string \"function ok() return 1, 2, 3 end function bad...\"]:1: in function "
        "<[string \"function ok() return 1, 2, 3 end function bad...\"]:1>");
    run("function table_error() error({}) end");
    // An error value that is not text has no message to show, so a description of its type stands
    // in, here without a traceback.
    callScriptFunction(*host, "table_error", nullptr, 0, false, &error);
    EXPECT_EQ(error, "(error object is a table value)");
}

TEST_F(ScriptHostTest, NumericArgumentsArrive)
{
    run("function sum(a, b, c) return a + b + c + select('#', a, b, c) end");
    const double args[] = {1.5, 2, -0.5};
    // 1.5 + 2 - 0.5 is 3, and the select count of the three parameters adds 3 more, giving 6.
    // These values are exact in binary, so comparing with == is sound.
    EXPECT_EQ(callScriptFunction(*host, "sum", args, 3, true, nullptr).value.number, 6.0);
}

TEST_F(ScriptHostTest, LibrariesAndLua50Names)
{
    // Collects everything in globals first, because the checks read results back by name.
    // math.mod, string.gfind and table.getn are Lua 5.0 names that later versions renamed or
    // dropped, and older scripts still call them.
    run(R"(
        has = {}
        for _, name in ipairs{"coroutine", "table", "io", "os", "string", "math", "debug", "package", "bit"} do
          has[#has + 1] = type(_G[name])
        end
        has = table.concat(has, ",")
        absent = tostring(ffi) .. tostring(jit)
        ffiLoads = pcall(require, "ffi")
        same = loadlib == package.loadlib
        mod = math.mod(7, 3)
        words = ""
        for w in string.gfind("a bb c", "%a+") do words = words .. w end
        n = table.getn({1, 2, 3})
    )");
    EXPECT_EQ(luaString(*host, "has"), "table,table,table,table,table,table,table,table,table");
    // Each missing global turns into "nil", so two of them joined give "nilnil". The require call
    // matters as well, since a library hidden from the globals could still be loaded by name.
    EXPECT_EQ(luaString(*host, "absent"), "nilnil");
    run("assert(ffiLoads == false) assert(same == true)");
    EXPECT_EQ(luaNumber(*host, "mod"), 1);
    // The pattern takes runs of letters, so "a bb c" gives a, bb and c, joined without the spaces.
    EXPECT_EQ(luaString(*host, "words"), "abbc");
    EXPECT_EQ(luaNumber(*host, "n"), 3);
}

TEST_F(ScriptHostTest, LogWritesTabSeparatedLinesToStandardOutput)
{
    // A __tostring that returns a table gives LOG nothing to print, which must end in a script
    // error and not in odd output.
    run("function weird() return setmetatable({}, {__tostring = function() return {} end}) end");
    // Numbers print with 14 significant digits: 90.00000000257238 has 16 and comes out as
    // 90.000000002572.
    struct Case {
        const char* call;
        const char* out;
    } cases[] = {
        {"LOG(1, 'a', nil, true, 2.5)", "1\ta\tnil\ttrue\t2.5\n"},
        {"LOG()", "\n"},
        {"_ALERT('alert')", "alert\n"},
        {"LOG(90.00000000257238)", "90.000000002572\n"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        // The result is kept and checked only after the capture has ended, so a failure message is
        // not swallowed by the captured output.
        const std::string error = runLua(*host, c.call);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.out) << c.call;
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(runLua(*host, "LOG(1, weird())"), "`tostring' must return a string to `print'");
    run("same = LOG == _ALERT");
    run("assert(same)");
}

TEST_F(ScriptHostTest, RandomFormsAndRanges)
{
    // Covers the three call forms: no argument gives a fraction from 0 up to but not including 1,
    // one gives 1 to n, and two give both ends inclusive. Comparing with math.floor proves whole
    // numbers. The wide range holds 4294967295 values, more than a signed 32-bit difference can
    // express, so its width must not be computed in a plain int.
    run(R"(
        ok = true
        for i = 1, 2000 do
          local u = math.random()
          local m = math.random(6)
          local r = math.random(-3, 3)
          if u < 0 or u >= 1 then ok = false end
          if m < 1 or m > 6 or m ~= math.floor(m) then ok = false end
          if r < -3 or r > 3 or r ~= math.floor(r) then ok = false end
        end
        one = math.random(1, 1)
        wide = math.random(-2147483647, 2147483647)
    )");
    run("assert(ok) assert(one == 1) assert(wide >= -2147483647 and wide <= 2147483647)");
    // The argument number is part of the contract: with one bound an empty interval is blamed on
    // #1, with two on #2. An explicit nil is reported as nil, while an absent argument is "no
    // value".
    struct Case {
        const char* call;
        const char* error;
    } errors[] = {
        {"math.random(0)", "bad argument #1 to `random' (interval is empty)"},
        {"math.random(3, 1)", "bad argument #2 to `random' (interval is empty)"},
        {"math.random(1, 2, 3)", "wrong number of arguments"},
        {"math.random('x')", "bad argument #1 to `random' (number expected, got string)"},
        {"math.random(1, nil)", "bad argument #2 to `random' (number expected, got nil)"},
        {"math.randomseed()", "bad argument #1 to `randomseed' (number expected, got no value)"},
    };
    for (const Case& c : errors) EXPECT_EQ(runLua(*host, c.call), c.error) << c.call;
    // Once the NaN bound has become INT_MIN it lies below the lower bound 1, so the interval
    // counts as empty.
    EXPECT_EQ(runLua(*host, "math.random(0/0) math.random(1e300, 2e300) math.randomseed(0/0)"),
        "bad argument #1 to `random' (interval is empty)")
        << "NaN converts like any out-of-range number: to INT_MIN";
}

TEST_F(ScriptHostTest, OneDeterministicSequenceForAllHosts)
{
    // A known seed makes the run repeatable, so the draws below can be compared with a second
    // pass.
    seedRandom(0);
    run("a1 = math.random(1000000) a2 = math.random(1000000)");
    // Drawing in turn from two hosts shows whether they share one generator: the first takes
    // numbers 1 and 2, this one takes 3, and the first then takes 4.
    ScriptHost* other = createTestHost();
    ASSERT_EQ(runLua(*other, "b1 = math.random(1000000)"), "");
    run("a3 = math.random(1000000)");

    seedRandom(0);
    ASSERT_EQ(runLua(*other, "c1 = math.random(1000000) c2 = math.random(1000000) c3 = math.random(1000000)"), "");
    EXPECT_EQ(luaNumber(*host, "a1"), luaNumber(*other, "c1"));
    EXPECT_EQ(luaNumber(*host, "a2"), luaNumber(*other, "c2"));
    // b1 was the third number drawn overall, so it equals c3. With a generator per host it would
    // have equalled c1.
    EXPECT_EQ(luaNumber(*other, "b1"), luaNumber(*other, "c3")) << "the second host continues the same sequence";

    // Seeding from a script and seeding from the engine must reach the same generator and give the
    // same first number.
    run("math.randomseed(77) d1 = math.random()");
    seedRandom(77);
    ASSERT_EQ(runLua(*other, "e1 = math.random()"), "");
    EXPECT_EQ(luaNumber(*host, "d1"), luaNumber(*other, "e1"));
    destroyScriptHost(other);
}

TEST_F(ScriptHostTest, ThreadsShareGlobalsAndResumeAsCoroutines)
{
    run(R"(
        steps = ""
        function talk()
          steps = steps .. "a"
          coroutine.yield()
          steps = steps .. "b"
        end
        function bump() bumped = (bumped or 0) + 1 end
    )");
    ScriptThread* thread = createScriptThread(*host);
    EXPECT_FALSE(callScriptFunction(*thread, "bump", nullptr, 0, false, nullptr).failed);
    // The thread made the call but the host reads the result, so both see one table of globals.
    EXPECT_EQ(luaNumber(*host, "bumped"), 1);

    ScriptThread* talk = createScriptThread(*host);
    // The first resume names the function to start and comes back at the yield, with only "a"
    // written so far.
    EXPECT_EQ(talk->resume("talk"), ScriptThread::Resume::Yielded);
    EXPECT_EQ(luaString(*host, "steps"), "a");
    // Continues after the yield instead of starting again; otherwise `steps` would read "aa".
    EXPECT_EQ(talk->resume(""), ScriptThread::Resume::Returned);
    EXPECT_EQ(luaString(*host, "steps"), "ab");
    std::string error;
    // The function has already returned, so there is nothing left to continue. That is reported as
    // a failure with a message and does not end the game.
    EXPECT_EQ(talk->resume("", &error), ScriptThread::Resume::Failed);
    EXPECT_EQ(error, "cannot resume dead coroutine");

    ScriptThread* missing = createScriptThread(*host);
    EXPECT_EQ(missing->resume("nosuchfunction", &error), ScriptThread::Resume::Failed);
    EXPECT_EQ(error, "attempt to call a nil value");
    // A thread whose start failed does not become usable again by another resume.
    EXPECT_EQ(missing->resume("", &error), ScriptThread::Resume::Failed);

    destroyScriptThread(thread);
    destroyScriptThread(talk);
    destroyScriptThread(missing);
}

TEST_F(ScriptHostTest, YieldingOutsideATalkFails)
{
    run("function y() coroutine.yield() end");
    std::string error;
    // A plain call has no resume around it to yield to, so the yield becomes an ordinary script
    // error.
    EXPECT_TRUE(callScriptFunction(*host, "y", nullptr, 0, false, &error).failed);
    // Looks only for the word, as the rest of the message is Lua's own wording.
    EXPECT_NE(error.find("yield"), std::string::npos) << error;
}

TEST_F(ScriptHostTest, ThreadsOutlivingTheirHostFailSafely)
{
    ScriptHost* doomed = createTestHost();
    ScriptThread* thread = createScriptThread(*doomed);
    // Closes the host while the thread object still exists, the reverse of the usual order.
    destroyScriptHost(doomed);
    std::string error;
    EXPECT_TRUE(callScriptFunction(*thread, "anything", nullptr, 0, false, &error).failed);
    // The thread has to notice that its host is gone before it touches the closed Lua state, and
    // reports it like any other failed call.
    EXPECT_EQ(error, "script host closed");
    EXPECT_EQ(thread->resume("x"), ScriptThread::Resume::Failed);
    // The thread object is still the caller's to destroy, even after its host.
    destroyScriptThread(thread);
}
