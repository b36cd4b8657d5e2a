// Wall-clock time of the engine's key presses, of formatting and of parsing, with
// Google Benchmark. The engine is brought into the state before the press outside the
// timed region.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine/engine_cases.h"

namespace {

using quib::bench::EngineCase;
using quib::calculator::CalculatorEngine;

// Engines are prepared a batch at a time with the clock stopped, so that stopping it costs
// little beside the presses; "per press" is the time of one press.
void pressKey(benchmark::State& state, const EngineCase& engineCase) {
    constexpr int kBatch = 256;
    std::vector<CalculatorEngine> engines(kBatch);
    while (state.KeepRunning()) {
        state.PauseTiming();
        for (CalculatorEngine& engine : engines) engineCase.prepare(engine);
        state.ResumeTiming();
        for (CalculatorEngine& engine : engines) {
            engineCase.press(engine);
            benchmark::DoNotOptimize(engine.displayText.data());
        }
    }
    state.counters["per press"] =
        benchmark::Counter(kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void formatNumber(benchmark::State& state, quib::Extended value) {
    while (state.KeepRunning()) benchmark::DoNotOptimize(quib::formatNumber(value, ','));
}

void parseNumber(benchmark::State& state, const std::string& text) {
    while (state.KeepRunning()) benchmark::DoNotOptimize(quib::parseNumber(text, ','));
}

const int registered = [] {
    for (const EngineCase& engineCase : quib::bench::engineCases())
        benchmark::RegisterBenchmark(engineCase.name, pressKey, engineCase);
    // Each sample value is the one its sample text shows.
    const auto& values = quib::bench::sampleValues();
    const auto& texts = quib::bench::sampleTexts();
    for (std::size_t i = 0; i < values.size(); ++i)
        benchmark::RegisterBenchmark(("formatNumber " + texts[i]).c_str(), formatNumber, values[i]);
    for (const std::string& text : texts)
        benchmark::RegisterBenchmark(("parseNumber " + text).c_str(), parseNumber, text);
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
