#include "ui/core/scale.h"

#include <algorithm>
#include <cstdint>

namespace quib::ui {

namespace {

// numerator / denominator rounded half up, for a positive denominator and any numerator:
// the floor of the quotient, one more where the remainder is half the denominator or more.
// No step can overflow.
std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    return remainder >= denominator - remainder ? quotient + 1 : quotient;
}

// The nearest int: a number beyond the range stops at its end.
int saturated(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

std::int64_t scaledWide(std::int64_t designed, int dpi) { return roundedQuotient(designed * dpi, designDpi); }

}  // namespace

int scaled(int designed, int dpi) { return saturated(scaledWide(designed, dpi)); }

int unscaled(int pixels, int dpi) { return saturated(roundedQuotient(std::int64_t{pixels} * designDpi, dpi)); }

Place scaled(const Place& designed, int dpi) {
    const int left = scaled(designed.left, dpi);
    const int top = scaled(designed.top, dpi);
    const int right = saturated(scaledWide(std::int64_t{designed.left} + designed.width, dpi));
    const int bottom = saturated(scaledWide(std::int64_t{designed.top} + designed.height, dpi));
    return {left, top, saturated(std::int64_t{right} - left), saturated(std::int64_t{bottom} - top)};
}

}  // namespace quib::ui
