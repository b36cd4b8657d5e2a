#pragma once
// Files shaped as the ECB publishes its daily euro reference rates, for the tests of the
// reader and of setup's fetch.
#include <string>
#include <utility>
#include <vector>

namespace quib::setup {

using CurrencyRates = std::vector<std::pair<std::string, std::string>>;

// The thirty currencies of one day, the floating three among them.
CurrencyRates dayRates();
// Those less `currency`, or with its rate text replaced.
CurrencyRates withoutRate(const std::string& currency);
CurrencyRates withRate(const std::string& currency, const std::string& rate);

// The file as the ECB lays it out: its envelope, the day's Cube with `time`, and a Cube for
// each currency with its rate.
std::string ecbFile(const std::string& time, const CurrencyRates& rates = dayRates());
// The file of `time` grown to `size` bytes by a comment before its root.
std::string ecbFileOfSize(const std::string& time, std::size_t size);

}  // namespace quib::setup
