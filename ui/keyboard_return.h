#pragma once
// The keyboard handed back. A window that takes the keyboard from another program for a
// while (the calculator strip, shown from the tray) gives it back when it is done (hidden
// beyond the screen edge): to the window that had it before, while that still exists; where
// that window is not known (the system names no window of another program at activation, as
// Wine does) or the keyboard came through the notification area, to the window the user
// worked in, which is the first below ours that can take it, as Windows itself chooses when
// the foreground window hides; and where there is none, to no window of ours: the desktop.
#include <windows.h>

namespace quib::ui {

class KeyboardReturn {
public:
    // Our window was activated from `previous` (WM_ACTIVATE's lParam, null where the system
    // does not say).
    void noteOwner(HWND previous);
    // The notification area reports an event of our icon, from `foreground`, the window that
    // has the keyboard then: the shell's own where the user went through it, passed by when
    // the keyboard is handed back.
    void notePassage(HWND foreground);
    // Gives the keyboard back from self.
    void handBack(HWND self) const;

private:
    HWND owner_ = nullptr;
    HWND passage_ = nullptr;
};

}  // namespace quib::ui
