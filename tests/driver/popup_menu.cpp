#include "tests/driver/popup_menu.h"

#include <windows.h>

#include "tests/driver/keyboard.h"
#include "tests/driver/settle.h"
#include "tests/driver/wait.h"
#include "tests/driver/window_search.h"
#include "tests/driver/window_state.h"

namespace quib::test {

namespace {

constexpr const wchar_t* kMenuClass = L"#32768";

// A menu hears keys only once its thread tracks it and has the keyboard; keys pressed
// between its window showing and that moment go to the window that had the keyboard, and
// the menu then ends on another item.
void waitUntilTakingKeys(HWND menu) {
    const DWORD thread = GetWindowThreadProcessId(menu, nullptr);
    waitFor(
        [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE) != 0 &&
                   GetWindowThreadProcessId(GetForegroundWindow(), nullptr) == thread;
        },
        "the menu to take the keyboard");
}

BOOL CALLBACK takeOwnerWindow(HWND window, LPARAM found) {
    if (windowClass(window) == kMenuClass) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A window of the menu's thread other than the menu: it answers once the thread is back
// from what the chosen item runs.
HWND ownerWindow(HWND menu) {
    HWND found = nullptr;
    EnumThreadWindows(GetWindowThreadProcessId(menu, nullptr), takeOwnerWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

HWND waitForPopupMenu(const Process& process, Millis timeout) {
    return waitForTopLevel(process, WindowMatch{kMenuClass, L"", true}, timeout);
}

void chooseMenuItem(HWND menu, int position) {
    waitUntilTakingKeys(menu);
    // A menu opened by the mouse has no item selected: the first Down selects the first item.
    // The keys go into the queue of the menu's thread, which its loop reads in order. Typed on
    // the keyboard (the driver attached to that thread to see them arrive), they at times made
    // Wine 8's menu end on another item: the calculator's Exit instead of Setup.
    const HWND owner = ownerWindow(menu);
    for (int step = 0; step <= position; ++step) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    waitUntilGone(menu);
    // The chosen item runs once the menu has ended: a round trip to the menu's owner waits
    // for it (up to the settle limit, for an item that waits itself).
    if (owner) detail::settleWindow(owner);
}

void closeMenu(HWND menu) {
    waitUntilTakingKeys(menu);
    pressKey(VK_ESCAPE);
    waitUntilGone(menu);
}

}  // namespace quib::test
