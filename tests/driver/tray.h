#pragma once
// Tray icons. Without a desktop tray, Wine shows them in a stand-alone window
// of class "__winex11_standalone_tray", one child "__winex11_tray_icon" per
// icon, in the order they were added. The icon windows belong to Wine's
// explorer, not to the program, so a program's icon is told by when it came:
// note the icons before starting the program, then wait for the new one.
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
