#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/errors.h"
#include "settings/core/settings.h"
#include "settings/core/settings_io.h"
#include "settings/core/tests/reference_file.h"
#include "settings/core/tests/test_files.h"

namespace quib {
namespace {

using namespace test;

using Applied = std::tuple<int, int, TColor>;  // group, role, colour

class RecordingSink : public ButtonColourSink {
public:
    void applyButtonColour(ButtonGroup group, ColourRole role, TColor colour) override {
        applied.emplace_back(static_cast<int>(group), static_cast<int>(role), colour);
    }
    std::vector<Applied> applied;
};

// The first count colours of the reference file, as the calculator must apply them.
std::vector<Applied> referenceApplications(std::size_t count) {
    const auto colours = coloursOf(referenceSettings());
    std::vector<Applied> expected;
    for (std::size_t i = 0; i < count; ++i)
        expected.emplace_back(static_cast<int>(i / 3), static_cast<int>(i % 3), colours[i]);
    return expected;
}

class SettingsFile : public ::testing::Test {
protected:
    void writeFile(const std::string& bytes) { writeBytes(path, bytes); }

    std::optional<AppError> loadSetup() {
        return errorOf([&] { loadSetupSettings(path, setup); });
    }
    std::optional<AppError> loadCalculator(char decimalSeparator = ',') {
        return errorOf([&] { loadCalculatorSettings(path, decimalSeparator, calculator, sink); });
    }

    TempFolder folder;
    const std::string path = folder.path();
    SetupSettings setup = untouchedSetup();
    CalculatorSettings calculator = untouchedCalculator();
    RecordingSink sink;
};

TEST(SettingsFilePath, JoinsWithABackslashWithoutLookingAtTheEnd) {
    EXPECT_EQ(settingsFilePath("C:\\Programme\\Quib"), "C:\\Programme\\Quib\\quibcalc.ini");
    EXPECT_EQ(settingsFilePath("C:\\"), "C:\\\\quibcalc.ini");
}

TEST_F(SettingsFile, SaveWritesThe43LinesByteForByteWithTheFixedEuroLine) {
    SetupSettings settings = referenceSettings();
    settings.rates[0] = 123;
    saveSetupSettings(path, settings);
    EXPECT_EQ(readBytes(path), joined(referenceLines()));
}

TEST_F(SettingsFile, WhatSetupSavesBothReadersReadBackForEveryCountry) {
    for (int index = 0; index < CountryCount; ++index) {
        SCOPED_TRACE("country index " + std::to_string(index));
        SetupSettings saved = referenceSettings();
        saved.countryIndex = static_cast<std::uint8_t>(index);
        saved.rates[0] = 5;
        saveSetupSettings(path, saved);

        setup = untouchedSetup();
        ASSERT_EQ(loadSetup(), std::nullopt);
        SetupSettings expected = saved;
        expected.rates[0] = 1000000;
        EXPECT_EQ(valuesOf(setup), valuesOf(expected));

        calculator = untouchedCalculator();
        sink.applied.clear();
        ASSERT_EQ(loadCalculator(), std::nullopt);
        EXPECT_EQ(calculator.countryIndex, index);
        EXPECT_EQ(calculator.rate, expected.rates[static_cast<std::size_t>(index)]);
        EXPECT_EQ(coloursOf(calculator), coloursOf(saved));
        EXPECT_EQ(sink.applied, referenceApplications(12));
    }
}

// Pads line 1 so that the CR ending line `lineNumber` is the last byte of a read chunk
// and its LF the first byte of the next.
std::string lineEndAtChunkEnd(int lineNumber) {
    Lines lines = referenceLines();
    std::size_t crPosition = 0;
    for (int i = 0; i < lineNumber; ++i) crPosition += lines[static_cast<std::size_t>(i)].size() + 2;
    crPosition -= 2;
    const std::size_t chunk = settings_io::ReadChunkSize;
    const std::size_t padding = (chunk - 1 - crPosition % chunk) % chunk;
    lines[0] += std::string(padding, ' ');
    std::string text = joined(lines);
    EXPECT_EQ((crPosition + padding) % chunk, chunk - 1);
    EXPECT_EQ(text.substr(crPosition + padding, 2), "\r\n");
    return text;
}

TEST_F(SettingsFile, LineEndsThatReadAsTheReferenceFile) {
    const Lines lines = referenceLines();
    std::string mixed;
    for (std::size_t i = 0; i < lines.size(); ++i) mixed += lines[i] + (i % 2 ? "\r" : "\r\n");
    std::string endedByByte26 = joined(lines);
    endedByByte26.replace(endedByByte26.size() - 2, 2, "\0329\r\nUSD=5\r\n");
    const std::string noFinalLineEnd = joined(lines).substr(0, joined(lines).size() - 2);

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"CR LF", joined(lines)},
        {"CR alone", joined(lines, "\r")},
        {"CR and CR LF mixed", mixed},
        {"byte 26 ends the text", endedByByte26},
        {"no line end after line 43", noFinalLineEnd},
        {"anything after line 43", joined(lines) + "garbage\n\r\x1a\r\n"},
        {"CR LF split after line 1", lineEndAtChunkEnd(1)},
        {"CR LF split after line 5", lineEndAtChunkEnd(5)},
        {"CR LF split after line 19", lineEndAtChunkEnd(19)},
        {"CR LF split after line 22", lineEndAtChunkEnd(22)},
        {"CR LF split after line 33", lineEndAtChunkEnd(33)},
        {"CR LF split after line 43", lineEndAtChunkEnd(43)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.bytes);
        setup = untouchedSetup();
        ASSERT_EQ(loadSetup(), std::nullopt);
        EXPECT_EQ(valuesOf(setup), valuesOf(referenceSettings()));

