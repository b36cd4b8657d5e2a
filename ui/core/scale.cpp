#include "ui/core/scale.h"

namespace quib::ui {

namespace {

// numerator / denominator rounded half up, for a positive denominator and any numerator.
int roundedQuotient(long long numerator, long long denominator) {
    const long long twice = 2 * numerator + denominator;
    const long long doubled = 2 * denominator;
    const long long quotient = twice / doubled;
    // Division truncates toward zero; half up needs the floor.
    return static_cast<int>(twice % doubled < 0 ? quotient - 1 : quotient);
}

}  // namespace

int scaled(int designed, int dpi) { return roundedQuotient(static_cast<long long>(designed) * dpi, designDpi); }

int unscaled(int pixels, int dpi) { return roundedQuotient(static_cast<long long>(pixels) * designDpi, dpi); }

Place scaled(const Place& designed, int dpi) {
    const int left = scaled(designed.left, dpi);
    const int top = scaled(designed.top, dpi);
    return {left, top, scaled(designed.left + designed.width, dpi) - left,
            scaled(designed.top + designed.height, dpi) - top};
}

}  // namespace quib::ui
