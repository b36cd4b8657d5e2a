/*
 * Turns the texts taken from a fetched rates file into a date and whole millionths, and takes
 * apart the address the file comes from; nothing here opens a connection. referenceRates runs
 * parseRatesDate first and then rateInMillionths for each floating currency, while checkAnswerSize
 * and parseRatesSource work on their own. A bad date comes back from parseRatesDate as none, and
 * referenceRates turns that into a RatesError like those the other checks throw; faultText words
 * them all. Characters are compared as plain ASCII, so regional settings have no influence.
 */
#include "setup/core/reference_rates.h"

#include <algorithm>
#include <limits>

namespace quib::setup {

namespace {

// What `subject` holds depends on the fault: a currency code, a whole address or the name of a
// DLL. Faults that use neither it nor `code` leave them at their defaults.
std::string faultText(RatesFault fault, const std::string& subject, int code) {
    const std::string number = std::to_string(code);
    // clang-format off
    switch (fault) {
    case RatesFault::NoConnection: return "no connection";
    case RatesFault::Timeout: return "no answer within " + std::to_string(FetchTimeoutSeconds) + " seconds";
    case RatesFault::ProxyUnreachable: return "the proxy server could not be reached";
    case RatesFault::ProxyRefused: return "the proxy server refused the request (status " + number + ")";
    case RatesFault::Certificate: return "the server's certificate was not accepted";
    case RatesFault::ConnectionFailed: return "the connection failed (error " + number + ")";
    case RatesFault::HttpStatus: return "the server answered with status " + number;
    case RatesFault::TooLarge: return "the answer is larger than " + std::to_string(MaxRatesFileBytes / 1024) + " KB";
    case RatesFault::NotTheFile: return "the answer is not the ECB's file of reference rates";
    case RatesFault::MissingRate: return "the file has no rate for " + subject;
    case RatesFault::NotANumber: return "the file's rate for " + subject + " is not a number";
    case RatesFault::NotPlausible:
        return "the file's rate for " + subject + " is not above 0 and at most 1,000,000 units per Euro";
    case RatesFault::NotHeld:
        return "the file's rate for " + subject + " is outside the rates setup holds, 0.000001 to 2147.483647 units per Euro";
    case RatesFault::BadSource:
        return "RatesSource is neither an https address nor http to a loopback address: " + subject;
    case RatesFault::SystemLibrary: return subject + " could not be loaded";
    }
    // clang-format on
    return subject;
}

constexpr std::string_view xmlBlanks = " \t\r\n";

// The result is a view into the caller's text, not a copy. Once a first non-blank is found,
// find_last_not_of cannot fail, so the length is at least 1.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(xmlBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(xmlBlanks) - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True for an empty text as well, so callers that need a digit have to test for emptiness
// themselves.
bool allDigits(std::string_view text) {
    for (char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

// The value of 1 to `maxDigits` decimal digits; none for anything else.
std::optional<int> smallNumber(std::string_view text, std::size_t maxDigits) {
    // The length is tested before any conversion, which keeps `value` from overflowing: the widest
    // caller asks for 5 digits, 99999 at most. A sign is not a digit and is refused here.
    if (text.empty() || text.size() > maxDigits || !allDigits(text)) return std::nullopt;
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// `month` must already be 1 to 12, since it indexes the table. 2000 is a leap year through the 400
// rule, 2100 is not: it divides by 100 but not by 400.
int daysIn(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Only `text` is folded to lower case, so `prefix` has to be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

// Leaving out "@" is what refuses user information: in "user@mirror" the host check meets the "@"
// and fails.
bool isNameCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.';
}

bool isIpv6Character(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

// 127.0.0.0/8 written as four decimal numbers without leading zeros, or [::1].
bool isLoopback(std::string_view host) {
    if (host == "[::1]") return true;
    int parts = 0;
    bool first127 = false;
    // `from` may equal the size once: after a trailing dot that gives one more, empty part, which
    // smallNumber refuses. After the last part `from` is the size plus 1 and the loop ends.
    for (std::size_t from = 0; from <= host.size(); ++parts) {
        std::size_t dot = host.find('.', from);
        if (dot == std::string_view::npos) dot = host.size();
        const std::string_view part = host.substr(from, dot - from);
        const auto value = smallNumber(part, 3);
        if (!value || *value > 255 || (part.size() > 1 && part[0] == '0')) return false;
        if (parts == 0) first127 = *value == 127;
        from = dot + 1;
    }
    // The count refuses short forms: "127.1" has two valid parts, but not four.
    return parts == 4 && first127;
}

}  // namespace

std::string userAgent() { return "QuibCalculator-Setup/" QUIB_VERSION; }

// The position found also indexes RatesFileText::rates and ReferenceRates::millionths, which share
// the order of FloatingCurrencies.
std::optional<std::size_t> floatingCurrencyOf(int country) {
    for (std::size_t i = 0; i < FloatingCurrencies.size(); ++i) {
        if (FloatingCurrencies[i].country == country) return i;
    }
    return std::nullopt;
}

RatesError::RatesError(RatesFault fault, const std::string& subject, int code)
    : AppError(ErrorKind::ReferenceRates, "The rates could not be fetched: " + faultText(fault, subject, code), code),
      fault_(fault) {}

std::optional<CalendarDate> parseRatesDate(std::string_view text) {
    // The fixed length and the two dashes come first, so the substr calls below stay inside the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = smallNumber(text.substr(0, 4), 4);
    const auto month = smallNumber(text.substr(5, 2), 2);
    const auto day = smallNumber(text.substr(8, 2), 2);
    // The order matters: daysIn is reached only when the month is known to be 1 to 12.
    if (!year || !month || !day || *year < 1999 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysIn(*year, *month))
        return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

std::int32_t rateInMillionths(std::string_view text, std::string_view currency) {
    const std::string code(currency);
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // A second point ends up in `fraction` and fails as a non-digit. The test for both parts empty
    // is needed because allDigits accepts empty text; it catches "", "." and "+".
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction))
        throw RatesError(RatesFault::NotANumber, code);

    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    constexpr std::string_view mostUnits = "1000000";
    const bool zero = whole.empty() && fraction.empty();
    // Compares digits as text, so a number of any length is judged without overflow. With leading
    // zeros gone, more digits means larger, and equal lengths compare like numbers. Trailing zeros
    // are gone too, so "1000000.000" is not above the limit while "1000000.0000001" is.
    const bool aboveMost = whole.size() > mostUnits.size() ||
                           (whole.size() == mostUnits.size() && (whole > mostUnits || !fraction.empty()));
    if (zero || negative || aboveMost) throw RatesError(RatesFault::NotPlausible, code);

    // At most 1,000,000 units: the millionths fit 64 bits with room to spare.
    std::int64_t millionths = 0;
    for (char c : whole) millionths = millionths * 10 + (c - '0');
    // Takes exactly six decimals, filling up with zeros: "1.5" becomes 1500000.
    for (std::size_t i = 0; i < 6; ++i) millionths = millionths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    // The seventh decimal alone decides the rounding: "162.1234565" gives 162123456 and then
    // 162123457, while "162.12345649999" stays at 162123456.
    if (fraction.size() > 6 && fraction[6] >= '5') ++millionths;
    // Tested after rounding, because rounding can cross either limit: "0.0000005" rises to 1 and
    // is held, "2147.4836475" rises to 2147483648 and is not.
    if (millionths < 1 || millionths > std::numeric_limits<std::int32_t>::max())
        throw RatesError(RatesFault::NotHeld, code);
    return static_cast<std::int32_t>(millionths);
}

ReferenceRates referenceRates(const RatesFileText& file) {
    ReferenceRates rates;
    const auto date = parseRatesDate(file.time);
    // The day is judged before any rate, so a file with a bad day is reported as NotTheFile
    // whatever its rates are.
    if (!date) throw RatesError(RatesFault::NotTheFile);
    rates.date = *date;
    for (std::size_t i = 0; i < FloatingCurrencies.size(); ++i) {
        const std::string code(FloatingCurrencies[i].code);
        const std::optional<std::string>& text = file.rates[i];
        if (!text) throw RatesError(RatesFault::MissingRate, code);
        rates.millionths[i] = rateInMillionths(*text, code);
    }
    return rates;
}

void checkAnswerSize(std::size_t bytes) {
    if (bytes > MaxRatesFileBytes) throw RatesError(RatesFault::TooLarge);
}

RatesSource parseRatesSource(std::string_view url) {
    // Built before `url` is shortened below, so each refusal names the address as it was given.
    const RatesError bad(RatesFault::BadSource, std::string(url));
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Stops blanks, line breaks and other control characters before anything is copied into
        // host or path. The cast keeps bytes from 0x80 on from counting as negative where char is
        // signed.
        if (byte <= 0x20 || byte >= 0x7F || c == '#') throw bad;
    }
    RatesSource source;
    if (startsWithNoCase(url, "https://")) {
        url.remove_prefix(8);
    } else if (startsWithNoCase(url, "http://")) {
        source.secure = false;
        source.port = 80;
        url.remove_prefix(7);
    } else {
        throw bad;
    }

    const std::size_t authorityEnd = url.find_first_of("/?");
    const std::string_view authority = url.substr(0, authorityEnd);
    const std::string_view rest =
        authorityEnd == std::string_view::npos ? std::string_view() : url.substr(authorityEnd);
    std::size_t hostEnd = 0;
    if (!authority.empty() && authority.front() == '[') {
        hostEnd = authority.find(']');
        if (hostEnd == std::string_view::npos) throw bad;
        ++hostEnd;
        // `hostEnd` is now one past the bracket: for "[::1]" it is 5, and the 3 characters from
        // position 1 are "::1".
        const std::string_view inside = authority.substr(1, hostEnd - 2);
        if (inside.find(':') == std::string_view::npos) throw bad;
        for (char c : inside) {
            if (!isIpv6Character(c)) throw bad;
        }
    } else {
        hostEnd = std::min(authority.find(':'), authority.size());
        if (hostEnd == 0) throw bad;
        for (char c : authority.substr(0, hostEnd)) {
            if (!isNameCharacter(c)) throw bad;
        }
    }
    source.host = std::string(authority.substr(0, hostEnd));
    if (hostEnd < authority.size()) {
        // A name ends at a colon or at the end, so this matters for brackets, as in "[::1]x".
        if (authority[hostEnd] != ':') throw bad;
        const auto port = smallNumber(authority.substr(hostEnd + 1), 5);
        // Five digits reach 99999, so the range is tested before the cast to 16 bits could cut the
        // number.
        if (!port || *port < 1 || *port > 65535) throw bad;
        source.port = static_cast<std::uint16_t>(*port);
    }
    source.path = rest.empty() || rest.front() == '?' ? "/" + std::string(rest) : std::string(rest);
    if (!source.secure && !isLoopback(source.host)) throw bad;
    return source;
}

}  // namespace quib::setup
