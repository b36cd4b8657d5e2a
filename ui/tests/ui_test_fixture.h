#pragma once
// The fixture of the ui tests: forms to hold the controls under test, message pumping,
// real mouse input, and the pixels a window paints or shows.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "ui/subclass.h"
#include "ui/window.h"

namespace quib::ui::test {

// A visible top-level window for the controls under test, in the screen's top-left corner,
// in front of every other test window. Shown without activation: under Wine, a window
// shown active is handed to the window manager, and with none on the test display its
// destruction then waits two seconds. Like every form of the programs, it reflects its
// controls' notifications to them.
class TestWindow : public Window {
public:
    explicit TestWindow(int width = 320, int height = 240, const wchar_t* title = L"ui test") {
        createWindow({L"QuibTestWindow", Painting::BySystem, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)}, title,
                     WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOPMOST, {0, 0, width, height}, nullptr);
        ShowWindow(hwnd, SW_SHOWNA);
    }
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

// Runs the thread's message loop for the given time.
inline void pumpMessagesFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) {
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

// A borderless top-level window in one colour that records the notifications its
// children send it and that none of them handled, and answers them with `reply`. Hiding
// or destroying a shown top-level window under Wine without a window manager waits two
// seconds for the manager, so all tests share one form, reset by testForm().
class TestForm : public Window {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    std::vector<Received> received;
    LRESULT reply = 0;

    TestForm() {
        createWindow({L"QuibTestForm"}, L"Test form", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOPMOST, {}, nullptr);
    }

    // Destroys what the last test left on the form and shows it anew, in front.
    void reset(COLORREF background, int left, int top, int width, int height) {
        while (HWND child = GetWindow(hwnd, GW_CHILD)) DestroyWindow(child);
        received.clear();
        reply = 0;
        brush_ = Brush(CreateSolidBrush(background));
        SetWindowPos(hwnd, HWND_TOPMOST, left, top, width, height, SWP_SHOWWINDOW);
        SetForegroundWindow(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        pumpMessagesFor(50);
    }

    bool hasReceived(UINT message) const {
        for (const Received& r : received) {
            if (r.message == message) return true;
        }
        return false;
    }

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // clang-format off
        switch (message) {
        case WM_ERASEBKGND: {
            RECT area;
            GetClipBox(reinterpret_cast<HDC>(wParam), &area);
            FillRect(reinterpret_cast<HDC>(wParam), &area, brush_.get());
            return 1;
        }
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX: {
            LRESULT answer = 0;
            if (reflectToChild(message, wParam, lParam, answer)) return answer;
            received.push_back({message, wParam, lParam});
            return reply;
        }
        }
        // clang-format on
        return Window::onMessage(message, wParam, lParam);
    }

private:
    Brush brush_;
};

// The one form of the test program, emptied, in the given colour and place, shown in front.
inline TestForm& testForm(COLORREF background, int left = 40, int top = 40, int width = 360, int height = 240) {
    static TestForm* form = new TestForm;  // never destroyed, see above
    form->reset(background, left, top, width, height);
    return *form;
}

// The pixels of a device context's area, read back as COLORREF values.
class Pixels {
public:
    Pixels(HDC source, int left, int top, int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HDC memory = CreateCompatibleDC(source);
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
        GdiFlush();
        const auto* quads = static_cast<const RGBQUAD*>(bits);
        pixels_.reserve(static_cast<size_t>(width) * height);
        for (int i = 0; i < width * height; ++i) {
            pixels_.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
        }
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    int count(COLORREF colour) const {
        int n = 0;
        for (COLORREF pixel : pixels_) n += pixel == colour;
        return n;
    }

    // The smallest rectangle holding every pixel of the colour; empty when there is none.
    RECT boundsOf(COLORREF colour) const {
        RECT bounds{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (at(x, y) != colour) continue;
                if (x < bounds.left) bounds.left = x;
                if (y < bounds.top) bounds.top = y;
                if (x + 1 > bounds.right) bounds.right = x + 1;
                if (y + 1 > bounds.bottom) bounds.bottom = y + 1;
            }
        }
        return bounds;
    }

private:
    int width_;
    int height_;
    std::vector<COLORREF> pixels_;
};

// What a part of a window's client area shows after the window has repainted.
inline Pixels areaPixels(HWND window, const RECT& area) {
    UpdateWindow(window);
    HDC dc = GetDC(window);
    Pixels pixels(dc, area.left, area.top, area.right - area.left, area.bottom - area.top);
    ReleaseDC(window, dc);
    return pixels;
}

inline Pixels clientPixels(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return areaPixels(window, client);
}

}  // namespace quib::ui::test
