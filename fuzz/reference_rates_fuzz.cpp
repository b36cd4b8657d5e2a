// What setup takes from the rates file and the RatesSource setting, on any input: the lines
// of the input stand for the day and the three rate texts, the whole input for a source. A
// rate taken lies in 1 to 2147483647 millionths and reads back the same from its own decimal
// text; a source taken reads back the same from its parts, and plain http goes to loopback.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "setup/core/reference_rates.h"

namespace {

using namespace quib::setup;

std::string decimalText(std::int32_t millionths) {
    std::string fraction = std::to_string(millionths % 1000000);
    fraction.insert(0, 6 - fraction.size(), '0');
    return std::to_string(millionths / 1000000) + "." + fraction;
}

void checkRates(const std::string& input) {
    RatesFileText file;
    std::size_t from = 0;
    for (std::size_t field = 0; field < 4 && from <= input.size(); ++field) {
        std::size_t end = input.find('\n', from);
        if (end == std::string::npos) end = input.size();
        const std::string text = input.substr(from, end - from);
        if (field == 0) {
            file.time = text;
        } else {
            file.rates[field - 1] = text;
        }
        from = end + 1;
    }
    ReferenceRates rates;
    try {
        rates = referenceRates(file);
    } catch (const RatesError&) {
        return;
    }
    if (!parseRatesDate(file.time)) std::abort();
    for (std::size_t i = 0; i < rates.millionths.size(); ++i) {
        const std::int32_t millionths = rates.millionths[i];
        if (millionths < 1) std::abort();
        if (rateInMillionths(decimalText(millionths), "JPY") != millionths) std::abort();
    }
}

void checkSource(const std::string& input) {
    RatesSource source;
    try {
        source = parseRatesSource(input);
    } catch (const RatesError& error) {
        if (error.fault() != RatesFault::BadSource) std::abort();
        return;
    }
    if (source.host.empty() || source.path.empty() || source.path[0] != '/' || source.port == 0) std::abort();
    if (!source.secure && source.host != "[::1]" && source.host.compare(0, 4, "127.") != 0) std::abort();
    const std::string again =
        (source.secure ? "https://" : "http://") + source.host + ":" + std::to_string(source.port) + source.path;
    const RatesSource reread = parseRatesSource(again);
    if (reread.secure != source.secure || reread.host != source.host || reread.port != source.port ||
        reread.path != source.path)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkRates(input);
    checkSource(input);
    return 0;
}
