#pragma once
// A qtr_headless started in the background, whose standard output is read
// line by line as it comes, so a test waits on what the program says
// rather than on a clock. The child is killed and reaped when the object
// goes, on every path.

#include <string>
#include <vector>

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& headlessArgs);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid > 0; }
    // Reads output until a line contains `text` or `timeoutMs` passes (or
    // the child closes its output); true when found. `line` gets the line.
    bool waitForLine(const std::string& text, int timeoutMs, std::string* line = nullptr);
    // Reads to the end of output and reaps the child, killing it after
    // `timeoutMs`; the exit status, or -1 when it did not exit normally.
    int finish(int timeoutMs);
    void kill();
    const std::string& out() const { return output; }
    std::string err() const;

private:
    bool readSome(int waitMs);
    int pid = -1;
    int outFd = -1;
    std::string errPath;
    std::string output;
    size_t scanned = 0;
    int status = -1;
    bool reaped = false;
};
