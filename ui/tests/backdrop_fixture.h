#pragma once
// Test helpers for the custom controls: a plain form to host them, a message pump,
// and the pixels a window shows.
#include <windows.h>

#include <vector>

namespace quib::ui::testing {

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
// children send it and answers them with `reply`. Hiding or destroying a shown top-level
// window under Wine without a window manager waits two seconds for the manager, so all
// tests share one form, reset by testForm().
class TestForm {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    HWND hwnd = nullptr;
    std::vector<Received> received;
    LRESULT reply = 0;

    TestForm() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &TestForm::windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = L"QuibTestForm";
        RegisterClassExW(&windowClass);
        hwnd = CreateWindowExW(WS_EX_TOPMOST, L"QuibTestForm", L"Test form", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0,
                               nullptr, nullptr, GetModuleHandleW(nullptr), this);
    }
    TestForm(const TestForm&) = delete;
    TestForm& operator=(const TestForm&) = delete;

    // Destroys what the last test left on the form and shows it anew, in front.
    void reset(COLORREF background, int left, int top, int width, int height) {
        while (HWND child = GetWindow(hwnd, GW_CHILD)) DestroyWindow(child);
        received.clear();
        reply = 0;
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(background);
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

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        }
        auto* form = reinterpret_cast<TestForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (form) {
            switch (message) {
            case WM_ERASEBKGND: {
                RECT area;
                GetClipBox(reinterpret_cast<HDC>(wParam), &area);
                FillRect(reinterpret_cast<HDC>(wParam), &area, form->brush_);
                return 1;
            }
            case WM_COMMAND:
            case WM_NOTIFY:
            case WM_DRAWITEM:
            case WM_MEASUREITEM:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORSTATIC:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORLISTBOX:
                form->received.push_back({message, wParam, lParam});
                return form->reply;
            }
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HBRUSH brush_ = nullptr;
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

}  // namespace quib::ui::testing
