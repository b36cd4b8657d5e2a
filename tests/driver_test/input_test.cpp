// Keys and mouse input as the probe receives them.
#include "tests/driver_test/probe_test.h"

namespace quib::test {

namespace {

struct KeyCase {
    WORD virtualKey;
    Modifier modifiers;
    const wchar_t* seen;
};

struct KeypadCase {
    KeypadKey key;
    const wchar_t* seen;
};

}  // namespace

using InputTest = ProbeTest;

TEST_F(InputTest, KeysArriveWithExactlyTheModifiersAsked) {
    // clang-format off
    const KeyCase cases[] = {
        {VK_INSERT, Modifier::Shift, L"key 45 shift extended"},
        {VK_INSERT, Modifier::Ctrl, L"key 45 ctrl extended"},
        {VK_DELETE, Modifier::Ctrl | Modifier::Shift, L"key 46 shift ctrl extended"},
        {VK_DELETE, Modifier::None, L"key 46 extended"},
        {'1', Modifier::Shift, L"key 49 shift"},
        {VK_HOME, Modifier::Alt, L"key 36 alt extended"},
        {VK_PRIOR, Modifier::None, L"key 33 extended"},
        {VK_RETURN, Modifier::None, L"key 13"},
        {VK_ESCAPE, Modifier::None, L"key 27"},
        {VK_F3, Modifier::None, L"key 114"},
    };
    // clang-format on
    std::vector<std::wstring> expected;
    for (const KeyCase& key : cases) {
        pressKey(key.virtualKey, key.modifiers);
        expected.push_back(key.seen);
        // Each key is handled before the call returns.
        EXPECT_EQ(events(L"key "), expected) << "after " << narrow(key.seen);
    }
}

TEST_F(InputTest, KeypadKeysFollowNumLock) {
    setNumLock(true);
    std::vector<std::wstring> expected = events(L"key ");  // Num Lock itself, if it was off
    // clang-format off
    const KeypadCase numbers[] = {
        {KeypadKey::Digit0, L"key 96"},      {KeypadKey::Digit7, L"key 103"},
        {KeypadKey::Decimal, L"key 110"},    {KeypadKey::Add, L"key 107"},
        {KeypadKey::Subtract, L"key 109"},   {KeypadKey::Multiply, L"key 106"},
        {KeypadKey::Divide, L"key 111 extended"}, {KeypadKey::Enter, L"key 13 extended"},
    };
    // clang-format on
    for (const KeypadCase& key : numbers) {
        pressKeypadKey(key.key);
        expected.push_back(key.seen);
    }
    pressKey(VK_F4);
    expected.push_back(L"key 115");
    EXPECT_EQ(events(L"key "), expected);

    setNumLock(false);
    // clang-format off
    const KeypadCase navigation[] = {
        {KeypadKey::Digit0, L"key 45"}, {KeypadKey::Decimal, L"key 46"}, {KeypadKey::Digit1, L"key 35"},
        {KeypadKey::Digit7, L"key 36"}, {KeypadKey::Digit9, L"key 33"},  {KeypadKey::Digit3, L"key 34"},
        {KeypadKey::Digit5, L"key 12"}, {KeypadKey::Digit8, L"key 38"},
    };
    // clang-format on
    expected.push_back(L"key 144 extended");  // Num Lock itself
    for (const KeypadCase& key : navigation) {
        pressKeypadKey(key.key);
        expected.push_back(key.seen);
    }
    pressKey(VK_F4);
    expected.push_back(L"key 115");
    EXPECT_EQ(events(L"key "), expected);
    EXPECT_EQ(events(L"numlock"), (std::vector<std::wstring>{L"numlock on", L"numlock off"}));
    EXPECT_FALSE(numLockOn());
}

TEST_F(InputTest, TypedTextArrivesCharacterByCharacter) {
    typeText(L"Ab1!,\u00e9");
    EXPECT_EQ(events(L"char "),
              (std::vector<std::wstring>{L"char A", L"char b", L"char 1", L"char !", L"char ,", L"char \u00e9"}));
    EXPECT_EQ(events(L"key ").front(), L"key 65 shift");
}

TEST_F(InputTest, KeysReachAnActiveWindowBeyondTheRightScreenEdge) {
    EXPECT_TRUE(isOnScreen(window));
    SetWindowPos(window, nullptr, GetSystemMetrics(SM_CXSCREEN), 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    waitFor([&] { return !isOnScreen(window); }, "the probe to leave the screen");
    bringToForeground(window);

    pressKey('5');

    EXPECT_EQ(events(L"key "), std::vector<std::wstring>{L"key 53"});
}

TEST_F(InputTest, PostedMouseMessagesReachTheChildWindow) {
    HWND pad = waitForChild(window, WindowMatch{L"QuibProbePad"});
    postMouseDown(pad, MouseButton::Left, POINT{5, 6});
    postMouseUp(pad, MouseButton::Left, POINT{5, 6});
    postClick(pad, MouseButton::Right);
    postClick(pad, MouseButton::Middle);
    postDoubleClick(pad);
    EXPECT_EQ(events(L"pad "),
              (std::vector<std::wstring>{L"pad left down 5,6", L"pad left up 5,6", L"pad right down 50,25",
                                         L"pad middle down 50,25", L"pad left down 50,25", L"pad left up 50,25",
                                         L"pad left dblclk 50,25", L"pad left up 50,25"}));
}

TEST_F(InputTest, RealMouseInputGoesWhereThePointerIs) {
    HWND pad = waitForChild(window, WindowMatch{L"QuibProbePad"});
    const RECT place = clientRect(pad);
    clickAt(POINT{place.left + 10, place.top + 12});
    clickAt(POINT{place.left + 20, place.top + 22}, MouseButton::Right);
    doubleClickAt(POINT{place.left + 30, place.top + 32});
    mouseDownAt(POINT{place.left + 40, place.top + 42});
    moveMouseTo(POINT{place.left + 60, place.top + 44});
    mouseUpAt(POINT{place.left + 70, place.top + 46});
    EXPECT_EQ(events(L"pad "),
              (std::vector<std::wstring>{L"pad left down 10,12", L"pad left up 10,12", L"pad right down 20,22",
                                         L"pad left down 30,32", L"pad left up 30,32", L"pad left dblclk 30,32",
                                         L"pad left up 30,32", L"pad left down 40,42", L"pad left up 70,46"}));
}

}  // namespace quib::test
