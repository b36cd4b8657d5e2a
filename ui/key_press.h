#pragma once
// What a push button of our own does with the keyboard while it has the focus, as the
// system's buttons do: Space pressed presses it and released clicks it; Enter clicks it
// where the window leaves Enter to the focused button. Its dialog code tells the dialog
// manager which keys it takes.
#include <windows.h>

#include <functional>

namespace quib::ui {

class KeyPress {
public:
    enum class Step {
        None,
        Press,    // Space went down
        Release,  // Space came up after it: a click
        Click,    // Enter: a press and a click at once
        Cancel,   // the focus went while Space was held: no click
    };

    // Follows the button's WM_KEYDOWN, WM_KEYUP and WM_KILLFOCUS. A key held down repeats
    // nothing: one press is one click.
    Step follow(UINT message, WPARAM key, LPARAM flags, bool enterPresses);
    bool held() const { return held_; }

    // The button's answer to WM_GETDLGCODE for the message the dialog manager asks about.
    static LRESULT dialogCode(LPARAM message, bool enterPresses);

private:
    bool held_ = false;
};

// Enter taken by one of the system's controls that acts on it itself (onEnter): the dialog
// code that asks the dialog manager for it, for the message the manager asks about; and its
// key messages, whose key-down runs onEnter and whose character goes no further. followEnter
// is true when the message was one of them.
LRESULT enterDialogCode(LPARAM message);
bool followEnter(UINT message, WPARAM key, const std::function<void()>& onEnter);

}  // namespace quib::ui
