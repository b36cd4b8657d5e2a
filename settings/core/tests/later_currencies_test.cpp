// The currencies that joined the Euro since 2001, converted as the calculator does: the
// rate read from a file of 33 lines, which ends before their rate lines, then euro and dm.
#include <gtest/gtest.h>

#include <string>

#include "calculator/core/currency.h"
#include "calculator/core/tests/press.h"
#include "settings/core/settings.h"
#include "settings/core/tests/reference_file.h"
#include "settings/core/tests/test_files.h"

namespace quib {
namespace {

using namespace test;

struct NoColours : ButtonColourSink {
    void applyButtonColour(ButtonGroup, ColourRole, TColor) override {}
};

// Worked out by hand from the regulation's units per Euro, each rounded to hundredths; the
// large amounts show every digit of the rate.
struct Conversion {
    int countryIndex;
    const char* amount;  // engine buttons
    bool toEuro;         // euro (F2), else dm (F3)
    const char* shows;
};
// clang-format off
const Conversion conversions[] = {
    {15, "1 0 0 0", true, "2,93"},     {15, "1 0 0 0 0", false, "3407500"},        // 340.750 drachmas
    {16, "1 0 0 0", true, "4,17"},     {16, "1 0 0 0 0", false, "2396400"},        // 239.640 tolars
    {17, "1 0 0", true, "170,86"},     {17, "1 0 0 0 0 0 0", false, "585274"},     // 0.585274 Cyprus pounds
    {18, "1 0 0", true, "232,94"},     {18, "1 0 0 0 0 0 0", false, "429300"},     // 0.429300 Maltese liri
    {19, "1 0 0 0", true, "33,19"},    {19, "1 0 0 0 0 0", false, "3012600"},      // 30.1260 korunas
    {20, "1 0 0", true, "6,39"},       {20, "1 0 0 0 0 0", false, "1564660"},      // 15.6466 kroons
    {21, "1 0 0", true, "142,29"},     {21, "1 0 0 0 0 0 0", false, "702804"},     // 0.702804 lats
    {22, "1 0 0", true, "28,96"},      {22, "1 0 0 0 0 0 0", false, "3452800"},    // 3.45280 litai
    {23, "1 0 0", true, "13,27"},      {23, "1 0 0 0 0 0 0", false, "7534500"},    // 7.53450 kuna
    {24, "1 0 0", true, "51,13"},      {24, "1 0 0 0 0 0 0", false, "1955830"},    // 1.95583 leva
    {24, "1", true, "0,51"},           {24, "1 0 0", false, "195,58"},
    {17, "1", false, "0,59"},          {20, "1 0", false, "156,47"},
};
// clang-format on

TEST(LaterCurrencies, ConvertAtTheirFixedRatesBothWays) {
    TempFolder folder;
    for (const Conversion& c : conversions) {
        SCOPED_TRACE("country " + std::to_string(c.countryIndex) + ": " + c.amount + (c.toEuro ? " F2" : " F3"));
        writeBytes(folder.path(), joined(withLine(referenceLinesUpTo(33), 2, std::to_string(c.countryIndex))));
        CalculatorSettings settings;
        NoColours sink;
        loadCalculatorSettings(folder.path(), ',', settings, sink);

        calculator::CalculatorEngine engine;
        calculator::test::press(engine, c.amount);
        if (c.toEuro)
            calculator::euro(engine, settings.rate);
        else
            calculator::dm(engine, settings.rate);
        EXPECT_EQ(engine.displayText, c.shows);
    }
}

}  // namespace
}  // namespace quib
