// A keyboard without a number pad: the characters of the main keyboard act as operators
// and decimal key whatever the layout, Backspace, and Ctrl+C / Ctrl+V through the real
// clipboard.
#include <gtest/gtest.h>

#include <string>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

class LaptopKeysTest : public ::testing::Test {
protected:
    void SetUp() override { calculator.activate(); }

    ProgramFolder folder;
    Calculator calculator{folder};
};

// What 7 + 6, then the character, then 2 and Enter show; a character that only a digit key
// types (with Shift) enters that digit instead.
std::wstring expectedAfter(wchar_t character, int digitKey) {
    if (digitKey >= 0) return std::to_wstring(7 + 602 + 10 * digitKey);
    // clang-format off
    switch (character) {
    case L'+': return L"15";
    case L'-': return L"11";
    case L'*': return L"26";
    case L'/': return L"6,5";
    case L'=': return L"132";
    default: return L"13,2";  // either decimal key
    }
    // clang-format on
}

// Each layout as the user would pick it; the calculator's thread is asked to take it, as
// the language bar does. Each character is typed on the key that gives it in that layout.
TEST_F(LaptopKeysTest, CharactersOfEachLayoutActOnceAndShiftedDigitsStayDigits) {
    const wchar_t* layouts[] = {L"00000409", L"00000407", L"0000040C"};  // US, German, French
    for (const wchar_t* layout : layouts) {
        const HKL keyboard = LoadKeyboardLayoutW(layout, KLF_ACTIVATE);
        ASSERT_NE(keyboard, nullptr) << layout;
        PostMessageW(calculator.form, WM_INPUTLANGCHANGEREQUEST, 0, reinterpret_cast<LPARAM>(keyboard));
        for (const wchar_t character : std::wstring(L"+-*/=,.")) {
            const SHORT key = VkKeyScanExW(character, keyboard);
            ASSERT_NE(key, -1) << layout << " has no key for " << static_cast<char>(character);
            const WORD virtualKey = LOBYTE(key);
            ASSERT_EQ(HIBYTE(key) & ~1, 0) << layout << " types " << static_cast<char>(character) << " with AltGr";
            const int digitKey = virtualKey >= '0' && virtualKey <= '9' ? virtualKey - '0' : -1;
            calculator.typeKeys("=A7+6");
            pressKey(virtualKey, HIBYTE(key) ? Modifier::Shift : Modifier::None);
            calculator.typeKeys("2=");
            EXPECT_EQ(calculator.displayText(), expectedAfter(character, digitKey))
                << layout << ": " << static_cast<char>(character) << " on key " << virtualKey;
        }
    }
    LoadKeyboardLayoutW(L"00000409", KLF_ACTIVATE);
}

// Shift with each digit of the main keyboard types its digit, never the character above it.
TEST_F(LaptopKeysTest, ShiftWithADigitEntersTheDigit) {
    for (WORD digit = '0'; digit <= '9'; ++digit) pressKey(digit, Modifier::Shift);
    EXPECT_EQ(calculator.displayText(), L"123456789");
}

TEST_F(LaptopKeysTest, BackspaceTakesOffTheLastCharacterOfTheNumberBeingTyped) {
    struct Case {
        const char* keys;  // then Backspace
        const wchar_t* shows;
    };
    // clang-format off
    const Case cases[] = {
        {"123", L"12"}, {"1.5", L"1,"}, {"5N", L"0"}, {"7", L"0"}, {"2+3=", L"5"}, {"3^", L"9"},
        {"5/0=", L"ERROR"}, {"4+3", L"0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        calculator.typeKeys("=A");
        calculator.typeKeys(c.keys);
        pressKey(VK_BACK);
        EXPECT_EQ(calculator.displayText(), c.shows) << c.keys;
    }
}

// The clipboard's text as another program sees it.
std::wstring clipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"(clipboard busy)";
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(memory));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

