#pragma once
// Popup menus: a visible window of class "#32768" of the program while it is open.
// The menu's items live in the program, out of reach of another process, so
// an item is chosen by its place, with arrow keys and Enter as a user would: the
// key messages go to the menu's own queue (closeMenu types Escape on the keyboard).
#include <windows.h>

#include "tests/driver/process.h"
#include "tests/driver/wait.h"

namespace quib::test {

HWND waitForPopupMenu(const Process& process, Millis timeout = kDefaultWait);
// Chooses the item at `position` (0 = first) among the menu's items, separators
// not counted (the arrow keys pass over them), and waits until the menu has closed.
void chooseMenuItem(HWND menu, int position);
// Closes the menu without choosing anything.
void closeMenu(HWND menu);

}  // namespace quib::test
