#include "ui/mouse_tracking.h"

#include <windowsx.h>

namespace quib::ui {

bool ClickTracker::follow(HWND window, UINT message, LPARAM position) {
    // clang-format off
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: press(window); return false;
    case WM_LBUTTONUP: return release(window, position);
    case WM_CAPTURECHANGED: cancel(); return false;
    }
    // clang-format on
    return false;
}

void ClickTracker::press(HWND window) {
    pressed_ = true;
    SetCapture(window);
}

bool ClickTracker::release(HWND window, LPARAM position) {
    if (!pressed_) return false;
    pressed_ = false;
    if (GetCapture() == window) ReleaseCapture();
    RECT client;
    GetClientRect(window, &client);
    const POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    return PtInRect(&client, point) != FALSE;
}

bool HoverTracker::enter(HWND window) {
    if (hot_) return false;
    hot_ = true;
    TRACKMOUSEEVENT request{};
    request.cbSize = sizeof request;
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = window;
    TrackMouseEvent(&request);
    return true;
}

bool HoverTracker::leave() {
    const bool wasHot = hot_;
    hot_ = false;
    return wasHot;
}

}  // namespace quib::ui
