// The file of reference rates as the system's XML reader reads it, through to the rates
// setup takes: real-shaped files and the ways a file can be other than the day's file.
#include "setup/rates_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "setup/tests/rates_files.h"

namespace quib::setup {
namespace {

using Taken = std::variant<ReferenceRates, RatesFault>;

// Brings both outcomes into one value, so that one table can expect rates or a fault. Only
// RatesError is caught; another exception fails the test.
Taken taken(const std::string& bytes) {
    try {
        return referenceRates(readRatesFile(bytes));
    } catch (const RatesError& error) {
        return error.fault();
    }
}

// Changes the first occurrence only. If `what` is absent, find gives npos and replace throws
// std::out_of_range, so a case that no longer matches the file's layout fails instead of running
// on an unchanged file.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
}

TEST(RatesFile, TakesTheDayAndTheFloatingCurrenciesAndRefusesEverythingElse) {
    // The millionths stand in the order pound, yen, dollar. Halves go up: 0.8512465 is 851246.5
    // millionths and becomes 851247, 162.1234565 becomes 162123457. Cutting off, or rounding
    // halves to even, would give one less in both.
    const ReferenceRates day{{2026, 12, 1}, {851247, 162123457, 1034500}};
    const std::string file = ecbFile("2026-12-01");
    // Must equal the first line of ecbFile byte for byte, since the body is cut off by its length.
    // The entity cases need the two apart, because a document type belongs between the declaration
    // and the root.
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string body = file.substr(declaration.size());
    // The day's whole Cube with its line end: the 10 is two tabs, the seven characters of the
    // closing tag and the newline. The case of two days can thus put a second one directly behind
    // the first.
    const std::string oneDay =
        file.substr(file.find("\t\t<Cube time="), file.find("\t\t</Cube>") + 10 - file.find("\t\t<Cube time="));
    // The faults differ by how far a file gets. One that is broken in form, or holds a day or a
    // needed currency twice, is NotTheFile; one that is sound but has an unusable rate gets the
    // fault of that rate. Rates outside the day give MissingRate, as the dated Cube is there but
    // empty.
    const struct {
        const char* name;
        std::string bytes;
        Taken expected;
    } cases[] = {
        {"the day's file", file, day},
        {"exactly 64 KB", ecbFileOfSize("2026-12-01", 64 * 1024), day},
        {"the day's file a month old", ecbFile("2026-11-02"), ReferenceRates{{2026, 11, 2}, day.millionths}},
        {"its attributes in double quotes",
         replaced(replaced(file, "time='2026-12-01'", "time=\"2026-12-01\""), "currency='GBP' rate='0.8512465'",
                  "currency=\"GBP\" rate=\"0.8512465\""),
         day},
        {"no pound", ecbFile("2026-12-01", withoutRate("GBP")), RatesFault::MissingRate},
        {"a bad number", ecbFile("2026-12-01", withRate("JPY", "162,12")), RatesFault::NotANumber},
        {"a rate of none", ecbFile("2026-12-01", withRate("USD", "0.0000")), RatesFault::NotPlausible},
        {"a rate beyond a rate line", ecbFile("2026-12-01", withRate("JPY", "2500.5")), RatesFault::NotHeld},
        {"a document type with an entity",
         declaration + "<!DOCTYPE gesmes:Envelope [<!ENTITY pound \"0.8512465\">]>\n" +
             replaced(body, "rate='0.8512465'", "rate='&pound;'"),
         RatesFault::NotTheFile},
        {"an external entity",
         declaration + "<!DOCTYPE gesmes:Envelope [<!ENTITY pound SYSTEM \"file:///etc/hostname\">]>\n" +
             replaced(body, "rate='0.8512465'", "rate='&pound;'"),
         RatesFault::NotTheFile},
        {"an entity never declared", replaced(file, "rate='0.8512465'", "rate='&pound;'"), RatesFault::NotTheFile},
        {"cut short", file.substr(0, file.size() * 2 / 3), RatesFault::NotTheFile},
        {"cut short after the rates", file.substr(0, file.find("\t</Cube>")), RatesFault::NotTheFile},
        {"64 KB and one byte", ecbFileOfSize("2026-12-01", 64 * 1024 + 1), RatesFault::TooLarge},
        {"an HTML page", "<!DOCTYPE html>\n<html><head><title>Rates</title></head><body><p>Rates</p></body></html>\n",
         RatesFault::NotTheFile},
        {"no day", replaced(file, " time='2026-12-01'", ""), RatesFault::NotTheFile},
        {"a day that is none", replaced(file, "2026-12-01", "2026-02-30"), RatesFault::NotTheFile},
        {"two days", replaced(file, oneDay, oneDay + replaced(oneDay, "2026-12-01", "2026-11-30")),
         RatesFault::NotTheFile},
        {"the rates outside the day", replaced(file, "<Cube time='2026-12-01'>", "<Cube time='2026-12-01'/><Cube>"),
         RatesFault::MissingRate},
        {"the Cubes in no namespace",
         replaced(file, " xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\"", ""), RatesFault::NotTheFile},
        {"another root",
         replaced(replaced(file, "<gesmes:Envelope", "<gesmes:Letter"), "</gesmes:Envelope>", "</gesmes:Letter>"),
         RatesFault::NotTheFile},
        {"the pound twice",
         replaced(file, "<Cube currency='USD'", "<Cube currency='GBP' rate='0.9'/><Cube currency='USD'"),
         RatesFault::NotTheFile},
        {"nothing", "", RatesFault::NotTheFile},
    };
    // Checks the helper first: if its padding were off by a byte, the two cases at the 64 KB limit
    // would no longer sit on either side of it.
    ASSERT_EQ(ecbFileOfSize("2026-12-01", 64 * 1024 + 1).size(), 64U * 1024 + 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Taken result = taken(c.bytes);
        if (const auto* rates = std::get_if<ReferenceRates>(&c.expected)) {
            // ASSERT, because std::get below would throw on the wrong alternative; it also ends
            // the test, so later cases do not run. The fault's number is read only on failure,
            // when the result does hold a fault.
            ASSERT_TRUE(std::holds_alternative<ReferenceRates>(result)) << int(std::get<RatesFault>(result));
            EXPECT_EQ(std::get<ReferenceRates>(result).date, rates->date);
            EXPECT_EQ(std::get<ReferenceRates>(result).millionths, rates->millionths);
        } else {
            ASSERT_TRUE(std::holds_alternative<RatesFault>(result)) << "taken";
            // Compared as int so that a mismatch prints both numbers.
            EXPECT_EQ(int(std::get<RatesFault>(result)), int(std::get<RatesFault>(c.expected)));
        }
    }
}

}  // namespace
}  // namespace quib::setup
