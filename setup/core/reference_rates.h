#pragma once
// Today's rates of the three floating currencies from the European Central Bank's daily file
// of euro reference rates: where the file is fetched from, what setup takes from it once it
// has been read, and the wording of everything that can go wrong on the way.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/errors.h"

namespace quib::setup {

// The file of the day, published every working day around 16:00 CET.
constexpr std::string_view EcbRatesUrl = "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml";
// An answer is read up to this size; a larger one is not the file.
constexpr std::size_t MaxRatesFileBytes = std::size_t{64} * 1024;
// A fetch that has not ended by then is given up.
constexpr int FetchTimeoutSeconds = 10;
// The program and its version, as the build gives them.
std::string userAgent();

// The currencies that float against the Euro, by country index and ISO code.
struct FloatingCurrency {
    int country;
    std::string_view code;
};
constexpr std::array<FloatingCurrency, 3> FloatingCurrencies{{{12, "GBP"}, {13, "JPY"}, {14, "USD"}}};
// The position of the country's currency in FloatingCurrencies; none for a fixed one.
std::optional<std::size_t> floatingCurrencyOf(int country);

enum class RatesFault {
    NoConnection,      // refused, unreachable, or a name that does not resolve
    Timeout,           // no whole answer within FetchTimeoutSeconds
    ProxyUnreachable,  // the proxy of the system's settings did not answer
    ProxyRefused,      // the proxy answered with an error status (code)
    Certificate,       // the server's certificate was not accepted
    ConnectionFailed,  // any other failure of the connection (code: the system's error)
    HttpStatus,        // the server answered with another status than 200 (code)
    TooLarge,          // more than MaxRatesFileBytes
    NotTheFile,        // not an XML file of reference rates
    MissingRate,       // the file has no rate for the currency (subject)
    NotANumber,        // the currency's rate is not a decimal number
    NotPlausible,      // the currency's rate is not above 0 and at most 1,000,000 units per Euro
    NotHeld,           // the rate in millionths does not fit a rate line: 1 to 2147483647
    BadSource,         // the RatesSource setting (subject) is not an address setup fetches from
    SystemLibrary,     // a system DLL (subject) could not be loaded
};

// A failure of the fetch, worded in full: "The rates could not be fetched: ...".
class RatesError : public AppError {
public:
    explicit RatesError(RatesFault fault, const std::string& subject = {}, int code = 0);
    RatesFault fault() const { return fault_; }

private:
    RatesFault fault_;
};

struct CalendarDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const CalendarDate& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
};

// The file's "time": a date of the calendar from 1999 on, as YYYY-MM-DD.
std::optional<CalendarDate> parseRatesDate(std::string_view text);

// A rate text of the file, a decimal number with "." whatever the regional separator, in
// units of the currency per Euro: in millionths, rounded to the nearest whole number, half
// away from zero. Throws RatesError (NotANumber, NotPlausible, NotHeld) naming the currency.
std::int32_t rateInMillionths(std::string_view text, std::string_view currency);

// What the reader took from the file: the day's "time" and each floating currency's rate
// text, in the order of FloatingCurrencies, where the file has one.
struct RatesFileText {
    std::string time;
    std::array<std::optional<std::string>, FloatingCurrencies.size()> rates;
};

struct ReferenceRates {
    CalendarDate date;
    std::array<std::int32_t, FloatingCurrencies.size()> millionths{};
};

// The day and the three rates in millionths, all of them or none: throws RatesError at the
// first that is missing or wrong.
ReferenceRates referenceRates(const RatesFileText& file);

// An answer of `bytes` is larger than the file can be: throws RatesError(TooLarge).
void checkAnswerSize(std::size_t bytes);

// Where setup fetches the file: https to any host, plain http only to a loopback address
// (127.0.0.0/8 or [::1]).
struct RatesSource {
    bool secure = true;
    std::string host;  // a name, an IPv4 address, or an IPv6 address in brackets
    std::uint16_t port = 443;
    std::string path;  // from "/" on, with the query
};
// Throws RatesError(BadSource) for anything else: another scheme, user information, a
// fragment, a blank, a control or non-ASCII character.
RatesSource parseRatesSource(std::string_view url);

}  // namespace quib::setup
