/*
 * Turns text into a 32-bit integer by choosing the base from the prefix, then parsing the digits
 * as an unsigned magnitude against a limit that suits the base and sign. The sign is applied last.
 */
#include "ui/core/pos_value.h"

namespace quib::ui {

namespace {

int digitValue(char c, unsigned base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

// Digits only, at least one, up to limit; nothing on any other character or overflow.
std::optional<std::uint32_t> parseDigits(std::string_view digits, unsigned base, std::uint32_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0) return std::nullopt;
        // The value was at most limit before this step, so 64 bits hold the product and checking
        // after each digit is early enough.
        value = value * base + static_cast<unsigned>(digit);
        if (value > limit) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<std::int32_t> parsePosValue(std::string_view text) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const auto bits = parseDigits(text.substr(2), 16, 0xFFFFFFFFu);
        if (!bits) return std::nullopt;
        // Two's complement, written out so that no conversion is implementation-defined.
        return *bits <= 0x7FFFFFFFu ? static_cast<std::int32_t>(*bits)
                                    : static_cast<std::int32_t>(*bits - 0x80000000u) - 0x7FFFFFFF - 1;
    }
    // A sign in front of "0x" leads here, where the 'x' is no decimal digit, so "-0x10" gives
    // nothing.
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    // The negative range reaches one further: 2147483648 is accepted only after a minus.
    const auto magnitude = parseDigits(text, 10, negative ? 0x80000000u : 0x7FFFFFFFu);
    if (!magnitude) return std::nullopt;
    if (!negative) return static_cast<std::int32_t>(*magnitude);
    // That magnitude has no positive int32 counterpart to negate, so it is returned directly.
    return *magnitude == 0x80000000u ? INT32_MIN : -static_cast<std::int32_t>(*magnitude);
}

}  // namespace quib::ui
