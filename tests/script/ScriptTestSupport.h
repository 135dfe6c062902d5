#pragma once
// Shared set-up for the script tests: fatal ends become exceptions, and a
// host with the engine's functions plus test-only ones.

#include "script/Binding.h"
#include "script/ScriptHost.h"
#include "shell/Fatal.h"
#include "support/GameGlobals.h"
#include "world/ActorTable.h"
#include "world/Random.h"
#include "world/ScriptContext.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

struct FatalEnd {
    std::string caption;
    std::string text;
};

// While alive, fatalError throws FatalEnd instead of ending the process.
// The first fatal text is kept: an end raised inside a nested Lua call
// comes back out through the outer call's report as well.
class FatalTrap {
public:
    FatalTrap()
    {
        setFatalHandler([this](const char* caption, const char* text) {
            if (!caught) {
                caught = true;
                first = FatalEnd{caption, text};
            }
            throw FatalEnd{caption, text};
        });
    }
    ~FatalTrap() { setFatalHandler(nullptr); }

    bool caught = false;
    FatalEnd first;
};

std::string fixturePath(const char* name);

// A host with StageApi and the test table of TestBindings.cpp.
ScriptHost* createTestHost();

// Run Lua source in `host`; returns the error text or "" on success.
std::string runLua(ScriptHost& host, const char* source);
// A global of `host` read as a number (0 when it is no number).
double luaNumber(ScriptHost& host, const char* global);
std::string luaString(ScriptHost& host, const char* global);

class ScriptTest : public GameGlobalsTest {
protected:
    void SetUp() override { host = createTestHost(); }
    void TearDown() override { destroyScriptHost(host); }
    void run(const char* source) { ASSERT_EQ(runLua(*host, source), ""); }

    FatalTrap trap;
    ScriptHost* host = nullptr;
};
