/*
 * Runs the rate, date and address rules over tables of texts, without a network or a file. A table
 * row holds an input and its expected value or fault, and SCOPED_TRACE or the streamed text names
 * the row that fails. Where a throw is expected, ADD_FAILURE directly after the call catches an
 * input that was taken, since otherwise the test would pass without having checked anything. The
 * messages are compared in full, so a change of wording in faultText has to be made here too.
 */
#include "setup/core/reference_rates.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace quib::setup {
namespace {

// The millionths of a rate text, or the fault it raises.
std::variant<std::int32_t, RatesFault> millionthsOf(const std::string& text) {
    // Folds both outcomes into one value, so that a single table can mix rates and faults. Another
    // kind of exception is not caught and fails the test.
    try {
        return rateInMillionths(text, "JPY");
    } catch (const RatesError& error) {
        return error.fault();
    }
}

TEST(RateInMillionths, RoundsHalfAwayFromZeroWithAPointWhateverTheRegion) {
    // The rows come in groups: accepted forms and rounding, the limits of a rate line, the limit
    // of 1,000,000 units, and texts that are no number. Neighbouring rows differ by little on
    // purpose: "2147.4836474999" still rounds down to 2147483647, while "2147.4836475" rounds up
    // past it. "-0" is a well-formed number and so fails as NotPlausible, not as NotANumber.
    const struct {
        std::string text;
        std::variant<std::int32_t, RatesFault> expected;
    } cases[] = {
        {"0.8512", 851200},
        {"162.1234565", 162123457},
        {"162.12345649999", 162123456},
        {"1.0345", 1034500},
        {"  1.5\t\r\n", 1500000},
        {"+2", 2000000},
        {"1.", 1000000},
        {".5", 500000},
        {"00001.50000000000000000000", 1500000},
        {"0.0000005", 1},
        {"0.0000004999", RatesFault::NotHeld},
        {"2147.483647", 2147483647},
        {"2147.4836474999", 2147483647},
        {"2147.4836475", RatesFault::NotHeld},
        {"2147.483648", RatesFault::NotHeld},
        {"1000000", RatesFault::NotHeld},
        {"1000000.000", RatesFault::NotHeld},
        {"1000000.0000001", RatesFault::NotPlausible},
        {"1000001", RatesFault::NotPlausible},
        {"99999999999999999999999", RatesFault::NotPlausible},
        {"0", RatesFault::NotPlausible},
        {"0.000", RatesFault::NotPlausible},
        {"-0", RatesFault::NotPlausible},
        {"-1.5", RatesFault::NotPlausible},
        {"1,5", RatesFault::NotANumber},
        {"", RatesFault::NotANumber},
        {"   ", RatesFault::NotANumber},
        {".", RatesFault::NotANumber},
        {"+", RatesFault::NotANumber},
        {"--1", RatesFault::NotANumber},
        {"1e3", RatesFault::NotANumber},
        {"0x10", RatesFault::NotANumber},
        {"1.2.3", RatesFault::NotANumber},
        {"1 5", RatesFault::NotANumber},
        {"\xd9\xa1", RatesFault::NotANumber},  // an Arabic-Indic one
    };
    for (const auto& c : cases) {
        // The quotes make blanks and the empty text visible in a failure.
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(millionthsOf(c.text), c.expected);
    }
}

TEST(RateInMillionths, NamesTheCurrencyInItsMessage) {
    // One row for each of the three faults rateInMillionths can raise. "5000" is plausible, being
    // below 1,000,000 units, but its 5,000,000,000 millionths do not fit 32 bits.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"abc", "The rates could not be fetched: the file's rate for JPY is not a number"},
        {"0",
         "The rates could not be fetched: the file's rate for JPY is not above 0 and at most 1,000,000 units "
         "per Euro"},
        {"5000",
         "The rates could not be fetched: the file's rate for JPY is outside the rates setup holds, "
         "0.000001 to 2147.483647 units per Euro"},
    };
    for (const auto& c : cases) {
        try {
            rateInMillionths(c.text, "JPY");
            ADD_FAILURE() << c.text << " was taken";
        } catch (const RatesError& error) {
            // The kind is set by the RatesError constructor and is the same for all its faults.
            EXPECT_EQ(error.kind(), ErrorKind::ReferenceRates);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(ParseRatesDate, TakesDaysOfTheCalendarFrom1999) {
    // Besides the ends of months and the leap years, the rows cover the shape: "2027-1-02" is one
    // character short, " 2027-01-02" one too long, and "+027-01-02" has the right length but a
    // sign where a digit must be. "1998-12-31" is the last day before the accepted range.
    const struct {
        const char* text;
        std::optional<CalendarDate> date;
    } cases[] = {
        {"2027-01-02", CalendarDate{2027, 1, 2}},
        {"1999-01-04", CalendarDate{1999, 1, 4}},
        {"2024-02-29", CalendarDate{2024, 2, 29}},
        {"2000-02-29", CalendarDate{2000, 2, 29}},
        {"2100-02-29", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2027-04-31", std::nullopt},
        {"2027-12-31", CalendarDate{2027, 12, 31}},
        {"2027-13-01", std::nullopt},
        {"2027-00-10", std::nullopt},
        {"2027-01-00", std::nullopt},
        {"2027-01-32", std::nullopt},
        {"1998-12-31", std::nullopt},
        {"2027-1-02", std::nullopt},
        {"2027/01/02", std::nullopt},
        {" 2027-01-02", std::nullopt},
        {"+027-01-02", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseRatesDate(c.text), c.date);
    }
}

// A valid file that the tests below copy and spoil in one place or two. The rates stand in the
// order of FloatingCurrencies: GBP, JPY, USD.
RatesFileText dayFile() {
    RatesFileText file;
    file.time = "2026-12-01";
    file.rates = {std::string("0.8512"), std::string("162.1234565"), std::string("1.0345")};
    return file;
}

TEST(ReferenceRates, TakesTheDayAndAllThreeRates) {
    const ReferenceRates rates = referenceRates(dayFile());
    EXPECT_EQ(rates.date, (CalendarDate{2026, 12, 1}));
    // The yen's seventh decimal is a 5, so the rounding is seen through referenceRates as well.
    EXPECT_EQ(rates.millionths, (std::array<std::int32_t, 3>{851200, 162123457, 1034500}));
}

TEST(ReferenceRates, RefusesTheFileAtTheFirstFault) {
    RatesFileText noPound = dayFile();
    noPound.rates[0].reset();
    // Two faults at once: the yen has a comma and the dollar is missing. NotANumber for JPY is
    // expected, which shows that the currencies are judged in order and the first fault ends the
    // reading.
    RatesFileText badYen = dayFile();
    badYen.rates[1] = "16,25";
    badYen.rates[2].reset();
    // All three rates are good here, so only the day can be the cause.
    RatesFileText noDay = dayFile();
    noDay.time = "yesterday";
    const struct {
        const char* name;
        RatesFileText file;
        RatesFault fault;
        std::string message;
    } cases[] = {
        {"no pound", noPound, RatesFault::MissingRate, "The rates could not be fetched: the file has no rate for GBP"},
        {"bad yen", badYen, RatesFault::NotANumber,
         "The rates could not be fetched: the file's rate for JPY is not a number"},
        {"no day", noDay, RatesFault::NotTheFile,
         "The rates could not be fetched: the answer is not the ECB's file of reference rates"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            referenceRates(c.file);
            ADD_FAILURE() << "taken";
        } catch (const RatesError& error) {
            EXPECT_EQ(error.fault(), c.fault);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(CheckAnswerSize, TakesUpTo64KB) {
    // The limit itself is still accepted; one byte more, below, is the first size refused.
    EXPECT_NO_THROW(checkAnswerSize(MaxRatesFileBytes));
    // Pins the constant, because the message further down spells out 64 KB, which faultText works
    // out as 65536 / 1024.
    EXPECT_EQ(MaxRatesFileBytes, 65536U);
    try {
        checkAnswerSize(MaxRatesFileBytes + 1);
        ADD_FAILURE() << "taken";
    } catch (const RatesError& error) {
        EXPECT_EQ(std::string(error.what()), "The rates could not be fetched: the answer is larger than 64 KB");
    }
}

TEST(FloatingCurrencies, AreThePoundTheYenAndTheDollar) {
    EXPECT_EQ(floatingCurrencyOf(12), 0U);
    EXPECT_EQ(floatingCurrencyOf(13), 1U);
    EXPECT_EQ(floatingCurrencyOf(14), 2U);
    // Includes 11 and 15, the direct neighbours of the floating range, where a comparison that is
    // off by one would show.
    for (int country : {0, 1, 2, 11, 15, 24}) EXPECT_EQ(floatingCurrencyOf(country), std::nullopt) << country;
    // The version is written out here, so this line has to follow when QUIB_VERSION changes.
    EXPECT_EQ(userAgent(), "QuibCalculator-Setup/1.0.0.0");
}

TEST(ParseRatesSource, HttpsAnywhereAndHttpOnlyToALoopbackAddress) {
    // The rows leave out one part at a time to show what fills it: port 443 for https and 80 for
    // http, and "/" for a missing path, also in front of a bare query. The scheme is matched in
    // any case, but the host keeps its capitals, and an IPv6 host keeps its brackets.
    const struct {
        std::string url;
        bool secure;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {std::string(EcbRatesUrl), true, "www.ecb.europa.eu", 443, "/stats/eurofxref/eurofxref-daily.xml"},
        {"HTTPS://Mirror.Example:8443/rates.xml?day=today", true, "Mirror.Example", 8443, "/rates.xml?day=today"},
        {"https://mirror", true, "mirror", 443, "/"},
        {"https://mirror?day=1", true, "mirror", 443, "/?day=1"},
        {"https://[2001:db8::1]/x", true, "[2001:db8::1]", 443, "/x"},
        {"http://127.0.0.1:8080/x.xml", false, "127.0.0.1", 8080, "/x.xml"},
        {"http://127.255.1.2/x", false, "127.255.1.2", 80, "/x"},
        {"http://[::1]:81/x", false, "[::1]", 81, "/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const RatesSource source = parseRatesSource(c.url);
        EXPECT_EQ(source.secure, c.secure);
        EXPECT_EQ(source.host, c.host);
        EXPECT_EQ(source.port, c.port);
        EXPECT_EQ(source.path, c.path);
    }
}

TEST(ParseRatesSource, RefusesAnythingElseNamingIt) {
    const std::string refused[] = {
        "",
        "www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml",
        "ftp://127.0.0.1/x",
        "file:///C:/rates.xml",
        "http://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml",
        "http://128.0.0.1/",
        "http://127.0.0.1.example.com/",
        "http://localhost/",
        "http://127.1/",
        "http://127.000.0.1/",
        "http://127.0.0.256/",
        "http://[::2]/",
        "https://user@mirror/",
        "https://mirror/a b",
        "https://mirror/a\r\nCookie: x",
        "https://mirror/x#day",
        "https://mirror:0/",
        "https://mirror:65536/",
        "https://mirror:/",
        "https://mirror:80:81/",
        "https://:443/",
        "https:///x",
        "https://[::1/",
        "https://[]/",
        "https://[1.2.3.4]/",
        "https://mir_ror/",
        "https://h\xc3\xa9.example/",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        try {
            parseRatesSource(url);
            ADD_FAILURE() << "taken";
        } catch (const RatesError& error) {
            EXPECT_EQ(error.fault(), RatesFault::BadSource);
            // The whole address must come back at the end of the message, scheme included,
            // although parsing strips the scheme from its own view.
            EXPECT_EQ(std::string(error.what()),
                      "The rates could not be fetched: RatesSource is neither an https address nor http to a "
                      "loopback address: " +
                          url);
        }
    }
}

}  // namespace
}  // namespace quib::setup
