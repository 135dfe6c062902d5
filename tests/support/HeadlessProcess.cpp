/*
 * Runs the headless program with both output streams on one pipe. waitFor() reads the pipe into
 * out_ and moves consumed_ past each match, so successive waits find successive texts. stop() ends
 * the child, keeps its status and closes the pipe; the destructor calls it too.
 */
#include "support/HeadlessProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

HeadlessProcess::HeadlessProcess(const std::vector<std::string>& args)
{
    int pipeFds[2];
    // Both pid_ and fd_ stay -1 on this path, so waitFor() finds nothing and stop() answers -1.
    if (::pipe(pipeFds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        std::string program = QTR_HEADLESS_PATH;
        argv.push_back(program.data());
        std::vector<std::string> copies(args);
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // With the parent's write end closed above, the pipe reports its end once the child's side is
    // closed.
    fd_ = pipeFds[0];
}

HeadlessProcess::~HeadlessProcess()
{
    stop();
}

bool HeadlessProcess::waitFor(const std::string& text, int seconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        // Searching all of out_ from consumed_ also finds a text split between two reads.
        const size_t at = out_.find(text, consumed_);
        if (at != std::string::npos) {
            consumed_ = at + text.size();
            return true;
        }
        // Comes after the search, so text that arrived just before the output ended is still
        // found.
        if (fd_ < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the deadline check above ends the
        // wait.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) {
            ::close(fd_);
            fd_ = -1;
            continue;
        }
        out_.append(buffer, static_cast<size_t>(n));
    }
}

int HeadlessProcess::stop()
{
    // Stopping twice is allowed: pid_ is -1 after the first call, and the stored status is
    // returned again.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        // SDL turns the signal into a quit; a program that does not go
        // within ten seconds is killed.
        int raw = 0;
        pid_t done = 0;
        // waitpid answers 0 while the child still runs; 200 tries 50 ms apart make the ten
        // seconds.
        for (int i = 0; i < 200 && (done = ::waitpid(pid_, &raw, WNOHANG)) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &raw, 0);
        }
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        pid_ = -1;
    }
    // Closed only after the child has gone, as closing it earlier would meet the child's last
    // writes with SIGPIPE.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    return status_;
}
