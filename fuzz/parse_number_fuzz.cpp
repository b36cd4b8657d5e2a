// parseNumber on arbitrary text with either separator: it never crashes, and a text it
// accepts shows a value whose display reads back to the same display.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calculator/core/number_text.h"
#include "common/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = (data[0] & 1) ? '.' : ',';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    quib::Extended value;
    try {
        value = quib::parseNumber(text, separator);
    } catch (const quib::ConversionFailure& failure) {
        if (failure.subject() != text) std::abort();
        return 0;
    }
    const std::string shown = quib::formatNumber(value, separator);
    if (quib::formatNumber(quib::parseNumber(shown, separator), separator) != shown) std::abort();
    return 0;
}
