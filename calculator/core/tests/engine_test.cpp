/*
 * Checks the engine through the text it displays, mostly with tables of key sequences run on a
 * fresh engine that uses the default comma. Where keys would be a roundabout way to a value, a
 * test writes displayText itself and calls the operation. Further tests take formatNumber and
 * parseNumber on their own, against long double literals and against random numbers from fixed
 * seeds, and the last ones check the x87 control word on which the 80-bit results depend.
 */
#include "calculator/core/engine.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "calculator/core/fpu.h"
#include "calculator/core/tests/press.h"
#include "common/errors.h"

namespace quib::calculator {
namespace {

using test::press;

// The key names are separated by blanks, and shows is the display after the last of them. Only
// pointers are kept, so a composed sequence must live in a string that outlasts the tests, as the
// constants below do.
struct Sequence {
    const char* buttons;
    const char* shows;
};

// One fixture serves several tables, each sequence starting from a new engine. Digits are appended
// to whatever the display holds unless it is exactly "0", which explains expectations such as 57
// for "2 + 3 = 7" and ERROR5 after a division by zero.
class ButtonSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(ButtonSequence, Shows) {
    CalculatorEngine engine;
    press(engine, GetParam().buttons);
    EXPECT_EQ(engine.displayText, GetParam().shows) << GetParam().buttons;
}

// The pieces passed in begin with a blank, so the repeated text can be appended straight to
// another sequence without running two key names together.
std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Each square doubles the exponent, so eight of them turn 10 into 10^(2^8) = 1E256, a number no
// one has to type out.
const std::string EightSquares = repeat(" sq", 8);
const std::string TenPowerTwoFiftySix = "1 0" + EightSquares;
const std::string FifteenNines = repeat(" 9", 15);
const std::string SquareOf123456789 = "1 2 3 4 5 6 7 8 9 x 1 2 3 4 5 6 7 8 9 =";
// The product 1E512 fits the 80-bit format but not a double, so gleich shows ERROR after narrowing
// it. The squares alone are not narrowed.
const std::string TenTo512 = TenPowerTwoFiftySix + " x " + TenPowerTwoFiftySix + " =";
// 999999999999999 is the largest integer shown in plain digits. One more needs sixteen places,
// which takes formatNumber into the exponent form, "1E15".
const std::string NinesPlusOne = FifteenNines + " + 1 =";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Calculations, ButtonSequence, ::testing::Values(
    Sequence{"1 / 3 =", "0,333333333333333"},
    Sequence{"2 / 3 =", "0,666666666666667"},
    Sequence{"1 0 0 / 3 =", "33,3333333333333"},
    Sequence{"1 0 / 4 =", "2,5"},
    Sequence{"0 . 1 + 0 . 2 =", "0,3"},
    Sequence{"1 - 3 =", "-2"},
    Sequence{NinesPlusOne.c_str(), "1E15"},
    Sequence{SquareOf123456789.c_str(), "1,52415787501905E16"},
    Sequence{"1 / 1 0 0 0 0 =", "0,0001"},
    Sequence{"1 / 1 0 0 0 0 0 =", "1E-5"},
    Sequence{"1 / 9 9 9 9 =", "0,0001000100010001"},
    Sequence{"1 / 3 x 3 =", "0,999999999999999"},
    Sequence{"1 - 0 . 9 - 0 . 1 =", "0"},
    Sequence{"2 / 3 x 3 =", "2"},
    Sequence{"2 + 3 x 4 =", "20"},
    Sequence{"1 0 - 2 - 3 =", "5"},
    Sequence{"2 + 3 = =", "5"},
    Sequence{"2 + 3 = 7", "57"},
    Sequence{"5 x x 3 =", "0"},
    Sequence{"5 + + 3 =", "8"},
    Sequence{"5 / 0 =", "ERROR"},
    Sequence{"0 / 0 =", "ERROR"},
    Sequence{"5 / 0 = C", "0"},
    Sequence{"5 + 3", "3"},
    Sequence{"5 +", "0"},
    Sequence{TenTo512.c_str(), "ERROR"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Entry, ButtonSequence, ::testing::Values(
    Sequence{"0", "0"},
    Sequence{"0 0 7", "7"},
    Sequence{".", "0,"},
    Sequence{". .", "0,"},
    Sequence{"1 . 5 .", "1,5"},
    Sequence{"+/-", "0"},
    Sequence{". +/-", "-0,"},
    Sequence{"5 +/-", "-5"},
    Sequence{"5 +/- +/-", "5"},
    Sequence{"5 PgDn", "-5"},
    Sequence{"5 PgDn PgDn", "-5"},
    Sequence{"5 PgDn PgUp", "5"},
    Sequence{"PgDn", "0"},
    Sequence{"5 / 0 = 5", "ERROR5"},
    Sequence{"5 / 0 = +/-", "-ERROR"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(PercentSquareMemory, ButtonSequence, ::testing::Values(
    Sequence{"5 0 %", "0,5"},
    Sequence{"0 . 5 %", "0,005"},
    Sequence{TenPowerTwoFiftySix.c_str(), "1E256"},
    Sequence{"0 . 0 0 1 sq", "1E-6"},
    Sequence{"1 . 5 sq", "2,25"},
    Sequence{"1 2 ST 3 + RC =", "135"},
    Sequence{"7 ST C RC", "7"},
    Sequence{"5 ST AC RC", "0"},
    Sequence{"RC", "0"},
    Sequence{"5 + 3 C 4 =", "9"},
    // percent and square leave the first operand of a pending operation alone
    Sequence{"2 0 0 + 1 0 % =", "200,1"},
    Sequence{"3 + 4 sq =", "19"},
    // clear-all also ends a pending operation
    Sequence{"5 x AC 3 =", "3"},
    Sequence{"5 + AC 3 =", "3"},
    Sequence{"5 / 0 = %", "ERROR"},
    Sequence{"5 / 0 = sq", "ERROR"}));
// clang-format on

const std::string ExponentTypedOn = TenPowerTwoFiftySix + " 5 BS";

// Backspace takes characters off the number being typed only, never off a result or an error.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Backspace, ButtonSequence, ::testing::Values(
    Sequence{"1 2 3 BS", "12"},
    Sequence{"1 2 BS BS", "0"},
    Sequence{"1 2 BS BS BS", "0"},
    Sequence{"BS", "0"},
    Sequence{"1 . 5 BS", "1,"},
    Sequence{"1 . BS 5", "15"},
    Sequence{"5 +/- BS", "0"},
    Sequence{"5 2 +/- BS", "-5"},
    Sequence{"5 PgDn BS", "0"},
    Sequence{"5 + 3 BS", "0"},
    Sequence{"5 + BS 4 =", "9"},
    Sequence{"2 + 3 = BS", "5"},
    Sequence{"2 + 3 = +/- BS", "-5"},
    Sequence{"2 + 3 = 7 BS", "5"},
    Sequence{"5 0 % BS", "0,5"},
    Sequence{"3 sq BS", "9"},
    Sequence{"1 2 ST C RC BS", "12"},
    Sequence{"5 / 0 = BS", "ERROR"},
    Sequence{"5 / 0 = 5 BS", "ERROR5"},
    Sequence{"5 / 0 = C 7 BS", "0"},
    Sequence{ExponentTypedOn.c_str(), "1E2565"}));
// clang-format on

// A pasted number shows in the display's own form, as a result does: it replaces a result,
// the pending operation stays, and every later key acts on it as on any number.
TEST(Engine, EnterNumberShowsTheNumberInTheDisplaysForm) {
    CalculatorEngine engine;
    press(engine, "2 + 3 =");
    engine.enterNumber("12,5");
    EXPECT_EQ(engine.displayText, "12,5");
    // Backspace works here because enterNumber marks the number as being typed, although it
    // replaced a result: "12,5" becomes "12," and then "12", and 12 x 2 gives 24.
    press(engine, "BS BS x 2 =");
    EXPECT_EQ(engine.displayText, "24");
    press(engine, "AC 7 +");
    // The 7 and its pending plus must survive the entry: the display becomes -100 and = then gives
    // 7 - 100 = -93.
    engine.enterNumber("-1E2");
    EXPECT_EQ(engine.displayText, "-100");
    press(engine, "=");
    EXPECT_EQ(engine.displayText, "-93");
}

struct Entered {
    const char* text;
    const char* shows;  // at once
    const char* keys;   // then pressed
    const char* after;
};

// googletest finds this overload by argument-dependent lookup and uses it to print the parameter.
// Without it the struct would appear as raw bytes.
void PrintTo(const Entered& entered, std::ostream* out) { *out << '"' << entered.text << '"'; }

class EnterNumber : public ::testing::TestWithParam<Entered> {};

// The display is checked before and after the keys, because they act on the rewritten text and not
// on the one entered: "1e5" shows 100000, so a 5 makes it 1000005, and "-0" shows 0, which a 5
// replaces. The longest entry has exactly MaxEnteredLength characters and is still accepted.
TEST_P(EnterNumber, ThenKeysActOnItAsOnAnyNumber) {
    const Entered& entered = GetParam();
    CalculatorEngine engine;
    engine.enterNumber(entered.text);
    EXPECT_EQ(engine.displayText, entered.shows);
    press(engine, entered.keys);
    EXPECT_EQ(engine.displayText, entered.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, EnterNumber, ::testing::Values(
    Entered{"+5", "5", "+/-", "-5"},
    Entered{"+5", "5", "+/- + 1 =", "-4"},
    Entered{"1e5", "100000", "5", "1000005"},
    Entered{"-0", "0", "5", "5"},
    Entered{",", "0", "5", "5"},
    Entered{"1e", "1", "+ 1 =", "2"},
    Entered{"0,50", "0,5", "x 2 =", "1"},
    Entered{"123456789012345678901234567890", "1,23456789012346E29", "+/-", "-1,23456789012346E29"},
    Entered{"1234567890123456789012345678901234567890", "1,23456789012346E39", "=", "1,23456789012346E39"}));
// clang-format on

// A text longer than any number is refused at once, unread, without quoting it.
TEST(Engine, EnterNumberRefusesATextTooLongForANumber) {
    // The first text would parse as a number, the second is none and the third is a megabyte of
    // digits. The same error for all three shows that the length is tested before parseNumber
    // runs, which would raise ConversionFailure for the second.
    for (const std::string& text :
         {std::string(CalculatorEngine::MaxEnteredLength + 1, '1'),
          std::string(CalculatorEngine::MaxEnteredLength + 1, 'x'), std::string(1 << 20, '5')}) {
        CalculatorEngine engine;
        // Leaves 4 and a pending plus behind the displayed 12, so that the = further down can show
        // that the refused entry disturbed neither: 4 + 12 = 16.
        press(engine, "4 + 1 2");
        try {
            engine.enterNumber(text);
            FAIL() << "accepted a text of " << text.size() << " characters";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::TooLongForANumber);
            EXPECT_EQ(std::string(error.what()), "The text is too long for a number");
        }
        EXPECT_EQ(engine.displayText, "12");
        press(engine, "=");
        EXPECT_EQ(engine.displayText, "16");
    }
}

TEST(Engine, EnterNumberRefusesOtherTextsAndKeepsTheDisplay) {
    // The empty text and the lone sign have no digits. In "1.5", "12 3" and "1,2,3" a number is
    // read first, but characters are left over after it, and parseNumber accepts a text only when
    // it is used up to its end.
    for (const char* text : {"", "-", "abc", "1.5", "12 3", "1,2,3"}) {
        CalculatorEngine engine;
        press(engine, "4 + 1 2");
        try {
            engine.enterNumber(text);
            FAIL() << "accepted '" << text << "'";
        } catch (const ConversionFailure& failure) {
            // The failure names the text that was entered, not the one in the display.
            EXPECT_EQ(failure.subject(), text);
        }
        EXPECT_EQ(engine.displayText, "12") << text;
        press(engine, "=");
        EXPECT_EQ(engine.displayText, "16") << text;
    }
}

TEST(Engine, EnterNumberReadsTheRegionalSeparator) {
    CalculatorEngine engine;
    // Setting the member directly is enough here, since the display still holds "0" and has no
    // separator to rewrite.
    engine.decimalSeparator = '.';
    engine.enterNumber("1.5");
    EXPECT_EQ(engine.displayText, "1.5");
    // Reading stops at the comma with "5" left over, so the text is refused instead of being taken
    // as 1.
    EXPECT_THROW(engine.enterNumber("1,5"), ConversionFailure);
    EXPECT_EQ(engine.displayText, "1.5");
}

// The separator changed in the regional settings while a number shows: the display is
// written with the new one, so the next operator reads it; typed forms stay as typed.
struct SeparatorChange {
    const char* keys;   // typed with ','
    const char* shows;  // once '.' is the separator
    // Pressed after the change, so these keys work with '.' on the rewritten text.
    const char* then;
    const char* after;
};

void PrintTo(const SeparatorChange& change, std::ostream* out) { *out << change.keys; }

class DecimalSeparatorChange : public ::testing::TestWithParam<SeparatorChange> {};

// Covers results, half-typed numbers and an error. "12," becomes "12." and can be typed on to
// 12.5, while the result 2.25 still ignores backspace, because rewriting the display leaves
// typing_ alone.
TEST_P(DecimalSeparatorChange, RewritesTheDisplaysNumber) {
    const SeparatorChange& change = GetParam();
    CalculatorEngine engine;
    press(engine, change.keys);
    engine.changeDecimalSeparator('.');
    // Holds for the ERROR case too: the text is left as it is, but the new separator is stored all
    // the same.
    EXPECT_EQ(engine.decimalSeparator, '.');
    EXPECT_EQ(engine.displayText, change.shows);
    press(engine, change.then);
    EXPECT_EQ(engine.displayText, change.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Displays, DecimalSeparatorChange, ::testing::Values(
    SeparatorChange{"1 / 8 =", "0.125", "+ 1 =", "1.125"},
    SeparatorChange{"1 2 .", "12.", "5 x 2 =", "25"},
    SeparatorChange{"0 . 0 0 1 sq", "1E-6", "x 2 =", "2E-6"},
    SeparatorChange{"1 . 5 sq", "2.25", "BS", "2.25"},
    SeparatorChange{"4 2", "42", "+ 1 =", "43"},
    SeparatorChange{"5 / 0 =", "ERROR", "C", "0"}));
// clang-format on

TEST(Engine, AnUnchangedSeparatorLeavesTheDisplay) {
    // Setting the same separator returns early, so a number in the middle of being typed keeps its
    // form.
    CalculatorEngine engine;
    press(engine, "1 . 5");
    engine.changeDecimalSeparator(',');
    EXPECT_EQ(engine.displayText, "1,5");
}

TEST(Engine, SquareBeyondTheExtendedRangeShowsError) {
    CalculatorEngine engine;
    // The largest 80-bit value is about 1.19E4932. 2E2466 squared would be 4E4932 and overflows to
    // infinity, while 1E2466 squared is 1E4932 and just fits.
    engine.displayText = "2E2466";
    engine.xhoch2();
    EXPECT_EQ(engine.displayText, "ERROR");
    engine.displayText = "1E2466";
    engine.xhoch2();
    EXPECT_EQ(engine.displayText, "1E4932");
}

TEST(Engine, ResultAboveTheDoubleRangeShowsError) {
    CalculatorEngine engine;
    engine.displayText = "1E308";
    engine.plus();
    engine.displayText = "1E308";
    engine.gleich();
    EXPECT_EQ(engine.displayText, "ERROR");
    EXPECT_EQ(engine.pendingOperator, CalculatorEngine::None);
}

TEST(Engine, UnderflowIsNoFailure) {
    CalculatorEngine engine;
    // The product 1E-600 is still a normal 80-bit number and turns into zero only when gleich
    // narrows it to a double. A result too small to hold is shown as 0, not as ERROR.
    engine.displayText = "1E-300";
    engine.mal();
    engine.displayText = "1E-300";
    engine.gleich();
    EXPECT_EQ(engine.displayText, "0");
    // Doubles this small lie about 4.9E-324 apart, which leaves some thirteen digits of 1E-310.
    // Adding the 0 that plus puts in the display sends the value through that narrowing.
    engine.displayText = "1E-310";  // a double subnormal survives the narrowing, with fewer digits
    engine.plus();
    engine.gleich();
    EXPECT_EQ(engine.displayText, "9,99999999999997E-311");
}

TEST(Engine, OperatorOnErrorReportsTheConversionAndEndsTheOperation) {
    CalculatorEngine engine;
    // Leaves 5 in accumulator, a pending division and "0" in the display. The second division key
    // therefore computes 5 / 0 first, gets ERROR, and fails when it tries to read that text as its
    // own operand.
    press(engine, "5 /");
    try {
        engine.durch();
        FAIL() << "no conversion failure";
    } catch (const ConversionFailure& failure) {
        EXPECT_EQ(failure.subject(), "ERROR");
        EXPECT_STREQ(failure.what(), "'ERROR' is not a valid floating point value");
    }
    EXPECT_EQ(engine.displayText, "ERROR");
    EXPECT_EQ(engine.pendingOperator, CalculatorEngine::None);
    // The read fails before accumulator is assigned, so the first operand is still there.
    EXPECT_EQ(engine.accumulator, 5);
}

TEST(Engine, StoreOfANonNumberKeepsTheMemory) {
    CalculatorEngine engine;
    // Storing does not start a new number, so the 5 is appended to the 4 and the division is 45 /
    // 0. Only the ERROR it leaves matters here.
    press(engine, "4 ST 5 / 0 =");
    EXPECT_THROW(engine.speichern(), ConversionFailure);
    // Recalling 4 proves that the failed store had not yet touched memory.
    engine.abrufen();
    EXPECT_EQ(engine.displayText, "4");
}

TEST(Engine, PointSeparatorTypesAndReadsPoints) {
    CalculatorEngine engine;
    engine.decimalSeparator = '.';
    press(engine, "1 . 5 + 1 =");
    EXPECT_EQ(engine.displayText, "2.5");
    // Goes on from the displayed result, so the "2.5" written with a point must also be read with
    // one: 2.5 / 4 = 0.625.
    press(engine, "/ 4 =");
    EXPECT_EQ(engine.displayText, "0.625");
}

TEST(Engine, ForeignSeparatorIsNoNumber) {
    CalculatorEngine engine;
    engine.decimalSeparator = '.';
    engine.displayText = "1,5";
    // applyOperator reads the display before it changes anything, so the failure leaves text,
    // operation and accumulator as the next lines expect them.
    EXPECT_THROW(engine.plus(), ConversionFailure);
    EXPECT_EQ(engine.displayText, "1,5");
    EXPECT_EQ(engine.pendingOperator, CalculatorEngine::None);
    EXPECT_EQ(engine.accumulator, 0);
}

struct Formatted {
    long double value;
    const char* comma;
};

class FormatNumber : public ::testing::TestWithParam<Formatted> {};

// The table holds the zero, rounding and range limits of the format. Sixteen nines round up on the
// sixteenth digit, the carry runs through all fifteen kept digits, and the result is a single 1
// with the exponent raised: 1E16. LDBL_TRUE_MIN is subnormal, has a zero exponent field and shows
// as 0, while LDBL_MIN is printed.
TEST_P(FormatNumber, GeneralFormat) {
    EXPECT_EQ(formatNumber(GetParam().value, ','), GetParam().comma);
    // A comma occurs in the expected text only as the decimal separator, so swapping it gives the
    // expectation for '.' without a second column.
    std::string point = GetParam().comma;
    for (char& c : point)
        if (c == ',') c = '.';
    EXPECT_EQ(formatNumber(GetParam().value, '.'), point);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Examples, FormatNumber, ::testing::Values(
    Formatted{0.5L, "0,5"},
    Formatted{123456789012345.0L, "123456789012345"},
    Formatted{1e15L, "1E15"},
    Formatted{999999999999999.0L, "999999999999999"},
    Formatted{9999999999999999.0L, "1E16"},
    Formatted{1e-4L, "0,0001"},
    Formatted{1e-5L, "1E-5"},
    Formatted{1.5e-7L, "1,5E-7"},
    Formatted{-2.0L, "-2"},
    Formatted{0.0L, "0"},
    Formatted{-0.0L, "0"},
    Formatted{LDBL_TRUE_MIN, "0"},
    Formatted{LDBL_MIN, "3,36210314311209E-4932"},
    Formatted{LDBL_MAX, "1,18973149535723E4932"},
    Formatted{1e100L, "1E100"},
    Formatted{-1.25e-300L, "-1,25E-300"},
    Formatted{100.0L, "100"},
    Formatted{1.0L / 3, "0,333333333333333"},
    // 18 digits first, then half up on the sixteenth: 0,1234567890123445 rounds up
    Formatted{0.1234567890123445L, "0,123456789012345"},
    Formatted{0.1234567890123444999995L, "0,123456789012345"},
    Formatted{0.12345678901234549L, "0,123456789012345"},
    // An exact tie at the eighteenth digit goes to the even neighbour, which decides the
    // sixteenth: ...499|5 up to ...500, ...498|5 stays.
    Formatted{1234567890123454995.0L, "1,23456789012346E18"},
    Formatted{1234567890123454985.0L, "1,23456789012345E18"}));
// clang-format on

struct Parsed {
    const char* text;
    long double value;
};

class ParseNumber : public ::testing::TestWithParam<Parsed> {};

// Compares for exact equality, since the literal and the parsed text must round to the same 80-bit
// value. An exponent without digits counts as 0, so "2E" reads as 2, and "1E-4999" lies below the
// smallest subnormal and reads as 0: underflow is accepted where overflow is refused.
TEST_P(ParseNumber, Reads) {
    const long double v = parseNumber(GetParam().text, ',');
    EXPECT_EQ(v, GetParam().value) << GetParam().text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumber, ::testing::Values(
    Parsed{"0", 0.0L},
    Parsed{",", 0.0L},
    Parsed{"0,", 0.0L},
    Parsed{"-,5", -0.5L},
    Parsed{"+7", 7.0L},
    Parsed{"  12,5  ", 12.5L},
    Parsed{"0,1", 0.1L},
    Parsed{"1E15", 1e15L},
    Parsed{"1e-5", 1e-5L},
    Parsed{"1,5E-7", 1.5e-7L},
    Parsed{"2E", 2.0L},
    Parsed{"2E+", 2.0L},
    Parsed{"1234567890123456789", 1234567890123456789.0L},
    Parsed{"0,000000000000000000000000001", 1e-27L},
    Parsed{"9999999999999999999E27", 9999999999999999999e27L},
    Parsed{"1E-4999", 0.0L}));
// clang-format on

// Beyond the range where the nearest value is promised, the value is close.
TEST(ParseNumber, LargePowersAreClose) {
    // Exponents beyond 4000 take the stepwise path in scaleByPowerOfTen: 4932 is applied as
    // 10^4000 and then 10^932. "1E0499" shows that a leading zero does not use up the exponent,
    // because the limit is on its value and not on its digits.
    const struct {
        const char* text;
        long double value;
    } cases[] = {{"1E4932", 1e4932L}, {"1E-4900", 1e-4900L}, {"1E0499", 1e499L}, {"-3,5E-400", -3.5e-400L}};
    // The quotient makes the comparison relative. A difference would be huge near 1E4932 and
    // vanish near 1E-4900, whatever the error.
    for (const auto& c : cases) EXPECT_NEAR(parseNumber(c.text, ',') / c.value, 1.0L, 1e-17L) << c.text;
}

class NotANumber : public ::testing::TestWithParam<const char*> {};

// The texts fail in three ways: no digits at all, characters left over after a number, or a value
// beyond the range. "1E4933" scales to infinity, whereas "1E5000" stops reading at 500 and leaves
// its last 0 over. The tab fails because only blanks are skipped.
TEST_P(NotANumber, Fails) {
    try {
        parseNumber(GetParam(), ',');
        FAIL() << GetParam();
    } catch (const ConversionFailure& failure) {
        EXPECT_EQ(failure.subject(), GetParam());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, NotANumber, ::testing::Values(
    "", " ", "-", "+", "ERROR", "ERROR5", "-ERROR", "1E20,", "1,5,", "1.5", "1 2", "--1", "E5", "1E5000",
    "1E4933", "1E500000", "0x10", "1e+-3", "\t1",
    // exponent digits stop once their value reaches 500: the last digit is left over
    "1E-5000", "1E00005000"));
// clang-format on

TEST(ParseNumber, PointSeparator) {
    EXPECT_EQ(parseNumber("1.5", '.'), 1.5L);
    EXPECT_THROW(parseNumber("1,5", '.'), ConversionFailure);
}

// A text of at most 19 digits with a power of ten within +-27 reads as the nearest 80-bit value:
// compare with the correctly rounded result of one exact operation on exact operands.
TEST(ParseNumber, NearestForShortTexts) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 20000; ++i) {
        const unsigned digits = 1 + random() % 19;
        std::string text;
        for (unsigned d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        // Runs from 0 to the number of digits, so the comma may also stand last or first, as in
        // "12," and ",12".
        const int fraction = static_cast<int>(random() % (digits + 1));
        // Adding fraction cancels the places that parseNumber takes off for digits after the
        // comma, which keeps the net power within -27 to 27. With the digits 1234, a fraction of 2
        // and an exponent of 5 the text is "12,34E5", the power 3 and the expected value 1234 x
        // 1000.
        const int exponent = static_cast<int>(random() % 55) - 27 + fraction;
        std::string withPoint = text;
        withPoint.insert(withPoint.size() - fraction, ",");
        withPoint += "E" + std::to_string(exponent);
        const int power = exponent - fraction;
        if (power < -27 || power > 27) continue;
        const long double integer = std::stold(text);  // exact: at most 19 digits
        // 10^27 is the last power that is exact: its odd factor 5^27 is about 7.5E18 and fits the
        // 64-bit significand, while 5^28 does not.
        long double ten = 1;
        for (int p = 0; p < std::abs(power); ++p) ten *= 10;  // exact up to 10^27
        // Divides for negative powers instead of multiplying by a negative power of ten, which has
        // no exact binary form and would bring in a second rounding.
        const long double expected = power >= 0 ? integer * ten : integer / ten;
        ASSERT_EQ(parseNumber(withPoint, ','), expected) << withPoint;
    }
}

// The display always parses back to the value it shows.
TEST(FormatNumber, ParsesBackToTheSameText) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Keeps 53 random bits and scales them to a fraction from 0 up to, but not including, 1.
        // The next line spreads it over binary exponents from -1000 to 999.
        const long double mantissa = std::ldexp(static_cast<long double>(random() >> 11), -53);
        const long double value = std::ldexp(mantissa, static_cast<int>(random() % 2000) - 1000);
        const std::string text = formatNumber(value, ',');
        // Compares texts, not values: the display keeps 15 digits, so the number read back is
        // usually not the original one, but it must show the same way again.
        ASSERT_EQ(formatNumber(parseNumber(text, ','), ','), text) << text;
    }
}

TEST(Fpu, ExtendedPrecisionAndNearestRounding) {
    ASSERT_TRUE(setExtendedPrecision());
    // The mask picks the precision and rounding fields (0x0F00) and the six exception masks
    // (0x003F). The reserved bit 0x0040 is left out, since setExtendedPrecision keeps it as found.
    EXPECT_EQ(x87ControlWord() & 0x0F3F, 0x033F);
    // volatile makes the division happen at run time, under the control word just set, instead of
    // being folded by the compiler.
    volatile long double third = 1.0L;
    third /= 3;
    // One third has no finite binary form, so a 64-bit significand holds bits that a double must
    // drop. Equality would mean that the division had been rounded to 53 bits or fewer.
    EXPECT_NE(static_cast<double>(third), third) << "long double arithmetic is not wider than double";
}

TEST(Fpu, RestoresExtendedPrecisionAfterOthersChangedIt) {
    // 53-bit precision, rounding up, the division-by-zero exception unmasked.
    const unsigned short changed = 0x0A7B;
    __asm__ volatile("fldcw %0" : : "m"(changed));
    restoreExtendedPrecision();
    // Compares the whole word, reserved bit included, because restoreExtendedPrecision loads a
    // complete constant and does not edit the current word.
    EXPECT_EQ(x87ControlWord(), 0x037F);
}

}  // namespace
}  // namespace quib::calculator
