/*
 * Settles which folder holds the settings, the program's or the user's own under the roaming
 * application data, and makes the user's copy if that is needed. resolveSettingsFolder hands four
 * checks to chooseSettingsFolder, which runs them in turn until the answer is settled; the checks
 * share the user folder's path and whether it is usable. A new copy is put together in a staging
 * folder and then renamed, so that other processes do not meet a half-filled one. If a copy was
 * tried but the program folder is chosen, the result can name a file for awaitedCopyAppeared to
 * look for.
 */
#include "settings/settings_folder_win.h"

#include <windows.h>
#include <shlobj.h>

#include "settings/core/settings_folder.h"

namespace quib {

namespace {

// The files a user's copy holds; the first makes the copy.
constexpr const wchar_t* copiedFiles[] = {L"quibcalc.ini", L"pos.ini"};

bool isFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Not the opposite of isFile: a path that cannot be examined, for instance for lack of access, is
// not reported as missing.
bool isMissing(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// GetFileAttributesW describes a link itself and not its target, so the reparse attribute shows up
// here.
bool isLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::wstring folderAbove(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

std::wstring processSerial(unsigned serial) {
    return std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(serial);
}

// A copy that the user can write, whatever the attributes of the program folder's file.
bool copyWritable(const std::wstring& source, const std::wstring& target) {
    // TRUE makes the copy fail if the target exists, with the ERROR_FILE_EXISTS that fillIn looks
    // for.
    if (!CopyFileW(source.c_str(), target.c_str(), TRUE)) return false;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // CopyFileW carries the source's attributes over, so a read-only original gives a read-only
    // copy until this call: 0x21 becomes 0x20.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           SetFileAttributesW(target.c_str(), (attributes & ~FILE_ATTRIBUTE_READONLY) | FILE_ATTRIBUTE_ARCHIVE);
}

// A new folder beside userFolder to put the copy together in.
std::wstring createStagingFolder(const std::wstring& userFolder) {
    for (unsigned serial = 0;; ++serial) {
        // For process 1234 the names end in .1234-0.new, then .1234-1.new while names are taken.
        // Lying beside userFolder, the staging folder can be moved into place by a plain rename.
        std::wstring staging = userFolder + L"." + processSerial(serial) + L".new";
        if (CreateDirectoryW(staging.c_str(), nullptr)) return staging;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
}

void removeStagingFolder(const std::wstring& staging) {
    // RemoveDirectoryW removes only an empty folder, so the files have to go first.
    for (const wchar_t* name : copiedFiles) DeleteFileW((staging + L"\\" + name).c_str());
    RemoveDirectoryW(staging.c_str());
}

bool copyInto(const std::wstring& programFolder, const std::wstring& staging) {
    for (const wchar_t* name : copiedFiles) {
        const std::wstring source = programFolder + L"\\" + name;
        // A file the program folder lacks is no failure; makeUserCopy checks at its end that the
        // first one is there.
        if (isMissing(source)) continue;
        if (!copyWritable(source, staging + L"\\" + name)) return false;
    }
    return true;
}

bool makeNewCopy(const std::wstring& programFolder, const std::wstring& userFolder) {
    const std::wstring staging = createStagingFolder(userFolder);
    if (staging.empty()) return false;
    // MoveFileW does not replace an existing folder, so if two processes get here together, the
    // first rename wins.
    if (copyInto(programFolder, staging) && MoveFileW(staging.c_str(), userFolder.c_str())) return true;
    removeStagingFolder(staging);
    // The process that lost the race still succeeds, with the folder the other one put in place.
    return isFolder(userFolder);
}

// Takes a missing file of the copy from the program folder: copied under another name
// first, then given its name without replacing what may have come meanwhile.
void fillIn(const std::wstring& source, const std::wstring& target) {
    if (isMissing(source) || !isMissing(target)) return;
    for (unsigned serial = 0;; ++serial) {
        const std::wstring partial = target + L"." + processSerial(serial) + L".new";
        if (copyWritable(source, partial)) {
            if (!MoveFileW(partial.c_str(), target.c_str())) DeleteFileW(partial.c_str());
            return;
        }
        // Read before DeleteFileW, which can change the last error. Only a name already taken
        // leads to another try.
        const DWORD error = GetLastError();
        DeleteFileW(partial.c_str());
        if (error != ERROR_FILE_EXISTS) return;
    }
}

void fillInMissingFiles(const std::wstring& programFolder, const std::wstring& userFolder) {
    for (const wchar_t* name : copiedFiles) fillIn(programFolder + L"\\" + name, userFolder + L"\\" + name);
}

}  // namespace

bool runsElevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                          elevation.TokenIsElevated != 0;
    CloseHandle(token);
    return elevated;
}

std::wstring userSettingsFolder() {
    PWSTR roaming = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming);
    std::wstring folder = SUCCEEDED(found) ? std::wstring(roaming) + L"\\Quib\\QuibCalculator" : std::wstring();
    // The buffer has to be freed whether or not the call succeeded; a null pointer is allowed.
    CoTaskMemFree(roaming);
    return folder;
}

bool canCreateFileIn(const std::wstring& folder) {
    for (unsigned serial = 0;; ++serial) {
        const std::wstring probe = folder + L"\\quibcalc.ini." + processSerial(serial) + L".probe";
        // CREATE_NEW leaves an existing file alone, and closing the handle deletes the probe.
        // Really creating a file also takes access rights into account, which the folder's
        // attributes do not show.
        const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return false;
    }
}

bool freeOfLinks(const std::wstring& userFolder) {
    // A path that does not exist is no link, so a user folder not made yet passes.
    if (isLink(folderAbove(userFolder)) || isLink(userFolder)) return false;
    for (const wchar_t* name : copiedFiles) {
        if (isLink(userFolder + L"\\" + name)) return false;
    }
    return true;
}

bool makeUserCopy(const std::wstring& programFolder, const std::wstring& userFolder) {
    const std::wstring vendorFolder = folderAbove(userFolder);
    // CreateDirectoryW makes one level only, so this folder must exist before a staging folder can
    // be made in it.
    if (!CreateDirectoryW(vendorFolder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    if (isFolder(userFolder)) {
        fillInMissingFiles(programFolder, userFolder);
    } else if (!makeNewCopy(programFolder, userFolder)) {
        return false;
    }
    // Looked at again because another process may have supplied the folder, and because the copy
    // counts only with its first file present.
    return freeOfLinks(userFolder) && isFile(userFolder + L"\\" + copiedFiles[0]);
}

SettingsPlace resolveSettingsFolder(const std::wstring& programFolder) {
    std::wstring userFolder;
    bool userFolderUsable = false;
    bool copyTried = false;
    const SettingsFolder chosen = chooseSettingsFolder({
        [] { return runsElevated(); },
        [&] {
            // Stored outside the lambda because the copy check and the final result use it after
            // this check has run.
            userFolder = userSettingsFolder();
            userFolderUsable = !userFolder.empty() && freeOfLinks(userFolder);
            if (!userFolderUsable || !isFile(userFolder + L"\\" + copiedFiles[0])) return false;
            // An existing copy may lack pos.ini. The outcome does not matter here, since the first
            // file alone makes the copy.
            fillInMissingFiles(programFolder, userFolder);
            return true;
        },
        [&] { return canCreateFileIn(programFolder); },
        [&] {
            // Stays false for an elevated process or a writable program folder, as this check is
            // then not reached and no copy is awaited.
            copyTried = true;
            return userFolderUsable && makeUserCopy(programFolder, userFolder);
        },
    });
    if (chosen == SettingsFolder::User) return {userFolder, {}};
    // A copy that a link stands in for is never awaited: it would never be used.
    const bool await = copyTried && userFolderUsable;
    return {programFolder, await ? userFolder + L"\\" + copiedFiles[0] : std::wstring()};
}

bool awaitedCopyAppeared(const SettingsPlace& place) {
    // An empty path means that nothing is awaited.
    return !place.awaitedCopy.empty() && GetFileAttributesW(place.awaitedCopy.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace quib
