#pragma once
// Bounded reads and crash-safe writes for the game's small files.

#include <cstdint>
#include <string>
#include <vector>

struct FileRead {
    enum Status : unsigned char {
        Ok,
        Missing,    // no such file (a dangling link included)
        Unreadable, // there, but it cannot be opened or read (`error` says why)
        NotRegular, // a folder, FIFO, device or socket: never opened for reading
        TooLarge,   // longer than the limit while `refuseLonger` was asked
    };
    Status status = Missing;
    int error = 0; // errno for Unreadable
    std::vector<uint8_t> bytes;

    bool ok() const { return status == Ok; }
    // Why the file could not be read, for a message ("" when it was).
    std::string reason() const;
};

// Reads at most `limit` bytes of `path`, opening it only when it is a
// regular file and without ever blocking (a FIFO is refused, not waited
// on; a link to /dev/zero is refused, not read without end). A longer file
// gives its first `limit` bytes, or TooLarge with `refuseLonger`.
FileRead readRegularFile(const std::string& path, size_t limit, bool refuseLonger = false);

// Replaces `path` through the shared atomic writer (shell/AtomicFile.h).
// Returns false (and leaves any old file as it was) on failure, with the
// message ("cannot write <path>: <reason>") in `error` when asked.
bool writeFileAtomically(const std::string& path, const uint8_t* data, size_t size, std::string* error = nullptr);

// Renames a file that cannot be used to the first free name of
// "<path>.bad", "<path>.1.bad", "<path>.2.bad", ..., never replacing one.
// Returns the new name, or "" (with the reason in `error`) when it stays.
std::string moveAside(const std::string& path, std::string& error);
