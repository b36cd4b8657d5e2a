#include "settings/core/settings.h"

#include <cmath>
#include <string_view>

#include "calculator/core/number_text.h"
#include "common/errors.h"
#include "settings/core/settings_io.h"

namespace quib {
namespace {

// The readers cut every value out of its line behind a key of fixed length; the keys
// themselves are written but never compared.
constexpr std::size_t ColourKeyLength = 9;
constexpr std::size_t RateKeyLength = 4;

constexpr std::array<std::string_view, 12> ColourKeys = {
    "NumButt1=", "NumButt2=", "NumButt3=", "CalButt1=", "CalButt2=", "CalButt3=",
    "MemButt1=", "MemButt2=", "MemButt3=", "CleButt1=", "CleButt2=", "CleButt3=",
};
// clang-format off
constexpr std::array<std::string_view, CountryCount> RateKeys = {
    "EUR=", "BEF=", "DEM=", "FIM=", "FRF=", "IEP=", "ITL=", "LXF=",
    "NLG=", "ATS=", "PTE=", "ESP=", "GBP=", "JPY=", "USD=",
    "GRD=", "SIT=", "CYP=", "MTL=", "SKK=", "EEK=", "LVL=", "LTL=", "HRK=", "BGN=",
};
// The irrevocable rates of the countries that joined the Euro since 2001, in millionths,
// from index FirstJoinedCountry on: Council Regulation (EC) No 2866/98 as amended.
constexpr std::array<std::int32_t, CountryCount - FirstJoinedCountry> FixedRates = {
    340750000,  // GRD, Greece, 2001
    239640000,  // SIT, Slovenia, 2007
    585274,     // CYP, Cyprus, 2008
    429300,     // MTL, Malta, 2008
    30126000,   // SKK, Slovakia, 2009
    15646600,   // EEK, Estonia, 2011
    702804,     // LVL, Latvia, 2014
    3452800,    // LTL, Lithuania, 2015
    7534500,    // HRK, Croatia, 2023
    1955830,    // BGN, Bulgaria, 2026
};
// clang-format on
constexpr std::string_view EuroRateLine = "EUR=1000000";

template <std::size_t N>
constexpr bool allOfLength(const std::array<std::string_view, N>& keys, std::size_t length) {
    for (auto key : keys) {
        if (key.size() != length) return false;
    }
    return true;
}
static_assert(allOfLength(ColourKeys, ColourKeyLength));
static_assert(allOfLength(RateKeys, RateKeyLength));

// The colour fields in file order, lines 5 to 16: three per button group in the order
// of ButtonGroup, each three in the order of ColourRole.
template <class Settings>
constexpr std::array<TColor Settings::*, 12> ColourFields = {
    &Settings::NumButt1, &Settings::NumButt2, &Settings::NumButt3, &Settings::CalButt1,
    &Settings::CalButt2, &Settings::CalButt3, &Settings::MemButt1, &Settings::MemButt2,
    &Settings::MemButt3, &Settings::CleButt1, &Settings::CleButt2, &Settings::CleButt3,
};

enum class ReadErrors { Report, EndTheText };

// Splits the file into lines: CR ends a line and an LF right after it belongs to that
// line end; a lone LF stays in the line. Byte 26 or the end of the file ends the text,
// and lines beyond it read empty. Reads the file piece by piece, only as far as asked.
class LineReader {
public:
    LineReader(settings_io::InputFile& file, const std::string& path, ReadErrors readErrors)
        : file_(file), path_(path), readErrors_(readErrors), ended_(file.openError() != 0) {}

    void skipLines(int count) {
        for (int i = 0; i < count; ++i) readLine([](char) {});
    }

    // Whether the text ends before the next line, which is then not in the file at all.
    // After a line cut short the lines are there but unread: they read empty.
    bool atEnd() {
        if (cutShort_) return false;
        passLineFeed();
        if (available() && buffer_[position_] == TextEnd) endText();
        return !available();
    }

    std::string readLine() {
        std::string text;
        readLine([&text](char c) { text += c; });
        return text;
    }

    // The text of the next line behind its first keyLength characters.
    std::string readValue(std::size_t keyLength) {
        std::string text;
        std::size_t position = 0;
        readLine([&](char c) {
            if (position++ >= keyLength) text += c;
        });
        return text;
    }

private:
    static constexpr int EndOfText = -1;
    static constexpr char TextEnd = 26;
    // Far beyond any line the writer writes, and short enough for an error text.
    static constexpr std::size_t MaxLineLength = 4096;
    static constexpr std::string_view TooLongMark = "...";

    // The LF of a CR LF line end, looked at only now, so that the last line needed costs
    // no further read.
    void passLineFeed() {
        if (!afterCarriageReturn_) return;
        afterCarriageReturn_ = false;
        if (available() && buffer_[position_] == '\n') ++position_;
    }

    template <class Consume>
    void readLine(Consume consume) {
        passLineFeed();
        for (std::size_t length = 0;; ++length) {
            const int c = nextByte();
            if (c == EndOfText) return;
            if (c == '\r') {
                afterCarriageReturn_ = true;
                return;
            }
            if (length == MaxLineLength) {
                // No line of the file is ever this long: the text ends here, and what was
                // read of the line is marked so that it converts to no value.
                for (char mark : TooLongMark) consume(mark);
                cutShort_ = true;
                endText();
                return;
            }
            consume(static_cast<char>(c));
        }
    }

    void endText() {
        ended_ = true;
        position_ = end_;
    }

    int nextByte() {
        if (!available()) return EndOfText;
        const char c = buffer_[position_++];
        if (c == TextEnd) {
            endText();
            return EndOfText;
        }
        return static_cast<unsigned char>(c);
    }

