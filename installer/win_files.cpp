#include "installer/win_files.h"

#include <windows.h>

#include "common/errors.h"
#include "ui/text.h"

namespace quib::installer {

namespace {

[[noreturn]] void throwFileError(const std::string& path) {
    throw AppError(ErrorKind::InOut, path, fileErrorCode(GetLastError()));
}

// One open file; close() reports a failure, the destructor does not.
class FileHandle {
public:
    FileHandle(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    const std::string& path() const { return path_; }
    void close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) throwFileError(path_);
    }

private:
    HANDLE handle_;
    std::string path_;
};

class FileReader : public ReadStream {
public:
    FileReader(HANDLE handle, std::string path) : file_(handle, std::move(path)) {}
    std::size_t read(char* buffer, std::size_t size) override {
        DWORD read = 0;
        if (!ReadFile(file_.get(), buffer, static_cast<DWORD>(size), &read, nullptr)) throwFileError(file_.path());
        return read;
    }
    void close() override { file_.close(); }

private:
    FileHandle file_;
};

class FileWriter : public WriteStream {
public:
    FileWriter(HANDLE handle, std::string path) : file_(handle, std::move(path)) {}
    std::size_t write(const char* data, std::size_t size) override {
        DWORD written = 0;
        if (!WriteFile(file_.get(), data, static_cast<DWORD>(size), &written, nullptr)) throwFileError(file_.path());
        return written;
    }
    void close() override { file_.close(); }

private:
    FileHandle file_;
};

}  // namespace

int fileErrorCode(unsigned long systemError) {
    if (systemError == ERROR_DISK_FULL || systemError == ERROR_HANDLE_DISK_FULL) return io::DiskFull;
    return static_cast<int>(systemError);
}

std::string fullPath(const std::string& path) {
    const std::wstring wide = ui::widen(path);
    std::wstring full(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    return ui::narrow(full);
}

std::unique_ptr<ReadStream> Win32FileStreams::openExisting(const std::string& path) {
    const HANDLE handle = CreateFileW(ui::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throwFileError(path);
    return std::make_unique<FileReader>(handle, path);
}

std::unique_ptr<WriteStream> Win32FileStreams::createEmpty(const std::string& path) {
    const HANDLE handle =
        CreateFileW(ui::widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throwFileError(path);
    return std::make_unique<FileWriter>(handle, path);
}

void Win32FileStreams::remove(const std::string& path) { DeleteFileW(ui::widen(path).c_str()); }

bool Win32Directories::directoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(ui::widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Win32Directories::createDirectory(const std::string& path) { CreateDirectoryW(ui::widen(path).c_str(), nullptr); }

}  // namespace quib::installer
