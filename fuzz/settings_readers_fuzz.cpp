// Both settings readers on arbitrary file contents: no crash, no access outside the
// records (the sanitizers watch), and every failure is one of the settings file's kinds.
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
    try {
        quib::loadSetupSettings(filePath(), setup);
    } catch (const quib::AppError& error) {
        if (!isSettingsFailure(error)) std::abort();
    }

    quib::CalculatorSettings calculator;
    CountingSink sink;
    try {
        quib::loadCalculatorSettings(filePath(), ',', calculator, sink);
        if (sink.applied != 12) std::abort();
    } catch (const quib::AppError& error) {
        if (!isSettingsFailure(error) || error.kind() == quib::ErrorKind::InOut) std::abort();
        if (sink.applied > 12) std::abort();
    }
    return 0;
}
