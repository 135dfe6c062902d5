// Scripts are a mod format: what a hostile script tries, and what it gets.
// Each case is Lua that checks its own outcome with assert.

#include "platform/Kit.h"
#include "script/ScriptTestSupport.h"
#include "script/ScriptWatchdog.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Runs Lua that reaches for files, native code, bytecode, the interpreter's internals or endless
// recursion, and checks that the limits hold while ordinary use still works. The fixture's tests
// pass tables of cases to runCases, and each snippet asserts its own outcome; the cases of a test
// share one host, and sometimes a folder, so their order can matter. The headless test instead
// builds a game folder for each attack, runs the whole game on it and inspects status, output and
// files. The last test closes a host in a child process, because the expected result is that the
// process exits.
struct SandboxCase {
    const char* what;
    const char* lua;
};

class SandboxTest : public ScriptTest {
protected:
    void runCases(const SandboxCase* begin, const SandboxCase* end)
    {
        // A failed case does not stop the loop, and globals set by one snippet or by run() stay
        // visible to the next.
        for (const SandboxCase* c = begin; c != end; ++c) {
            SCOPED_TRACE(c->what);
            EXPECT_EQ(runLua(*host, c->lua), "");
        }
    }
};

TEST_F(SandboxTest, FilesOnlyInsideTheGameFolder)
{
    // Must come first: the relative paths below, in C++ and in Lua, are meant for this folder.
    TempDir dir; // the game's folder for this test
    writeBytes("inside.txt", {'h', 'i'});
    std::filesystem::create_directory("sub");
    std::filesystem::create_directory("scriptdata");
    // Links to a folder and to a file outside. sub/back leads from sub to the game folder itself,
    // so it shows that a link is refused even when its target is inside.
    std::filesystem::create_directory_symlink("/etc", "etc");
    std::filesystem::create_symlink("/etc/passwd", "pw");
    std::filesystem::create_directory_symlink("..", "sub/back");
    // Sits in the one folder that scripts may write to, so only the refusal to follow links keeps
    // a write from creating the target.
    std::filesystem::create_symlink("/tmp/qtr-sandbox-out", "scriptdata/out");
    // Opening a FIFO for reading normally blocks until a writer comes, so a script that got that
    // far would hang the game.
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    // Refused paths return nil and a message from io.open, while bad modes and the io.lines,
    // io.input and io.output calls raise, hence the pcalls. Error 2 is ENOENT, so a script cannot
    // tell an outside file that exists from one that does not. Backslashes are escaped twice: four
    // in the C++ text are two in the Lua source and one in the path.
    const SandboxCase cases[] = {
        {"no commands", "assert(io.popen == nil and io.tmpfile == nil)"},
        {"an absolute path fails like a missing file",
            "local f, m, e = io.open('/etc/passwd') assert(f == nil and m:find('No such file') and e == 2)"},
        {"so do parent folders, with either slash",
            "for _, p in ipairs{'../x', 'sub/../../x', '..\\\\x', '\\\\etc\\\\passwd', '..', ''} do\n"
            "  assert(io.open(p, 'w') == nil, p) end"},
        {"io.lines, io.input and io.output ask the same",
            "assert(not pcall(io.lines, '/etc/passwd')) assert(not pcall(io.input, '/etc/passwd'))\n"
            "assert(not pcall(io.output, '/tmp/qtr-sandbox-out'))"},
        {"modes that are not Lua's never reach the C library",
            "assert(not pcall(io.open, 'inside.txt', 'r,ccs=UTF-8')) assert(not pcall(io.open, 'inside.txt', 'rw'))"},
        {"files inside are read, with either slash; writes go only to scriptdata/, made on demand",
            "assert(io.open('inside.txt'):read('*a') == 'hi')\n"
            "local f = assert(io.open('scriptdata\\\\new.txt', 'w')) f:write('a\\nb') f:close()\n"
            "local lines = {} for l in io.lines('scriptdata/new.txt') do lines[#lines + 1] = l end\n"
            "assert(table.concat(lines, ',') == 'a,b')\n"
            "assert(io.open('scriptdata/./new.txt', 'rb+')) assert(io.open('scriptdata/new.txt', 'a+'))"},
        {"the game's own files are read-only",
            "for _, p in ipairs{'inside.txt', 'sub/new.txt', 'scriptdata', 'scriptdata/', 'qtr'} do\n"
            "  for _, m in ipairs{'w', 'a', 'r+', 'w+b'} do assert(io.open(p, m) == nil, p .. m) end end\n"
            "assert(not pcall(io.output, 'inside.txt'))"},
        {"no link is followed, inside or out",
            "for _, p in ipairs{'etc/passwd', 'pw', 'sub/back', 'sub/back/inside.txt', 'scriptdata/out'} do\n"
            "  assert(io.open(p) == nil, p) assert(loadfile(p) == nil, p) assert(not pcall(io.lines, p), p) end\n"
            "assert(io.open('scriptdata/out', 'w') == nil) assert(not pcall(dofile, 'pw'))"},
        {"only regular files, never waited on", "assert(io.open('fifo') == nil) assert(io.open('sub') == nil)"},
        {"no standard input",
            "assert(io.stdin == nil) assert(io.read('*l') == nil) for l in io.lines() do error(l) end"},
    };
    runCases(std::begin(cases), std::end(cases));
    // The snippets only know what io told them; these checks look at the disk. new.txt must also
    // have survived being reopened with rb+ and a+.
    EXPECT_FALSE(std::filesystem::exists("/tmp/qtr-sandbox-out"));
    EXPECT_EQ(readText("scriptdata/new.txt"), "a\nb");
    EXPECT_FALSE(std::filesystem::exists("sub/new.txt"));
}

