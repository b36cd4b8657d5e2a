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
