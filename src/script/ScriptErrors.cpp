/*
 * Builds the text of script failures and decides whether the program survives them. The Failure
 * functions offer the text to the catcher first and return if it is taken; the Error functions go
 * straight to the fatal report.
 */
#include "script/ScriptErrors.h"

#include "platform/Kit.h"
#include "shell/Fatal.h"

#include <string>

namespace {
ScriptErrorCatcher catcher;

std::string eventText(std::string_view function, std::string_view message)
{
    std::string text = "LuaQTR ERROR at ";
    text += function;
    text += ":\n";
    text += message;
    return text;
}

[[noreturn]] void fatalReport(const std::string& text)
{
    // Logged first, because fatalError does not come back.
    AppLog(text.c_str());
    fatalError("LuaQTR", text.c_str());
}

} // namespace

bool catchScriptError(const std::string& text)
{
    // An empty std::function throws when called, hence the first test.
    if (!catcher || !catcher(text)) return false;
    AppLog(text.c_str());
    return true;
}

void reportEventError(std::string_view function, std::string_view message)
{
    fatalReport(eventText(function, message));
}

void reportHostError(std::string_view message)
{
    fatalReport(std::string(message));
}

void setScriptErrorCatcher(ScriptErrorCatcher c)
{
    catcher = std::move(c);
}


void reportEventFailure(std::string_view function, std::string_view message)
{
    const std::string text = eventText(function, message);
    if (!catchScriptError(text)) fatalReport(text);
}

void reportHostFailure(std::string_view message)
{
    const std::string text(message);
    if (!catchScriptError(text)) fatalReport(text);
}