        calculator = untouchedCalculator();
        ASSERT_EQ(loadCalculator(), std::nullopt);
        EXPECT_EQ(coloursOf(calculator), coloursOf(referenceSettings()));
        EXPECT_EQ(calculator.rate, 5945730.0);
    }
}

TEST_F(SettingsFile, LineEndsThatMoveTheValues) {
    const Lines lines = referenceLines();
    const struct {
        const char* name;
        std::string bytes;
        std::string failingText;
        int countryIndex;  // as set before the failure, 99 when line 2 failed
    } cases[] = {
        {"LF alone is one single line", joined(lines, "\n"), "", 99},
        {"LF alone stays in the line", joined(withLine(lines, 2, "3\n4")), "3\n4", 99},
        {"LF CR leaves the LF in the line", joined(withLine(lines, 2, "3\n")), "3\n", 99},
        {"byte 26 in line 2 ends the text", joined(withLine(lines, 2, "3\0324")), "", 3},
        {"byte 26 in line 1 ends the text", joined(withLine(lines, 1, "[curr\032ency]")), "", 99},
        {"an added line moves every value", "\r\n" + joined(lines), "[currency]", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.bytes);
        for (bool calculatorReads : {false, true}) {
            SCOPED_TRACE(calculatorReads ? "calculator" : "setup");
            setup = untouchedSetup();
            calculator = untouchedCalculator();
            const auto error = calculatorReads ? loadCalculator() : loadSetup();
            ASSERT_NE(error, std::nullopt);
            EXPECT_EQ(error->kind(), ErrorKind::IntegerConversion);
            EXPECT_EQ(error->subject(), c.failingText);
            EXPECT_EQ(calculatorReads ? calculator.countryIndex : setup.countryIndex, c.countryIndex);
        }
    }
}

