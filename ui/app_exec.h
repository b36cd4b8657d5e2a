#pragma once
// TAppExec: starts a program in a new console, its first window shown normally, and waits
// until it has ended. Meanwhile the waiting thread's windows still paint and answer screen
// readers, but take no input and run no command: what the user does to them waits until
// the program has ended.
#include <windows.h>

#include <string>

namespace quib::ui {

class TAppExec {
public:
    std::wstring CommandLine;
    std::wstring Directory;  // the program's current directory; empty keeps ours

    // Returns the program's exit code. A program that cannot be started throws
    // AppError(ProcessStart) with the system's message and code, and nothing is waited for.
    DWORD execute() const;
};

// path in double quotes, for a command line.
std::wstring quotedPath(const std::wstring& path);

}  // namespace quib::ui
