#include "uninstaller/removal.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <optional>

#include "common/errors.h"
#include "installer/core/destination.h"
#include "installer/core/file_table.h"
#include "installer/core/installation.h"
#include "installer/registry.h"
#include "installer/win_files.h"
#include "settings/settings_folder_win.h"
#include "ui/text.h"

namespace quib::uninstaller {

namespace {

using installer::HeldDestination;

std::string shellFolder(int folder) {
    wchar_t path[MAX_PATH] = L"";
    return SUCCEEDED(SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path)) ? ui::narrow(path) : "";
}

bool isUnder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && installer::liesIn(path, folder) && path[folder.size()] == '\\';
}

// A file outside the destination, in a folder only administrators or the user change: gone
// unless it could not be deleted.
void removeShortcut(const std::string& path, std::vector<std::string>& notRemoved) {
    if (!DeleteFileW(ui::widen(path).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND &&
        GetLastError() != ERROR_PATH_NOT_FOUND)
        notRemoved.push_back(path);
}

// The shortcut in the common Startup folder, and the item of the user's start-up group: the
// shell made it as "<caption>.lnk" in the group's folder below the user's Programs, which is
// the user's Startup folder unless that was moved; our own client made it there too. The
// files are deleted here rather than through the shell, which would open the group's
// folder window to delete an item.
void removeStartupItems(std::vector<std::string>& notRemoved) {
    const std::string shortcutName = std::string("\\") + installer::ItemCaption + ".lnk";
    const std::string common = shellFolder(CSIDL_COMMON_STARTUP);
    if (!common.empty()) removeShortcut(common + shortcutName, notRemoved);
    const std::string own = shellFolder(CSIDL_STARTUP);
    if (!own.empty()) removeShortcut(own + shortcutName, notRemoved);
    const std::string group = installer::startupGroupName(installer::readStartupFolder());
    const std::string programs = shellFolder(CSIDL_PROGRAMS);
    if (installer::isPlainFolderName(group) && !programs.empty()) {
        const std::string groupFolder = programs + "\\" + group;
        if (CompareStringOrdinal(ui::widen(groupFolder).c_str(), -1, ui::widen(own).c_str(), -1, TRUE) != CSTR_EQUAL)
            removeShortcut(groupFolder + shortcutName, notRemoved);
    }
}

void removeUninstallKey(std::vector<std::string>& notRemoved) {
    const LSTATUS status = RegDeleteKeyExW(HKEY_LOCAL_MACHINE, installer::UninstallKey, KEY_WOW64_32KEY, 0);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        notRemoved.push_back("HKEY_LOCAL_MACHINE\\" + ui::narrow(installer::UninstallKey));
}

// The destination held with its images folder; without it when that folder is a link,
// which is then named as not removed.
std::unique_ptr<HeldDestination> holdDestination(const std::string& destination, std::vector<std::string>& notRemoved) {
    const std::string images = destination + "\\images";
    try {
        return std::make_unique<HeldDestination>(destination, std::vector<std::string>{"images"});
    } catch (const AppError& error) {
        if (error.subject() != images) throw;
    }
    auto held = std::make_unique<HeldDestination>(destination, std::vector<std::string>{});
    notRemoved.push_back(images);
    return held;
}

}  // namespace

std::vector<std::string> removeInstallation(const std::string& destination) {
    std::vector<std::string> notRemoved;
    installer::refuseLinksOnPath(destination);
    const auto held = holdDestination(destination, notRemoved);
    const std::string images = destination + "\\images";
    const bool imagesHeld = held->directoryExists(images);
    for (const auto& row : installer::fileTable()) {
        const std::string target = installer::TargetPath(destination, row);
        if (isUnder(target, images) && !imagesHeld) continue;
        try {
            held->removeFile(target);
        } catch (const AppError&) {
            notRemoved.push_back(target);
        }
    }
    for (const std::string& folder : {images, destination}) {
        try {
            held->removeDirectoryIfEmpty(folder);
        } catch (const AppError&) {
            notRemoved.push_back(folder);
        }
    }
    removeStartupItems(notRemoved);
    removeUninstallKey(notRemoved);
    return notRemoved;
}

std::vector<std::string> removeUserSettings() {
    std::vector<std::string> notRemoved;
    const std::wstring folder = userSettingsFolder();
    if (folder.empty() || GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) return notRemoved;
    if (!freeOfLinks(folder)) {
        notRemoved.push_back(ui::narrow(folder));
        return notRemoved;
    }
    {
        // Held, sharing no deleting: no one renames or replaces the folder meanwhile.
        const HANDLE held =
            CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (held == INVALID_HANDLE_VALUE) {
            notRemoved.push_back(ui::narrow(folder));
            return notRemoved;
        }
        for (const wchar_t* name : {L"quibcalc.ini", L"pos.ini"}) {
            const std::wstring file = folder + L"\\" + name;
            if (!DeleteFileW(file.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
                notRemoved.push_back(ui::narrow(file));
        }
        CloseHandle(held);
    }
    // Each goes only when it holds nothing more.
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(folder.substr(0, folder.find_last_of(L'\\')).c_str());
    return notRemoved;
}

}  // namespace quib::uninstaller
