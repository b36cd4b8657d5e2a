// Calculations and conversions through the keys and through the buttons, with the
// shipped settings (Germany, 1.95583 marks per Euro) and "," as the decimal separator.
#include <gtest/gtest.h>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

struct Case {
    const char* input;  // the notation of Calculator::typeKeys
    const wchar_t* shows;
};

// Both ways of input.
// clang-format off
const Case common[] = {
    {"1/3=", L"0,333333333333333"},  {"2/3=", L"0,666666666666667"}, {"0.1+0.2=", L"0,3"},
    {"1/3*3=", L"0,999999999999999"}, {"2+3*4=", L"20"},             {"2+3==", L"5"},
    {"2+3=7", L"57"},                 {"5**3=", L"0"},               {"5/0=", L"ERROR"},
    {"50%", L"0,5"},                  {"1.5^", L"2,25"},             {"12S3+R=", L"135"},
    {"5+3C4=", L"9"},                 {"5SAR", L"0"},                {"100E", L"51,13"},
    {"100D", L"195,58"},              {"10ED", L"9,99"},             {"50+100E=", L"101,13"},
};
// clang-format on
// Page Up and Page Down have no button; "+/-" has no key.
const Case keysOnly[] = {{"5N", L"-5"}, {"5NP", L"5"}, {"0N", L"0"}};
const Case buttonsOnly[] = {{"5~", L"-5"}, {"0.~", L"-0,"}, {"100~E", L"-51,13"}};

class CalculationTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    Calculator calculator{folder};
};

TEST_F(CalculationTest, Keys) {
    calculator.activate();
    auto run = [&](const Case& c) {
        calculator.typeKeys("=A");
        calculator.typeKeys(c.input);
        EXPECT_EQ(calculator.displayText(), c.shows) << c.input;
    };
    for (const Case& c : common) run(c);
    for (const Case& c : keysOnly) run(c);
}

TEST_F(CalculationTest, Buttons) {
    auto run = [&](const Case& c) {
        calculator.pressButtons("=A");
        calculator.pressButtons(c.input);
        EXPECT_EQ(calculator.displayText(), c.shows) << c.input;
    };
    for (const Case& c : common) run(c);
    for (const Case& c : buttonsOnly) run(c);
}

// Any mouse button presses a button, at once, and each press of a double click counts.
TEST_F(CalculationTest, EveryPressOfAnyMouseButtonCounts) {
    postMouseDown(calculator.button(L"7"), MouseButton::Right);
    EXPECT_EQ(calculator.displayText(), L"7");
    postMouseDown(calculator.button(L"8"), MouseButton::Middle);
    EXPECT_EQ(calculator.displayText(), L"78");
    calculator.execute();
    doubleClickAt(centreOf(windowRect(calculator.button(L"9"))));
    EXPECT_EQ(calculator.displayText(), L"7899");
}

struct Failure {
    const char* input;
    const wchar_t* shows;
    const wchar_t* reported;
};

// A failure is reported in the error box; the window then takes input as before.
TEST_F(CalculationTest, FailuresAreReportedAndInputGoesOn) {
    // clang-format off
    const Failure failures[] = {
        {"5//", L"ERROR", L"'ERROR' is not a valid floating point value."},
        {"5/0=E", L"ERROR", L"'ERROR' is not a valid floating point value."},
        {"5/0=3D", L"ERROR3", L"'ERROR3' is not a valid floating point value."},
        // More hundredths than 32 bits hold.
        {"11000000D", L"11000000", L"Invalid floating point operation."},
    };
    // clang-format on
    calculator.execute();
    calculator.activate();
    for (const Failure& f : failures) {
        calculator.typeKeys("=A");
        calculator.typeKeys(f.input);
        const MessageBoxInfo box = waitForMessageBox(calculator.process);
        EXPECT_EQ(calculator.displayText(), f.shows) << f.input;
        EXPECT_EQ(box.caption, L"QuibCalculator");
        EXPECT_EQ(box.text, f.reported) << f.input;
        EXPECT_EQ(boxIcon(box), BoxIcon::Stop);
        pressButton(box, IDOK);
        calculator.activate();
        calculator.typeKeys("C7");
        EXPECT_EQ(calculator.displayText(), L"7") << f.input;
    }
}

// The user's decimal separator for as long as it lives, then the one before.
class RegionalDecimalSeparator {
public:
    explicit RegionalDecimalSeparator(const wchar_t* separator) {
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, previous_, sizeof previous_ / sizeof previous_[0]);
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
    }
    RegionalDecimalSeparator(const RegionalDecimalSeparator&) = delete;
    RegionalDecimalSeparator& operator=(const RegionalDecimalSeparator&) = delete;
    ~RegionalDecimalSeparator() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, previous_); }

private:
    wchar_t previous_[8] = {};
};

// With "." as the separator, results show it and the decimal key types it.
TEST(RegionalSeparatorTest, TheCalculatorUsesTheUsersSeparator) {
    const RegionalDecimalSeparator dot(L".");
    ProgramFolder folder;
    Calculator calculator(folder);
    calculator.activate();
    calculator.typeKeys("1/4=");
    EXPECT_EQ(calculator.displayText(), L"0.25");
    calculator.typeKeys("A100E");
    EXPECT_EQ(calculator.displayText(), L"51.13");
    calculator.typeKeys("A1.5+2=");
    EXPECT_EQ(calculator.displayText(), L"3.5");
}

}  // namespace
}  // namespace quib::test
