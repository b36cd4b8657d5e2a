// A DLL such as a program may get loaded into it (an input method, a printer driver, a
// tool's hook): whenever the thread it is hooked into takes a message, it sets the x87
// unit to 53-bit precision. The calculator tests hook it into the calculator's thread.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK doublePrecisionHook(int code, WPARAM wParam, LPARAM lParam) {
    const unsigned short doublePrecisionNearest = 0x027F;
    __asm__ volatile("fldcw %0" : : "m"(doublePrecisionNearest));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
