// How the host's operations give up: false, with the reason in the caller's message when the
// caller asked for one.
#pragma once

#include <string>

namespace sim {

// Puts the message into *error when error is given; always false, so that an operation ends
// with `return Fail(error, "why");`.
inline bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace sim
