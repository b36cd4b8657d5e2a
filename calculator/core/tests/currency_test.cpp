/*
 * Tests the two conversions through the engine's display, with one table of button sequences that
 * succeed and one of displays that fail. The first presses engine buttons, so it also covers how a
 * conversion mixes with typing and pending operators. The second sets the engine's fields directly
 * and requires the right error kind and an unchanged engine. A last test pins the message texts.
 */
#include "calculator/core/currency.h"

#include <gtest/gtest.h>

#include "calculator/core/tests/press.h"
#include "common/errors.h"

namespace quib::calculator {
namespace {

using test::press;

constexpr double Mark = 1955830;  // 1.95583 marks per Euro
// At this rate the amount stays the same, so only the rounding shows: 0,125 gives 0,12 and 0,375
// gives 0,38, ties going to the even hundredth.
constexpr double Identity = 1000000;

struct Conversion {
    double rate;
    const char* buttons;  // engine buttons, then "F2" (euro) or "F3" (dm) steps
    const char* shows;
};

void run(CalculatorEngine& engine, const std::string& steps, double rate) {
    std::string pending;
    std::istringstream in(steps);
    std::string b;
    while (in >> b) {
        if (b == "F2" || b == "F3") {
            // Earlier buttons must reach the engine before the conversion reads the display;
            // without the clear, they would be pressed again afterwards.
            press(engine, pending);
            pending.clear();
            if (b == "F2")
                euro(engine, rate);
            else
                dm(engine, rate);
        } else {
            pending += " " + b;
        }
    }
    // Sends what follows the last conversion, such as the = in 5 0 + 1 0 0 F2 =, which adds 50 to
    // the converted 51,13.
    press(engine, pending);
}

// The case 1 0 F2 F3 at the mark rate shows that a second conversion starts from the rounded
// display: 10 gives 5,11, and 5.11 x 1.95583 is about 9.994, shown as 9,99.
class Converts : public ::testing::TestWithParam<Conversion> {};

TEST_P(Converts, Shows) {
    CalculatorEngine engine;
    run(engine, GetParam().buttons, GetParam().rate);
    EXPECT_EQ(engine.displayText, GetParam().shows) << GetParam().buttons;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rates, Converts, ::testing::Values(
    Conversion{Mark, "1 0 0 F2", "51,13"},
    Conversion{Mark, "1 0 F2", "5,11"},
    Conversion{Mark, "1 F2", "0,51"},
    Conversion{Mark, "1 0 0 +/- F2", "-51,13"},
    Conversion{Mark, "1 0 0 F3", "195,58"},
    Conversion{Mark, "5 1 . 1 3 F3", "100"},
    Conversion{Mark, "1 F3", "1,96"},
    Conversion{Mark, "1 0 F2 F3", "9,99"},
    Conversion{Mark, "0 F2", "0"},
    Conversion{Mark, "0 F3", "0"},
    Conversion{Mark, "0 . 0 0 1 F2", "0"},
    Conversion{Mark, "5 0 + 1 0 0 F2 =", "101,13"},
    Conversion{Mark, "1 0 0 F2 7", "51,137"},
    Conversion{Identity, "0 . 0 2 5 F2", "0,02"},
    Conversion{Identity, "0 . 0 1 5 F2", "0,02"},
    Conversion{Identity, "0 . 0 2 5 F3", "0,02"},
    Conversion{Identity, "0 . 0 1 5 F3", "0,02"},
    Conversion{Identity, "0 . 1 2 5 F2", "0,12"},
    Conversion{Identity, "0 . 3 7 5 F2", "0,38"},
    Conversion{Identity, "5 . 1 F3", "5,1"},
    Conversion{Identity, "2 1 4 7 4 8 3 6 . 4 7 F2", "21474836,47"},
    Conversion{Identity, "2 1 4 7 4 8 3 6 . 4 8 +/- F2", "-21474836,48"},
    Conversion{0.0, "5 F3", "0"}));
// clang-format on

struct Failing {
    double rate;
    const char* display;
    bool toEuro;
    // Tells which check stopped the conversion. For dm at the mark rate, 1E300 stays a finite
    // double but is too large for the 32-bit hundredths, hence InvalidOperation; 1E306 reaches
    // 1.95583E308 in hundredths, beyond the double range, hence Overflow.
    ErrorKind kind;
};

class ConversionFails : public ::testing::TestWithParam<Failing> {};

TEST_P(ConversionFails, LeavesTheDisplayAlone) {
    CalculatorEngine engine;
    engine.displayText = GetParam().display;
    // Values other than the defaults, so that a reset during the failed conversion would be
    // noticed below.
    engine.accumulator = 3;
    engine.pendingOperator = CalculatorEngine::Add;
    try {
        GetParam().toEuro ? euro(engine, GetParam().rate) : dm(engine, GetParam().rate);
        FAIL() << "no failure for " << GetParam().display;
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), GetParam().kind) << error.what();
    }
    EXPECT_EQ(engine.displayText, GetParam().display);
    EXPECT_EQ(engine.accumulator, 3);
    EXPECT_EQ(engine.pendingOperator, CalculatorEngine::Add);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ConversionFails, ::testing::Values(
    Failing{Mark, "ERROR", true, ErrorKind::Conversion},
    Failing{Mark, "ERROR", false, ErrorKind::Conversion},
    Failing{0.0, "5", true, ErrorKind::DivisionByZero},
    Failing{0.0, "0", true, ErrorKind::InvalidOperation},
    Failing{Identity, "21474836,48", true, ErrorKind::InvalidOperation},
    Failing{Identity, "-21474836,49", false, ErrorKind::InvalidOperation},
    Failing{Mark, "1E300", false, ErrorKind::InvalidOperation},
    Failing{Mark, "1E306", false, ErrorKind::Overflow},
    Failing{0.5, "1E305", true, ErrorKind::Overflow},
    Failing{Mark, "1E400", true, ErrorKind::Overflow},
    // A display beyond the double range overflows before any rate is looked at.
    Failing{Mark, "1E512", true, ErrorKind::Overflow},
    Failing{Mark, "1E512", false, ErrorKind::Overflow},
    Failing{0.0, "1E512", true, ErrorKind::Overflow},
    Failing{0.0, "1E512", false, ErrorKind::Overflow},
    Failing{0.0, "-1E512", true, ErrorKind::Overflow},
    Failing{-Mark, "-1E512", false, ErrorKind::Overflow}));
// clang-format on

TEST(Currency, MessagesOfTheFailures) {
    // The second argument is empty, so the text compared comes from the kind alone.
    EXPECT_STREQ(AppError(ErrorKind::DivisionByZero, "").what(), "Floating point division by zero");
    EXPECT_STREQ(AppError(ErrorKind::InvalidOperation, "").what(), "Invalid floating point operation");
    EXPECT_STREQ(AppError(ErrorKind::Overflow, "").what(), "Floating point overflow");
}

}  // namespace
}  // namespace quib::calculator
