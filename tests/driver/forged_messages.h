#pragma once
// Messages that another program can post to any window, with pointers of its choosing,
// which the window's process must not follow.
#include <windows.h>

#include <vector>

#include "tests/driver/wait.h"

namespace quib::test {

struct ForgedMessage {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A scale change, which only the system sends, with its rectangle nowhere, and a timer
// message that names ExitProcess as its procedure (kernel32 lies at the same address in
// every process).
inline std::vector<ForgedMessage> forgedMessages() {
    const auto exitProcess = reinterpret_cast<LPARAM>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "ExitProcess"));
    if (!exitProcess) throw DriverError("no ExitProcess in kernel32.dll");
    return {
        {"a scale change pointing nowhere", WM_DPICHANGED, MAKEWPARAM(144, 144), 0x12345678},
        {"a timer whose procedure ends the program", WM_TIMER, 1, exitProcess},
    };
}

}  // namespace quib::test
