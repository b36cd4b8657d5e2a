// The strip as a screen reader sees it: every control's own object, read from this process
// through AccessibleObjectFromWindow; the buttons pressed by the reader; the display's
// changes heard as a reader hears them.
#include <gtest/gtest.h>

#include <string>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

constexpr DWORD kLiveRegionChanged = 0x8019;

class AccessibilityTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    Calculator calculator{folder};
};

// Objects are made when a reader asks, and their library is loaded then, not at the start.
TEST_F(AccessibilityTest, EveryControlOfTheStripAnswersWithItsOwnObject) {
    EXPECT_FALSE(hasLoaded(calculator.process, L"oleacc.dll"));
    const std::vector<HWND> controls = descendants(calculator.form);
    ASSERT_EQ(controls.size(), 29u);
    for (const HWND control : controls) {
        const AccessibleInfo info = readAccessible(control);
        EXPECT_NE(info.role, ROLE_SYSTEM_CLIENT) << windowText(control);
        EXPECT_FALSE(info.name.empty()) << windowText(control);
        const RECT place = windowRect(control);
        EXPECT_TRUE(EqualRect(&info.location, &place)) << windowText(control);
    }
    EXPECT_TRUE(hasLoaded(calculator.process, L"oleacc.dll"));

    struct Expected {
        HWND control;
        long role;
        const wchar_t* name;
        const wchar_t* action;
        const wchar_t* shortcut;
    };
    // clang-format off
    const Expected expected[] = {
        {calculator.button(L"7"), ROLE_SYSTEM_PUSHBUTTON, L"Seven", L"Press", L"7"},
        {calculator.button(L"0"), ROLE_SYSTEM_PUSHBUTTON, L"Zero", L"Press", L"0"},
        {calculator.button(L"+"), ROLE_SYSTEM_PUSHBUTTON, L"Plus", L"Press", L"+"},
        {calculator.button(L"="), ROLE_SYSTEM_PUSHBUTTON, L"Equals", L"Press", L"Enter"},
        {calculator.button(L"x\u00B2"), ROLE_SYSTEM_PUSHBUTTON, L"Square", L"Press", L"Home"},
        {calculator.button(L"+/-"), ROLE_SYSTEM_PUSHBUTTON, L"Change Sign", L"Press", L""},
        {calculator.button(L"ST"), ROLE_SYSTEM_PUSHBUTTON, L"Store Number", L"Press", L"Insert"},
        {calculator.button(L"RC"), ROLE_SYSTEM_PUSHBUTTON, L"Recall stored number", L"Press", L"Shift+Insert"},
        {calculator.button(L"AC"), ROLE_SYSTEM_PUSHBUTTON, L"Clear all", L"Press", L"Shift+Delete"},
        {calculator.button(L"X"), ROLE_SYSTEM_PUSHBUTTON, L"Hide", L"Press", L"Escape"},
        {calculator.button(L"S"), ROLE_SYSTEM_PUSHBUTTON, L"SET", L"Press", L""},
        {calculator.button(L"QuibCalc V1.0      "), ROLE_SYSTEM_TITLEBAR, L"QuibCalc V1.0", L"", L""},
        {calculator.euroFlag(), ROLE_SYSTEM_PUSHBUTTON, L"Convert to Euro", L"Press", L"F2"},
        {calculator.nationalFlag(), ROLE_SYSTEM_PUSHBUTTON, L"Convert to Deutsche Mark", L"Press", L"F3"},
        {calculator.display, ROLE_SYSTEM_STATICTEXT, L"Display is 0", L"", L""},
    };
    // clang-format on
    for (const Expected& e : expected) {
        const AccessibleInfo info = readAccessible(e.control);
        EXPECT_EQ(info.role, e.role) << e.name;
        EXPECT_EQ(info.name, e.name);
        EXPECT_EQ(info.defaultAction, e.action) << e.name;
        EXPECT_EQ(info.shortcut, e.shortcut) << e.name;
    }
    const AccessibleInfo display = readAccessible(calculator.display);
    EXPECT_EQ(display.value, L"0");
    EXPECT_TRUE(display.state & STATE_SYSTEM_READONLY);
    // Beyond the screen edge until shown.
    EXPECT_TRUE(display.state & STATE_SYSTEM_OFFSCREEN);
    calculator.execute();
    EXPECT_FALSE(readAccessible(calculator.display).state & STATE_SYSTEM_OFFSCREEN);
}

// The national flag names the currency the settings select. Shown first: a strip never
// shown leaves its repaints undone (its first show paints and reads the settings), so a
// repaint of it may read nothing.
TEST_F(AccessibilityTest, TheNationalFlagNamesTheSelectedCurrency) {
    calculator.execute();
    folder.replaceFile(L"quibcalc.ini", settingsWith(folder.readFile(L"quibcalc.ini"), {{2, "14"}}));  // USA
    calculator.repaint();
    EXPECT_EQ(readAccessible(calculator.nationalFlag()).name, L"Convert to US Dollar");
}