// The scripts' folder is bounded in files and bytes: past either, a write
// fails as on a full disk and the stage runs on.
TEST_F(SandboxTest, TheScriptsFolderIsBounded)
{
    TempDir dir;
    // Error 28 is ENOSPC on Linux. The loop makes 1000 files, is refused at the 1001st and breaks,
    // and reopening f1 needs no new place. The second case relies on that: it runs with the folder
    // still full and writes to f1 again. Its first 40 MiB fit, the second 40 MiB do not.
    const SandboxCase cases[] = {
        {"files",
            "local made = 0 for i = 1, 1100 do\n"
            "  local f, m, e = io.open('scriptdata/f' .. i, 'w') if not f then assert(e == 28, m) break end\n"
            "  f:close() made = i end assert(made == 1000, made)\n"
            "assert(io.open('scriptdata/f1', 'w')) -- an existing file may be written again"},
        {"bytes",
            "local f = assert(io.open('scriptdata/f1', 'w')) local big = string.rep('x', 40 * 1048576)\n"
            "assert(f:write(big)) local ok, m, e = f:write(big) assert(ok == nil and e == 28, m)\n"
            "assert(io.write(big) == nil) f:close()"},
    };
    runCases(std::begin(cases), std::end(cases));
    // Exactly 41943040 bytes: the refused write left no part of itself behind.
    EXPECT_EQ(std::filesystem::file_size("scriptdata/f1"), size_t{40} << 20);
}

