#pragma once
// Reads the ECB's file of euro reference rates with the system's XML reader (XmlLite): the
// day's date and the rate texts of the floating currencies, and nothing else of the file.
#include <string>

#include "setup/core/reference_rates.h"

namespace quib::setup {

// The day and the floating currencies' rate texts of the file's bytes. Throws RatesError:
// TooLarge, NotTheFile for anything but a whole, well-formed file of one day's rates (a
// document type declaration and so any entity of one included), SystemLibrary without XmlLite.
RatesFileText readRatesFile(const std::string& bytes);

}  // namespace quib::setup
