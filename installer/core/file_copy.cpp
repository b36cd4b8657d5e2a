/*
 * Copies a file block by block through the stream interface and drops the target if anything fails
 * after its creation. The source is opened first, so a missing source leaves an existing target
 * untouched.
 */
#include "installer/core/file_copy.h"

#include "common/errors.h"

namespace quib::installer {

namespace {

void copyAll(ReadStream& source, WriteStream& target, const std::string& targetPath) {
    char buffer[CopyBufferSize];
    for (;;) {
        const std::size_t read = source.read(buffer, sizeof buffer);
        if (read == 0) break;
        if (target.write(buffer, read) < read) throw AppError(ErrorKind::InOut, targetPath, io::DiskFull);
    }
}

}  // namespace

void dateikopieren(FileStreams& files, const std::string& sourcePath, const std::string& targetPath) {
    auto source = files.openExisting(sourcePath);
    auto target = files.createEmpty(targetPath);
    try {
        copyAll(*source, *target, targetPath);
        // Both closes stay inside the try: an error reported only on closing must remove the
        // target too.
        source->close();
        target->close();
    } catch (...) {
        // A partial file would pass for an installed one: drop it.
        target->discard();
        throw;
    }
}

}  // namespace quib::installer
