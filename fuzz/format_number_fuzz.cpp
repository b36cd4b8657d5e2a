// formatNumber on arbitrary 80-bit values (the encodings the arithmetic can produce:
// no NaNs, infinities or invalid x87 encodings): at most 15 significant digits, and the
// text parses back to a value that shows the same text.
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calculator/core/number_text.h"

namespace {

int significantDigits(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c == 'E') break;
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    const auto last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11) return 0;
    const char separator = (data[10] & 1) ? '.' : ',';
    unsigned char bytes[sizeof(quib::Extended)] = {};
    std::memcpy(bytes, data, 10);
    const unsigned exponent = (bytes[9] & 0x7Fu) << 8 | bytes[8];
    const bool integerBit = bytes[7] & 0x80;
    if (exponent == 0x7FFF) return 0;             // infinities and NaNs
    if ((exponent != 0) != integerBit) return 0;  // unnormals and pseudo-denormals
    quib::Extended value;
    std::memcpy(&value, bytes, sizeof value);

    const std::string shown = quib::formatNumber(value, separator);
    if (significantDigits(shown) > 15) std::abort();
    const quib::Extended readBack = quib::parseNumber(shown, separator);
    // The 15 digits of a value just above the smallest normal number can read back as a
    // subnormal one, which shows as "0" by rule; everywhere else the display is stable.
    if (std::fabs(readBack) < LDBL_MIN) return 0;
    if (quib::formatNumber(readBack, separator) != shown) std::abort();
    return 0;
}
