#pragma once
// qtr_headless running beside the test: the test reads what it prints as
// it prints it. The process is ended (and reaped) when the object goes, on
// every path, failures included.

#include <string>
#include <sys/types.h>
#include <vector>

class HeadlessProcess {
public:
    explicit HeadlessProcess(const std::vector<std::string>& args);
    ~HeadlessProcess();
    HeadlessProcess(const HeadlessProcess&) = delete;
    HeadlessProcess& operator=(const HeadlessProcess&) = delete;

    // Read standard output until `text` appears after what earlier waits
    // consumed; false when the program ended or `seconds` passed first.
    bool waitFor(const std::string& text, int seconds);
    // Everything printed so far (standard output and error together).
    const std::string& output() const { return out_; }
    // End the program and answer its exit status (-1 when it was killed).
    int stop();

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string out_;
    size_t consumed_ = 0;
    int status_ = -1;
};
