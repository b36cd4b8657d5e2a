#include "installer/win_files.h"

#include <windows.h>
#include <winternl.h>
#include <sddl.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "common/errors.h"
#include "installer/core/destination.h"
#include "ui/text.h"

namespace quib::installer {

namespace {

[[noreturn]] void throwFileError(const std::string& path) {
    throw AppError(ErrorKind::InOut, path, fileErrorCode(GetLastError()));
}

// Administrators and the system may do everything, users read and run; nothing is
// inherited from the parent (at the root of a drive every signed-in user may change
// what is made there), and no right goes to whoever creates something inside.
constexpr const wchar_t* OwnRights = L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)";

bool isLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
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
    // Marks the open file for deletion and closes it: the file itself goes, whatever
    // its name leads to by now.
    void deleteAndClose() {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        FILE_DISPOSITION_INFO disposition{TRUE};
        SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition, sizeof disposition);
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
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

// Gives the open file the name path, replacing what has it: a file, or a link (the
// link, not what it points to). Done on the handle, so it is the file just written.
bool renameOpenFile(HANDLE file, const std::string& path) {
    UNICODE_STRING ntPath{};
    if (!RtlDosPathNameToNtPathName_U(ui::widen(path).c_str(), &ntPath, nullptr, nullptr)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::vector<char> buffer(sizeof(FILE_RENAME_INFORMATION) + ntPath.Length);
    auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = ntPath.Length;
    std::copy_n(ntPath.Buffer, ntPath.Length / sizeof(wchar_t), rename->FileName);
    RtlFreeUnicodeString(&ntPath);
    IO_STATUS_BLOCK status{};
    const NTSTATUS result = NtSetInformationFile(file, &status, rename, static_cast<ULONG>(buffer.size()),
                                                 static_cast<FILE_INFORMATION_CLASS>(FileRenameInformation));
    if (result < 0) SetLastError(RtlNtStatusToDosError(result));
    return result >= 0;
}

// Writes a file of its own beside the target and gives it the target's name when it is
// complete: no link at the target's name is written through, and the target is never
// left incomplete.
class FileWriter : public WriteStream {
public:
    FileWriter(HANDLE handle, std::string path) : file_(handle, std::move(path)) {}
    std::size_t write(const char* data, std::size_t size) override {
        DWORD written = 0;
        if (!WriteFile(file_.get(), data, static_cast<DWORD>(size), &written, nullptr)) throwFileError(file_.path());
        return written;
    }
    void close() override {
        if (!renameOpenFile(file_.get(), file_.path())) {
            const DWORD error = GetLastError();
            file_.deleteAndClose();
            SetLastError(error);
            throwFileError(file_.path());
        }
        file_.close();
    }
    void discard() override { file_.deleteAndClose(); }

private:
    FileHandle file_;
};

// Reads up to size bytes, as many as there are.
DWORD readFully(HANDLE file, char* buffer, DWORD size, const std::string& path) {
    DWORD total = 0;
    while (total < size) {
        DWORD read = 0;
        if (!ReadFile(file, buffer + total, size - total, &read, nullptr)) throwFileError(path);
        if (read == 0) break;
        total += read;
    }
    return total;
}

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
    // Made only where nothing has the name, so no link there is followed.
    const std::string temporary = path + ".new-" + std::to_string(GetCurrentProcessId());
    const HANDLE handle = CreateFileW(ui::widen(temporary).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throwFileError(path);
    return std::make_unique<FileWriter>(handle, path);
}

std::string firstLinkOnPath(const std::string& path) {
    for (const auto& folder : foldersOnPath(path)) {
        if (isLink(ui::widen(folder))) return folder;
    }
    return {};
}

void refuseLinksOnPath(const std::string& path) {
    const std::string link = firstLinkOnPath(path);
    if (!link.empty()) throw AppError(ErrorKind::InOut, link, io::LinkInTheWay);
}

bool liesInProgramFiles(const std::string& path) {
    for (const int folder : {CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86}) {
        wchar_t programFiles[MAX_PATH] = L"";
        if (SUCCEEDED(SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, programFiles)) &&
            liesIn(path, ui::narrow(programFiles)))
            return true;
    }
    return false;
}

Win32Directories::Win32Directories(bool ownRights) {
    if (ownRights &&
        !ConvertStringSecurityDescriptorToSecurityDescriptorW(OwnRights, SDDL_REVISION_1, &ownRights_, nullptr))
        throw AppError(ErrorKind::InOut, "", static_cast<int>(GetLastError()));
}

Win32Directories::~Win32Directories() { LocalFree(ownRights_); }

bool Win32Directories::directoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(ui::widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Fails where anything has the name already, a link too: none is followed.
void Win32Directories::createDirectory(const std::string& path) {
    SECURITY_ATTRIBUTES security{sizeof security, ownRights_, FALSE};
    CreateDirectoryW(ui::widen(path).c_str(), ownRights_ ? &security : nullptr);
}

HeldCopy::HeldCopy(const std::string& path, const std::string& reference)
    : file_(CreateFileW(ui::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {
    if (file_ == INVALID_HANDLE_VALUE) throwFileError(path);
    try {
        FileHandle original(CreateFileW(ui::widen(reference).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr),
                            reference);
        if (original.get() == INVALID_HANDLE_VALUE) throwFileError(reference);
        BY_HANDLE_FILE_INFORMATION held{};
        bool same = GetFileInformationByHandle(file_, &held) && !(held.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
        std::vector<char> heldBytes(CopyBufferSize), originalBytes(CopyBufferSize);
        while (same) {
            const DWORD size = static_cast<DWORD>(heldBytes.size());
            const DWORD heldRead = readFully(file_, heldBytes.data(), size, path);
            const DWORD originalRead = readFully(original.get(), originalBytes.data(), size, reference);
            same = heldRead == originalRead &&
                   std::equal(heldBytes.begin(), heldBytes.begin() + heldRead, originalBytes.begin());
            if (heldRead < size) break;
        }
        if (!same) throw AppError(ErrorKind::ProcessStart, path + " is not the file just copied", ERROR_FILE_INVALID);
    } catch (...) {
        CloseHandle(file_);
        throw;
    }
}

HeldCopy::~HeldCopy() { CloseHandle(file_); }

}  // namespace quib::installer
