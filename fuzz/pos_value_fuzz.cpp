// The window-position file's value parser against a plain model: decimal with an optional
// sign in the 32-bit range, or "0x"/"0X" and up to 32 bits of hexadecimal digits.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "ui/core/pos_value.h"

namespace {

std::optional<std::int32_t> model(const std::string& text) {
    static const std::regex decimal("^([+-]?)0*([0-9]+)$");
    static const std::regex hexadecimal("^0[xX]0*([0-9A-Fa-f]+)$");
    std::smatch match;
    if (std::regex_match(text, match, decimal)) {
        const std::string digits = match[2];
        if (digits.size() > 10) return std::nullopt;
        long long value = std::stoll(digits);
        if (match[1] == "-") value = -value;
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (std::regex_match(text, match, hexadecimal)) {
        const std::string digits = match[1];
        if (digits.size() > 8) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoull(digits, nullptr, 16)));
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (quib::ui::parsePosValue(text) != model(text)) std::abort();
    return 0;
}
