/*
 * Builds the test files as plain text from a list of currency and rate pairs. withoutRate and
 * withRate each start from a fresh dayRates, so a case differs from the good day in one currency
 * only. ecbFile writes whatever list it is given, unescaped and unchecked, which is how bad rates
 * get into a file.
 */
#include "setup/tests/rates_files.h"

#include <algorithm>

namespace quib::setup {

// The pound and the yen carry a seventh decimal of 5, so a test sees how a rate is rounded to
// millionths.
CurrencyRates dayRates() {
    return {
        {"USD", "1.0345"},    {"JPY", "162.1234565"}, {"BGN", "1.9558"},  {"CZK", "25.105"},  {"DKK", "7.4589"},
        {"GBP", "0.8512465"}, {"HUF", "411.43"},      {"PLN", "4.2675"},  {"RON", "4.9735"},  {"SEK", "11.2385"},
        {"CHF", "0.9387"},    {"ISK", "145.90"},      {"NOK", "11.7320"}, {"TRY", "36.4512"}, {"AUD", "1.6234"},
        {"BRL", "6.2876"},    {"CAD", "1.4567"},      {"CNY", "7.5012"},  {"HKD", "8.0412"},  {"IDR", "16789.12"},
        {"ILS", "3.8123"},    {"INR", "88.1234"},     {"KRW", "1487.56"}, {"MXN", "20.9876"}, {"MYR", "4.6123"},
        {"NZD", "1.7890"},    {"PHP", "60.123"},      {"SGD", "1.3987"},  {"THB", "35.678"},  {"ZAR", "18.9123"},
    };
}

CurrencyRates withoutRate(const std::string& currency) {
    CurrencyRates rates = dayRates();
    rates.erase(std::remove_if(rates.begin(), rates.end(), [&](const auto& rate) { return rate.first == currency; }),
                rates.end());
    return rates;
}

// A currency that is not in the list leaves the rates as they were, without a failure.
CurrencyRates withRate(const std::string& currency, const std::string& text) {
    CurrencyRates rates = dayRates();
    for (auto& rate : rates) {
        if (rate.first == currency) rate.second = text;
    }
    return rates;
}

std::string ecbFile(const std::string& time, const CurrencyRates& rates) {
    std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
        "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
        "\t<gesmes:subject>Reference rates</gesmes:subject>\n"
        "\t<gesmes:Sender>\n"
        "\t\t<gesmes:name>European Central Bank</gesmes:name>\n"
        "\t</gesmes:Sender>\n"
        "\t<Cube>\n";
    // The reader's tests search for this text, single quotes and tabs included, so a change of
    // layout breaks their replacements.
    file += "\t\t<Cube time='" + time + "'>\n";
    for (const auto& [currency, rate] : rates)
        file.append("\t\t\t<Cube currency='").append(currency).append("' rate='").append(rate).append("'/>\n");
    file += "\t\t</Cube>\n\t</Cube>\n</gesmes:Envelope>\n";
    return file;
}

std::string ecbFileOfSize(const std::string& time, std::size_t size) {
    const std::string file = ecbFile(time);
    const std::size_t root = file.find("<gesmes:Envelope");
    // The empty comment and its newline take 8 bytes. `size` must be at least the plain file's
    // size plus 8, or the unsigned subtraction below wraps.
    const std::size_t frame = std::string("<!---->\n").size();
    return file.substr(0, root) + "<!--" + std::string(size - file.size() - frame, '.') + "-->\n" + file.substr(root);
}

}  // namespace quib::setup
