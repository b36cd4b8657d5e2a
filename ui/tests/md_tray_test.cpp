#include "ui/md_tray.h"
#include "ui/popup_menu.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

// The icon's window, as the calculator's: top-level and off the screen, so that it never
// covers the icon that a test clicks.
class OwnerWindow {
public:
    OwnerWindow()
        : hwnd(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"tray owner", WS_POPUP | WS_VISIBLE, -2000, 0, 20, 20,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    ~OwnerWindow() { DestroyWindow(hwnd); }

    HWND hwnd;
};

bool iconShown(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = TmdTray::iconId;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void makeTray(TmdTray& tray, std::vector<std::string>& log, HWND owner) {
    tray.Icon = LoadIconW(nullptr, IDI_APPLICATION);
    tray.Hint = L"QuibCalculator";
    tray.onLeftDown = [&] { log.push_back("left down"); };
    tray.onLeftDoubleClick = [&] { log.push_back("left double click"); };
    tray.onRightDown = [&] { log.push_back("right down"); };
    tray.onKeySelect = [&] { log.push_back("key select"); };
    tray.onContextMenu = [&](POINT at) {
        log.push_back("context menu at " + std::to_string(at.x) + "," + std::to_string(at.y));
    };
    tray.Create(owner);
}

TEST(Tray, ShowsItsIconUntilRemoved) {
    OwnerWindow owner;
    std::vector<std::string> log;
    TmdTray tray;
    makeTray(tray, log, owner.hwnd);
    EXPECT_TRUE(iconShown(tray.hwnd));
    tray.remove();
    EXPECT_FALSE(iconShown(tray.hwnd));
}

TEST(Tray, TheIconGoesWithItsWindow) {
    auto owner = std::make_unique<OwnerWindow>();
    const HWND window = owner->hwnd;
    std::vector<std::string> log;
    TmdTray tray;
    makeTray(tray, log, window);
    ASSERT_TRUE(iconShown(window));
    owner.reset();
    EXPECT_FALSE(iconShown(window));
    EXPECT_EQ(tray.hwnd, nullptr);
}

// In the version-4 layout: the event and the icon in lParam, the icon's place in wParam. A
// right click ends in WM_CONTEXTMENU, which opens nothing more; the keyboard's does.
TEST(Tray, MouseAndKeyEventsOnTheIconRunTheirHandlers) {
    const std::pair<std::vector<UINT>, std::vector<std::string>> cases[] = {
        {{WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT}, {"left down"}},
        {{WM_LBUTTONDBLCLK}, {"left double click"}},
        {{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}, {"right down"}},
        {{WM_MOUSEMOVE}, {}},
        {{NIN_KEYSELECT}, {"key select"}},
        {{WM_CONTEXTMENU}, {"context menu at -5,700"}},
        {{WM_CONTEXTMENU, WM_CONTEXTMENU}, {"context menu at -5,700", "context menu at -5,700"}},
    };
    OwnerWindow owner;
    std::vector<std::string> log;
    TmdTray tray;
    makeTray(tray, log, owner.hwnd);
    for (const auto& [events, expected] : cases) {
        log.clear();
        for (const UINT event : events)
            SendMessageW(tray.hwnd, TmdTray::callbackMessage, MAKEWPARAM(-5, 700), MAKELPARAM(event, TmdTray::iconId));
        EXPECT_EQ(log, expected) << events.front();
    }
}

TEST(Tray, TheIconComesBackWhenTheShellRestarts) {
    OwnerWindow owner;
    std::vector<std::string> log;
    TmdTray tray;
    makeTray(tray, log, owner.hwnd);
    // A restarted shell has lost every icon and tells all top-level windows.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = tray.hwnd;
    data.uID = TmdTray::iconId;
    Shell_NotifyIconW(NIM_DELETE, &data);
    ASSERT_FALSE(iconShown(tray.hwnd));
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 2000,
                        nullptr);
    EXPECT_TRUE(iconShown(tray.hwnd));
}

// The windows by which Wine shows tray icons when there is no desktop tray: the visible
// children of its stand-alone tray, explorer's "Shell_TrayWnd" (Wine 10) or
// "__winex11_standalone_tray" (Wine 8).
std::set<HWND> trayIconWindows() {
    std::set<HWND> icons;
    for (const wchar_t* trayClass : {L"Shell_TrayWnd", L"__winex11_standalone_tray"}) {
        HWND tray = FindWindowW(trayClass, nullptr);
        if (!tray) continue;
        for (HWND icon = FindWindowExW(tray, nullptr, nullptr, nullptr); icon;
             icon = FindWindowExW(tray, icon, nullptr, nullptr))
            if (IsWindowVisible(icon)) icons.insert(icon);
    }
    return icons;
}

TEST(Tray, ARealClickOnTheIconReachesTheProgram) {
    const std::set<HWND> before = trayIconWindows();
    OwnerWindow owner;
    std::vector<std::string> log;
    TmdTray tray;
    makeTray(tray, log, owner.hwnd);
    HWND icon = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] {
        for (HWND candidate : trayIconWindows())
            if (!before.count(candidate)) icon = candidate;
        return icon != nullptr;
    }));
    // Above every window, as a taskbar is: Wine's tray is a plain window at the top left,
    // which a window opened there may cover.
    SetWindowPos(GetParent(icon), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    test::clickAt(test::centreOf(icon));
    ASSERT_TRUE(test::pumpUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log.front(), "left down");
}

void pressKey(WORD key) {
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

TEST(PopupMenu, RunsTheItemChosenWithTheKeyboard) {
    test::TestWindow owner;
    std::vector<std::string> log;
    TPopupMenu menu;
    menu.Items = {{L"Execute", [&] { log.push_back("Execute"); }},
                  {L"-", nullptr},
                  {L"Setup", [&] { log.push_back("Setup"); }},
                  {L"Exit", [&] { log.push_back("Exit"); }}};
    std::atomic<bool> menuSeen{false};
    std::atomic<bool> executeHighlighted{false};
    std::atomic<bool> setupHighlighted{false};
    std::thread user([&] {
        HWND popup = nullptr;
        for (int i = 0; i < 1000 && !menuSeen; ++i) {
            popup = FindWindowW(L"#32768", nullptr);
            if (popup && IsWindowVisible(popup)) menuSeen = true;
            Sleep(10);
        }
        // Each key only once the menu shows the one before it taken: a key pressed
        // while the menu is still being set up may go elsewhere on a busy machine.
        const auto highlighted = [&](int position) {
            for (int i = 0; i < 300; ++i) {
                const auto shown = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
                if (shown && (GetMenuState(shown, static_cast<UINT>(position), MF_BYPOSITION) & MF_HILITE)) return true;
                Sleep(10);
            }
            return false;
        };
        // Down to Execute, over the separator to Setup, and choose it.
        pressKey(VK_DOWN);
        executeHighlighted = menuSeen && highlighted(0);
        pressKey(VK_DOWN);
        setupHighlighted = executeHighlighted && highlighted(2);
        pressKey(VK_RETURN);
    });
    SetCursorPos(100, 100);
    menu.popupAtCursor(owner.hwnd);
    user.join();
    EXPECT_TRUE(menuSeen);
    EXPECT_TRUE(executeHighlighted);
    EXPECT_TRUE(setupHighlighted);
    EXPECT_EQ(log, std::vector<std::string>{"Setup"});
    EXPECT_EQ(GetForegroundWindow(), owner.hwnd);
}

}  // namespace
}  // namespace quib::ui
