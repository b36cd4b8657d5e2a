#pragma once
// Test helpers: a window to hold controls, message pumping, and pixels read back from
// what a window paints.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "ui/subclass.h"

namespace quib::ui::test {

// A visible top-level window for the controls under test, in the screen's top-left corner.
// Shown without activation: under Wine, a window shown active is handed to the window
// manager, and with none on the test display its destruction then waits two seconds.
class TestWindow {
public:
    explicit TestWindow(int width = 320, int height = 240, const wchar_t* title = L"ui test") {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = L"QuibTestWindow";
        RegisterClassExW(&windowClass);  // fails harmlessly once registered
        hwnd = CreateWindowExW(WS_EX_TOPMOST, L"QuibTestWindow", title, WS_POPUP | WS_CLIPCHILDREN, 0, 0, width, height, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(hwnd, SW_SHOWNA);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    ~TestWindow() { DestroyWindow(hwnd); }

    HWND hwnd;
};

inline void pumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Pumps messages until done() holds or the time is up; returns done().
inline bool pumpUntil(const std::function<bool()>& done, int milliseconds = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        pumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pumpMessages();
    return done();
}

// The client area of a window as the window paints it (WM_PRINTCLIENT into a memory bitmap).
class Snapshot {
public:
    explicit Snapshot(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        width = client.right;
        height = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        pixels_.assign(pixels, pixels + width * height);
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    COLORREF at(int x, int y) const {
        const std::uint32_t pixel = pixels_[static_cast<size_t>(y * width + x)];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

    // How many pixels of the rectangle [left, right) x [top, bottom) have the colour.
    int count(COLORREF colour, int left, int top, int right, int bottom) const {
        int found = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) found += at(x, y) == colour;
        return found;
    }

    int width = 0;
    int height = 0;

private:
    std::vector<std::uint32_t> pixels_;
};

// Whether two colours differ by at most tolerance in each channel.
inline bool closeTo(COLORREF a, COLORREF b, int tolerance) {
    auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// Counts the WM_PAINT messages a window receives.
class PaintCounter {
public:
    explicit PaintCounter(HWND window) : window_(window) {
        addSubclass(window_, countPaint, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    ~PaintCounter() { removeSubclass(window_, countPaint, 1); }

    int count = 0;

private:
    static LRESULT CALLBACK countPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
        if (message == WM_PAINT) ++reinterpret_cast<PaintCounter*>(self)->count;
        return callNextSubclass(window, message, wParam, lParam);
    }

    HWND window_;
};

// Whether the window has anything left to repaint.
inline bool needsRepaint(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

// Real mouse input at a screen point, as the user would give it.
inline void clickAt(POINT point, int clicks = 1) {
    SetCursorPos(point.x, point.y);
    std::vector<INPUT> inputs;
    for (int i = 0; i < clicks; ++i) {
        for (DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
            INPUT input{};
            input.type = INPUT_MOUSE;
            input.mi.dwFlags = flag;
            inputs.push_back(input);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

inline POINT centreOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace quib::ui::test