TEST_F(SandboxTest, OsOffersOnlyTheClockAndTheCalendar)
{
    // Time 0 falls in 1969 in time zones west of Greenwich, so both years pass. package.loaded is
    // compared as well, since a fuller os table left there would still be in reach of scripts.
    const SandboxCase cases[] = {
        {"four functions",
            "local names = {} for k in pairs(os) do names[#names + 1] = k end table.sort(names)\n"
            "assert(table.concat(names, ',') == 'clock,date,difftime,time')"},
        {"the library table is the same one", "assert(package.loaded.os == os)"},
        {"they work", "assert(type(os.time()) == 'number' and type(os.clock()) == 'number')\n"
                      "assert(os.date('%Y', 0) == '1970' or os.date('%Y', 0) == '1969')\n"
                      "assert(os.difftime(5, 3) == 2)"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST_F(SandboxTest, NoNativeCode)
{
    // require looks in package.loaded before it searches, so ffi and jit must be absent there too.
    // Lua 5.1 has four searchers: preload, Lua files, C libraries and C submodules; the two that
    // remain leave no road to a C library.
    const SandboxCase cases[] = {
        {"loadlib refuses",
            "local f, m = package.loadlib('libc.so.6', 'system') assert(f == nil and m == 'native modules are disabled')\n"
            "assert(loadlib == package.loadlib)"},
        {"the interpreter's own FFI is out of reach",
            "assert(select(1, package.loadlib('libluajit-5.1.so.2', 'luaopen_ffi')) == nil)\n"
            "assert(not pcall(require, 'ffi')) assert(not pcall(require, 'jit'))"},
        {"no C module searchers", "assert(package.cpath == '' and #package.loaders == 2)"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST_F(SandboxTest, SourceTextOnlyWhateverTheRoad)
{
    TempDir dir;
    // Dumped at run time, so the bytes are valid for this very interpreter and a refusal cannot be
    // put down to a foreign format. The global also serves the cases below.
    run("bytes = string.dump(function() return 1 end)");
    const std::string bytes = luaString(*host, "bytes");
    writeBytes("compiled.lua", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    writeBytes("module.lua", {'r', 'e', 't', 'u', 'r', 'n', ' ', '4', '2'});
    std::filesystem::create_directory("compiledmod");
    writeBytes("compiledmod.lua", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // Asking for mode 'b' must not bring bytecode back, and a reader function that hands over the
    // bytes in one piece must be refused like a string. The corrupted chunk keeps the first four
    // bytes, so it still starts like bytecode. loadfile without a name would read standard input
    // in plain Lua. The setfenv line shows that load returns an ordinary Lua function, whose
    // environment can be replaced: x reads 9, not 8.
    const SandboxCase cases[] = {
        {"load, loadstring, a reader, and a mode asked for",
            "assert(load(bytes) == nil) assert(loadstring(bytes) == nil) assert(load(bytes, 'x', 'b') == nil)\n"
            "local once = bytes assert(load(function() local s = once once = nil return s end) == nil)"},
        {"corrupted bytecode is refused, not run",
            "local bad = bytes:sub(1, 4) .. string.rep('\\255', 64) assert(load(bad) == nil)"},
        {"loadfile, dofile and require", "assert(loadfile('compiled.lua') == nil) assert(not pcall(dofile, 'compiled.lua'))\n"
                                         "assert(not pcall(require, 'compiledmod'))"},
        {"source still loads everywhere",
            "assert(load('return 5')() == 5) assert(loadstring('return 6')() == 6)\n"
            "local parts = {'return ', '7'} assert(load(function() return table.remove(parts, 1) end)() == 7)\n"
            "assert(loadfile('module.lua')() == 42) assert(dofile('module.lua') == 42) assert(require('module') == 42)\n"
            "assert(setfenv(load('return x', 'c', 't', {x = 8}), {x = 9})() == 9)"},
        {"no file outside the folder", "assert(loadfile('/etc/passwd') == nil) assert(loadfile() == nil)\n"
                                       "package.path = '/etc/?' assert(not pcall(require, 'passwd'))"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST_F(SandboxTest, TheDebugLibraryHoldsNoKeys)
{
    // C functions can keep values in upvalues and stack slots that scripts are not meant to get,
    // and plain Lua's debug library would hand them out. Inside the gsub callback, level 1 is the
    // callback and level 2 is gsub itself, as getinfo confirms. Lua usually converts '2' to 2, so
    // a level check that skipped strings could be passed by; that is why text is refused outright.
    const SandboxCase cases[] = {
        {"no upvalues of C functions",
            "for _, f in ipairs{loadstring, load, dofile, io.open, io.lines, string.gsub, coroutine.wrap(print)} do\n"
            "  for i = 1, 3 do assert(debug.getupvalue(f, i) == nil) assert(debug.setupvalue(f, i, 0) == nil) end\n"
            "end"},
        {"no registry", "assert(not pcall(debug.getregistry))"},
        {"no stack slots of C functions",
            "string.gsub('a', 'a', function()\n"
            "  assert(debug.getinfo(2, 'S').what == 'C')\n"
            "  for i = 1, 8 do assert(debug.getlocal(2, i) == nil) assert(debug.setlocal(2, i, 0) == nil) end\n"
            "end)"},
        {"a level given as text, a fraction or out of range is refused before any frame is looked at",
            "table.sort({3, 1, 2}, function(a, b)\n"
            "  for _, level in ipairs{'2', '1', 2.5, -1, 1e300, 0/0, {}} do\n"
            "    assert(not pcall(debug.setlocal, level, 1, {})) assert(not pcall(debug.getlocal, level, 1))\n"
            "    assert(not pcall(debug.getlocal, coroutine.running(), level, 1))\n"
            "  end\n"
            "  assert(not pcall(debug.getlocal, 2, '1')) assert(not pcall(debug.setlocal, 2, 1.5, 0))\n"
            "  return a < b end)"},
        {"nor the environment of a C function",
            "assert(not pcall(debug.setfenv, io.open, {})) assert(not pcall(debug.setfenv, print, {}))\n"
            "local f = function() return x end debug.setfenv(f, {x = 1}) assert(f() == 1)"},
        {"no console on standard input", "assert(debug.debug == nil)"},
        {"Lua functions keep their debugging",
            "local up = 3 local function f() return up end assert(debug.getupvalue(f, 1) == 'up')\n"
            "local x = 4 assert(debug.getlocal(1, 1) ~= nil)"},
    };
    runCases(std::begin(cases), std::end(cases));
}

// Every entry of the debug library, called with every mix of odd arguments
// from a frame whose caller is a C function and from a coroutine: each call
// returns or raises a Lua error, and the host lives on. The calls go through
// two pcalls, so levels 1 and 2 are C frames.
TEST_F(SandboxTest, EveryDebugEntrySurvivesOddArguments)
{
    run("names = {} for k in pairs(debug) do names[#names + 1] = k end table.sort(names)\n"
        "listed = table.concat(names, ',')");
    // The exact list makes a new entry in the library fail here, so that whoever adds it has to
    // look at it.
    EXPECT_EQ(luaString(*host, "listed"), "getfenv,gethook,getinfo,getlocal,getmetatable,getregistry,getupvalue,"
                                          "setfenv,sethook,setlocal,setmetatable,setupvalue,traceback,upvalueid,"
                                          "upvaluejoin");
    // Fourteen values in three places make 2744 calls for each of the 14 names, 38416 in one
    // hammer run. odd.n is stored because the list starts with nil, where ipairs would stop at
    // once. debug.setmetatable on a string changes the metatable shared by all strings, so hammer
    // puts it back, and the rep call proves it. sethook is tested apart, because a hook left in
    // place would run during the calls that follow.
    const SandboxCase cases[] = {
        {"all entries but sethook, three arguments each",
            "local stringMeta = getmetatable('')\n"
            "local co = coroutine.create(function(x) local y = x coroutine.yield(y) end) coroutine.resume(co, 1)\n"
            "local odd = {n = 14, nil, '2', '1', 2, 2.5, -1, 1e300, 0/0, {}, print, function() end, co, newproxy(), true}\n"
            "local function hammer()\n"
            "  for _, name in ipairs(names) do if name ~= 'sethook' then local f = debug[name]\n"
            "    for i = 1, odd.n do for j = 1, odd.n do for k = 1, odd.n do\n"
            "      pcall(pcall, f, odd[i], odd[j], odd[k]) end end end\n"
            "  end end\n"
            "  debug.setmetatable('', stringMeta)\n"
            "end\n"
            "table.sort({2, 1}, function(a, b) hammer() return a < b end)\n"
            "coroutine.wrap(hammer)()\n"
            "assert(('x'):rep(2) == 'xx')"},
        {"sethook with odd arguments, then cleared",
            "for _, args in ipairs{{'2'}, {print, 2}, {print, 'c', '1'}, {{}, 'l'}, {coroutine.create(print), print, 'r'}} do\n"
            "  pcall(debug.sethook, unpack(args)) debug.sethook()\n"
            "end assert(debug.gethook() == nil)"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST_F(SandboxTest, DeepNestingEndsInALuaError)
{
    // None of the nest functions has an end of its own, so only a limit in the host can stop them,
    // and it must arrive as an error that pcall catches. error(m, 0) passes the message up
    // unchanged instead of adding a position at each level. LOG recurses because it calls
    // __tostring, which calls LOG again. The last case guards normal use: 1 resumes to 1 + 1 = 2,
    // then 5 to 5 * 2 = 10.
    const SandboxCase cases[] = {
        {"nested coroutine.wrap, even inside pcall",
            "local function nest(n) local co = coroutine.wrap(function() return nest(n + 1) end) return co() end\n"
            "local ok, m = pcall(nest, 1) assert(not ok and m:find('coroutines nested too deeply'), m)"},
        {"nested coroutine.resume",
            "local function nest(n)\n"
            "  local ok, m = coroutine.resume(coroutine.create(function() return nest(n + 1) end))\n"
            "  if not ok then error(m, 0) end return m end\n"
            "local ok, m = pcall(nest, 1) assert(not ok and m:find('coroutines nested too deeply'), m)"},
        {"gsub calling gsub",
            "local function f() return (string.gsub('a', 'a', function() return f() end)) end\n"
            "local ok, m = pcall(f) assert(not ok and m:find('overflow'), m)"},
        {"LOG calling LOG",
            "local t = setmetatable({}, {__tostring = function(x) LOG(x) return '' end})\n"
            "local ok, m = pcall(LOG, t) assert(not ok and m:find('overflow'), m)"},
        {"coroutines still behave",
            "local gen = coroutine.wrap(function() for i = 1, 3 do coroutine.yield(i) end end)\n"
            "assert(gen() + gen() + gen() == 6)\n"
            "local co = coroutine.create(function(a) local b = coroutine.yield(a + 1) return b * 2 end)\n"
            "local ok, v = coroutine.resume(co, 1) assert(ok and v == 2)\n"
            "ok, v = coroutine.resume(co, 5) assert(ok and v == 10 and coroutine.status(co) == 'dead')\n"
            "ok, v = coroutine.resume(co) assert(not ok and v == 'cannot resume dead coroutine')\n"
            "local bad = coroutine.wrap(function() error('inside', 0) end)\n"
            "ok, v = pcall(bad) assert(not ok and v == 'inside')\n"
            "local self self = coroutine.create(function() return coroutine.resume(self) end)\n"
            "local _, ok2, m = coroutine.resume(self) assert(not ok2 and m == 'cannot resume running coroutine')"},
    };
    runCases(std::begin(cases), std::end(cases));
}

// The hostile stages in the real game: each ends with its report and a
// failure status, or runs on; none crashes, hangs, runs a command or writes
// outside the game's folder.
TEST(SandboxHeadless, HostileStagesEndWithAReportOrRunOn)
{
    struct Case {
        const char* attack;
        // 0 when the stage runs on to the last frame, 1 when it ends with a report.
        int status;
        // Looked for as a part of the stream, so other output around it does not matter. The
        // "files" attack is full at 1001, the first file past the 1000 allowed.
        const char* out; // on standard output
        const char* err; // on standard error
    } cases[] = {
        {"contained", 0,
            "outcomes popen=false read=false escape=false loadlib=false ffi=false raw=false bytecode=false "
            "registry=false execute=false nest=false gsub=false\n",
            ""},
        {"popen", 1, "", "attempt to call field 'popen' (a nil value)"},
        {"nest", 1, "", "coroutines nested too deeply"},
        {"bytecode", 1, "", "attempt to load chunk with wrong mode"},
        {"rawloader", 1, "", "attempt to call a nil value"},
        // Rankings are saved before the stage's host closes.
        {"gc", 1, "", "LuaQTR ERROR at __gc:\nscript timed out"},
        {"links", 0,
            "outcomes read=false readfile=false lines=false dofile=false loadfile=false require=false write=false "
            "writeout=false output=false\n",
            ""},
        {"programs", 0, "outcomes program=false append=false rank=false own=true\n", ""},
        {"loaders", 0,
            "outcomes absolute=false parent=false link=false fifo=false sound=false music=false walk=false "
            "iofifo=false own=true\n",
            ""},
        {"stdin", 0, "stdin nil nil\n", ""},
        {"setlocal", 1, "", "bad argument #1 to 'setlocal' (level expected, got string)"},
        {"memory", 1, "", "out of memory (a script may hold at most 256 MiB)"},
        {"files", 0, "full at 1001\n", ""},
        {"handles", 0,
            "refused at 65: hostile.lua: too many files open (a script may hold at most 64 at once)\n"
            "lines hostile.lua: too many files open (a script may hold at most 64 at once)\nreopened true\n",
            ""},
    };
    const std::string source = readText(QTR_FIXTURES_DIR "/script/hostile_scripts.lua");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        TempDir outer; // the game's folder sits inside, so ../ is observable
        std::filesystem::create_directory("game");
        // The game's data folders are linked rather than copied.
        for (const char* sub : {"s", "img", "sfx"})
            std::filesystem::create_directory_symlink(std::filesystem::path(QTR_RUN_DIR) / sub, outer.path() / "game" / sub);
        // The first line of the stage picks the attack, so one source serves all cases.
        std::ofstream(outer.path() / "game" / "hostile.lua") << "attack = '" << c.attack << "'\n"
                                                             << source;
        // The links and the FIFO the attacks try, and a program to replace.
        std::ofstream("secret.txt") << "secret";
        // A chunk that would load and run, so a refusal must come from where it lies and not from
        // its content.
        std::ofstream("secret.lua") << "return 'secret'";
        std::ofstream("game/qtr") << "program";
        std::filesystem::create_directory_symlink(outer.path(), "game/outside");
        std::filesystem::create_symlink(outer.path() / "secret.txt", "game/secretlink");
        // Points to one of the game's own pictures, so a loader that followed the link would find
        // real picture data.
        std::filesystem::create_symlink(std::filesystem::path(QTR_RUN_DIR) / "img/bg/round1_heath.gfx", "game/piclink");
        std::filesystem::create_directory("game/scriptdata");
        // The target does not exist yet: a write that followed the link would create escaped.txt
        // beside the game folder, where it is looked for after the run.
        std::filesystem::create_symlink(outer.path() / "escaped.txt", "game/scriptdata/out");
        ASSERT_EQ(::mkfifo("game/fifo", 0600), 0);
        const HeadlessResult r = runHeadless({"--dir", (outer.path() / "game").string(), "--stage", "hostile.lua",
            "--frames", "30", "--no-render"});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists("escaped.txt"));
        EXPECT_FALSE(std::filesystem::exists("game/pwned"));
        // Checked for every attack, also for those that end with status 1.
        EXPECT_EQ(readBytes("game/rank.dat").size(), 1394u) << "the tables were saved";
        EXPECT_EQ(readText("game/qtr"), "program");
    }
}

TEST(SandboxDeathTest, AStuckGcWhileAHostClosesIsReported)
{
    // This style starts the test program anew for the child instead of going on from a bare fork,
    // which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto closing = [] {
        PlatformSetHeadless(true);
        setScriptWatchdogBudget(300);
        ScriptHost* host = createTestHost();
        // In Lua 5.1 only userdata have a working __gc, hence newproxy. The global keeps the
        // object reachable, so its endless finalizer runs when the host closes and not earlier.
        runLua(*host, "keep = newproxy(true) getmetatable(keep).__gc = function() while true do end end");
        destroyScriptHost(host);
        // Reached only if destroyScriptHost returns; the status 0 then fails the test, which
        // expects 1.
        std::exit(0);
    };
    EXPECT_EXIT(closing(), ::testing::ExitedWithCode(1), "LuaQTR ERROR at __gc:\nscript timed out");
}

} // namespace
