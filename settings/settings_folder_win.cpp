/*
 * Settles on Windows which folder holds a run's settings files, and prepares the user's own copy
 * where one is needed. resolveSettingsFolder drives it by handing chooseSettingsFolder four checks
 * that share local state: the user folder's path found by the second is used by the fourth and by
 * the result. Files and folders are built under names carrying the process id and then renamed
 * without replacing, so several starts at once can race and the loser accepts what the winner
 * made. The copy is looked at again after it is made, and links rule it out.
 */
#include "settings/settings_folder_win.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <string>

#include "settings/core/settings.h"
#include "settings/core/settings_folder.h"
#include "settings/core/settings_io.h"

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

// True only when the system says the path is not there. A file that exists but can't be queried,
// say for lack of rights, is not missing, so callers don't quietly treat it as absent.
bool isMissing(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// GetFileAttributesW reports on the link itself, not on its target, so a link is seen even when it
// points nowhere.
bool isLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::wstring folderAbove(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// The process id keeps two running processes apart and the serial separates the tries of one
// process: process 4120 gives 4120-0, then 4120-1.
std::wstring processSerial(unsigned serial) {
    return std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(serial);
}

// A copy that the user can write, whatever the attributes of the program folder's file.
bool copyWritable(const std::wstring& source, const std::wstring& target) {
    if (!CopyFileW(source.c_str(), target.c_str(), TRUE)) return false;
    // CopyFileW carries the attributes over, so a read-only source gives a read-only copy.
    // Clearing that bit turns 0x21 (read-only and archive) into 0x20.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           SetFileAttributesW(target.c_str(), (attributes & ~FILE_ATTRIBUTE_READONLY) | FILE_ATTRIBUTE_ARCHIVE);
}

// A new folder beside userFolder to put the copy together in.
std::wstring createStagingFolder(const std::wstring& userFolder) {
    for (unsigned serial = 0;; ++serial) {
        std::wstring staging = userFolder + L"." + processSerial(serial) + L".new";
        if (CreateDirectoryW(staging.c_str(), nullptr)) return staging;
        // Only a name already taken is worth another serial. Any other error would come back for
        // each name, so the loop ends with an empty path, which makeNewCopy takes as failure.
        if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
}

void removeStagingFolder(const std::wstring& staging) {
    // RemoveDirectoryW removes only an empty folder, so the files go first. One that was never
    // copied just fails to delete.
    for (const wchar_t* name : copiedFiles) DeleteFileW((staging + L"\\" + name).c_str());
    RemoveDirectoryW(staging.c_str());
}

bool copyInto(const std::wstring& programFolder, const std::wstring& staging) {
    for (const wchar_t* name : copiedFiles) {
        const std::wstring source = programFolder + L"\\" + name;
        // A file the program folder lacks is skipped and the copy still succeeds. One that is
        // there but can't be copied fails the whole copy.
        if (isMissing(source)) continue;
        if (!copyWritable(source, staging + L"\\" + name)) return false;
    }
    return true;
}

bool makeNewCopy(const std::wstring& programFolder, const std::wstring& userFolder) {
    const std::wstring staging = createStagingFolder(userFolder);
    if (staging.empty()) return false;
    // MoveFileW fails when userFolder already exists, so a folder another start finished first
    // stays untouched.
    if (copyInto(programFolder, staging) && MoveFileW(staging.c_str(), userFolder.c_str())) return true;
    removeStagingFolder(staging);
    // Losing that race still counts as success: the other start's folder is there, and
    // makeUserCopy goes on to check what it holds.
    return isFolder(userFolder);
}

// Takes a missing file of the copy from the program folder: copied under another name
// first, then given its name without replacing what may have come meanwhile.
void fillIn(const std::wstring& source, const std::wstring& target) {
    if (isMissing(source) || !isMissing(target)) return;
    for (unsigned serial = 0;; ++serial) {
        const std::wstring partial = target + L"." + processSerial(serial) + L".new";
        if (copyWritable(source, partial)) {
            // The rename fails if target has appeared since the check above; that file stays and
            // this one is dropped.
            if (!MoveFileW(partial.c_str(), target.c_str())) DeleteFileW(partial.c_str());
            return;
        }
        // Kept before DeleteFileW, which can overwrite the last error.
        const DWORD error = GetLastError();
        DeleteFileW(partial.c_str());
        if (error != ERROR_FILE_EXISTS) return;
    }
}

void fillInMissingFiles(const std::wstring& programFolder, const std::wstring& userFolder) {
    for (const wchar_t* name : copiedFiles) fillIn(programFolder + L"\\" + name, userFolder + L"\\" + name);
}

// The settings layer takes its paths in UTF-8.
std::string utf8(const std::wstring& text) {
    // The first call only measures the UTF-8 length and the second converts into a string of that
    // size. The length is passed explicitly, so no terminating zero is counted.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length, nullptr,
                        nullptr);
    return result;
}

// The local time as 20261227-223015.
std::wstring timeStamp() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t text[32];
    swprintf(text, sizeof text / sizeof text[0], L"%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay,
             now.wHour, now.wMinute, now.wSecond);
    return text;
}

// Moves a damaged copy of quibcalc.ini out of the way, to a dated name beside it, when the
// program folder's file is there and whole to take its place. True when it was moved.
bool setAsideDamagedCopy(const std::wstring& programFolder, const std::wstring& copy) {
    const std::wstring original = programFolder + L"\\" + copiedFiles[0];
    // The program folder's file is judged first: if it is missing or damaged itself, the user's
    // file stays where it is, since nothing could replace it.
    if (!isFile(original) || settingsFileDamaged(utf8(original)) || !settingsFileDamaged(utf8(copy))) return false;
    const std::wstring setAside = copy + L".damaged-" + timeStamp();
    for (unsigned serial = 0;; ++serial) {
        // Two in the same second get different names: the first ends in .damaged-20261227-223015,
        // the next in .damaged-20261227-223015-1.
        const std::wstring name = serial == 0 ? setAside : setAside + L"-" + std::to_wstring(serial);
        if (MoveFileW(copy.c_str(), name.c_str())) return true;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
}

bool olderThanAMinute(const FILETIME& written) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    constexpr ULONGLONG minute = 60ULL * 10000000ULL;  // in 100-ns units
    // File times are unsigned, so the minute is added to the older side. Subtracting written from
    // now would wrap to a huge age for a file dated in the future; here it counts as recent.
    return ticks(now) > ticks(written) + minute;
}

}  // namespace