void putOnClipboard(const std::wstring& text) {
    waitFor([] { return OpenClipboard(nullptr) != FALSE; }, "the clipboard");
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

TEST_F(LaptopKeysTest, CtrlCCopiesTheDisplay) {
    putOnClipboard(L"before");
    calculator.typeKeys("1/8=");
    pressKey('C', Modifier::Ctrl);
    waitFor([] { return clipboardText() == L"0,125"; }, "0,125 on the clipboard");
    calculator.typeKeys("5/0=");
    pressKey('C', Modifier::Ctrl);
    waitFor([] { return clipboardText() == L"ERROR"; }, "ERROR on the clipboard");
}

// Nothing on the clipboard, or only something else than text.
void putOnClipboard(UINT format, const std::string& bytes) {
    waitFor([] { return OpenClipboard(nullptr) != FALSE; }, "the clipboard");
    EmptyClipboard();
    if (!bytes.empty()) {
        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        memcpy(GlobalLock(memory), bytes.data(), bytes.size());
        GlobalUnlock(memory);
        SetClipboardData(format, memory);
    }
    CloseClipboard();
}

// A number pasted shows as the display shows numbers: it replaces a result, the pending
// operation goes on with it, and the keys after it act on it as on any number.
TEST_F(LaptopKeysTest, CtrlVTakesANumberAsTyped) {
    struct Case {
        const char* before;
        const wchar_t* clipboard;
        const char* after;
        const wchar_t* shows;
    };
    // clang-format off
    const Case cases[] = {
        {"2+3=", L"12,5", "", L"12,5"},
        {"7+", L"  3,5\r\n", "=", L"10,5"},
        {"7*", L"1E2", "=", L"700"},
        {"2+3=", L"-42", "", L"-42"},
        {"", L"+5", "N+1=", L"-4"},
        {"", L"1e5", "5", L"1000005"},
        {"", L"-0", "5", L"5"},
        {"", L"123456789012345678901234567890", "", L"1,23456789012346E29"},
    };
    // clang-format on
    for (const Case& c : cases) {
        calculator.typeKeys("=A");
        calculator.typeKeys(c.before);
        putOnClipboard(c.clipboard);
        pressKey('V', Modifier::Ctrl);
        calculator.typeKeys(c.after);
        EXPECT_EQ(calculator.displayText(), c.shows) << c.before;
    }
    calculator.typeKeys("=A");
    putOnClipboard(L"81");
    pressKey('V', Modifier::Ctrl);
    pressKey(VK_BACK);
    EXPECT_EQ(calculator.displayText(), L"8");
}

// Any other text fails as a display that is no number does, and the display stays.
TEST_F(LaptopKeysTest, CtrlVOfOtherTextShowsTheConversionError) {
    const wchar_t* texts[] = {L"abc", L"1.5", L"12 34"};
    for (const wchar_t* text : texts) {
        calculator.typeKeys("=A4+12");
        putOnClipboard(text);
        pressKey('V', Modifier::Ctrl);
        const MessageBoxInfo box = waitForMessageBox(calculator.process);
        EXPECT_EQ(box.caption, L"QuibCalculator");
        EXPECT_EQ(box.text, L"'" + std::wstring(text) + L"' is not a valid floating point value.");
        pressButton(box, IDOK);
        EXPECT_EQ(calculator.displayText(), L"12") << text;
        calculator.activate();
        calculator.typeKeys("=");
        EXPECT_EQ(calculator.displayText(), L"16") << text;
    }
}

// A text longer than any number is refused at once with a box of a few words, whatever it
// holds and however long it is; the display stays.
TEST_F(LaptopKeysTest, CtrlVOfATextTooLongForANumberIsRefusedAtOnce) {
    const std::wstring texts[] = {std::wstring(41, L'1'), std::wstring(L"   ") + std::wstring(300, L'5'),
                                  std::wstring(64 * 1024, L'7'), std::wstring(10 * 1024 * 1024, L'9'),
                                  std::wstring(10 * 1024 * 1024, L'x')};
    for (const std::wstring& text : texts) {
        calculator.typeKeys("=A4+12");
        putOnClipboard(text);
        pressKey('V', Modifier::Ctrl);
        const MessageBoxInfo box = waitForMessageBox(calculator.process);
        EXPECT_EQ(box.caption, L"QuibCalculator");
        EXPECT_EQ(box.text, L"The text is too long for a number.") << text.size();
        EXPECT_LT(windowRect(box.window).right - windowRect(box.window).left, GetSystemMetrics(SM_CXSCREEN) / 2);
        pressButton(box, IDOK);
        EXPECT_EQ(calculator.displayText(), L"12") << text.size();
        calculator.activate();
        calculator.typeKeys("=");
        EXPECT_EQ(calculator.displayText(), L"16") << text.size();
    }
}

// An empty clipboard, one without text, or blanks only: nothing changes, nothing shows.
TEST_F(LaptopKeysTest, CtrlVWithoutATextChangesNothing) {
    const struct {
        const char* name;
        UINT format;
        std::string bytes;
    } contents[] = {
        {"empty", CF_UNICODETEXT, ""},
        {"a picture only", CF_DIB, std::string(40, '\0')},
        {"no characters", CF_UNICODETEXT, std::string(2, '\0')},
        {"blanks", CF_UNICODETEXT, std::string(" \0\t\0\r\0\n\0\0\0", 10)},
    };
    for (const auto& content : contents) {
        calculator.typeKeys("=A4+12");
        putOnClipboard(content.format, content.bytes);
        pressKey('V', Modifier::Ctrl);
        expectNoMessageBox(calculator.process, Millis(300));
        EXPECT_EQ(calculator.displayText(), L"12") << content.name;
        calculator.typeKeys("=");
        EXPECT_EQ(calculator.displayText(), L"16") << content.name;
    }
}

}  // namespace
}  // namespace quib::test
