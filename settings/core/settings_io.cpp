/*
 * Repeats partial platform writes until a whole text is stored, and recognises temporary file
 * names by a prefix and suffix match followed by a digit scan between them; nothing here keeps
 * state between calls.
 */
#include "settings/core/settings_io.h"

#include <cctype>

#include "common/errors.h"

namespace quib::settings_io {

int writeAll(const std::string& content, const WriteSome& writeSome) {
    std::size_t written = 0;
    while (written < content.size()) {
        const Written piece = writeSome(content.data() + written, content.size() - written);
        if (piece.error != 0) return piece.error;
        // Storing nothing is no progress: a full medium can answer so without an error.
        if (piece.count == 0) return io::DiskFull;
        // Advances past what was stored: if 4 of 10 bytes went out, the next call gets the
        // remaining 6. Empty content returns 0 without any call.
        written += piece.count;
    }
    return 0;
}

namespace {

// The length check comes first so that a[at + i] stays in range; the casts are needed because
// tolower is undefined for negative char values.
bool sameLetters(const std::string& a, std::size_t at, const std::string& b) {
    if (a.size() < at + b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[at + i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The end of the run of digits from at; at itself when there is none.
std::size_t digitsEnd(const std::string& text, std::size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at;
}

}  // namespace

bool isTemporaryName(const std::string& name, const std::string& fileName) {
    const std::string suffix = ".tmp";
    // The size test must precede the subtraction, which is unsigned and would wrap for a short
    // name.
    if (!sameLetters(name, 0, fileName + ".") || name.size() < suffix.size() ||
        !sameLetters(name, name.size() - suffix.size(), suffix))
        return false;
    const std::size_t processStart = fileName.size() + 1;
    const std::size_t processEnd = digitsEnd(name, processStart);
    if (processEnd == processStart || processEnd >= name.size() || name[processEnd] != '-') return false;
    const std::size_t serialEnd = digitsEnd(name, processEnd + 1);
    // For "quibcalc.ini.12-3.tmp" the process digits span 13 to 15 and the serial ends at 17,
    // which equals 21 - 4; "12-3x.tmp" fails because the digits stop before the suffix.
    return serialEnd > processEnd + 1 && serialEnd == name.size() - suffix.size();
}

}  // namespace quib::settings_io
