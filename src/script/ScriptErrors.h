#pragma once
// The two fatal script reports. Both show the message box and end the game
// with a non-zero status (through fatalError, which tests can intercept).
// Every report also goes to AppLog.txt.

#include <functional>
#include <string>
#include <string_view>

// "LuaQTR ERROR at <function>:\n<message>", captioned "LuaQTR".
[[noreturn]] void reportEventError(std::string_view function, std::string_view message);
// The message alone, captioned "LuaQTR".
[[noreturn]] void reportHostError(std::string_view message);

// A modder reloading a stage (F5 in practice, qtr_headless --watch) keeps
// the program running through a script failure. While a catcher is
// installed and takes a failure (answers true), the main thread's calls
// below return and the caller carries on; the catcher's owner ends the
// stage between task passes. The text is the one the fatal report shows.
using ScriptErrorCatcher = std::function<bool(const std::string& text)>;
void setScriptErrorCatcher(ScriptErrorCatcher catcher);
// Offer `text` to the catcher; true when it took it (and it was logged).
bool catchScriptError(const std::string& text);

// As reportEventError / reportHostError, but returning when caught.
void reportEventFailure(std::string_view function, std::string_view message);
void reportHostFailure(std::string_view message);
