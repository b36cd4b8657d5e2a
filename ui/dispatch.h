#pragma once
// The application object and the event dispatch: every event handler of ui/ runs through
// runGuarded, the application's default error handler, so no C++ exception ever crosses a
// Windows callback (the i686 unwinder cannot pass through system frames).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace quib::ui {

// The title captions the error box.
void setApplicationTitle(std::wstring title);
const std::wstring& applicationTitle();

// Runs an event handler. Any exception it lets through ends the handler and is shown in
// the error box: its message and a full stop, the application title as caption, a stop
// icon and OK, owned by the thread's active window. Returns normally afterwards.
void runGuarded(const std::function<void()>& handler);

// True while the error box is up (its modal loop still dispatches repaints).
bool isReportingError();

// The modifier keys as the thread's key state has them.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool exactlyShift() const { return shift && !control && !alt; }
};
Modifiers currentModifiers();

using KeyPreview = std::function<void(WORD virtualKey)>;

// Runs the thread's message loop until WM_QUIT and returns its exit code. A key-down for
// form or any of its children goes to keyPreview first (guarded), then on to its window.
// Messages for dialogWindows and their children pass through IsDialogMessage, which gives
// them Tab navigation.
int runMessageLoop(HWND form, const KeyPreview& keyPreview, const std::vector<HWND>& dialogWindows = {});

// Plumbing for the window classes of our controls. The object creates its window with
// createControlWindow, passing itself; the class's window procedure finds it again with
// controlOf, which keeps Control::hwnd up to date (null once the window is destroyed).
void registerControlClass(const wchar_t* className, WNDPROC windowProc);
HWND createControlWindow(const wchar_t* className, const std::wstring& text, DWORD style, int left, int top,
                         int width, int height, HWND parent, void* control);

template <class Control>
Control* controlOf(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* control = static_cast<Control*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        control->hwnd = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
        return control;
    }
    auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (control && message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        control->hwnd = nullptr;
        return nullptr;
    }
    return control;
}

// A click: the left button pressed on a window and released over it. The window holds
// the mouse capture in between, so a release elsewhere is seen and is no click.
class ClickTracker {
public:
    void press(HWND window);
    // True when this release completes a click.
    bool release(HWND window, LPARAM position);
    // WM_CAPTURECHANGED: someone else took the mouse, the press is over.
    void cancel() { pressed_ = false; }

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
