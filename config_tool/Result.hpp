#pragma once

#include <string>
#include <utility>

namespace qtrcfg {

// Outcome of a file or store operation: ok, or a message fit to show the user.
struct Result {
    bool ok = true;
    std::string message;

    static Result success() { return {}; }
    static Result failure(std::string text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

} // namespace qtrcfg
