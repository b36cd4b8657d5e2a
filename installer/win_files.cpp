/*
 * Keeps a chain of folders open by handle and does the installation's file work inside those
 * handles. The constructor of HeldDestination opens the chain from the top down; later calls split
 * a path into a held folder and a name, and openInFolder resolves the name against that folder's
 * handle. What is opened to be read or removed there must then pass isEntryOf. Missing folders
 * have to be created from the top down and removed from the bottom up, because each step needs the
 * parent's handle. Writers borrow a folder's handle, so they must be finished before that folder
 * is released.
 */
#include "installer/win_files.h"

#include <windows.h>
#include <winternl.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "common/errors.h"
#include "installer/core/destination.h"
#include "installer/core/folder_rights.h"
#include "ui/text.h"

namespace quib::installer {

namespace {

// Reads the thread's last error, so it must come before any other system call that could overwrite
// it.
[[noreturn]] void throwFileError(const std::string& path) {
    throw AppError(ErrorKind::InOut, path, fileErrorCode(GetLastError()));
}

// For calls that return their error instead of setting it, such as GetSecurityInfo and
// openInFolder; storing the code first lets both forms share one conversion.
[[noreturn]] void throwFileError(const std::string& path, unsigned long systemError) {
    SetLastError(systemError);
    throwFileError(path);
}

// Administrators and the system may do everything, users read and run; nothing is
// inherited from the parent (at the root of a drive every signed-in user may change
// what is made there), and no right goes to whoever creates something inside.
constexpr const wchar_t* OwnRights = L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)";

// A held folder: enough to open and make what is in it and to read its rights. Shared
// for reading and writing, not for deleting: no one can rename or remove it meanwhile.
constexpr ACCESS_MASK FolderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | READ_CONTROL;
constexpr ULONG FolderSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
// FILE_OPEN_REPARSE_POINT opens a link itself instead of its target, which lets isEntryOf see and
// refuse it. FILE_DIRECTORY_FILE makes the call fail on a plain file, and with FILE_CREATE it
// makes a folder.
constexpr ULONG FolderOptions = FILE_DIRECTORY_FILE | FILE_OPEN_FOR_BACKUP_INTENT | FILE_OPEN_REPARSE_POINT;

// A path whose attributes cannot be read, such as a missing one, counts as no link. The path is
// looked up by name, so the answer holds only for that moment.
bool isLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool samePath(const std::string& a, const std::string& b) { return liesIn(a, b) && liesIn(b, a); }

// Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
// returned.
std::string lastComponent(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// Opens or makes name inside the open folder: what that is lies in that folder, whatever
// path leads to the folder by now. Returns the system's error code, 0 on success.
unsigned long openInFolder(HANDLE folder, const std::wstring& name, ACCESS_MASK access, ULONG sharing,
                           ULONG disposition, ULONG options, PSECURITY_DESCRIPTOR rights, HANDLE& opened) {
    UNICODE_STRING text;
    text.Buffer = const_cast<wchar_t*>(name.c_str());
    // Both lengths are in bytes, without a closing null: "data" gives 8. The attributes below only
    // point to this structure and to the name, so both must live until NtCreateFile returns.
    text.Length = text.MaximumLength = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, rights);
    IO_STATUS_BLOCK status{};
    opened = nullptr;
    // SYNCHRONIZE and FILE_SYNCHRONOUS_IO_NONALERT belong together: they make the handle one that
    // ReadFile and WriteFile can use without an OVERLAPPED structure. With null rights a new
    // object takes its rights from the folder by inheritance.
    const NTSTATUS result =
        NtCreateFile(&opened, access | SYNCHRONIZE, &attributes, &status, nullptr, FILE_ATTRIBUTE_NORMAL, sharing,
                     disposition, options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    // Negative status values are failures. They are translated so that callers can compare with
    // ordinary codes: a missing name becomes ERROR_FILE_NOT_FOUND, a taken one
    // ERROR_ALREADY_EXISTS.
    if (result >= 0) return 0;
    opened = nullptr;
    return RtlNtStatusToDosError(result);
}

// Gives the open file the name inside the open folder, replacing what has it: a file, or
// a link (the link, not what it points to). Returns the system's error code, 0 on success.
unsigned long renameInFolder(HANDLE file, HANDLE folder, const std::wstring& name) {
    // The name is stored behind the structure, counted in bytes and not terminated: "a.exe" takes
    // 10. The file must have been opened with DELETE access, or the system refuses the rename.
    const ULONG nameBytes = static_cast<ULONG>(name.size()) * ULONG{sizeof(wchar_t)};
    std::vector<char> buffer(sizeof(FILE_RENAME_INFORMATION) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = folder;
    rename->FileNameLength = nameBytes;
    std::copy(name.begin(), name.end(), rename->FileName);
    IO_STATUS_BLOCK status{};
    const NTSTATUS result = NtSetInformationFile(file, &status, rename, static_cast<ULONG>(buffer.size()),
                                                 static_cast<FILE_INFORMATION_CLASS>(FileRenameInformation));
    return result >= 0 ? 0 : RtlNtStatusToDosError(result);
}

// Whether what was opened by its name inside the folder is an entry of that folder itself:
// no reparse point (Windows opens one itself and says so) and, as the system says where it
// is, right inside the folder (Wine follows a link to wherever it points).
bool isEntryOf(HANDLE object, HANDLE folder, const std::string& path, bool directory) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    // This query needs FILE_READ_ATTRIBUTES, so whoever opens an object for this check has to ask
    // for that right, directly or through GENERIC_READ.
    if (!GetFileInformationByHandleEx(object, FileAttributeTagInfo, &tag, sizeof tag)) throwFileError(path);
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        ((tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != directory)
        return false;
    const std::wstring inner = finalPath(object, path);
    const std::wstring outer = finalPath(folder, path);
    // The last backslash of the inner path must stand just where the outer path ends. For the
    // folder C:\Quib, of length 7, C:\Quib\a.txt has it at 7 and passes, while C:\Quib\sub\a.txt
    // has it at 11 and fails. The root works too, as finalPath gives "C:" without a backslash. A
    // match also proves that the inner path is longer, so the comparison stays within it.
    return inner.find_last_of(L'\\') == outer.size() &&
           CompareStringOrdinal(inner.c_str(), static_cast<int>(outer.size()), outer.c_str(),
                                static_cast<int>(outer.size()), TRUE) == CSTR_EQUAL;
}

// A null or unconvertible SID gives an empty text, not an error.
std::string sidString(PSID sid) {
    wchar_t* text = nullptr;
    if (!sid || !ConvertSidToStringSidW(sid, &text)) return {};
    std::string result = ui::narrow(text);
    LocalFree(text);
    return result;
}

// The owner and rights of an open file or folder in the system's text form.
std::string rightsText(HANDLE object, const std::string& path) {
    // One mask serves both the query and the conversion, so the text holds exactly the parts that
    // were read. Reading them needs READ_CONTROL, which FolderAccess includes.
    constexpr SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = GetSecurityInfo(object, SE_FILE_OBJECT, parts, nullptr, nullptr, nullptr, nullptr, &descriptor);
    if (error != ERROR_SUCCESS) throwFileError(path, error);
    wchar_t* text = nullptr;
    const BOOL converted =
        ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, parts, &text, nullptr);
    LocalFree(descriptor);
    if (!converted) throwFileError(path);
    std::string result = ui::narrow(text);
    LocalFree(text);
    return result;
}

std::string ownerOf(HANDLE object, const std::string& path) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = GetSecurityInfo(object, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                        nullptr, &descriptor);
    if (error != ERROR_SUCCESS) throwFileError(path, error);
    // The owner points into the descriptor, so it is turned into text before the descriptor is
    // freed.
    std::string result = sidString(owner);
    LocalFree(descriptor);
    return result;
}

// The owner this process gives what it makes; empty when the system does not say.
std::string creatorOwner() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    // Called without a buffer, this is expected to fail and only supplies the size. If the size
    // stays 0, the second call is skipped and the owner remains empty.
    GetTokenInformation(token, TokenOwner, nullptr, 0, &size);
    std::vector<char> buffer(size);
    std::string owner;
    if (size && GetTokenInformation(token, TokenOwner, buffer.data(), size, &size))
        owner = sidString(reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner);
    CloseHandle(token);
    return owner;
}

