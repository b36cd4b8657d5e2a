#include "ui/capture.h"

#include "ui/high_contrast.h"

namespace quib::ui {

namespace {

constexpr DWORD repaintTime = 200;  // milliseconds for the windows beneath to repaint

// Lets the windows that a hidden window uncovered repaint, our own among them; only
// paint messages are handled here, no input.
void letUncoveredWindowsRepaint() {
    UpdateWindow(GetDesktopWindow());
    const DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < repaintTime; elapsed = GetTickCount() - start) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, repaintTime - elapsed, QS_PAINT);
    }
}

}  // namespace

void TCapture::Create(HWND parent) {
    createWindow({L"QuibCapture", Painting::Direct}, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0,
                 {Left, Top, Width, Height}, parent);
}

void TCapture::CaptureScreen() {
    HWND ownWindow = GetAncestor(hwnd, GA_ROOT);
    if (HideMyself) {
        ShowWindow(ownWindow, SW_HIDE);
        letUncoveredWindowsRepaint();
    }

    const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    {
        WindowDC screenDc(nullptr);
        MemoryDC copy(screenDc.get());
        Bitmap picture = makeCompatibleBitmap(screenDc.get(), screen.cx, screen.cy);
        SelectGuard selected(copy.get(), picture.get());
        BitBlt(copy.get(), 0, 0, screen.cx, screen.cy, screenDc.get(), 0, 0, SRCCOPY | CAPTUREBLT);
        picture_ = std::move(picture);
    }
    size_ = screen;

    SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (HideMyself) {
        ShowWindow(ownWindow, SW_SHOW);
        SetForegroundWindow(ownWindow);
    }
}

void TCapture::paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (highContrast()) {
        // No picture behind the window's text: the surface of the system's colours.
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    if (!picture_) {
        // Nothing captured yet.
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    MemoryDC source(dc);
    SelectGuard selected(source.get(), picture_.get());
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, size_.cx, size_.cy, SRCCOPY);
}

bool TCapture::describe(AccessibleDescription& description) const {
    description.role = ROLE_SYSTEM_GRAPHIC;
    description.name = AccessibleName;
    description.state = STATE_SYSTEM_READONLY;
    return true;
}

}  // namespace quib::ui
