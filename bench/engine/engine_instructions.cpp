// Runs each key press a fixed number of times with callgrind's collection switched on for
// the press only, and dumps the count after each case under the case's name. Run it under
// valgrind --tool=callgrind --collect-atstart=no; bench/engine/instructions.sh reads the dumps.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/engine/engine_cases.h"

namespace {

constexpr int kRepeats = 1000;

template <typename Press>
void count(const std::string& name, Press&& press) {
    for (int i = 0; i < kRepeats; ++i) press();
    CALLGRIND_DUMP_STATS_AT(name.c_str());
}

}  // namespace

int main() {
    using quib::calculator::CalculatorEngine;
    std::printf("repeats=%d\n", kRepeats);
    CalculatorEngine engine;
    // Set-up runs with collection off; each dump then holds the presses alone.
    for (const quib::bench::EngineCase& engineCase : quib::bench::engineCases()) {
        count(engineCase.name, [&] {
            engineCase.prepare(engine);
            CALLGRIND_TOGGLE_COLLECT;
            engineCase.press(engine);
            CALLGRIND_TOGGLE_COLLECT;
        });
    }
    const auto& values = quib::bench::sampleValues();
    const auto& texts = quib::bench::sampleTexts();
    for (std::size_t i = 0; i < values.size(); ++i) {
        count("formatNumber " + texts[i], [&] {
            CALLGRIND_TOGGLE_COLLECT;
            std::string shown = quib::formatNumber(values[i], ',');
            CALLGRIND_TOGGLE_COLLECT;
            if (shown.empty()) std::abort();
        });
    }
    for (const std::string& text : texts) {
        count("parseNumber " + text, [&] {
            CALLGRIND_TOGGLE_COLLECT;
            const quib::Extended value = quib::parseNumber(text, ',');
            CALLGRIND_TOGGLE_COLLECT;
            if (value == 0) std::abort();
        });
    }
    return 0;
}
