#pragma once
// What our buttons need to know of the mouse: whether a press and release make a click,
// and whether the mouse is over the button.
#include <windows.h>

namespace quib::ui {

// A click: the left button pressed on a window and released over it. The window holds
// the mouse capture in between, so a release elsewhere is seen and is no click.
class ClickTracker {
public:
    // Follows the left button's messages to window (down, double click, up, and the loss
    // of the capture); true when this one completes a click.
    bool follow(HWND window, UINT message, LPARAM position);

    void press(HWND window);
    // True when this release completes a click.
    bool release(HWND window, LPARAM position);
    // WM_CAPTURECHANGED: someone else took the mouse, the press is over.
    void cancel() { pressed_ = false; }
    bool pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

// Hot tracking: whether the mouse is over a window, with WM_MOUSELEAVE requested.
class HoverTracker {
public:
    // WM_MOUSEMOVE; true when the mouse has just come over the window.
    bool enter(HWND window);
    // WM_MOUSELEAVE; true when the mouse was over the window.
    bool leave();
    bool hot() const { return hot_; }

private:
    bool hot_ = false;
};

}  // namespace quib::ui
