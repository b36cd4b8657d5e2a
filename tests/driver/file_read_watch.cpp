#include "tests/driver/file_read_watch.h"

#include "tests/driver/text.h"
#include "tests/driver/wait.h"

namespace quib::test {

namespace {

// 1 January 2000, in 100 ns units since 1601.
constexpr ULONGLONG kLongAgo = 125911584000000000ULL;

ULONGLONG lastAccess(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        throw DriverError("no file " + narrow(path) + " to watch");
    return (static_cast<ULONGLONG>(data.ftLastAccessTime.dwHighDateTime) << 32) | data.ftLastAccessTime.dwLowDateTime;
}

}  // namespace

FileReadWatch::FileReadWatch(std::wstring path) : path_(std::move(path)) {
    HANDLE file =
        CreateFileW(path_.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw DriverError("cannot watch " + narrow(path_));
    const FILETIME longAgo{static_cast<DWORD>(kLongAgo & 0xFFFFFFFF), static_cast<DWORD>(kLongAgo >> 32)};
    const BOOL set = SetFileTime(file, nullptr, &longAgo, nullptr);
    CloseHandle(file);
    if (!set || lastAccess(path_) != kLongAgo) throw DriverError("cannot set the last-access time of " + narrow(path_));
}

bool FileReadWatch::fileWasRead() const { return lastAccess(path_) != kLongAgo; }

}  // namespace quib::test
