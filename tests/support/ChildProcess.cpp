/*
 * Starts the headless program with fork and exec, its standard output on a pipe and its standard
 * error in a temporary file. readSome() is the one place that reads the pipe: it adds to `output`,
 * which waitForLine() searches and finish() drains. An outFd of -1 marks the end of output, and
 * `reaped` keeps the child from being waited for or signalled twice.
 */
#include "support/ChildProcess.h"

#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long nowMs()
{
    // A steady clock keeps timeouts right when the system time is changed.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args)
{
    char errName[] = "/tmp/qtr-child-err-XXXXXX";
    const int errFd = ::mkstemp(errName);
    errPath = errName;
    int fds[2];
    // pid stays -1 here, so started() is false and the other methods have no child to act on.
    if (errFd < 0 || ::pipe(fds) != 0) return;
    pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(errFd, 2);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, 0);
        ::close(fds[0]);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // execv needs writable strings and a closing null. The pointers stay valid because
        // `program` and `copy` live until the process is replaced; _exit(127) is reached only if
        // that fails.
        std::vector<char*> argv;
        std::string program = QTR_HEADLESS_PATH;
        argv.push_back(program.data());
        std::vector<std::string> copy(args);
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    ::close(errFd);
    // The parent's copy of the write end is closed above; left open, it would keep the pipe from
    // ever reporting its end.
    outFd = fds[0];
}

ChildProcess::~ChildProcess()
{
    kill();
    if (outFd >= 0) ::close(outFd);
    if (!errPath.empty()) ::unlink(errPath.c_str());
}

bool ChildProcess::readSome(int waitMs)
{
    if (outFd < 0) return false;
    pollfd p {outFd, POLLIN, 0};
    // A wait that runs out still returns true, as false means the output is over. Callers must
    // therefore watch their own deadline.
    if (::poll(&p, 1, waitMs) <= 0) return true;
    char buf[4096];
    const ssize_t n = ::read(outFd, buf, sizeof buf);
    if (n <= 0) {
        ::close(outFd);
        outFd = -1;
        return false;
    }
    output.append(buf, static_cast<size_t>(n));
    return true;
}

bool ChildProcess::waitForLine(const std::string& text, int timeoutMs, std::string* line)
{
    const long long end = nowMs() + timeoutMs;
    for (;;) {
        const size_t at = output.find(text, scanned);
        if (at != std::string::npos) {
            const size_t from = output.rfind('\n', at);
            const size_t begin = from == std::string::npos ? 0 : from + 1;
            const size_t stop = output.find('\n', at);
            // A match counts once its line is complete or the output has ended, so `line` is not
            // cut short. In "a\nready 5\n" a search for "ready" gives begin 2 and stop 9, and the
            // next search starts at 10.
            if (stop != std::string::npos || outFd < 0) {
                if (line) *line = output.substr(begin, stop == std::string::npos ? std::string::npos : stop - begin);
                scanned = stop == std::string::npos ? output.size() : stop + 1;
                return true;
            }
        }
        const long long left = end - nowMs();
        if (left <= 0 || !readSome(static_cast<int>(std::min<long long>(left, 200)))) return false;
    }
}

int ChildProcess::finish(int timeoutMs)
{
    const long long end = nowMs() + timeoutMs;
    while (outFd >= 0 && nowMs() < end) readSome(200);
    // Output is drained before this wait, since a child blocked on a full pipe could not exit.
    while (!reaped && pid > 0 && nowMs() < end) {
        int raw = 0;
        const pid_t r = ::waitpid(pid, &raw, WNOHANG);
        if (r == pid) {
            reaped = true;
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            break;
        }
        ::usleep(20000);
    }
    // Does nothing to a child already reaped, so its status stands; otherwise the child is killed
    // and the status becomes -1.
    kill();
    return status;
}

void ChildProcess::kill()
{
    // Once reaped, the pid may belong to another process and must not be signalled.
    if (pid <= 0 || reaped) return;
    ::kill(pid, SIGKILL);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    reaped = true;
    status = -1;
}

std::string ChildProcess::err() const
{
    return readText(errPath);
}
