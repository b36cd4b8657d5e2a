/*
 * Copies a file in chunks of CopyBufferSize through the stream interface, and makes and recognises
 * the names of temporary files. Failures travel as exceptions; once the target is open, it is
 * discarded before they go on to the caller.
 */
#include "installer/core/file_copy.h"

#include <algorithm>
#include <cctype>

#include "common/errors.h"

namespace quib::installer {

namespace {

constexpr const char* TemporaryMark = ".new-";

std::uint64_t copyAll(ReadStream& source, WriteStream& target, const std::string& targetPath) {
    char buffer[CopyBufferSize];
    std::uint64_t copied = 0;
    for (;;) {
        const std::size_t read = source.read(buffer, sizeof buffer);
        if (read == 0) break;
        if (target.write(buffer, read) < read) throw AppError(ErrorKind::InOut, targetPath, io::DiskFull);
        copied += read;
    }
    return copied;
}

bool sameLetters(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

std::string temporaryName(const std::string& fileName, unsigned long processId, unsigned serial) {
    return fileName + TemporaryMark + std::to_string(processId) + "-" + std::to_string(serial);
}

bool isTemporaryOf(const std::string& name, const std::string& fileName) {
    const std::string prefix = fileName + TemporaryMark;
    // The size test comes first because std::equal reads prefix.size() characters of name.
    return name.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), name.begin(), sameLetters);
}

std::uint64_t dateikopieren(FileStreams& files, const std::string& sourcePath, const std::string& targetPath) {
    // The source is opened first: when that throws, a file already at targetPath has not been
    // replaced.
    auto source = files.openExisting(sourcePath);
    auto target = files.createEmpty(targetPath);
    try {
        const std::uint64_t copied = copyAll(*source, *target, targetPath);
        source->close();
        // Closed inside the try, so that a failing close also discards the target.
        target->close();
        return copied;
    } catch (...) {
        // A partial file would pass for an installed one: drop it.
        target->discard();
        throw;
    }
}

}  // namespace quib::installer
