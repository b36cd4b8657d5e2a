#include "settings/settings_folder_win.h"

#include <windows.h>
#include <shlobj.h>

#include "settings/core/settings_folder.h"

namespace quib {

namespace {

// The files a user's copy holds.
constexpr const wchar_t* copiedFiles[] = {L"quibcalc.ini", L"pos.ini"};

bool isFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isMissing(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::wstring processSerial(unsigned serial) {
    return std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(serial);
}

// A new folder beside userFolder to put the copy together in.
std::wstring createStagingFolder(const std::wstring& userFolder) {
    for (unsigned serial = 0;; ++serial) {
        std::wstring staging = userFolder + L"." + processSerial(serial) + L".new";
        if (CreateDirectoryW(staging.c_str(), nullptr)) return staging;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
}

void removeStagingFolder(const std::wstring& staging) {
    for (const wchar_t* name : copiedFiles) DeleteFileW((staging + L"\\" + name).c_str());
    RemoveDirectoryW(staging.c_str());
}

bool copyInto(const std::wstring& programFolder, const std::wstring& staging) {
    for (const wchar_t* name : copiedFiles) {
        const std::wstring source = programFolder + L"\\" + name;
        if (isMissing(source)) continue;
        if (!CopyFileW(source.c_str(), (staging + L"\\" + name).c_str(), TRUE)) return false;
    }
    return true;
}

}  // namespace

std::wstring userSettingsFolder() {
    PWSTR roaming = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming);
    std::wstring folder = SUCCEEDED(found) ? std::wstring(roaming) + L"\\Quib\\QuibCalculator" : std::wstring();
    CoTaskMemFree(roaming);
    return folder;
}

bool canCreateFileIn(const std::wstring& folder) {
    for (unsigned serial = 0;; ++serial) {
        const std::wstring probe = folder + L"\\quibcalc.ini." + processSerial(serial) + L".probe";
        const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return false;
    }
}

bool makeUserCopy(const std::wstring& programFolder, const std::wstring& userFolder) {
    const std::wstring vendorFolder = userFolder.substr(0, userFolder.find_last_of(L'\\'));
    if (!CreateDirectoryW(vendorFolder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    const std::wstring staging = createStagingFolder(userFolder);
    if (staging.empty()) return false;
    if (copyInto(programFolder, staging) && MoveFileW(staging.c_str(), userFolder.c_str())) return true;
    removeStagingFolder(staging);
    return isFolder(userFolder);
}

std::wstring resolveSettingsFolder(const std::wstring& programFolder) {
    const std::wstring userFolder = userSettingsFolder();
    const SettingsFolder chosen = chooseSettingsFolder({
        [&] { return !userFolder.empty() && isFolder(userFolder); },
        [&] { return canCreateFileIn(programFolder); },
        [&] { return !userFolder.empty() && makeUserCopy(programFolder, userFolder); },
    });
    return chosen == SettingsFolder::User ? userFolder : programFolder;
}

}  // namespace quib