bool runsElevated() {
    HANDLE token = nullptr;
    // A failed query counts as not elevated, here and below, so the choice goes on to the user's
    // folder.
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
    // The buffer is to be freed whether or not the call succeeded; freeing null does nothing.
    CoTaskMemFree(roaming);
    return folder;
}

bool canCreateFileIn(const std::wstring& folder) {
    for (unsigned serial = 0;; ++serial) {
        const std::wstring probe = folder + L"\\quibcalc.ini." + processSerial(serial) + L".probe";
        // Creating a real file tests what the rights, the disk and the system allow together.
        // CREATE_NEW keeps the probe from opening a file that already has the name.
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
    if (isLink(folderAbove(userFolder)) || isLink(userFolder)) return false;
    for (const wchar_t* name : copiedFiles) {
        if (isLink(userFolder + L"\\" + name)) return false;
    }
    return true;
}

bool makeUserCopy(const std::wstring& programFolder, const std::wstring& userFolder) {
    const std::wstring vendorFolder = folderAbove(userFolder);
    // Creates just this one level, so the folder above it has to exist. One already there is the
    // usual case, not an error.
    if (!CreateDirectoryW(vendorFolder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    if (isFolder(userFolder)) {
        fillInMissingFiles(programFolder, userFolder);
    } else if (!makeNewCopy(programFolder, userFolder)) {
        return false;
    }
    // Judged by what is there now, not by the steps above. If the program folder has only pos.ini,
    // the folder is made with pos.ini in it and the result is still false.
    return freeOfLinks(userFolder) && isFile(userFolder + L"\\" + copiedFiles[0]);
}

SettingsPlace resolveSettingsFolder(const std::wstring& programFolder) {
    std::wstring userFolder;
    std::wstring renewed;
    bool userFolderUsable = false;
    bool copyTried = false;
    const SettingsFolder chosen = chooseSettingsFolder({
        [] { return runsElevated(); },
        [&] {
            userFolder = userSettingsFolder();
            // Stays false for an elevated process, which never gets to this check, so no copy is
            // awaited for it either.
            userFolderUsable = !userFolder.empty() && freeOfLinks(userFolder);
            const std::wstring copy = userFolder + L"\\" + copiedFiles[0];
            if (!userFolderUsable || !isFile(copy)) return false;
            if (setAsideDamagedCopy(programFolder, copy)) renewed = copy;
            // Runs after the damaged file is moved away, so that quibcalc.ini is missing by now
            // and gets copied anew. It also supplies a missing pos.ini to an older copy.
            fillInMissingFiles(programFolder, userFolder);
            return isFile(copy);
        },
        [&] { return canCreateFileIn(programFolder); },
        [&] {
            copyTried = true;
            return userFolderUsable && makeUserCopy(programFolder, userFolder);
        },
    });
    if (chosen == SettingsFolder::User) return {userFolder, {}, renewed};
    // A copy that a link stands in for is never awaited: it would never be used.
    const bool await = copyTried && userFolderUsable;
    return {programFolder, await ? userFolder + L"\\" + copiedFiles[0] : std::wstring(), {}};
}

void removeLeftoverTemporaries(const std::wstring& folder) {
    for (const wchar_t* name : copiedFiles) {
        WIN32_FIND_DATAW found{};
        // The pattern only narrows the search; isTemporaryName decides on the exact name, and the
        // age test spares a save still under way.
        const HANDLE search = FindFirstFileW((folder + L"\\" + name + L".*.tmp").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                settings_io::isTemporaryName(utf8(found.cFileName), utf8(name)) &&
                olderThanAMinute(found.ftLastWriteTime))
                DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
}

// Tells presence only: a lookup that fails for whatever reason counts as not there yet.
bool awaitedCopyAppeared(const SettingsPlace& place) {
    return !place.awaitedCopy.empty() && GetFileAttributesW(place.awaitedCopy.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace quib