std::vector<std::string> programFilesFolders() {
    std::vector<std::string> folders;
    // A folder the system cannot name is left out, so the list may be empty. Both queries may also
    // give the same folder, which does no harm to a search.
    for (const int folder : {CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86}) {
        wchar_t path[MAX_PATH] = L"";
        if (SUCCEEDED(SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path)))
            folders.push_back(ui::narrow(path));
    }
    return folders;
}

// One open file; close() reports a failure, the destructor does not.
class FileHandle {
public:
    // Takes over the handle. INVALID_HANDLE_VALUE marks a closed one, so only handles that were
    // opened successfully may be passed in.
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
        // Cleared before the call: if closing fails and this throws, the destructor does not close
        // the same handle again.
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) throwFileError(path_);
    }
    // Marks the open file for deletion and closes it: the file itself goes, whatever
    // its name leads to by now.
    void deleteAndClose() {
        // Makes a repeated call harmless: after a failed rename FileWriter::close has already
        // deleted the file, and a later discard finds nothing to do.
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
        // At the end of the file ReadFile succeeds with a count of 0, so 0 means the end and
        // failures arrive as exceptions.
        if (!ReadFile(file_.get(), buffer, static_cast<DWORD>(size), &read, nullptr)) throwFileError(file_.path());
        return read;
    }
    void close() override { file_.close(); }

