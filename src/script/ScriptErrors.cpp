#include "script/ScriptErrors.h"

#include "shell/Fatal.h"

#include <string>

void reportEventError(std::string_view function, std::string_view message)
{
    std::string text = "LuaQTR ERROR at ";
    text += function;
    text += ":\n";
    text += message;
    fatalError("LuaQTR", text.c_str());
}

void reportHostError(std::string_view message)
{
    const std::string text(message);
    fatalError("LuaQTR", text.c_str());
}
