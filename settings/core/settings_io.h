#pragma once
// The settings file's platform layer: reading a file piece by piece and replacing a
// file in one step. settings_io_posix.cpp and settings_io_win.cpp implement it.
// Failures carry the system's error code in the Windows numbering (see io:: codes).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace quib::settings_io {

// The readers take the file in pieces of this size, so a reader that needs only the
// first lines never reads the rest of a large file.
constexpr std::size_t ReadChunkSize = 256;

// A file open for reading; closed at the latest by the destructor.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // 0 when the file is open, otherwise the reason it could not be opened.
    int openError() const { return openError_; }

    struct Chunk {
        std::size_t count;  // 0 at the end of the file
        int error;          // 0 on success
    };
    Chunk read(char* buffer, std::size_t capacity);

    // Returns 0 or the system's code.
    int close();

private:
    std::intptr_t handle_;  // the platform's file handle or descriptor
    int openError_ = 0;
};

// What one write of the platform stored: count bytes, or nothing and the system's code.
struct Written {
    std::size_t count;
    int error;  // 0 on success
};
using WriteSome = std::function<Written(const char* data, std::size_t size)>;

// Writes the whole of content through writeSome, which stores a leading part of what it
// is given. A write that stores nothing fails with io::DiskFull. Returns 0 or the code
// of the failed write.
int writeAll(const std::string& content, const WriteSome& writeSome);

// Replaces the file at path by one holding content. The text goes to a temporary file
// in the same folder, which then takes the file's place in one step: a reader sees the
// old file or the new one, never a part. A read-only file is refused as a write in place
// would be. On failure the old file stays as it was and the temporary file is removed.
// Throws AppError(InOut, path, code).
void replaceFile(const std::string& path, const std::string& content);

// The name of the serial-th candidate for the temporary file beside path.
inline std::string temporaryPath(const std::string& path, unsigned long processId, unsigned serial) {
    return path + "." + std::to_string(processId) + "-" + std::to_string(serial) + ".tmp";
}

// Whether name is one that temporaryPath gives for a file called fileName (both without
// folder): fileName, ".", digits, "-", digits, ".tmp"; letters compared without case.
bool isTemporaryName(const std::string& name, const std::string& fileName);

}  // namespace quib::settings_io