private:
    FileHandle file_;
};

// Writes a file of its own beside the target and gives it the target's name when it is
// complete: no link at the target's name is written through, and the target is never
// left incomplete. Both are done inside the held folder.
class FileWriter : public WriteStream {
public:
    // The path is the target's, used in error messages, although the handle is that of the
    // temporary file. The folder's handle is borrowed, not closed here. A writer destroyed without
    // close or discard leaves its temporary file behind for removeLeftovers.
    FileWriter(HANDLE handle, std::string path, HANDLE folder, std::wstring name)
        : file_(handle, std::move(path)), folder_(folder), name_(std::move(name)) {}
    std::size_t write(const char* data, std::size_t size) override {
        DWORD written = 0;
        if (!WriteFile(file_.get(), data, static_cast<DWORD>(size), &written, nullptr)) throwFileError(file_.path());
        return written;
    }
    void close() override {
        // The rename works through the handle, so it has to come before closing. The error is kept
        // in a variable because deleting the temporary file makes system calls of its own.
        if (const unsigned long error = renameInFolder(file_.get(), folder_, name_)) {
            file_.deleteAndClose();
            throwFileError(file_.path(), error);
        }
        file_.close();
    }
    void discard() override { file_.deleteAndClose(); }

private:
    FileHandle file_;
    HANDLE folder_;
    std::wstring name_;
};

// Reads up to size bytes, as many as there are.
DWORD readFully(HANDLE file, char* buffer, DWORD size, const std::string& path) {
    DWORD total = 0;
    // One ReadFile may deliver less than was asked for. Looping until the buffer is full or a read
    // gives 0 makes a short total mean the end of the file, which sameBytesAs relies on.
    while (total < size) {
        DWORD read = 0;
        if (!ReadFile(file, buffer + total, size - total, &read, nullptr)) throwFileError(path);
        if (read == 0) break;
        total += read;
    }
    return total;
}

void rewind(HANDLE file, const std::string& path) {
    if (!SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) throwFileError(path);
}

