#pragma once
// Converts the displayed amount between the Euro and the selected national currency,
// rounded to hundredths. rate: national units per Euro times 1,000,000.
#include "calculator/core/engine.h"

namespace quib::calculator {

// National currency to Euro: amount x 1,000,000 / rate.
void euro(CalculatorEngine& engine, double rate);
// Euro to national currency: amount x rate / 1,000,000.
void dm(CalculatorEngine& engine, double rate);

// The currency of a country index of the settings, spelt out for a screen reader
// ("Deutsche Mark"); "Euro" for 0 and for an index beyond the table.
const char* currencyName(int countryIndex);

}  // namespace quib::calculator
