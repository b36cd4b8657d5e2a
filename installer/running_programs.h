#pragma once
// The programs of an installation that run while it is replaced or removed: setup, which
// the user closes, and the calculator, which is closed the way its Exit closes it (its
// position is saved) and can be started again afterwards.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace quib::installer {

// The processes whose program file is the file of that name in the folder, both full
// paths compared as the system finally names them, without regard to case.
std::vector<DWORD> processesRunning(const std::string& folder, const std::string& programName);

// Calculators closed for an installation, to be started again once it has ended.
class ClosedCalculator {
public:
    ClosedCalculator() = default;
    explicit ClosedCalculator(HANDLE token) : token_(token) {}
    ClosedCalculator(ClosedCalculator&& other) noexcept : token_(other.token_), closed_(other.closed_) {
        other.token_ = nullptr;
        other.closed_ = false;
    }
    ClosedCalculator& operator=(ClosedCalculator&&) = delete;
    ~ClosedCalculator();

    bool wasRunning() const { return closed_; }
    // Starts folder's calculator, in folder as its current folder, with the rights the first
    // closed one ran with where the system allows that, with this process's otherwise.
    // Nothing when none was closed. Throws AppError(ProcessStart) when it cannot start.
    void startAgain(const std::string& folder) const;

private:
    friend ClosedCalculator closeCalculators(const std::string& folder);
    HANDLE token_ = nullptr;  // a primary token like the closed calculator's, or null
    bool closed_ = false;
};

// Closes every calculator that runs from folder as its Exit does and waits for each to
// end. Throws AppError(ProcessStart) naming the program when one has not ended in time.
ClosedCalculator closeCalculators(const std::string& folder);

// While a setup runs from folder, asks the user to close it ("Close Quib Calculator Setup
// to go on.", Retry and Cancel). False for Cancel, true once none runs.
bool setupClosed(HWND owner, const std::string& folder);

// Both, setup first (the calculator waits for a setup it started and hears nothing
// meanwhile): nothing for Cancel.
std::optional<ClosedCalculator> closeRunningPrograms(HWND owner, const std::string& folder);

}  // namespace quib::installer
