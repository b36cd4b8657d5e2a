// Both settings readers on arbitrary file contents: no crash, no access outside the
// records (the sanitizers watch), and every failure is one of the settings file's kinds.
// When both read the file, they agree on the selected country's rate, also where the file
// ends before it; and what setup read comes back from its save unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/errors.h"
#include "settings/core/settings.h"

namespace {

struct CountingSink : quib::ButtonColourSink {
    int applied = 0;
    void applyButtonColour(quib::ButtonGroup, quib::ColourRole, quib::TColor) override { ++applied; }
};

const std::string& filePath() {
    static const std::string path = "/tmp/quib-settings-fuzz-" + std::to_string(getpid()) + ".ini";
    return path;
}

const std::string& savedPath() {
    static const std::string path = filePath() + ".saved";
    return path;
}

bool sameValues(const quib::SetupSettings& a, const quib::SetupSettings& b) {
    return a.countryIndex == b.countryIndex && a.NumButt1 == b.NumButt1 && a.NumButt2 == b.NumButt2 &&
           a.NumButt3 == b.NumButt3 && a.CalButt1 == b.CalButt1 && a.CalButt2 == b.CalButt2 &&
           a.CalButt3 == b.CalButt3 && a.MemButt1 == b.MemButt1 && a.MemButt2 == b.MemButt2 &&
           a.MemButt3 == b.MemButt3 && a.CleButt1 == b.CleButt1 && a.CleButt2 == b.CleButt2 &&
           a.CleButt3 == b.CleButt3 && a.rates == b.rates;
}

// Saves what setup read and reads it back: the same values, the Euro line aside.
void expectRoundTrip(const quib::SetupSettings& read) {
    quib::saveSetupSettings(savedPath(), read);
    quib::SetupSettings again;
    quib::loadSetupSettings(savedPath(), again);
    quib::SetupSettings expected = read;
    expected.rates[0] = 1000000;
    if (!sameValues(again, expected)) std::abort();
}

bool isSettingsFailure(const quib::AppError& error) {
    // clang-format off
    switch (error.kind()) {
    case quib::ErrorKind::InOut:
    case quib::ErrorKind::IntegerConversion:
    case quib::ErrorKind::Conversion: return true;
    default: return false;
    }
    // clang-format on
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(filePath().c_str(), "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    quib::SetupSettings setup;
    bool setupRead = false;
    try {
        quib::loadSetupSettings(filePath(), setup);
        setupRead = true;
    } catch (const quib::AppError& error) {
        if (!isSettingsFailure(error)) std::abort();
    }
    if (setupRead) expectRoundTrip(setup);

    quib::CalculatorSettings calculator;
    CountingSink sink;
    try {
        quib::loadCalculatorSettings(filePath(), ',', calculator, sink);
        if (sink.applied != 12) std::abort();
        if (setupRead && calculator.countryIndex < quib::CountryCount &&
            calculator.rate != setup.rates[calculator.countryIndex])
            std::abort();
    } catch (const quib::AppError& error) {
        if (!isSettingsFailure(error) || error.kind() == quib::ErrorKind::InOut) std::abort();
        if (sink.applied > 12) std::abort();
    }
    return 0;
}