    bool available() {
        if (position_ < end_) return true;
        if (ended_) return false;
        const auto chunk = file_.read(buffer_, sizeof buffer_);
        if (chunk.error != 0 && readErrors_ == ReadErrors::Report) throw AppError(ErrorKind::InOut, path_, chunk.error);
        if (chunk.error != 0 || chunk.count == 0) {
            ended_ = true;
            return false;
        }
        position_ = 0;
        end_ = chunk.count;
        return true;
    }

    settings_io::InputFile& file_;
    const std::string& path_;
    const ReadErrors readErrors_;
    bool ended_;
    bool afterCarriageReturn_ = false;
    bool cutShort_ = false;
    char buffer_[settings_io::ReadChunkSize];
    std::size_t position_ = 0;
    std::size_t end_ = 0;
};

std::uint8_t countryIndexOf(const std::string& text) { return static_cast<std::uint8_t>(parseInteger(text) & 0xFF); }

bool joinedLater(std::size_t countryIndex) { return countryIndex >= FirstJoinedCountry && countryIndex < CountryCount; }

// A file written before a country that joined later ends before that country's rate
// line; the country then has its fixed rate. A line that is there must hold a number.
bool takesFixedRate(std::size_t countryIndex, LineReader& lines) { return joinedLater(countryIndex) && lines.atEnd(); }

std::int32_t fixedRate(std::size_t countryIndex) { return FixedRates[countryIndex - FirstJoinedCountry]; }

int digitValue(char c, unsigned base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string settingsText(const SetupSettings& settings) {
    std::string text;
    const auto line = [&text](const std::string& content) {
        text += content;
        text += "\r\n";
    };
    line("[currency]");
    line(std::to_string(settings.countryIndex));
    line("");
    line("[Colors]");
    for (std::size_t i = 0; i < ColourKeys.size(); ++i)
        line(std::string(ColourKeys[i]) + std::to_string(settings.*ColourFields<SetupSettings>[i]));
    line("");
    line("[Kurse]");
    line(std::string(EuroRateLine));
    for (std::size_t k = 1; k < RateKeys.size(); ++k)
        line(std::string(RateKeys[k]) + std::to_string(settings.rates[k]));
    return text;
}

}  // namespace

std::string settingsFilePath(const std::string& startDirectory) { return startDirectory + "\\quibcalc.ini"; }

std::int32_t parseInteger(const std::string& text) {
    const auto fail = [&text] { return AppError(ErrorKind::IntegerConversion, text); };
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length && text[i] == ' ') ++i;

    unsigned base = 10;
    bool negative = false;
    if (i < length && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == length) throw fail();

    // Accumulated unsigned against the magnitude's limit, so nothing ever overflows.
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    std::uint32_t magnitude = 0;
    for (; i < length; ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0 || magnitude > (limit - static_cast<std::uint32_t>(digit)) / base) throw fail();
        magnitude = magnitude * base + static_cast<std::uint32_t>(digit);
    }
    if (!negative) return static_cast<std::int32_t>(magnitude);
    return magnitude == 2147483648u ? INT32_MIN : -static_cast<std::int32_t>(magnitude);
}

void saveSetupSettings(const std::string& path, const SetupSettings& settings) {
    settings_io::replaceFile(path, settingsText(settings));
}

void loadSetupSettings(const std::string& path, SetupSettings& settings) {
    settings_io::InputFile file(path);
    if (file.openError() != 0) throw AppError(ErrorKind::InOut, path, file.openError());
    LineReader lines(file, path, ReadErrors::Report);

    lines.skipLines(1);
    settings.countryIndex = countryIndexOf(lines.readLine());
    lines.skipLines(2);
    for (auto field : ColourFields<SetupSettings>) settings.*field = parseInteger(lines.readValue(ColourKeyLength));
    lines.skipLines(2);
    for (std::size_t k = 0; k < settings.rates.size(); ++k)
        settings.rates[k] = takesFixedRate(k, lines) ? fixedRate(k) : parseInteger(lines.readValue(RateKeyLength));

    if (const int error = file.close()) throw AppError(ErrorKind::InOut, path, error);
}

bool settingsFileDamaged(const std::string& path) {
    SetupSettings settings;
    try {
        loadSetupSettings(path, settings);
    } catch (const AppError& error) {
        return error.kind() == ErrorKind::IntegerConversion;
    }
    return false;
}

void loadCalculatorSettings(const std::string& path, char decimalSeparator, CalculatorSettings& settings,
                            ButtonColourSink& sink) {
    // A file that cannot be opened or read gives empty lines; the first conversion reports it.
    settings_io::InputFile file(path);
    LineReader lines(file, path, ReadErrors::EndTheText);

    lines.skipLines(1);
    settings.countryIndex = countryIndexOf(lines.readLine());
    lines.skipLines(2);
    const auto& fields = ColourFields<CalculatorSettings>;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TColor colour = parseInteger(lines.readValue(ColourKeyLength));
        settings.*fields[i] = colour;
        sink.applyButtonColour(static_cast<ButtonGroup>(i / 3), static_cast<ColourRole>(i % 3), colour);
    }
    // Lines 17 and 18, then the rate lines before the selected country's.
    lines.skipLines(2 + settings.countryIndex);
    if (takesFixedRate(settings.countryIndex, lines)) {
        settings.rate = fixedRate(settings.countryIndex);
        return;
    }
    const std::string rateText = lines.readValue(RateKeyLength);
    const double rate = toDouble(parseNumber(rateText, decimalSeparator));
    // A number beyond the range of double is no rate, as any other text that does not convert.
    if (std::isinf(rate)) throw ConversionFailure(rateText);
    settings.rate = rate;
}

}  // namespace quib
