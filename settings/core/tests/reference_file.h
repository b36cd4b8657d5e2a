#pragma once
// A reference settings file and the records around it, shared by the settings tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "settings/core/settings.h"

namespace quib::test {

using Lines = std::vector<std::string>;

inline SetupSettings referenceSettings() {
    SetupSettings s;
    s.countryIndex = 3;
    s.NumButt1 = 16777215;
    s.NumButt2 = -16777201;
    s.NumButt3 = 0;
    s.CalButt1 = 255;
    s.CalButt2 = 65280;
    s.CalButt3 = 16711680;
    s.MemButt1 = 12632256;
    s.MemButt2 = INT32_MIN;
    s.MemButt3 = INT32_MAX;
    s.CleButt1 = 1;
    s.CleButt2 = -1;
    s.CleButt3 = 8421504;
    // clang-format off
    s.rates = {1000000, 40339900, 1955830, 5945730, 6559570, 787564, 1936270000, 40339900,
               2203710, 13760300, 200482000, 166386000, 700000, 130000000, -1100000,
               300000000, 200000000, 500000, 400000, 30000000, 15000000, 700001, 3000000, 7000000, 2000000};
    // clang-format on
    return s;
}

// The file of referenceSettings(), one entry a line.
inline Lines referenceLines() {
    // clang-format off
    return {"[currency]",          "3",
            "",                    "[Colors]",
            "NumButt1=16777215",   "NumButt2=-16777201",
            "NumButt3=0",          "CalButt1=255",
            "CalButt2=65280",      "CalButt3=16711680",
            "MemButt1=12632256",   "MemButt2=-2147483648",
            "MemButt3=2147483647", "CleButt1=1",
            "CleButt2=-1",         "CleButt3=8421504",
            "",                    "[Kurse]",
            "EUR=1000000",         "BEF=40339900",
            "DEM=1955830",         "FIM=5945730",
            "FRF=6559570",         "IEP=787564",
            "ITL=1936270000",      "LXF=40339900",
            "NLG=2203710",         "ATS=13760300",
            "PTE=200482000",       "ESP=166386000",
            "GBP=700000",          "JPY=130000000",
            "USD=-1100000",        "GRD=300000000",
            "SIT=200000000",       "CYP=500000",
            "MTL=400000",          "SKK=30000000",
            "EEK=15000000",        "LVL=700001",
            "LTL=3000000",         "HRK=7000000",
            "BGN=2000000"};
    // clang-format on
}

// The first count lines of the reference file; 33 is a file written before the countries
// that joined the Euro later.
inline Lines referenceLinesUpTo(std::size_t count) {
    Lines lines = referenceLines();
    lines.resize(count);
    return lines;
}

// The rate lines of the countries that joined later, at their fixed rates, worked out
// from the regulation's units per Euro times 1,000,000.
inline Lines fixedRateLines() {
    return {"GRD=340750000", "SIT=239640000", "CYP=585274",  "MTL=429300",  "SKK=30126000",
            "EEK=15646600",  "LVL=702804",    "LTL=3452800", "HRK=7534500", "BGN=1955830"};
}
inline std::vector<std::int32_t> fixedRates() {
    return {340750000, 239640000, 585274, 429300, 30126000, 15646600, 702804, 3452800, 7534500, 1955830};
}

inline std::string joined(const Lines& lines, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (const auto& line : lines) text += line + lineEnd;
    return text;
}

inline Lines withLine(Lines lines, int lineNumber, const std::string& text) {
    lines.at(static_cast<std::size_t>(lineNumber - 1)) = text;
    return lines;
}

// The twelve colour fields of either record, in file order.
template <class Settings>
std::vector<TColor*> colourFields(Settings& s) {
    return {&s.NumButt1, &s.NumButt2, &s.NumButt3, &s.CalButt1, &s.CalButt2, &s.CalButt3,
            &s.MemButt1, &s.MemButt2, &s.MemButt3, &s.CleButt1, &s.CleButt2, &s.CleButt3};
}

template <class Settings>
std::vector<TColor> coloursOf(Settings s) {
    std::vector<TColor> colours;
    for (TColor* colour : colourFields(s)) colours.push_back(*colour);
    return colours;
}

// Every value of the record in file order, so that a mismatch shows which one.
inline std::vector<std::int64_t> valuesOf(const SetupSettings& s) {
    std::vector<std::int64_t> values{s.countryIndex};
    for (TColor colour : coloursOf(s)) values.push_back(colour);
    for (std::int32_t rate : s.rates) values.push_back(rate);
    return values;
}

// Records that no load has touched: every value distinct from what the files hold.
inline SetupSettings untouchedSetup() {
    SetupSettings s;
    s.countryIndex = 99;
    for (TColor* colour : colourFields(s)) *colour = 7777;
    s.rates.fill(7777);
    return s;
}

inline CalculatorSettings untouchedCalculator() {
    CalculatorSettings s;
    s.countryIndex = 99;
    s.rate = -1.0;
    for (TColor* colour : colourFields(s)) *colour = 7777;
    return s;
}

// The error that action ends with; none when it ends normally.
template <class Action>
std::optional<AppError> errorOf(Action action) {
    try {
        action();
    } catch (const AppError& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace quib::test
