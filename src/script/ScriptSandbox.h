#pragma once
// Scripts are a mod format that players download and share, so every host
// is a sandbox: no way out of the game's folder, no native code, no
// precompiled chunks, and nothing a script does may crash the game.
//
//   io        opens, reads and writes files only inside the game's folder
//             (relative paths without ".."); anything else fails like a
//             missing file. No io.popen, no io.tmpfile.
//   os        only time, clock, date and difftime.
//   loading   load, loadstring, loadfile, dofile and require accept source
//             text only, enforced here in C; loadfile, dofile and require
//             read only inside the game's folder. package.loadlib and
//             loadlib return nil and "native modules are disabled"; there
//             are no C module searchers.
//   debug     no registry, and no reach into C functions (their upvalues,
//             their stack slots), where the engine keeps what the
//             sandbox hides.
//   C stack   coroutine resumes nest at most kMaxNestedResumes deep
//             ("coroutines nested too deeply"); string.gsub and LOG refuse
//             to go deeper when the C stack runs low.

#include <string>
#include <string_view>

struct lua_State;

constexpr int kMaxNestedResumes = 128;

// Applied to a state with the standard libraries open.
void installSandbox(lua_State* L);

// The file a script may open for `path`, with '\' turned into '/': false
// for an absolute path, a ".." component, an empty path or a NUL byte.
bool gameFolderPath(std::string_view path, std::string& out);

// Parts of installSandbox, in their own files.
void installTextOnlyLoaders(lua_State* L);
void installCoroutineLimits(lua_State* L);
