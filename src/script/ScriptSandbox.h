#pragma once
// Scripts are a mod format that players download and share, so every host
// is a sandbox: no way out of the game's folder, no native code, no
// precompiled chunks, and nothing a script does may crash the game.
//
//   io        reads files only inside the game's folder and writes only
//             in the scripts' own folder, as shell/ScriptFiles.h resolves
//             them; anything else fails like a file that cannot be
//             opened. No io.popen, no io.tmpfile, no standard input. A
//             state holds at most kMaxScriptFilesOpen files open at once
//             (the game's own saves need descriptors too).
//   os        only time, clock, date and difftime.
//   loading   load, loadstring, loadfile, dofile and require accept source
//             text only, enforced here in C; loadfile, dofile and require
//             read only inside the game's folder. package.loadlib and
//             loadlib return nil and "native modules are disabled"; there
//             are no C module searchers.
//   debug     no registry, no debug.debug, and no reach into C functions
//             (their upvalues, environments, stack slots), where the
//             engine keeps what the sandbox hides; stack levels must be
//             whole numbers of a live level.
//   C stack   coroutine resumes nest at most kMaxNestedResumes deep
//             ("coroutines nested too deeply"); string.gsub and LOG refuse
//             to go deeper when the C stack runs low.

#include <string>
#include <string_view>

struct lua_State;

constexpr int kMaxNestedResumes = 128;
constexpr int kMaxScriptFilesOpen = 64;

// Applied to a state with the standard libraries open.
void installSandbox(lua_State* L);

// Parts of installSandbox, in their own files.
void installTextOnlyLoaders(lua_State* L);
void installCoroutineLimits(lua_State* L);
