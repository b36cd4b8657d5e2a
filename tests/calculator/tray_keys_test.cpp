// The tray icon from the keyboard, in the notification area's version-4 protocol: the
// shell tells the icon's window the event and the icon in lParam and the icon's place in
// wParam. Here the test sends what the shell sends for Enter and the menu key.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT kIconId = 1;
constexpr POINT kIconPlace{300, 400};

void sendIconEvent(const Calculator& calculator, UINT event) {
    PostMessageW(calculator.form, kTrayMessage, MAKEWPARAM(kIconPlace.x, kIconPlace.y), MAKELPARAM(event, kIconId));
}

bool onScreen(const Calculator& calculator) { return calculator.rect().left < GetSystemMetrics(SM_CXSCREEN); }

class TrayKeysTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    Calculator calculator{folder};
};

// Enter or Space on the icon: Execute, and the strip has the keyboard.
TEST_F(TrayKeysTest, KeySelectShowsTheStripWithTheKeyboard) {
    // Made at its designed place, the strip lies beyond the edge once its start is over; its
    // tray icon comes before that.
    calculator.process.waitForInputIdle();
    ASSERT_FALSE(onScreen(calculator));
    sendIconEvent(calculator, NIN_KEYSELECT);
    waitFor([&] { return onScreen(calculator); }, "the calculator on screen");
    EXPECT_EQ(calculator.rect().left, kDesignedLeft);
    waitFor([&] { return GetForegroundWindow() == calculator.form; }, "the calculator in front");
    typeText(L"42");
    EXPECT_EQ(calculator.displayText(), L"42");
}

// The menu key: the menu opens at the icon with its first item, Execute, selected, so that
// Enter runs it.
TEST_F(TrayKeysTest, ContextMenuOpensAtTheIconWithTheFirstItemSelected) {
    sendIconEvent(calculator, WM_CONTEXTMENU);
    const HWND menu = waitForPopupMenu(calculator.process);
    const RECT menuRect = windowRect(menu);
    EXPECT_LE(std::abs(menuRect.left - kIconPlace.x), 1);
    EXPECT_LE(std::abs(menuRect.top - kIconPlace.y), 1);
    pressKey(VK_RETURN);
    waitFor([&] { return !IsWindowVisible(menu); }, "the menu to close");
    waitFor([&] { return onScreen(calculator); }, "Execute to show the calculator");
}

// Closed without a choice, the menu does nothing; the icon takes the next key again.
TEST_F(TrayKeysTest, ContextMenuClosedWithoutAChoiceDoesNothing) {
    sendIconEvent(calculator, WM_CONTEXTMENU);
    closeMenu(waitForPopupMenu(calculator.process));
    EXPECT_FALSE(onScreen(calculator));
    sendIconEvent(calculator, WM_CONTEXTMENU);
    closeMenu(waitForPopupMenu(calculator.process));
    EXPECT_FALSE(onScreen(calculator));
}

// The mouse in the version-4 layout: a right click also ends in WM_CONTEXTMENU, which opens
// no second menu; a left click's NIN_SELECT does nothing more than its press did.
TEST_F(TrayKeysTest, MouseEventsInTheVersion4LayoutKeepTheirMeaning) {
    sendIconEvent(calculator, WM_LBUTTONDOWN);
    sendIconEvent(calculator, WM_LBUTTONUP);
    sendIconEvent(calculator, NIN_SELECT);
    waitFor([&] { return onScreen(calculator); }, "the calculator on screen");
    // Execute moves the strip on screen first and then takes the keyboard.
    waitFor([&] { return GetForegroundWindow() == calculator.form; }, "the calculator in front");
    calculator.typeKeys("7");
    EXPECT_EQ(calculator.displayText(), L"7");

    sendIconEvent(calculator, WM_RBUTTONDOWN);
    const HWND menu = waitForPopupMenu(calculator.process);
    sendIconEvent(calculator, WM_RBUTTONUP);
    sendIconEvent(calculator, WM_CONTEXTMENU);
    closeMenu(menu);
    EXPECT_THROW(waitForPopupMenu(calculator.process, Millis{500}), DriverError) << "a second menu";
    calculator.activate();
    calculator.typeKeys("8");
    EXPECT_EQ(calculator.displayText(), L"78");
}

}  // namespace
}  // namespace quib::test
