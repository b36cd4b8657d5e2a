#include "calculator/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/errors.h"

namespace quib {

namespace {

bool exponentFieldIsZero(Extended value) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &value, sizeof bytes);
    return ((bytes[9] & 0x7F) << 8 | bytes[8]) == 0;
}

// 10^n for 0 <= n <= 4096 from the powers 10^(2^k): exact up to 10^27 (every factor and
// product is exact there); beyond, each factor is the correctly rounded constant, so the
// result is off by at most a few units in the last place.
Extended powerOfTen(int n) {
    static constexpr Extended binaryPowers[] = {1e1L,   1e2L,   1e4L,   1e8L,    1e16L,   1e32L,  1e64L,
                                                1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};
    Extended result = 1;
    for (int k = 0; n > 0; ++k, n >>= 1)
        if (n & 1) result *= binaryPowers[k];
    return result;
}

// value x 10^power, in steps that keep the power itself finite.
Extended scaleByPowerOfTen(Extended value, int power) {
    constexpr int Step = 4000;
    const Extended stepPower = powerOfTen(Step);
    while (power > Step) {
        value *= stepPower;
        power -= Step;
    }
    while (power < -Step) {
        value /= stepPower;
        power += Step;
    }
    return power >= 0 ? value * powerOfTen(power) : value / powerOfTen(-power);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double toDouble(Extended value) {
    volatile double narrowed = static_cast<double>(value);
    return narrowed;
}

std::string formatNumber(Extended value, char decimalSeparator) {
    if (exponentFieldIsZero(value)) return "0";
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // 18 significant digits, rounded to nearest with ties to even: "d.ddddddddddddddddde+X".
    // The C library's conversion is exact for the 80-bit format (std::to_chars would do
    // the same, but links in some 100 KB of tables for the other formats).
    char buffer[64];
    const int written = std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 17);
    int exponent = 0;
    std::from_chars(buffer + 20 + (buffer[20] == '+' ? 1 : 0), buffer + written, exponent);
    exponent += 1;  // |v| = 0.d1d2... x 10^exponent

    // Round to 15 digits, half up on the sixteenth.
    digits.resize(16);
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits = "1";
            ++exponent;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    const int count = static_cast<int>(digits.size());

    std::string text = value < 0 ? "-" : "";
    if (exponent >= -3 && exponent <= 15) {
        if (exponent > 0) {
            text += digits.substr(0, exponent);
            if (count < exponent) text.append(exponent - count, '0');
            if (count > exponent) {
                text += decimalSeparator;
                text += digits.substr(exponent);
            }
        } else {
            text += '0';
            text += decimalSeparator;
            text.append(-exponent, '0');
            text += digits;
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent - 1);
    }
    return text;
}

Extended parseNumber(const std::string& text, char decimalSeparator) {
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length && text[i] == ' ') ++i;

    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    Extended mantissa = 0;
    int fractionDigits = 0;
    bool haveNumber = false;
    while (i < length && isDigit(text[i])) {
        mantissa = mantissa * 10 + (text[i++] - '0');
        haveNumber = true;
    }
    if (i < length && text[i] == decimalSeparator) {
        ++i;
        haveNumber = true;
        while (i < length && isDigit(text[i])) {
            mantissa = mantissa * 10 + (text[i++] - '0');
            // Beyond this count the value is zero or infinite whatever the digits say.
            if (fractionDigits < 100000) ++fractionDigits;
        }
    }
    if (!haveNumber) throw ConversionFailure(text);

    int exponent = 0;
    if (i < length && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
        while (i < length && isDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
        if (exponentNegative) exponent = -exponent;
    }
    while (i < length && text[i] == ' ') ++i;
    if (i != length) throw ConversionFailure(text);

    if (std::isinf(mantissa)) throw ConversionFailure(text);
    Extended value = mantissa == 0 ? mantissa : scaleByPowerOfTen(mantissa, exponent - fractionDigits);
    if (std::isinf(value)) throw ConversionFailure(text);
    return negative ? -value : value;
}

}  // namespace quib