TEST_F(SettingsFile, ValuesAreCutAtTheirFixedColumn) {
    const struct {
        int line;
        std::string text;
        std::optional<std::int32_t> value;  // none when the cut text fails
        std::string cutText;
    } cases[] = {
        {2, " 7", 7, ""},
        {2, "7 ", std::nullopt, "7 "},
        {5, "NumButt1=255", 255, ""},
        {5, "NumBxyz1=255", 255, ""},
        {5, "NumButt1= 12", 12, ""},
        {5, "NumButt10=255", std::nullopt, "=255"},
        {5, "NumButt1=", std::nullopt, ""},
        {5, "NumButt1", std::nullopt, ""},
        {16, "CleButt3=$FF", 255, ""},
        {16, "C", std::nullopt, ""},
        {20, "BEF=5", 5, ""},
        {20, "XYZ:5", 5, ""},
        {20, "BEF==5", std::nullopt, "=5"},
        {20, "BEF", std::nullopt, ""},
        {22, "FIM=5", 5, ""},
        {22, "fim:-5", -5, ""},
        {22, "FIM5", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + ": '" + c.text + "'");
        writeFile(joined(withLine(referenceLines(), c.line, c.text)));

        setup = untouchedSetup();
        const auto setupError = loadSetup();
        if (c.value) {
            ASSERT_EQ(setupError, std::nullopt);
            const auto values = valuesOf(setup);
            const std::size_t valueIndex = c.line == 2 ? 0 : c.line <= 16 ? c.line - 4 : c.line - 6;
            EXPECT_EQ(values[valueIndex], *c.value);
        } else {
            ASSERT_NE(setupError, std::nullopt);
            EXPECT_EQ(setupError->kind(), ErrorKind::IntegerConversion);
            EXPECT_EQ(setupError->subject(), c.cutText);
        }

        calculator = untouchedCalculator();
        const auto calculatorError = loadCalculator();
        if (c.line == 20) {
            EXPECT_EQ(calculatorError, std::nullopt) << "a rate line before the selected one is never converted";
        } else if (c.value) {
            ASSERT_EQ(calculatorError, std::nullopt);
            const double value = c.line == 2    ? calculator.countryIndex
                                 : c.line == 22 ? calculator.rate
                                                : coloursOf(calculator)[static_cast<std::size_t>(c.line - 5)];
            EXPECT_EQ(value, *c.value);
        } else {
            ASSERT_NE(calculatorError, std::nullopt);
            EXPECT_EQ(calculatorError->kind(), c.line == 22 ? ErrorKind::Conversion : ErrorKind::IntegerConversion);
            EXPECT_EQ(calculatorError->subject(), c.cutText);
        }
    }
}

