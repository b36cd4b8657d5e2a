#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

#include "common/errors.h"
#include "settings/core/settings_io.h"

namespace quib::settings_io {
namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Paths are UTF-8; the wide API takes them as UTF-16. Returns false with the last error set.
bool widen(const std::string& text, std::wstring& wide) {
    if (text.empty()) {
        wide.clear();
        return true;
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length == 0) return false;
    wide.resize(static_cast<std::size_t>(length));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), &wide[0],
                               length) == length;
}

// The system's codes, with those the I/O messages word otherwise in their numbering.
int ioCode(DWORD code) {
    if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL) return io::DiskFull;
    return static_cast<int>(code);
}

[[noreturn]] void fail(const std::string& path, DWORD code) { throw AppError(ErrorKind::InOut, path, ioCode(code)); }

// A rename replaces even a read-only file, so ask first.
void checkReplaceable(const std::string& path, const std::wstring& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) fail(path, error);
        return;
    }
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) fail(path, ERROR_ACCESS_DENIED);
}

// Open with the right to rename it, so that it can take the file's place through its handle.
HANDLE createTemporary(const std::string& path, std::wstring& temporary) {
    static std::atomic<unsigned> serial{0};
    for (;;) {
        if (!widen(temporaryPath(path, GetCurrentProcessId(), serial++), temporary)) fail(path, GetLastError());
        const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS) fail(path, error);
    }
}

Written writeSome(HANDLE file, const char* data, std::size_t size) {
    DWORD count = 0;
    if (!WriteFile(file, data, static_cast<DWORD>(size), &count, nullptr)) return {0, static_cast<int>(GetLastError())};
    return {count, 0};
}

// The rename of Windows 10 1709 and later that replaces a file others hold open: they go
// on reading the old one. The headers of the Windows version we build for lack it.
constexpr auto FileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD RenameReplaceIfExists = 0x1;
constexpr DWORD RenamePosixSemantics = 0x2;

struct RenameInfoEx {
    DWORD Flags;
    HANDLE RootDirectory;
    DWORD FileNameLength;  // in bytes
    WCHAR FileName[1];
};

bool replaceWithPosixSemantics(HANDLE temporaryFile, const std::wstring& target) {
    const std::size_t nameBytes = target.size() * sizeof(WCHAR);
    // The name follows the record's fixed part, with a terminating zero.
    std::vector<unsigned char> buffer(offsetof(RenameInfoEx, FileName) + nameBytes + sizeof(WCHAR));
    RenameInfoEx fixed{};
    fixed.Flags = RenameReplaceIfExists | RenamePosixSemantics;
    fixed.FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(buffer.data(), &fixed, offsetof(RenameInfoEx, FileName));
    std::memcpy(buffer.data() + offsetof(RenameInfoEx, FileName), target.data(), nameBytes);
    return SetFileInformationByHandle(temporaryFile, FileRenameInfoEx, buffer.data(),
                                      static_cast<DWORD>(buffer.size())) != 0;
}

// Where the system cannot replace a file that someone holds open, the calculator holds it
// only for the moment of a read, so a refusal is retried for a little while before it counts.
DWORD moveIntoPlace(const std::wstring& temporary, const std::wstring& target) {
    const ULONGLONG deadline = GetTickCount64() + 1000;
    for (;;) {
        if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 0;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || GetTickCount64() >= deadline)
            return error;
        Sleep(1);
    }
}

}  // namespace

InputFile::InputFile(const std::string& path) : handle_(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)) {
    std::wstring wide;
    if (!widen(path, wide)) {
        openError_ = static_cast<int>(GetLastError());
        return;
    }
    // Shared in every way: a reader must not lock anyone else out of the file. A link is
    // opened itself, not followed: it holds no settings.
    const HANDLE file =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        openError_ = static_cast<int>(GetLastError());
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

InputFile::~InputFile() { close(); }

InputFile::Chunk InputFile::read(char* buffer, std::size_t capacity) {
    DWORD count = 0;
    if (!ReadFile(handleOf(handle_), buffer, static_cast<DWORD>(capacity), &count, nullptr))
        return {0, static_cast<int>(GetLastError())};
    return {count, 0};
}

int InputFile::close() {
    if (handleOf(handle_) == INVALID_HANDLE_VALUE) return 0;
    const BOOL closed = CloseHandle(handleOf(handle_));
    handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    return closed ? 0 : static_cast<int>(GetLastError());
}

void replaceFile(const std::string& path, const std::string& content) {
    std::wstring target;
    if (!widen(path, target)) fail(path, GetLastError());
    checkReplaceable(path, target);
    std::wstring temporary;
    const HANDLE file = createTemporary(path, temporary);
    DWORD error = static_cast<DWORD>(
        writeAll(content, [file](const char* data, std::size_t size) { return writeSome(file, data, size); }));
    if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
    const bool replaced = error == 0 && replaceWithPosixSemantics(file, target);
    if (!CloseHandle(file) && error == 0) error = GetLastError();
    if (error == 0 && !replaced) error = moveIntoPlace(temporary, target);
    if (error != 0) {
        DeleteFileW(temporary.c_str());
        fail(path, error);
    }
}

}  // namespace quib::settings_io
