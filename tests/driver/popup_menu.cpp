#include "tests/driver/popup_menu.h"

#include <windows.h>

#include "tests/driver/keyboard.h"
#include "tests/driver/wait.h"
#include "tests/driver/window_search.h"

namespace quib::test {

HWND waitForPopupMenu(const Process& process, Millis timeout) {
    return waitForTopLevel(process, WindowMatch{L"#32768", L"", true}, timeout);
}

namespace {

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

}  // namespace

void chooseMenuItem(HWND menu, int position) {
    waitUntilTakingKeys(menu);
    // A menu opened by the mouse has no item selected: the first Down selects the first item.
    for (int step = 0; step <= position; ++step) pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    waitUntilGone(menu);
}

void closeMenu(HWND menu) {
    waitUntilTakingKeys(menu);
    pressKey(VK_ESCAPE);
    waitUntilGone(menu);
}

}  // namespace quib::test
