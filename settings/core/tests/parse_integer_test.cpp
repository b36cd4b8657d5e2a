#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/errors.h"
#include "settings/core/settings.h"

namespace quib {
namespace {

TEST(ParseInteger, AcceptsDecimalAndHexadecimalWithinThirtyTwoBits) {
    const struct {
        std::string text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"   42", 42},
        {"+42", 42},
        {"-42", -42},
        {"-0", 0},
        {"0000000000000000042", 42},
        {"16777215", 16777215},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$0", 0},
        {"$ff", 255},
        {"$Ff", 255},
        {"  $10", 16},
        {"$7FFFFFFF", 2147483647},
        {"$000000000007FFFFFFF", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(parseInteger(c.text), c.value);
    }
}

TEST(ParseInteger, RejectsEverythingElseNamingTheText) {
    // clang-format off
    const std::string cases[] = {
        "",           " ",         "+",         "-",           "$",          "2147483648", "-2147483649",
        "$80000000",  "$FFFFFFFF", "$100000000", "99999999999999999999",    "42 ",        " 42 ",
        "\t42",       "4 2",       "0x10",      "1.5",         "1,5",        "1E3",        "-$10",
        "+$10",       "$-1",       "$+1",       "$ 1",         "+-1",        "- 1",        "42a",
        "$fg",        "4\n",       std::string("4\0", 2),
    };
    // clang-format on
    for (const auto& text : cases) {
        SCOPED_TRACE("'" + text + "'");
        try {
            parseInteger(text);
            ADD_FAILURE() << "accepted";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::IntegerConversion);
            EXPECT_EQ(error.subject(), text);
        }
    }
}

TEST(ParseInteger, FailureMessageNamesTheText) {
    try {
        parseInteger("1.5");
        FAIL() << "accepted";
    } catch (const AppError& error) {
        EXPECT_EQ(errorBoxText(error), "'1.5' is not a valid integer value.");
    }
}

}  // namespace
}  // namespace quib
