#pragma once
// Tray icons. Without a desktop tray, Wine shows them in a stand-alone window,
// one child window per icon, in the order they were added: the window is
// "Shell_TrayWnd" of Wine's explorer (Wine 10, as on Windows) or
// "__winex11_standalone_tray" (Wine 8), and each icon its visible child. The
// icon windows belong to Wine's explorer, not to the program, so a program's
// icon is told by when it came: note the icons before starting the program,
// then wait for the new one.
#include <windows.h>

#include <vector>

#include "tests/driver/mouse.h"
#include "tests/driver/process.h"
#include "tests/driver/wait.h"

namespace quib::test {

std::vector<HWND> trayIcons();
// Waits for an icon that is not among `before` and returns it.
HWND waitForNewTrayIcon(const std::vector<HWND>& before, Millis timeout = kDefaultWait);

// A real click at the icon's centre; then waits until `owner` has handled what the icon told it.
void clickTrayIcon(HWND icon, MouseButton button, const Process& owner);
void doubleClickTrayIcon(HWND icon, const Process& owner);

}  // namespace quib::test
