#pragma once
// A program started for a test. It runs in a job object of its own, so the
// programs it starts in turn belong to it as well, and the destructor ends all
// of them: no test leaves a process running.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/driver/wait.h"

namespace quib::test {

// The rights a program is started with: of the two tokens UAC gives a signed-in
// administrator (the test's own and the one linked to it), the one that has them. Wine 8
// runs every process elevated, Wine 10 as the standard user.
enum class Rights {
    Administrator,  // the elevated token: the program reports itself elevated
    StandardUser,   // the standard user's: the program reports itself not elevated
};

class Process {
public:
    // Starts `program` (a full path) with `currentDirectory` as its current directory, and
    // `arguments` after the program on its command line.
    Process(const std::wstring& program, const std::wstring& currentDirectory, Rights rights = Rights::Administrator);
    Process(const std::wstring& program, const std::wstring& currentDirectory, const std::wstring& arguments,
            Rights rights = Rights::Administrator);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    DWORD id() const { return id_; }
    HANDLE handle() const { return process_; }
    // The program and every process it started, directly or not, that still runs.
    std::vector<DWORD> ids() const;

    // Waits until the program waits for input for the first time, that is until
    // its start is done. Under Wine this says nothing about later input: the
    // input functions settle their target themselves.
    void waitForInputIdle(Millis timeout = kDefaultWait) const;
    bool running() const;
    // True when the program has ended within `timeout`.
    bool waitForExit(Millis timeout = kDefaultWait) const;
    // The exit code; throws while the program still runs.
    DWORD exitCode() const;
    // Ends the program and everything it started by force (exit code 1), and
    // waits until they are gone and Wine's shell has removed their tray icons
    // (it takes about two seconds for that, which the next program's start
    // would otherwise wait out).
    void terminate();

    // Processor time (user and kernel) the program's threads have used so far.
    Millis cpuTime() const;

private:
    HANDLE job_ = nullptr;
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    std::wstring program_;
};

}  // namespace quib::test
