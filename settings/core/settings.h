#pragma once
// The settings file "quibcalc.ini" shared by the calculator and setup: 43 fixed
// lines whose values are found by line number and cut out at a fixed column. Files of
// 33 lines, written before the currencies that joined the Euro since 2001, still read.
#include <array>
#include <cstdint>
#include <string>

namespace quib {

// The platform's colour value: 0x00BBGGRR, or negative for a system colour.
using TColor = std::int32_t;

// Index 0 is the Euro, 1 to 14 the countries of 1999 and the floating currencies, 15 to 24
// the countries that joined the Euro later, each at its rate fixed for good.
constexpr int CountryCount = 25;
constexpr int FirstJoinedCountry = 15;

enum class ButtonGroup { Number, Calculation, Memory, Clear };
enum class ColourRole { Light, Shadow, Caption };

// The calculator's record, filled by loadCalculatorSettings.
struct CalculatorSettings {
    std::uint8_t countryIndex = 0;
    double rate = 0.0;
    TColor NumButt1 = 0, NumButt2 = 0, NumButt3 = 0;
    TColor CalButt1 = 0, CalButt2 = 0, CalButt3 = 0;
    TColor MemButt1 = 0, MemButt2 = 0, MemButt3 = 0;
    TColor CleButt1 = 0, CleButt2 = 0, CleButt3 = 0;
};

// setup's working copy of every value of the file.
struct SetupSettings {
    std::uint8_t countryIndex = 0;
    TColor NumButt1 = 0, NumButt2 = 0, NumButt3 = 0;
    TColor CalButt1 = 0, CalButt2 = 0, CalButt3 = 0;
    TColor MemButt1 = 0, MemButt2 = 0, MemButt3 = 0;
    TColor CleButt1 = 0, CleButt2 = 0, CleButt3 = 0;
    std::array<std::int32_t, CountryCount> rates{};
};

// The calculator's window: takes each colour the moment its line has been read.
class ButtonColourSink {
public:
    virtual void applyButtonColour(ButtonGroup group, ColourRole role, TColor colour) = 0;

protected:
    ~ButtonColourSink() = default;
};

// StartDirectory + "\quibcalc.ini", joined without checking for a trailing separator.
std::string settingsFilePath(const std::string& startDirectory);

// Writes all 43 lines. Replaces the file in one step: on failure the old file stays.
// Throws AppError(InOut) with the system's code.
void saveSetupSettings(const std::string& path, const SetupSettings& settings);
// Reads all 43 lines; a file that ends before the rate line of a country that joined
// later gives that country its fixed rate. Throws AppError(InOut) or
// AppError(IntegerConversion).
void loadSetupSettings(const std::string& path, SetupSettings& settings);
// Whether the file is read, but a value that loadSetupSettings reads does not convert: a
// file that is empty, cut short or damaged. One that cannot be opened or read is not.
bool settingsFileDamaged(const std::string& path);
// Reads lines 1 to 19 + countryIndex, applying each colour as soon as it converts; a
// file that ends before the rate line of a country that joined later gives its fixed rate.
// Open and read failures read as empty lines. Throws AppError(IntegerConversion)
// or ConversionFailure (the rate, also one beyond the range of double) at the first
// value that does not convert.
void loadCalculatorSettings(const std::string& path, char decimalSeparator, CalculatorSettings& settings,
                            ButtonColourSink& sink);

// Leading blanks, then an optional sign and decimal digits, or "$" and hex digits,
// to the end of the text; the value must fit a signed 32-bit integer.
// Throws AppError(IntegerConversion) naming the text.
std::int32_t parseInteger(const std::string& text);

}  // namespace quib