// While the info window is up the strip takes no input, and says so; the info window's
// controls are named, its OK a focusable push button.
TEST_F(AccessibilityTest, TheInfoWindowIsReadAndTheStripIsUnavailableMeanwhile) {
    const HWND seven = calculator.button(L"7");
    EXPECT_FALSE(readAccessible(seven).state & STATE_SYSTEM_UNAVAILABLE);
    calculator.chooseFromMenu(MenuItem::About);
    waitFor([&] { return !IsWindowEnabled(calculator.form); }, "the strip disabled");
    EXPECT_TRUE(readAccessible(seven).state & STATE_SYSTEM_UNAVAILABLE);

    const HWND info = waitForTopLevel(calculator.process, WindowMatch{L"", L"Info"});
    const std::vector<HWND> own = ownControls(info);
    ASSERT_EQ(own.size(), 4u);  // the picture, two labels, OK
    for (const HWND control : own) {
        const AccessibleInfo read = readAccessible(control);
        EXPECT_NE(read.role, ROLE_SYSTEM_CLIENT) << windowText(control);
        EXPECT_FALSE(read.name.empty()) << windowText(control);
    }
    const HWND ok = FindWindowExW(info, nullptr, L"QuibGradBtn", nullptr);
    const AccessibleInfo button = readAccessible(ok);
    EXPECT_EQ(button.name, L"OK");
    EXPECT_EQ(button.role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_TRUE(button.state & STATE_SYSTEM_FOCUSABLE);
    EXPECT_TRUE(AccessibleObject(ok).doDefaultAction());
    waitFor([&] { return IsWindowEnabled(calculator.form) != FALSE; }, "the strip enabled again");
}

// Each button pressed by a reader leaves the display and the memory as a click on it does,
// from the same start. A key that means nothing (F4) follows, so that the press has been
// handled; then Delete and Shift+Insert show the memory.
TEST_F(AccessibilityTest, EveryButtonPressedByAReaderDoesWhatAClickDoes) {
    const std::string keys = "0123456789.~=+-*/%^CASRED";
    for (const char key : keys) {
        std::wstring shown[2];
        for (int byReader = 0; byReader < 2; ++byReader) {
            calculator.activate();
            calculator.typeKeys("=A3S25+4");
            if (byReader) {
                const HWND control = key == 'E'   ? calculator.euroFlag()
                                     : key == 'D' ? calculator.nationalFlag()
                                                  : calculator.button(buttonCaption(key));
                EXPECT_TRUE(AccessibleObject(control).doDefaultAction()) << key;
            } else {
                calculator.pressButtons(std::string(1, key));
            }
            pressKey(VK_F4);
            shown[byReader] = calculator.displayText();
            calculator.typeKeys("CR");
            shown[byReader] += L" memory " + calculator.displayText();
        }
        EXPECT_EQ(shown[1], shown[0]) << key;
        EXPECT_NE(shown[0], L"4 memory 3") << key << " did nothing";
    }
}

TEST_F(AccessibilityTest, HideByAReaderHidesTheStrip) {
    calculator.execute();
    EXPECT_TRUE(AccessibleObject(calculator.button(L"X")).doDefaultAction());
    waitFor([&] { return calculator.rect().left >= GetSystemMetrics(SM_CXSCREEN); }, "the strip hidden");
}

// Every change of the display is announced with its new value, wherever the reader is,
// an error too.
TEST_F(AccessibilityTest, DisplayChangesAreHeardFromAnotherProcess) {
    WinEventListener listener(calculator.process);
    calculator.activate();
    calculator.typeKeys("7");
    for (const DWORD event : {static_cast<DWORD>(EVENT_OBJECT_VALUECHANGE), static_cast<DWORD>(EVENT_OBJECT_NAMECHANGE),
                              kLiveRegionChanged}) {
        const HeardEvent heard = listener.waitForEvent(event, calculator.display, L"7");
        EXPECT_EQ(heard.name, L"Display is 7");
    }
    calculator.typeKeys("/0=");
    for (const DWORD event : {static_cast<DWORD>(EVENT_OBJECT_VALUECHANGE), kLiveRegionChanged}) {
        const HeardEvent heard = listener.waitForEvent(event, calculator.display, L"ERROR");
        EXPECT_EQ(heard.name, L"Display is ERROR");
    }
}

// Each press is heard once, a press that leaves the display as it was too: the name and
// value changes for a reader that follows the focus on the display, the live region for one
// whose focus is elsewhere. A last key (AC), whose events come after, shows that all have come.
TEST_F(AccessibilityTest, EachPressIsAnnouncedOnceWhereTheReaderListens) {
    constexpr DWORD value = EVENT_OBJECT_VALUECHANGE, name = EVENT_OBJECT_NAMECHANGE;
    WinEventListener listener(calculator.process);
    calculator.activate();
    struct Case {
        bool displayFocused;
        const char* keys;                // after 2 x 3 = the display shows 6 again, or 5
        int values, names, liveRegions;  // with AC's
    };
    // clang-format off
    const Case cases[] = {
        {false, "=", 1, 1, 2},
        {false, "S", 1, 1, 2},
        {false, "5", 2, 2, 2},
        {true, "=", 2, 1, 0},
        {true, "5", 2, 2, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.displayFocused ? " in the display" : " elsewhere"));
        if (c.displayFocused && !(readAccessible(calculator.display).state & STATE_SYSTEM_FOCUSED)) pressKey(VK_TAB);
        ASSERT_EQ((readAccessible(calculator.display).state & STATE_SYSTEM_FOCUSED) != 0, c.displayFocused);
        calculator.typeKeys("A2*3=");
        listener.clear();
        calculator.typeKeys(std::string(c.keys) + "A");
        const DWORD last = c.displayFocused ? name : kLiveRegionChanged;
        const int lastCount = c.displayFocused ? c.names : c.liveRegions;
        waitFor([&] { return listener.count(last, calculator.display) >= lastCount; }, "AC's events");
        EXPECT_EQ(listener.count(value, calculator.display), c.values);
        EXPECT_EQ(listener.count(name, calculator.display), c.names);
        EXPECT_EQ(listener.count(kLiveRegionChanged, calculator.display), c.liveRegions);
    }
}

}  // namespace
}  // namespace quib::test
