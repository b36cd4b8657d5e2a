#pragma once
// The calculator's numbers and their texts: the x87 80-bit format, the display's general
// format with 15 significant digits, and the reading of a number, both with the regional
// decimal separator. The engine and the settings file's rate use them.
#include <string>

namespace quib {

static_assert(sizeof(long double) * 8 >= 80 && __LDBL_MANT_DIG__ == 64,
              "long double must be the x87 80-bit extended format");

using Extended = long double;

// General format with 15 significant digits, e.g. "0,5", "1E15", "1,5E-7".
std::string formatNumber(Extended value, char decimalSeparator);
// Reads a number; throws ConversionFailure naming the text when it is none.
Extended parseNumber(const std::string& text, char decimalSeparator);
// Rounds to IEEE double precision through memory, never through a wider register.
double toDouble(Extended value);

}  // namespace quib
