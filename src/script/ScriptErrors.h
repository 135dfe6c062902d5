#pragma once
// The two fatal script reports. Both show the message box and end the game
// with a non-zero status (through fatalError, which tests can intercept).

#include <string_view>

// "LuaQTR ERROR at <function>:\n<message>", captioned "LuaQTR".
[[noreturn]] void reportEventError(std::string_view function, std::string_view message);
// The message alone, captioned "LuaQTR".
[[noreturn]] void reportHostError(std::string_view message);