// The names of what the open folder holds, read through its handle.
std::vector<std::wstring> fileNamesIn(HANDLE folder, const std::string& path) {
    std::vector<std::wstring> names;
    std::vector<char> buffer(16384);
    // The first round uses the restarting class, so a handle that was listed before starts again
    // at the first entry; later rounds continue from there. The loop ends only through
    // ERROR_NO_MORE_FILES or an exception.
    for (auto infoClass = FileFullDirectoryRestartInfo;; infoClass = FileFullDirectoryInfo) {
        if (!GetFileInformationByHandleEx(folder, infoClass, buffer.data(), static_cast<DWORD>(buffer.size()))) {
            if (GetLastError() == ERROR_NO_MORE_FILES) return names;
            throwFileError(path);
        }
        for (std::size_t offset = 0;;) {
            const auto* entry = reinterpret_cast<const FILE_FULL_DIR_INFO*>(buffer.data() + offset);
            // The entry's name has no closing null and its length is in bytes: 10 bytes are 5
            // characters.
            names.emplace_back(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
            // Entries vary in length and are chained by their distance to the next one; 0 marks
            // the last in this buffer, not in the folder.
            if (!entry->NextEntryOffset) break;
            offset += entry->NextEntryOffset;
        }
    }
}

}  // namespace

int fileErrorCode(unsigned long systemError) {
    // Windows has two codes for a full medium, and both become one value here. Other codes pass
    // unchanged: access denied stays 5.
    if (systemError == ERROR_DISK_FULL || systemError == ERROR_HANDLE_DISK_FULL) return io::DiskFull;
    return static_cast<int>(systemError);
}

std::wstring finalPath(HANDLE object, const std::string& path) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        // On success the result is the length without the closing null, otherwise the size needed
        // with it. A path of 300 characters first returns 301 for the buffer of 260; the second
        // call, with 301, returns 300, which is smaller and therefore fits.
        const DWORD size = GetFinalPathNameByHandleW(object, text.data(), static_cast<DWORD>(text.size()),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (size == 0) throwFileError(path);
        const bool fits = size < text.size();
        text.resize(size);
        if (fits) break;
    }
    // The longer prefix is tested first because it also begins with the shorter one.
    // \\?\UNC\server\share loses 8 characters and becomes \\server\share; \\?\C:\Quib loses 4 and
    // becomes C:\Quib.
    if (text.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        text = L"\\\\" + text.substr(8);
    } else if (text.rfind(L"\\\\?\\", 0) == 0) {
        text = text.substr(4);
    }
    while (!text.empty() && text.back() == L'\\') text.pop_back();
    return text;
}

