// Hooks like those a DLL loaded into a program may set (an input method, a printer driver,
// a tool). The calculator tests set them on the calculator's thread, and the system loads
// this library into the calculator for them.
#include <windows.h>

#include <cstdlib>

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

// Notes the height of the window's font, where the test reads it, when the thread takes a
// posted WM_NULL marked for it.
extern "C" __declspec(dllexport) LRESULT CALLBACK fontHeightHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_NULL &&
        message->wParam == quib::test::kFontHeightMark) {
        LOGFONTW font{};
        const auto handle = reinterpret_cast<HFONT>(SendMessageW(message->hwnd, WM_GETFONT, 0, 0));
        const int height = handle && GetObjectW(handle, sizeof font, &font) ? std::abs(font.lfHeight) : 0;
        SetPropW(message->hwnd, quib::test::kFontHeightProperty,
                 reinterpret_cast<HANDLE>(static_cast<INT_PTR>(height + 1)));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Measures the window's text in its font, where the test reads it, when the thread takes a
// posted WM_NULL marked for it.
extern "C" __declspec(dllexport) LRESULT CALLBACK textExtentHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_NULL &&
        message->wParam == quib::test::kTextExtentMark) {
        wchar_t text[512] = {};
        const int length = GetWindowTextW(message->hwnd, text, 512);
        RECT client{};
        GetClientRect(message->hwnd, &client);
        HDC screen = GetDC(nullptr);
        const HGDIOBJ previous =
            SelectObject(screen, reinterpret_cast<HFONT>(SendMessageW(message->hwnd, WM_GETFONT, 0, 0)));
        SIZE line{};
        GetTextExtentPoint32W(screen, text, length, &line);
        RECT wrapped{0, 0, client.right, 0};
        DrawTextW(screen, text, length, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(screen, previous);
        ReleaseDC(nullptr, screen);
        SetPropW(message->hwnd, quib::test::kTextWidthProperty,
                 reinterpret_cast<HANDLE>(static_cast<INT_PTR>(line.cx + 1)));
        SetPropW(message->hwnd, quib::test::kWrappedHeightProperty,
                 reinterpret_cast<HANDLE>(static_cast<INT_PTR>(wrapped.bottom + 1)));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
