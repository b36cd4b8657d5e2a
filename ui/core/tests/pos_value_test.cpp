/*
 * Runs parsePosValue over a table of texts, pairing each with the value expected or with nothing.
 */
#include "ui/core/pos_value.h"

#include <gtest/gtest.h>

namespace quib::ui {
namespace {

// The limits are tested on both sides, in decimal and hexadecimal. The text of twenty nines
// exceeds even 64 bits, so it would show an accumulator that wrapped before the limit was checked.
TEST(PosValue, DecimalOrHexadecimalIntegersOnly) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"529", 529},
        {"-5", -5},
        {"+17", 17},
        {"007", 7},
        {"0x1F", 31},
        {"0XFF", 255},
        {"0xffffffff", -1},
        {"0x80000000", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x100000000", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"0x", std::nullopt},
        {"-0x10", std::nullopt},
        {"12 ", std::nullopt},
        {" 12", std::nullopt},
        {"1.5", std::nullopt},
        {"$1F", std::nullopt},
        {"0x1G", std::nullopt},
    };
    // The quotes make leading and trailing spaces visible in a failure message.
    for (const auto& [text, expected] : cases) EXPECT_EQ(parsePosValue(text), expected) << '"' << text << '"';
}

}  // namespace
}  // namespace quib::ui
