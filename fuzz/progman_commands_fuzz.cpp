// The shell command texts for any group and program path: each command refuses the text or
// carries it as exactly one argument, as the client's own parser reads it back.
// The first byte of the input separates the group from the program path that follow it,
// so either text can hold any byte, blanks, line breaks and brackets included.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "installer/core/tests/progman_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto separator = input.find(static_cast<char>(data[0]));
    const std::string group = input.substr(0, separator);
    const std::string program = separator == std::string::npos ? std::string() : input.substr(separator + 1);
    if (!quib::installer::roundTripFault(group, program).empty()) std::abort();
    return 0;
}