std::string fullPath(const std::string& path) {
    const std::wstring wide = ui::widen(path);
    // The first call returns the size with the closing null, the second the length without it:
    // C:\Quib\a gives 10, then 9, and the text is cut to 9.
    std::wstring full(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    return ui::narrow(full);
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
    const auto folders = programFilesFolders();
    return std::any_of(folders.begin(), folders.end(), [&](const auto& folder) { return liesIn(path, folder); });
}

// Opens by path and follows links, unlike holdFile. If it throws, the destructor does not run, and
// there is no handle to close.
HeldFile::HeldFile(const std::string& path)
    : file_(CreateFileW(ui::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_FLAG_SEQUENTIAL_SCAN, nullptr)),
      path_(path) {
    if (file_ == INVALID_HANDLE_VALUE) throwFileError(path);
}

HeldFile::~HeldFile() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool HeldFile::sameBytesAs(const HeldFile& other) const {
    // Both files are rewound because an earlier comparison or read leaves its position behind;
    // even this const method moves it.
    rewind(file_, path_);
    rewind(other.file_, other.path_);
    std::vector<char> bytes(CopyBufferSize), otherBytes(CopyBufferSize);
    for (;;) {
        const DWORD size = static_cast<DWORD>(bytes.size());
        const DWORD read = readFully(file_, bytes.data(), size, path_);
        const DWORD otherRead = readFully(other.file_, otherBytes.data(), size, other.path_);
        if (read != otherRead || !std::equal(bytes.begin(), bytes.begin() + read, otherBytes.begin())) return false;
        // A block that is not full is the last one. Files that end exactly at a block's edge take
        // one more round, in which both reads give 0 and the answer is true.
        if (read < size) return true;
    }
}

HeldDestination::HeldDestination(const std::string& destination, const std::vector<std::string>& subfolders) {
    Way way = wayTo(destination, programFilesFolders());
    // The loop below opens each folder by its last component inside the entry before it, so the
    // subfolders must continue the chain: "data", then "data\sub".
    for (const auto& subfolder : subfolders) way.folders.emplace_back(destination).append("\\").append(subfolder);
    try {
        // Inside Program Files ownRights_ stays null, and folders made there inherit their rights
        // from the parent.
        if (!liesInProgramFiles(destination) &&
            !ConvertStringSecurityDescriptorToSecurityDescriptorW(OwnRights, SDDL_REVISION_1, &ownRights_, nullptr))
            throwFileError(destination);
        // Protected already: followed wherever it leads, as everything the system keeps there.
        const HANDLE top = CreateFileW(ui::widen(way.protectedFolder).c_str(), FolderAccess, FolderSharing, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (top == INVALID_HANDLE_VALUE) throwFileError(way.protectedFolder);
        folders_.push_back({way.protectedFolder, top});
        const FolderTrust trust{ownerOf(top, way.protectedFolder), creatorOwner()};
        for (const auto& path : way.folders) {
            const HANDLE parent = folders_.back().handle;
            HANDLE folder = nullptr;
            // Once a folder is missing, those below it are recorded with null handles and not
            // looked up. If C:\Apps exists but C:\Apps\Quib does not, Quib and its subfolders wait
            // for createDirectory.
            if (parent) {
                const unsigned long error = openInFolder(parent, ui::widen(lastComponent(path)), FolderAccess,
                                                         FolderSharing, FILE_OPEN, FolderOptions, nullptr, folder);
                if (error && error != ERROR_FILE_NOT_FOUND) throwFileError(path, error);
            }
            // Recorded before the checks, so that release closes the handle when one of them
            // throws.
            folders_.push_back({path, folder});
            if (!folder) continue;
            if (!isEntryOf(folder, parent, path, true)) throw AppError(ErrorKind::InOut, path, io::LinkInTheWay);
            if (!onlyAdministratorsCanChange(rightsText(folder, path), trust))
                throw AppError(ErrorKind::UnprotectedFolder, path);
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, and the plain handles in folders_
        // would stay open.
        release();
        throw;
    }
}

HeldDestination::~HeldDestination() { release(); }

// Clears what it frees, so a second call does nothing; LocalFree accepts null.
void HeldDestination::release() noexcept {
    for (auto& folder : folders_) {
        if (folder.handle) CloseHandle(folder.handle);
        folder.handle = nullptr;
    }
    LocalFree(ownRights_);
    ownRights_ = nullptr;
}

// A missing folder counts as not found. The reference stays valid because folders_ gains no
// entries after the constructor, but removeDirectoryIfEmpty can clear the handle in it.
const HeldDestination::Folder& HeldDestination::heldFolder(const std::string& folder) const {
    const auto found = std::find_if(folders_.begin(), folders_.end(),
                                    [&](const Folder& each) { return each.handle && samePath(each.path, folder); });
    if (found == folders_.end()) throw AppError(ErrorKind::InOut, folder, io::PathNotFound);
    return *found;
}

// C:\Quib\a.txt gives the held folder C:\Quib and the name a.txt. Only files directly inside a
// held folder are accepted; a deeper path fails in heldFolder.
std::pair<const HeldDestination::Folder*, std::wstring> HeldDestination::placeOf(const std::string& path) const {
    const auto separator = path.find_last_of('\\');
    if (separator == std::string::npos) throw AppError(ErrorKind::InOut, path, io::PathNotFound);
    return {&heldFolder(path.substr(0, separator)), ui::widen(path.substr(separator + 1))};
}

// Answers from the recorded chain without asking the disk: an existing folder outside the chain
// gives false.
bool HeldDestination::directoryExists(const std::string& path) {
    return std::any_of(folders_.begin(), folders_.end(),
                       [&](const Folder& folder) { return folder.handle && samePath(folder.path, path); });
}

void HeldDestination::createDirectory(const std::string& path) {
    const auto made = std::find_if(folders_.begin(), folders_.end(),
                                   [&](const Folder& folder) { return samePath(folder.path, path); });
    // Refuses a folder outside the chain, the protected one, one already held and one whose parent
    // is still missing. The test for the first entry must precede std::prev, which has nothing
    // before it there.
    if (made == folders_.end() || made == folders_.begin() || made->handle || !std::prev(made)->handle)
        throw AppError(ErrorKind::InOut, path, io::PathNotFound);
    HANDLE folder = nullptr;
    // FILE_CREATE fails when anything has the name, so a folder made by someone else is never
    // taken over with its rights unchecked.
    const unsigned long error = openInFolder(std::prev(made)->handle, ui::widen(lastComponent(path)), FolderAccess,
                                             FolderSharing, FILE_CREATE, FolderOptions, ownRights_, folder);
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        throw AppError(ErrorKind::InOut, path, io::AlreadyExists);
    if (error) throwFileError(path, error);
    made->handle = folder;
}

std::unique_ptr<ReadStream> HeldDestination::openExisting(const std::string& path) {
    // The path need not lie in a held folder, and links are followed. Sharing for reading only
    // keeps others from writing while the copy reads.
    const HANDLE handle = CreateFileW(ui::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throwFileError(path);
    return std::make_unique<FileReader>(handle, path);
}

std::unique_ptr<WriteStream> HeldDestination::createEmpty(const std::string& path) {
    const auto [folder, name] = placeOf(path);
    // Made only where nothing has the name, so no link there is followed; a name that
    // is taken (another run's, whose process id Wine may give again) gives the next.
    const std::string fileName = ui::narrow(name);
    for (unsigned serial = 0;; ++serial) {
        const std::wstring temporary = ui::widen(temporaryName(fileName, GetCurrentProcessId(), serial));
        HANDLE file = nullptr;
        // Nothing is shared, so no one else can open the data of the unfinished file. DELETE is
        // needed for the later rename and for discard.
        const unsigned long error = openInFolder(folder->handle, temporary, GENERIC_WRITE | DELETE, 0, FILE_CREATE,
                                                 FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, nullptr, file);
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) continue;
        if (error) throwFileError(path, error);
        return std::make_unique<FileWriter>(file, path, folder->handle, name);
    }
}

void HeldDestination::removeFile(const std::string& path) {
    const auto [folder, name] = placeOf(path);
    HANDLE opened = nullptr;
    const unsigned long error =
        openInFolder(folder->handle, name, DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_DELETE,
                     FILE_OPEN, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, nullptr, opened);
    // A missing file is already the wanted result.
    if (error == ERROR_FILE_NOT_FOUND) return;
    if (error) throwFileError(path, error);
    // Owned from here on, so the exceptions below close the handle.
    FileHandle file(opened, path);
    if (!isEntryOf(file.get(), folder->handle, path, false)) throw AppError(ErrorKind::InOut, path, io::LinkInTheWay);
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition))
        throwFileError(path);
    // The file goes when its last handle is closed, and closing here rather than in the destructor
    // lets a failure be reported.
    file.close();
}

void HeldDestination::removeDirectoryIfEmpty(const std::string& path) {
    const auto held = std::find_if(folders_.begin(), folders_.end(),
                                   [&](const Folder& folder) { return folder.handle && samePath(folder.path, path); });
    // Needs the parent's handle, so subfolders must be removed before the folder that holds them;
    // in the other order this returns without removing anything.
    if (held == folders_.end() || held == folders_.begin() || !std::prev(held)->handle) return;
    // The hold shares no deleting: given up, and the folder opened again inside its parent.
    CloseHandle(held->handle);
    held->handle = nullptr;
    HANDLE opened = nullptr;
    const unsigned long error =
        openInFolder(std::prev(held)->handle, ui::widen(lastComponent(path)), DELETE | FolderAccess,
                     FolderSharing | FILE_SHARE_DELETE, FILE_OPEN, FolderOptions, nullptr, opened);
    if (error == ERROR_FILE_NOT_FOUND) return;
    if (error) throwFileError(path, error);
    FileHandle folder(opened, path);
    if (!isEntryOf(folder.get(), std::prev(held)->handle, path, true))
        throw AppError(ErrorKind::InOut, path, io::LinkInTheWay);
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!SetFileInformationByHandle(folder.get(), FileDispositionInfo, &disposition, sizeof disposition)) {
        // The system's refusal is the test for emptiness, so nothing can be added between a check
        // and the deletion.
        if (GetLastError() == ERROR_DIR_NOT_EMPTY) return;
        throwFileError(path);
    }
    folder.close();
}

