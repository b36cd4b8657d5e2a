#include "tests/driver/popup_menu.h"

#include "tests/driver/keyboard.h"
#include "tests/driver/window_search.h"

namespace quib::test {

HWND waitForPopupMenu(const Process& process, Millis timeout) {
    return waitForTopLevel(process, WindowMatch{L"#32768", L"", true}, timeout);
}

void chooseMenuItem(HWND menu, int position) {
    // A menu opened by the mouse has no item selected: the first Down selects the first item.
    for (int step = 0; step <= position; ++step) pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    waitUntilGone(menu);
}

void closeMenu(HWND menu) {
    pressKey(VK_ESCAPE);
    waitUntilGone(menu);
}

}  // namespace quib::test
