// libFuzzer entry: the first line of the input is the group, the rest the program path.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "installer/tests/progman_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    const std::string group = input.substr(0, newline);
    const std::string program = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    if (!quib::roundTripFault(group, program).empty()) std::abort();
    return 0;
}
