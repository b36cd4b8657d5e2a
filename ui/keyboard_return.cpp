/*
 * Remembers which outside window had the keyboard and picks one to activate when ours is done: the
 * noted owner if still usable, else the first usable one below ours, else the shell's window or
 * the desktop.
 */
#include "ui/keyboard_return.h"

namespace quib::ui {

namespace {

bool ofThisProcess(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

// Another program's window that a user can work in, shown.
bool canTakeKeyboard(HWND window) {
    if (!window || !IsWindow(window) || !IsWindowVisible(window) || !IsWindowEnabled(window) || IsIconic(window))
        return false;
    const LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
    return !(extended & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) && !ofThisProcess(window);
}

HWND topLevel(HWND window) { return window ? GetAncestor(window, GA_ROOT) : nullptr; }

}  // namespace

void KeyboardReturn::noteOwner(HWND previous) {
    const HWND top = topLevel(previous);
    // A null window or one of our own leaves the earlier owner_ standing.
    if (top && !ofThisProcess(top) && top != passage_) owner_ = top;
}

void KeyboardReturn::notePassage(HWND foreground) {
    const HWND top = topLevel(foreground);
    if (!top || ofThisProcess(top)) return;
    passage_ = top;
    // With owner_ forgotten, handBack() searches by stacking order, passing over passage_, until
    // noteOwner() names another.
    owner_ = nullptr;
}

void KeyboardReturn::handBack(HWND self) const {
    // Checked only now, as the stored window may have closed or been minimised since.
    HWND next = canTakeKeyboard(owner_) ? owner_ : nullptr;
    for (HWND below = GetWindow(self, GW_HWNDNEXT); !next && below; below = GetWindow(below, GW_HWNDNEXT)) {
        if (below != passage_ && canTakeKeyboard(below)) next = below;
    }
    if (!next) next = GetShellWindow() ? GetShellWindow() : GetDesktopWindow();
    SetForegroundWindow(next);
}

}  // namespace quib::ui
