/*
 * Computes a conversion in 80-bit arithmetic but narrows to double at each stage: the displayed
 * amount, the quotient or product, and the count of hundredths. Any of these stages can throw, and
 * the display is written only at the very end, so a failed conversion leaves the engine as it was.
 */
#include "calculator/core/currency.h"

#include <cmath>

#include "common/errors.h"

namespace quib::calculator {

namespace {

constexpr Extended Million = 1000000;
constexpr Extended Hundred = 100;
constexpr Extended OneHundredth = 0.01L;      // c1
constexpr Extended OneMillionth = 0.000001L;  // c2

double checkedDouble(Extended value) {
    const double narrowed = toDouble(value);
    if (std::isinf(narrowed)) throw AppError(ErrorKind::Overflow, "");
    return narrowed;
}

// Rounds q to hundredths (ties to the even hundredth) and shows the result.
void showHundredths(CalculatorEngine& engine, double q) {
    // Narrowing comes before rounding so that ties are seen: 0.025 as a double lies slightly above
    // 0.025, but times 100 it narrows to exactly 2.5 and rounds to 2, shown as 0,02.
    const double h = checkedDouble(q * Hundred);
    const double n = std::nearbyint(h);
    // Written as a negated range test so that NaN fails too; the cast to int32 below is undefined
    // outside this range.
    if (!(n >= -2147483648.0 && n <= 2147483647.0)) throw AppError(ErrorKind::InvalidOperation, "");
    engine.show(toDouble(OneHundredth * static_cast<Extended>(static_cast<std::int32_t>(n))));
}

// Step 1 of both directions: the display's value as a double; beyond the double range it
// overflows, whatever the rate.
double displayedAmount(const CalculatorEngine& engine) { return checkedDouble(engine.displayValue()); }

}  // namespace

void euro(CalculatorEngine& engine, double rate) {
    const double x = displayedAmount(engine);
    // x is read first, so an overflowing display wins over a zero rate. 0 / 0 counts as invalid, 5
    // / 0 as division by zero.
    if (rate == 0) throw AppError(x == 0 ? ErrorKind::InvalidOperation : ErrorKind::DivisionByZero, "");
    const double q = checkedDouble(static_cast<Extended>(x) / rate * Million);
    showHundredths(engine, q);
}

void dm(CalculatorEngine& engine, double rate) {
    const double x = displayedAmount(engine);
    const double q = checkedDouble(OneMillionth * x * rate);
    showHundredths(engine, q);
}

const char* currencyName(int countryIndex) {
    static const char* const names[] = {
        "Euro",           "Belgian Franc",      "Deutsche Mark",     "Finnish Markka",
        "French Franc",   "Irish Pound",        "Italian Lira",      "Luxembourg Franc",
        "Dutch Guilder",  "Austrian Schilling", "Portuguese Escudo", "Spanish Peseta",
        "Pound Sterling", "Japanese Yen",       "US Dollar",
    };
    const int count = static_cast<int>(sizeof names / sizeof names[0]);
    return countryIndex > 0 && countryIndex < count ? names[countryIndex] : names[0];
}

}  // namespace quib::calculator
