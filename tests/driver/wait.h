#pragma once
// Bounded waiting. Every wait of the driver polls with a short sleep and, when
// its time is up, throws a DriverError that says what it waited for, so a test
// fails with a clear message instead of hanging.
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace quib::test {

using Millis = std::chrono::milliseconds;

// Long enough for a program to start under Wine, short enough that a hang fails fast.
constexpr Millis kDefaultWait{10000};
constexpr Millis kPollInterval{20};

class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Polls `find` until it returns something true (a window, true, a non-empty
// optional) and returns that; throws naming `what` after `timeout`.
template <typename Find>
auto waitFor(Find find, const std::string& what, Millis timeout = kDefaultWait) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto found = find()) return found;
        if (std::chrono::steady_clock::now() >= deadline)
            throw DriverError("timed out after " + std::to_string(timeout.count()) + " ms waiting for " + what);
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace quib::test
