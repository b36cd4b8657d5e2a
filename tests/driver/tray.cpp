#include "tests/driver/tray.h"

#include <algorithm>
#include <string>

#include "tests/driver/settle.h"
#include "tests/driver/window_search.h"
#include "tests/driver/window_state.h"

namespace quib::test {

namespace {

BOOL CALLBACK collectTrays(HWND window, LPARAM list) {
    try {
        const std::wstring name = windowClass(window);
        if (name == L"Shell_TrayWnd" || name == L"__winex11_standalone_tray")
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// Wine's stand-in for the taskbar is a plain top-level window at the top left of the
// screen, which any window opened there covers (a folder window of the shell, say). A
// taskbar stays above the windows: so does the tray, for the click.
void raiseTrays() {
    std::vector<HWND> trays;
    EnumWindows(collectTrays, reinterpret_cast<LPARAM>(&trays));
    for (HWND tray : trays) SetWindowPos(tray, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The icon forwards the click to the program; a round trip to each of its
// windows returns once the program has handled what was sent before it.
void settleOwner(const Process& owner) {
    for (HWND window : topLevelWindows(owner)) detail::settleWindow(window);
}

}  // namespace

std::vector<HWND> trayIcons() {
    std::vector<HWND> trays;
    EnumWindows(collectTrays, reinterpret_cast<LPARAM>(&trays));
    std::vector<HWND> icons;
    for (HWND tray : trays)
        for (HWND icon = FindWindowExW(tray, nullptr, nullptr, nullptr); icon;
             icon = FindWindowExW(tray, icon, nullptr, nullptr))
            if (IsWindowVisible(icon)) icons.push_back(icon);
    return icons;
}

HWND waitForNewTrayIcon(const std::vector<HWND>& before, Millis timeout) {
    return waitFor(
        [&]() -> HWND {
            for (HWND icon : trayIcons())
                if (std::find(before.begin(), before.end(), icon) == before.end()) return icon;
            return nullptr;
        },
        "a new tray icon", timeout);
}

void clickTrayIcon(HWND icon, MouseButton button, const Process& owner) {
    raiseTrays();
    clickAt(centreOf(windowRect(icon)), button);
    settleOwner(owner);
}

void doubleClickTrayIcon(HWND icon, const Process& owner) {
    raiseTrays();
    doubleClickAt(centreOf(windowRect(icon)), MouseButton::Left);
    settleOwner(owner);
}

}  // namespace quib::test
