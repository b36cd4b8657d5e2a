// The integer conversion against a plain model of its rule: leading blanks, then a sign
// and decimal digits, or "$" and hexadecimal digits, to the end; signed 32-bit range.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "common/errors.h"
#include "settings/core/settings.h"

namespace {

std::optional<std::int32_t> model(const std::string& text) {
    static const std::regex decimal("^ *([+-]?)0*([0-9]+)$");
    static const std::regex hexadecimal("^ *\\$0*([0-9A-Fa-f]+)$");
    std::smatch match;
    long long value;
    if (std::regex_match(text, match, decimal)) {
        const std::string digits = match[2];
        if (digits.size() > 10) return std::nullopt;
        value = std::stoll(digits);
        if (match[1] == "-") value = -value;
    } else if (std::regex_match(text, match, hexadecimal)) {
        const std::string digits = match[1];
        if (digits.size() > 8) return std::nullopt;
        value = std::stoll(digits, nullptr, 16);
    } else {
        return std::nullopt;
    }
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64) return 0;  // keeps the model's regular expressions fast
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<std::int32_t> actual;
    try {
        actual = quib::parseInteger(text);
    } catch (const quib::AppError& error) {
        if (error.kind() != quib::ErrorKind::IntegerConversion || error.subject() != text) std::abort();
    }
    if (actual != model(text)) std::abort();
    return 0;
}