HeldFile HeldDestination::holdFile(const std::string& path) const {
    const auto [folder, name] = placeOf(path);
    HANDLE file = nullptr;
    const unsigned long error =
        openInFolder(folder->handle, name, GENERIC_READ, FILE_SHARE_READ, FILE_OPEN,
                     FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_SEQUENTIAL_ONLY, nullptr, file);
    if (error) throwFileError(path, error);
    // Takes over the handle before the check, which may throw; the move on return then passes it
    // to the caller.
    HeldFile held(file, path);
    if (!isEntryOf(file, folder->handle, path, false)) throw AppError(ErrorKind::InOut, path, io::LinkInTheWay);
    return held;
}

bool HeldDestination::fileExists(const std::string& path) const {
    const auto [folder, name] = placeOf(path);
    HANDLE file = nullptr;
    const unsigned long error =
        openInFolder(folder->handle, name, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     FILE_OPEN, FILE_OPEN_REPARSE_POINT, nullptr, file);
    if (file) CloseHandle(file);
    // Other errors, such as a sharing violation or denied access, mean that something has the
    // name. A folder counts too, as the options do not exclude one.
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

void HeldDestination::checkReplaceable(const std::string& path) const {
    const auto [folder, name] = placeOf(path);
    // What the copy's rename needs of the file it replaces, and what a running program
    // denies: writing (its image) and deleting, whatever the others share.
    HANDLE file = nullptr;
    const unsigned long error = openInFolder(folder->handle, name, DELETE | FILE_WRITE_DATA,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                                             FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, nullptr, file);
    if (file) CloseHandle(file);
    // Only a sharing violation is reported; other errors, including a missing file, pass silently
    // here.
    if (error == ERROR_SHARING_VIOLATION) throw AppError(ErrorKind::InUse, path);
}

void HeldDestination::removeLeftovers(const std::vector<std::string>& paths) const {
    // The names of the files, by the held folder they are in.
    std::vector<std::pair<const Folder*, std::vector<std::string>>> places;
    // Groups the names by folder, so each folder is listed once however many files it receives.
    for (const auto& path : paths) {
        const auto place = placeOf(path);
        auto found =
            std::find_if(places.begin(), places.end(), [&](const auto& each) { return each.first == place.first; });
        if (found == places.end()) found = places.insert(places.end(), {place.first, {}});
        found->second.push_back(ui::narrow(place.second));
    }
    for (const auto& [folder, names] : places) {
        // The list is complete before the first deletion, so removing entries cannot disturb the
        // listing.
        for (const auto& entry : fileNamesIn(folder->handle, folder->path)) {
            const std::string entryName = ui::narrow(entry);
            if (std::none_of(names.begin(), names.end(),
                             [&](const std::string& name) { return isTemporaryOf(entryName, name); }))
                continue;
            const std::string leftover = folder->path + "\\" + entryName;
            HANDLE file = nullptr;
            // A temporary file that another running copy still writes is open without sharing, so
            // this fails and the error is thrown instead of the file being removed.
            const unsigned long error =
                openInFolder(folder->handle, entry, DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_DELETE, FILE_OPEN,
                             FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, nullptr, file);
            if (error) throwFileError(leftover, error);
            FileHandle held(file, leftover);
            if (!isEntryOf(file, folder->handle, leftover, false))
                throw AppError(ErrorKind::InOut, leftover, io::LinkInTheWay);
            FILE_DISPOSITION_INFO disposition{TRUE};
            if (!SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition))
                throwFileError(leftover);
            held.close();
        }
    }
}

}  // namespace quib::installer
