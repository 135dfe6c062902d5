/*
 * Runs the headless program through the shell and waits for it to end, with its two output streams
 * sent to temporary files that are read back and deleted. `timeout` bounds the run, sending
 * SIGTERM after 900 seconds and SIGKILL 10 seconds later.
 */
#include "support/RunHeadless.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) {
        // Nothing can be escaped inside single quotes, so the string is closed, an escaped quote
        // added and the string reopened: it's becomes 'it'\''s'.
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

} // namespace

HeadlessResult runHeadless(const std::vector<std::string>& args)
{
    char outName[] = "/tmp/qtr-headless-out-XXXXXX";
    char errName[] = "/tmp/qtr-headless-err-XXXXXX";
    // mkstemp serves to reserve unique names; the shell opens the files itself, so the descriptors
    // are closed at once.
    int outFd = ::mkstemp(outName);
    int errFd = ::mkstemp(errName);
    ::close(outFd);
    ::close(errFd);
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --kill-after=10 900 " + quote(QTR_HEADLESS_PATH);
    for (const auto& a : args) command += " " + quote(a);
    command += " >" + quote(outName) + " 2>" + quote(errName) + " </dev/null";
    int raw = std::system(command.c_str());
    HeadlessResult result;
    if (raw != -1 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    result.out = readText(outName);
    result.err = readText(errName);
    ::unlink(outName);
    ::unlink(errName);
    return result;
}

const char* missingInOrder(const std::string& text, const std::vector<const char*>& parts)
{
    size_t from = 0;
    for (const char* part : parts) {
        const size_t at = text.find(part, from);
        if (at == std::string::npos) return part;
        // The next part must start later but may overlap this one: "ab" then "b" are both found in
        // "ab".
        from = at + 1;
    }
    return nullptr;
}
