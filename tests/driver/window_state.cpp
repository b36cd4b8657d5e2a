#include "tests/driver/window_state.h"

#include <cstdio>
#include <vector>

#include "tests/driver/text.h"
#include "tests/driver/wait.h"

namespace quib::test {

namespace {

constexpr UINT kAnswerTimeoutMs = 5000;

// Clears the flag when the window still waits for a repaint.
BOOL CALLBACK clearIfUnpainted(HWND window, LPARAM painted) {
    if (GetUpdateRect(window, nullptr, FALSE)) *reinterpret_cast<bool*>(painted) = false;
    return TRUE;
}

}  // namespace

std::wstring windowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &length))
        throw DriverError(describeWindow(window) + " does not answer WM_GETTEXTLENGTH");
    std::vector<wchar_t> buffer(length + 1);
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_NORMAL,
                             kAnswerTimeoutMs, &copied))
        throw DriverError(describeWindow(window) + " does not answer WM_GETTEXT");
    return std::wstring(buffer.data(), copied);
}

std::wstring systemWindowText(HWND window) {
    std::vector<wchar_t> buffer(GetWindowTextLengthW(window) + 1);
    const int copied = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::wstring(buffer.data(), copied);
}

std::wstring windowClass(HWND window) {
    wchar_t name[256];
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, length);
}

std::string describeWindow(HWND window) {
    char handle[32];
    std::snprintf(handle, sizeof handle, "%p", static_cast<void*>(window));
    return "window " + std::string(handle) + " (\"" + narrow(windowClass(window)) + "\", \"" +
           narrow(systemWindowText(window)) + "\")";
}

RECT windowRect(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) throw DriverError("no such window: " + describeWindow(window));
    return rect;
}

RECT clientRect(HWND window) {
    RECT rect{};
    if (!GetClientRect(window, &rect)) throw DriverError("no such window: " + describeWindow(window));
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

POINT centreOf(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

bool isOnScreen(HWND window) {
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const RECT rect = windowRect(window);
    RECT common;
    return IsWindowVisible(window) && IntersectRect(&common, &rect, &screen);
}

void waitUntilPainted(HWND window) {
    const auto nothingLeft = [&] {
        bool painted = !GetUpdateRect(window, nullptr, FALSE);
        EnumChildWindows(window, clearIfUnpainted, reinterpret_cast<LPARAM>(&painted));
        return painted;
    };
    // A window's update region empties as its painting begins, not as it ends: a round
    // trip to its thread returns once the paint that was under way is done.
    waitFor(
        [&] {
            if (!nothingLeft()) return false;
            DWORD_PTR result = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
            return nothingLeft();
        },
        describeWindow(window) + " to be painted");
}

void bringToForeground(HWND window) {
    // A program still starting may activate a window of its own after the request, and the
    // display's late focus events can hand the foreground back: the request is made again
    // until it holds.
    int polls = 0;
    waitFor(
        [&] {
            if (GetForegroundWindow() == window) return true;
            if (polls++ % 10 == 0) SetForegroundWindow(window);
            return false;
        },
        describeWindow(window) + " to come to the foreground");
}

COLORREF screenPixel(POINT screenPoint) {
    if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x >= GetSystemMetrics(SM_CXSCREEN) ||
        screenPoint.y >= GetSystemMetrics(SM_CYSCREEN))
        throw DriverError("the point " + std::to_string(screenPoint.x) + "," + std::to_string(screenPoint.y) +
                          " is not on the screen");
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, screenPoint.x, screenPoint.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

COLORREF windowPixel(HWND window, POINT clientPoint) {
    ClientToScreen(window, &clientPoint);
    return screenPixel(clientPoint);
}

}  // namespace quib::test
