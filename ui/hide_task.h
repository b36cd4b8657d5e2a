#pragma once
// THideTask: keeps a top-level window out of the task bar.
//
// It marks the window as a tool window (WS_EX_TOOLWINDOW, without WS_EX_APPWINDOW). Windows
// gives tool windows no task-bar button and leaves them out of Alt+Tab; Wine marks their
// X window _NET_WM_STATE_SKIP_TASKBAR (checked with xprop, borderless popups included).
// Unlike a hidden owner window, this needs no extra window and works on a window that
// exists already.
#include <windows.h>

namespace quib::ui {

class THideTask {
public:
    // Call before the window is first shown; a shown window is hidden and shown again so
    // the shell notices the change.
    static void apply(HWND window);
};

}  // namespace quib::ui
