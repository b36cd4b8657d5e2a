// Hooks like those a DLL loaded into a program may set (an input method, a printer driver,
// a tool). The calculator tests set them on the calculator's thread, and the system loads
// this library into the calculator for them.
#include <windows.h>

#include "tests/calculator/thread_hooks.h"

// Sets the x87 unit to 53-bit precision whenever the thread takes a message.
extern "C" __declspec(dllexport) LRESULT CALLBACK doublePrecisionHook(int code, WPARAM wParam, LPARAM lParam) {
    const unsigned short doublePrecisionNearest = 0x027F;
    __asm__ volatile("fldcw %0" : : "m"(doublePrecisionNearest));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Holds the thread a while when it takes a posted WM_NULL marked as slow, as a busy
// machine may hold it between two messages.
extern "C" __declspec(dllexport) LRESULT CALLBACK slowMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_NULL &&
        message->wParam == quib::test::kSlowMessageMark)
        Sleep(quib::test::kSlowMessageMilliseconds);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
