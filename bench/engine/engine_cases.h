#pragma once
// The key presses the engine benchmarks time and count, each as a set-up that brings the
// engine into the state before the press and the press itself. Both benchmark programs
// share them, so the timings and the instruction counts describe the same work.
#include <string>
#include <vector>

#include "calculator/core/currency.h"
#include "calculator/core/engine.h"

namespace quib::bench {

using calculator::CalculatorEngine;

struct EngineCase {
    const char* name;
    void (*prepare)(CalculatorEngine&);
    void (*press)(CalculatorEngine&);
};

// Display texts of the kinds a user sees: an integer, a long fraction, a small and a large
// number in exponent form.
inline const std::vector<std::string>& sampleTexts() {
    static const std::vector<std::string> texts = {"1234567", "0,333333333333333", "1,5E-7", "-9,87654321012345E300"};
    return texts;
}

inline const std::vector<Extended>& sampleValues() {
    static const std::vector<Extended> values = {1234567.0L, 1.0L / 3.0L, 1.5e-7L, -9.87654321012345e300L};
    return values;
}

constexpr double kEnglandRate = 850000;  // 0.85 pounds to the Euro

inline const std::vector<EngineCase>& engineCases() {
    // clang-format off
    static const std::vector<EngineCase> cases = {
        {"zahl (a digit on a 7-digit display)", [](CalculatorEngine& e) { e.displayText = "1234567"; },
         [](CalculatorEngine& e) { e.zahl5(); }},
        {"komma", [](CalculatorEngine& e) { e.displayText = "1234567"; },
         [](CalculatorEngine& e) { e.komma(); }},
        {"plus, nothing pending",
         [](CalculatorEngine& e) {
             e.pendingOperator = CalculatorEngine::None;
             e.displayText = "1234,5678";
         },
         [](CalculatorEngine& e) { e.plus(); }},
        {"mal, an addition pending (runs gleich)",
         [](CalculatorEngine& e) {
             e.pendingOperator = CalculatorEngine::Add;
             e.accumulator = 98765.4321L;
             e.displayText = "1234,5678";
         },
         [](CalculatorEngine& e) { e.mal(); }},
        {"gleich (division, 15-digit result)",
         [](CalculatorEngine& e) {
             e.pendingOperator = CalculatorEngine::Divide;
             e.accumulator = 1;
             e.displayText = "3";
         },
         [](CalculatorEngine& e) { e.gleich(); }},
        {"gleich (multiplication, exponent form)",
         [](CalculatorEngine& e) {
             e.pendingOperator = CalculatorEngine::Multiply;
             e.accumulator = 1.5e-7L;
             e.displayText = "-9,87654321012345E300";
         },
         [](CalculatorEngine& e) { e.gleich(); }},
        {"euro", [](CalculatorEngine& e) { e.displayText = "100"; },
         [](CalculatorEngine& e) { euro(e, kEnglandRate); }},
        {"dm", [](CalculatorEngine& e) { e.displayText = "1234,56"; },
         [](CalculatorEngine& e) { dm(e, kEnglandRate); }},
    };
    // clang-format on
    return cases;
}

}  // namespace quib::bench
