#pragma once
// Byte-for-byte copy of one file through a fixed buffer, over a small file
// interface so the loop can be tested without a disk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quib::installer {

// Every operation throws AppError(InOut) with the system's code on failure.
// Destroying a stream that was not closed releases the file without reporting.
class ReadStream {
public:
    virtual ~ReadStream() = default;
    // Returns the number of bytes read; 0 at the end of the file.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    virtual void close() = 0;
};

class WriteStream {
public:
    virtual ~WriteStream() = default;
    // Returns the number of bytes stored, which may be fewer than asked (medium full).
    // A full medium that fails the write instead throws with io::DiskFull.
    virtual std::size_t write(const char* data, std::size_t size) = 0;
    virtual void close() = 0;
    // Removes the file being written, the very one, whatever its name now leads to,
    // and releases it. Best effort: a failure is not reported.
    virtual void discard() = 0;
};

class FileStreams {
public:
    virtual ~FileStreams() = default;
    virtual std::unique_ptr<ReadStream> openExisting(const std::string& path) = 0;
    // Creates the file empty, replacing one of that name. A link of that name is
    // replaced, never written through.
    virtual std::unique_ptr<WriteStream> createEmpty(const std::string& path) = 0;
};

constexpr std::size_t CopyBufferSize = 2048;

// The name a copy writes under beside its target, fileName, until it is complete: one
// of a serial number that is tried until no file has it.
std::string temporaryName(const std::string& fileName, unsigned long processId, unsigned serial);
// Whether name is one temporaryName gave for fileName, as a copy that was stopped
// leaves it behind (letters in either case).
bool isTemporaryOf(const std::string& name, const std::string& fileName);

// Copies sourcePath to targetPath and returns the number of bytes copied. A failure
// once the target exists removes the incomplete target; a short write fails with
// AppError(InOut, targetPath, io::DiskFull).
std::uint64_t dateikopieren(FileStreams& files, const std::string& sourcePath, const std::string& targetPath);

}  // namespace quib::installer
