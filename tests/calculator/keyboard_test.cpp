// Real keys on the running calculator: the exactly-Shift rules of Insert and Delete, the
// keypad, keys that do nothing, and keys that repeat while held.
#include <gtest/gtest.h>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { calculator.activate(); }

    ProgramFolder folder;
    Calculator calculator{folder};
};

// Memory 5, display 12; then the key, then a recall shows what the memory holds.
TEST_F(KeyboardTest, InsertAndDeleteDependOnExactlyShift) {
    struct Case {
        WORD key;
        Modifier modifiers;
        const wchar_t* shows;
        const wchar_t* memory;
    };
    const Modifier ctrlShift = Modifier::Ctrl | Modifier::Shift;
    const Modifier altShift = Modifier::Alt | Modifier::Shift;
    // clang-format off
    const Case cases[] = {
        {VK_INSERT, Modifier::Shift, L"5", L"5"},   {VK_INSERT, Modifier::None, L"12", L"12"},
        {VK_INSERT, Modifier::Ctrl, L"12", L"12"},  {VK_INSERT, ctrlShift, L"12", L"12"},
        {VK_INSERT, altShift, L"12", L"12"},        {VK_DELETE, Modifier::Shift, L"0", L"0"},
        {VK_DELETE, Modifier::None, L"0", L"5"},    {VK_DELETE, Modifier::Ctrl, L"0", L"5"},
        {VK_DELETE, ctrlShift, L"0", L"5"},         {VK_DELETE, altShift, L"0", L"5"},
    };
    // clang-format on
    for (const Case& c : cases) {
        calculator.typeKeys("=A5SC12");
        pressKey(c.key, c.modifiers);
        EXPECT_EQ(calculator.displayText(), c.shows) << c.key << " " << static_cast<unsigned>(c.modifiers);
        calculator.typeKeys("R");
        EXPECT_EQ(calculator.displayText(), c.memory) << c.key << " " << static_cast<unsigned>(c.modifiers);
    }
}

TEST_F(KeyboardTest, DigitsIgnoreTheModifiers) {
    pressKey('5', Modifier::Shift);
    pressKey('7', Modifier::Ctrl);
    pressKey('1', Modifier::Alt);
    pressKey(VK_NUMPAD4, Modifier::Shift);
    EXPECT_EQ(calculator.displayText(), L"5714");
}

// The keypad by the codes it sends: its own with Num Lock on; with Num Lock off its digits
// and decimal key send the navigation codes (Insert, End, Down, ..., Clear for 5, Delete).
TEST_F(KeyboardTest, KeypadKeys) {
    struct Case {
        const char* before;
        WORD key;
        const wchar_t* shows;
    };
    // clang-format off
    const Case cases[] = {
        {"7", VK_NUMPAD8, L"78"},  {"0", VK_DECIMAL, L"0,"},  {"7", VK_ADD, L"0"},     {"7", VK_SUBTRACT, L"0"},
        {"7", VK_MULTIPLY, L"0"},  {"7", VK_DIVIDE, L"0"},    {"50", VK_END, L"0,5"},  {"3", VK_HOME, L"9"},
        {"5", VK_NEXT, L"-5"},     {"5N", VK_PRIOR, L"5"},    {"12", VK_DELETE, L"0"}, {"3", VK_INSERT, L"3"},
        {"12", VK_LEFT, L"12"},    {"12", VK_UP, L"12"},      {"12", VK_RIGHT, L"12"}, {"12", VK_DOWN, L"12"},
        {"12", VK_CLEAR, L"12"},
    };
    // clang-format on
    for (const Case& c : cases) {
        calculator.typeKeys("=A");
        calculator.typeKeys(c.before);
        pressKey(c.key);
        EXPECT_EQ(calculator.displayText(), c.shows) << c.before << " then " << c.key;
    }
    calculator.typeKeys("=A7+8");
    pressKeypadKey(KeypadKey::Enter);
    EXPECT_EQ(calculator.displayText(), L"15");
}

// Letters, the space bar, Tab and other function keys.
TEST_F(KeyboardTest, UnmappedKeysDoNothing) {
    calculator.typeKeys("12");
    const WORD unmapped[] = {VK_SPACE, 'A', 'X', 'C', 'V', VK_F4, VK_TAB};
    for (WORD key : unmapped) {
        pressKey(key);
        EXPECT_EQ(calculator.displayText(), L"12") << key;
    }
}

// Key-down after key-down without a release, as the keyboard repeats a held key.
TEST_F(KeyboardTest, HeldKeysRepeat) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = '4';
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    INPUT input[] = {down, down, down, up};
    ASSERT_EQ(SendInput(4, input, sizeof(INPUT)), 4u);
    waitFor([&] { return calculator.displayText() == L"444"; }, "three 4s");
}

}  // namespace
}  // namespace quib::test
