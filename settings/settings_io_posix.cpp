#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "common/errors.h"
#include "settings/core/settings_io.h"

namespace quib::settings_io {
namespace {

int systemCode(int error) {
    // clang-format off
    switch (error) {
    case ENOENT: return io::FileNotFound;
    case ENOTDIR: return io::PathNotFound;
    case EMFILE:
    case ENFILE: return io::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS: return io::AccessDenied;
    case ENOSPC: return io::DiskFull;
    default: return error;
    }
    // clang-format on
}

bool folderExists(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat status;
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// As Windows tells them apart: a missing file in a missing folder is a path not found.
int openFailureCode(int error, const std::string& path) {
    if (error == ENOENT && !folderExists(path)) return io::PathNotFound;
    return systemCode(error);
}

[[noreturn]] void fail(const std::string& path, int code) { throw AppError(ErrorKind::InOut, path, code); }

// A rename replaces even a file we may not write, so ask first. A file without any
// write permission is read-only even for the superuser, as on Windows.
void checkReplaceable(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) fail(path, openFailureCode(errno, path));
        return;
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) fail(path, io::AccessDenied);
    if (access(path.c_str(), W_OK) != 0) fail(path, systemCode(errno));
}

int createTemporary(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> serial{0};
    for (;;) {
        temporary = temporaryPath(path, static_cast<unsigned long>(getpid()), serial++);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) fail(path, openFailureCode(errno, temporary));
    }
}

Written writeSome(int fd, const char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = write(fd, data, size);
        if (n >= 0) return {static_cast<std::size_t>(n), 0};
        if (errno != EINTR) return {0, systemCode(errno)};
    }
}

}  // namespace

InputFile::InputFile(const std::string& path) : handle_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (handle_ < 0) openError_ = openFailureCode(errno, path);
}

InputFile::~InputFile() { close(); }

InputFile::Chunk InputFile::read(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle_), buffer, capacity);
        if (n >= 0) return {static_cast<std::size_t>(n), 0};
        if (errno != EINTR) return {0, systemCode(errno)};
    }
}

int InputFile::close() {
    if (handle_ < 0) return 0;
    const int result = ::close(static_cast<int>(handle_));
    handle_ = -1;
    return result == 0 ? 0 : systemCode(errno);
}

void replaceFile(const std::string& path, const std::string& content) {
    checkReplaceable(path);
    std::string temporary;
    const int fd = createTemporary(path, temporary);
    int error = writeAll(content, [fd](const char* data, std::size_t size) { return writeSome(fd, data, size); });
    if (error == 0 && fsync(fd) != 0) error = systemCode(errno);
    if (::close(fd) != 0 && error == 0) error = systemCode(errno);
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = systemCode(errno);
    if (error != 0) {
        unlink(temporary.c_str());
        fail(path, error);
    }
}

}  // namespace quib::settings_io