TEST_F(SettingsFile, CountryIndexKeepsTheLowEightBits) {
    const SetupSettings reference = referenceSettings();
    const struct {
        std::string text;
        int index;
    } cases[] = {
        {"0", 0},    {"256", 0},  {"270", 14}, {"14", 14},  {"$E", 14},
        {"280", 24}, {"$18", 24}, {"-256", 0}, {"-1", 255}, {"2147483647", 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        writeFile(joined(withLine(referenceLines(), 2, c.text)));
        setup = untouchedSetup();
        ASSERT_EQ(loadSetup(), std::nullopt);
        EXPECT_EQ(setup.countryIndex, c.index);

        calculator = untouchedCalculator();
        const auto error = loadCalculator();
        EXPECT_EQ(calculator.countryIndex, c.index);
        if (c.index < CountryCount) {
            ASSERT_EQ(error, std::nullopt);
            EXPECT_EQ(calculator.rate, reference.rates[static_cast<std::size_t>(c.index)]);
        } else {
            ASSERT_NE(error, std::nullopt);
            EXPECT_EQ(error->kind(), ErrorKind::Conversion);
        }
    }
}

TEST_F(SettingsFile, CalculatorPastTheLastLineFailsOnTheEmptyRateAfterApplyingTheColours) {
    for (std::size_t length : {33u, 43u}) {
        for (const char* index : {"25", "200"}) {
            SCOPED_TRACE(std::to_string(length) + " lines, country index " + index);
            writeFile(joined(withLine(referenceLinesUpTo(length), 2, index)));
            calculator = untouchedCalculator();
            sink.applied.clear();
            try {
                loadCalculatorSettings(path, ',', calculator, sink);
                FAIL() << "loaded";
            } catch (const ConversionFailure& error) {
                EXPECT_EQ(error.subject(), "");
            }
            EXPECT_EQ(calculator.countryIndex, std::stoi(index));
            EXPECT_EQ(coloursOf(calculator), coloursOf(referenceSettings()));
            EXPECT_EQ(sink.applied, referenceApplications(12));
            EXPECT_EQ(calculator.rate, -1.0);
        }
    }
}

// Every file written before the countries that joined the Euro later has 33 lines.
enum class Ending { CrLf, CrAlone, NoLastLineEnd, Byte26 };

std::string fileOf(const Lines& lines, Ending ending) {
    // clang-format off
    switch (ending) {
    case Ending::CrLf: return joined(lines);
    case Ending::CrAlone: return joined(lines, "\r");
    case Ending::NoLastLineEnd: return joined(lines).substr(0, joined(lines).size() - 2);
    case Ending::Byte26: return joined(lines) + "\032GRD=5\r\n";
    }
    // clang-format on
    return {};
}

TEST_F(SettingsFile, FileEndingBeforeALaterCountrysRateLineGivesItsFixedRate) {
    const struct {
        const char* name;
        std::size_t length;
        Ending ending;
    } cases[] = {
        {"33 lines", 33, Ending::CrLf},
        {"33 lines, CR alone", 33, Ending::CrAlone},
        {"33 lines, no line end after the last", 33, Ending::NoLastLineEnd},
        {"33 lines, then byte 26", 33, Ending::Byte26},
        {"38 lines", 38, Ending::CrLf},
        {"42 lines, no line end after the last", 42, Ending::NoLastLineEnd},
        {"43 lines", 43, Ending::CrLf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetupSettings expected = referenceSettings();
        for (std::size_t k = c.length - 18; k < CountryCount; ++k)
            expected.rates[k] = fixedRates()[k - FirstJoinedCountry];
        writeFile(fileOf(referenceLinesUpTo(c.length), c.ending));
        setup = untouchedSetup();
        ASSERT_EQ(loadSetup(), std::nullopt);
        EXPECT_EQ(valuesOf(setup), valuesOf(expected));

        for (int index = FirstJoinedCountry; index < CountryCount; ++index) {
            SCOPED_TRACE("country index " + std::to_string(index));
            writeFile(fileOf(withLine(referenceLinesUpTo(c.length), 2, std::to_string(index)), c.ending));
            calculator = untouchedCalculator();
            sink.applied.clear();
            ASSERT_EQ(loadCalculator(), std::nullopt);
            EXPECT_EQ(calculator.rate, expected.rates[static_cast<std::size_t>(index)]);
            EXPECT_EQ(sink.applied, referenceApplications(12));
        }
    }
}

// Read, then saved: a file of 33 lines comes back as 43 with the fixed rates, one of 43
// as it was.
TEST_F(SettingsFile, BothLengthsComeBackByteForByte) {
    Lines upgraded = referenceLinesUpTo(33);
    for (const std::string& line : fixedRateLines()) upgraded.push_back(line);
    const struct {
        const char* name;
        Lines read, saved;
    } cases[] = {
        {"33 lines", referenceLinesUpTo(33), upgraded},
        {"43 lines", referenceLines(), referenceLines()},
        {"43 lines at the fixed rates", upgraded, upgraded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(joined(c.read));
        setup = untouchedSetup();
        ASSERT_EQ(loadSetup(), std::nullopt);
        saveSetupSettings(path, setup);
        EXPECT_EQ(readBytes(path), joined(c.saved));
    }
}

// A rate line that is there holds a number, for the later countries as for the others.
TEST_F(SettingsFile, LaterCountrysRateLineThatIsThereMustConvert) {
    const struct {
        const char* name;
        Lines lines;
        int index;
        std::string failingText;
    } cases[] = {
        {"an empty line 34",
         [] {
             Lines l = referenceLinesUpTo(33);
             l.push_back("");
             return l;
         }(),
         15, ""},
        {"a key alone on line 34", withLine(referenceLines(), 34, "GRD="), 15, ""},
        {"a fraction on line 43", withLine(referenceLines(), 43, "BGN=1955830,5"), 24, "1955830,5"},
        {"a word on line 39", withLine(referenceLines(), 39, "EEK=kroon"), 20, "kroon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(joined(withLine(c.lines, 2, std::to_string(c.index))));
        setup = untouchedSetup();
        const auto setupError = loadSetup();
        ASSERT_NE(setupError, std::nullopt);
        EXPECT_EQ(setupError->kind(), ErrorKind::IntegerConversion);
        EXPECT_EQ(setupError->subject(), c.failingText);

        calculator = untouchedCalculator();
        const auto calculatorError = loadCalculator();
        if (c.failingText == "1955830,5") {
            ASSERT_EQ(calculatorError, std::nullopt);
            EXPECT_EQ(calculator.rate, 1955830.5);
            continue;
        }
        ASSERT_NE(calculatorError, std::nullopt);
        EXPECT_EQ(calculatorError->kind(), ErrorKind::Conversion);
        EXPECT_EQ(calculatorError->subject(), c.failingText);
        EXPECT_EQ(calculator.rate, -1.0);
    }
}

TEST_F(SettingsFile, CalculatorStopsAtTheFirstValueThatFails) {
    writeFile(joined(withLine(withLine(referenceLines(), 9, "CalButt2=blue"), 10, "CalButt3=green")));
    const auto error = loadCalculator();
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind(), ErrorKind::IntegerConversion);
    EXPECT_EQ(error->subject(), "blue");
    EXPECT_EQ(sink.applied, referenceApplications(4));
    EXPECT_EQ(calculator.countryIndex, 3);

    std::vector<TColor> expected = coloursOf(referenceSettings());
    std::fill(expected.begin() + 4, expected.end(), 7777);
    EXPECT_EQ(coloursOf(calculator), expected);
    EXPECT_EQ(calculator.rate, -1.0);
}

TEST_F(SettingsFile, CalculatorReportsAnAbsentOrUnreadableFileAsTheEmptyCountryIndex) {
    TempFolder other;
    writeBytes(other.path("empty.ini"), "");
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing file", other.path("missing.ini")},
        {"missing folder", other.path("missing") + "/quibcalc.ini"},
        {"empty file", other.path("empty.ini")},
        {"a folder, not a file", other.path("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calculator = untouchedCalculator();
        const auto error = errorOf([&] { loadCalculatorSettings(c.path, ',', calculator, sink); });
        ASSERT_NE(error, std::nullopt);
        EXPECT_EQ(error->kind(), ErrorKind::IntegerConversion);
        EXPECT_EQ(error->subject(), "");
        EXPECT_EQ(calculator.countryIndex, 99);
        EXPECT_EQ(coloursOf(calculator), coloursOf(untouchedCalculator()));
        EXPECT_EQ(calculator.rate, -1.0);
        EXPECT_TRUE(sink.applied.empty());
    }
}

TEST_F(SettingsFile, FileCutAfterTheSelectedRateLineServesTheCalculatorButNotSetup) {
    Lines lines = referenceLines();
    lines.resize(19 + 3);
    writeFile(joined(lines));

    ASSERT_EQ(loadCalculator(), std::nullopt);
    EXPECT_EQ(calculator.rate, 5945730.0);

    const auto error = loadSetup();
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind(), ErrorKind::IntegerConversion);
    EXPECT_EQ(error->subject(), "");
    SetupSettings expected = referenceSettings();
    std::fill(expected.rates.begin() + 4, expected.rates.end(), 7777);
    EXPECT_EQ(valuesOf(setup), valuesOf(expected));
}

TEST_F(SettingsFile, RateWithAFractionServesTheCalculatorButNotSetup) {
    writeFile(joined(withLine(referenceLines(), 22, "FIM=5,94573")));
    ASSERT_EQ(loadCalculator(','), std::nullopt);
    EXPECT_EQ(calculator.rate, 5.94573);

    calculator = untouchedCalculator();
    try {
        loadCalculatorSettings(path, '.', calculator, sink);
        FAIL() << "loaded with '.' as the decimal separator";
    } catch (const ConversionFailure& error) {
        EXPECT_EQ(error.subject(), "5,94573");
    }
    EXPECT_EQ(calculator.rate, -1.0);

    const auto error = loadSetup();
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind(), ErrorKind::IntegerConversion);
    EXPECT_EQ(error->subject(), "5,94573");
}

TEST_F(SettingsFile, CalculatorRateBeyondTheDoubleRangeIsAConversionError) {
    const struct {
        const char* text;
        std::optional<double> rate;  // none: the conversion error naming the text
    } cases[] = {
        {"1E308", 1E308},
        {"1,7976931348623157E308", 1.7976931348623157E308},
        {"1,797693134862316E308", std::nullopt},
        {"1E309", std::nullopt},
        {"-1E400", std::nullopt},
        {"1E4000", std::nullopt},
        {"1E-400", 0.0},
    };
    for (const auto& c : cases) {
        writeFile(joined(withLine(referenceLines(), 22, std::string("FIM=") + c.text)));
        calculator = untouchedCalculator();
        const auto error = loadCalculator();
        if (c.rate) {
            EXPECT_EQ(error, std::nullopt) << c.text;
            EXPECT_EQ(calculator.rate, *c.rate) << c.text;
            continue;
        }
        ASSERT_NE(error, std::nullopt) << c.text;
        EXPECT_EQ(error->kind(), ErrorKind::Conversion) << c.text;
        EXPECT_EQ(error->subject(), c.text);
        EXPECT_EQ(calculator.rate, -1.0) << c.text;
    }
}

TEST_F(SettingsFile, CalculatorReadsNoFurtherThanTheSelectedRateLine) {
    // Behind line 19 lies a line of 64 GiB of zeros, held as a sparse file.
    Lines lines = withLine(referenceLines(), 2, "0");
    lines.resize(19);
    writeFile(joined(lines) + "BEF=");
    test::extendSparse(path, std::uint64_t{64} << 30);

    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(loadCalculator(), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(calculator.rate, 1000000.0);
}

// A line of a mebibyte: the read stops at a bound far beyond any line of the format and
// fails as any value that does not convert, naming a text no longer than the bound.
TEST_F(SettingsFile, OverlongLineFailsAsAValueThatDoesNotConvert) {
    constexpr std::size_t Bound = 4096;
    const std::string digits(std::size_t{1} << 20, '7');
    const struct {
        const char* name;
        int lineNumber;
        std::string line;
        ErrorKind setupError;
        ErrorKind calculatorError;
        std::string subjectStart;
    } cases[] = {
        {"a skipped line", 1, digits, ErrorKind::IntegerConversion, ErrorKind::IntegerConversion, ""},
        {"the country index", 2, digits, ErrorKind::IntegerConversion, ErrorKind::IntegerConversion, "777"},
        {"a colour", 5, "NumButt1=" + digits, ErrorKind::IntegerConversion, ErrorKind::IntegerConversion, "777"},
        {"a value of blanks and digits", 5, "NumButt1=" + std::string(Bound, ' ') + "1", ErrorKind::IntegerConversion,
         ErrorKind::IntegerConversion, "   "},
        {"the selected rate", 22, "FIM=" + digits, ErrorKind::IntegerConversion, ErrorKind::Conversion, "777"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(joined(withLine(referenceLines(), c.lineNumber, c.line)));
        for (const bool inSetup : {true, false}) {
            const auto error = inSetup ? loadSetup() : loadCalculator();
            ASSERT_NE(error, std::nullopt) << inSetup;
            EXPECT_EQ(error->kind(), inSetup ? c.setupError : c.calculatorError) << inSetup;
            EXPECT_LE(error->subject().size(), Bound + 3) << inSetup;
            EXPECT_EQ(error->subject().substr(0, c.subjectStart.size()), c.subjectStart) << inSetup;
        }
    }
}

// The lines after one cut short are there, only unread: a later country's rate line
// then reads empty and fails, as it does in a file that holds it, not as a file that ends
// before it would (which gives the fixed rate).
TEST_F(SettingsFile, LinesAfterAnOverlongOneAreNoMissingRateLines) {
    const std::string digits(std::size_t{1} << 20, '7');
    writeFile(joined(withLine(withLine(referenceLines(), 2, "24"), 20, "BEF=" + digits)));
    const auto error = loadCalculator();
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind(), ErrorKind::Conversion);
    EXPECT_EQ(error->subject(), "");
}

// A file whose values do not all convert is damaged; one that cannot be read tells nothing.
TEST_F(SettingsFile, DamagedWhereAValueOfTheWholeFileDoesNotConvert) {
    struct Case {
        const char* name;
        std::string bytes;
        bool damaged;
    };
    const Case cases[] = {
        {"whole", joined(referenceLines()), false},
        {"written before the later currencies", joined(referenceLinesUpTo(33)), false},
        {"empty", "", true},
        {"its first 10 lines", joined(referenceLinesUpTo(10)), true},
        {"its first 20 lines", joined(referenceLinesUpTo(20)), true},
        {"a colour that is no number", joined(withLine(referenceLines(), 7, "NumButt3=red")), true},
    };
    for (const Case& c : cases) {
        writeFile(c.bytes);
        EXPECT_EQ(settingsFileDamaged(path), c.damaged) << c.name;
    }
    EXPECT_FALSE(settingsFileDamaged(folder.path("missing.ini")));
}

TEST_F(SettingsFile, SetupReportsIoFailuresWithTheSystemsCode) {
    const struct {
        const char* name;
        std::string path;
        int code;
    } cases[] = {
        {"missing file", folder.path("missing.ini"), io::FileNotFound},
        {"missing folder", folder.path("missing") + "/quibcalc.ini", io::PathNotFound},
#ifdef _WIN32
        {"a folder, not a file", folder.path(""), io::AccessDenied},
#else
        {"a folder, not a file", folder.path(""), EISDIR},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = errorOf([&] { loadSetupSettings(c.path, setup); });
        ASSERT_NE(error, std::nullopt);
        EXPECT_EQ(error->kind(), ErrorKind::InOut);
        EXPECT_EQ(error->subject(), c.path);
        EXPECT_EQ(error->code(), c.code);
        EXPECT_EQ(valuesOf(setup), valuesOf(untouchedSetup()));
    }
}

}  // namespace
}  // namespace quib
