// The uninstaller's start. Run from the destination ("uninstall.exe [/quiet]"), it copies
// itself into a new folder that only administrators can change and hands over to that copy
// ("uninstall.exe /remove PROCESS EVENT DESTINATION [/quiet]"), so that its own file can go
// with the others: it ends once the copy holds it (told by the event). The copy waits for
// the original to end, asks, closes what runs from the
// destination, removes the installation, says what it did, and has itself and its folder
// removed at the next start of Windows.
#include <windows.h>
#include <sddl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "installer/core/destination.h"
#include "installer/core/installation.h"
#include "installer/running_programs.h"
#include "settings/settings_folder_win.h"
#include "uninstaller/removal.h"
#include "ui/app_exec.h"
#include "ui/dispatch.h"
#include "ui/system_library.h"
#include "ui/text.h"

namespace quib::uninstaller {

namespace {

constexpr const wchar_t* Caption = L"Quib Calculator";
// Administrators and the system only: no one else can put anything beside the copy.
constexpr const wchar_t* CopyFolderRights = L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";
// The event the copy sets once it holds the original: only administrators may set it.
constexpr const wchar_t* EventRights = L"D:P(A;;GA;;;BA)(A;;GA;;;SY)";
// Each side waits no longer than this for the other's step, which takes moments.
constexpr DWORD HandOverMillis = 30000;

struct Arguments {
    bool quiet = false;
    bool remove = false;
    DWORD original = 0;
    std::wstring ready;
    std::wstring destination;
};

Arguments readArguments() {
    Arguments arguments;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return arguments;
    std::vector<std::wstring> list(words + 1, words + count);
    LocalFree(static_cast<HLOCAL>(words));
    if (list.size() >= 4 && list[0] == L"/remove") {
        arguments.remove = true;
        arguments.original = std::wcstoul(list[1].c_str(), nullptr, 10);
        arguments.ready = list[2];
        arguments.destination = list[3];
        list.erase(list.begin(), list.begin() + 4);
    }
    for (const auto& word : list) arguments.quiet = arguments.quiet || lstrcmpiW(word.c_str(), L"/quiet") == 0;
    return arguments;
}

std::wstring ownPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (size == 0) throw AppError(ErrorKind::InOut, "uninstall.exe", static_cast<int>(GetLastError()));
        if (size < path.size()) {
            path.resize(size);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// A folder of its own below the Windows temporary folder, made anew under the first free
// serial number, with rights for administrators and the system alone.
std::wstring makeCopyFolder() {
    wchar_t windows[MAX_PATH] = L"";
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        throw AppError(ErrorKind::InOut, "Windows", static_cast<int>(GetLastError()));
    SECURITY_ATTRIBUTES rights{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(CopyFolderRights, SDDL_REVISION_1,
                                                              &rights.lpSecurityDescriptor, nullptr))
        throw AppError(ErrorKind::InOut, "Temp", static_cast<int>(GetLastError()));
    const std::wstring base = std::wstring(windows) + L"\\Temp\\QuibUninstall-";
    for (unsigned serial = 1;; ++serial) {
        std::wstring folder = base + std::to_wstring(serial);
        if (CreateDirectoryW(folder.c_str(), &rights)) {
            LocalFree(rights.lpSecurityDescriptor);
            return folder;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS || serial == 100000) {
            LocalFree(rights.lpSecurityDescriptor);
            throw AppError(ErrorKind::InOut, ui::narrow(folder), static_cast<int>(error));
        }
    }
}

// A new event of its own name that only administrators can set; its name in name.
HANDLE makeReadyEvent(std::wstring& name) {
    SECURITY_ATTRIBUTES rights{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(EventRights, SDDL_REVISION_1,
                                                              &rights.lpSecurityDescriptor, nullptr))
        throw AppError(ErrorKind::ProcessStart, "uninstall.exe", static_cast<int>(GetLastError()));
    const std::wstring base = L"Local\\QuibUninstall-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    HANDLE event = nullptr;
    for (unsigned serial = 1; !event && serial <= 100000; ++serial) {
        name = base + std::to_wstring(serial);
        event = CreateEventW(&rights, TRUE, FALSE, name.c_str());
        if (event && GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(event);
            event = nullptr;
        }
    }
    LocalFree(rights.lpSecurityDescriptor);
    if (!event) throw AppError(ErrorKind::ProcessStart, "uninstall.exe", static_cast<int>(GetLastError()));
    return event;
}

// Copies this program into a folder of its own, starts the copy for the destination this
// program lies in and returns once the copy holds this process (or has failed to).
void handOverToCopy(bool quiet) {
    const std::wstring original = ownPath();
    const std::wstring folder = makeCopyFolder();
    const std::wstring copy = folder + L"\\" + ui::widen(installer::UninstallerName);
    if (!CopyFileW(original.c_str(), copy.c_str(), TRUE))
        throw AppError(ErrorKind::InOut, ui::narrow(copy), static_cast<int>(GetLastError()));
    std::wstring ready;
    const HANDLE readyEvent = makeReadyEvent(ready);
    std::wstring commandLine = ui::quotedPath(copy) + L" /remove " + std::to_wstring(GetCurrentProcessId()) + L" " +
                               ready + L" " + ui::quotedPath(folderOf(original)) + (quiet ? L" /quiet" : L"");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &started)) {
        const DWORD error = GetLastError();
        CloseHandle(readyEvent);
        throw AppError(ErrorKind::ProcessStart, ui::narrow(copy), static_cast<int>(error));
    }
    const HANDLE either[] = {readyEvent, started.hProcess};
    WaitForMultipleObjects(2, either, FALSE, HandOverMillis);
    CloseHandle(readyEvent);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

// The copy holds the original, tells it so, and waits for it to end.
void waitForOriginal(const Arguments& arguments) {
    const HANDLE original = OpenProcess(SYNCHRONIZE, FALSE, arguments.original);
    if (const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, arguments.ready.c_str())) {
        SetEvent(ready);
        CloseHandle(ready);
    }
    if (original) {
        WaitForSingleObject(original, HandOverMillis);
        CloseHandle(original);
    }
}

bool ask(const std::wstring& question, UINT defaultButton) {
    return ui::messageBox(nullptr, question, Caption, MB_YESNO | MB_ICONQUESTION | defaultButton) == IDYES;
}

// The removal, as the copy does it; its exit code.
int uninstall(const std::string& destination, bool quiet) {
    if (!quiet && !ask(L"Remove Quib Calculator from this computer?", MB_DEFBUTTON1)) return 0;
    const std::wstring settings = userSettingsFolder();
    const bool withSettings = !quiet && !settings.empty() &&
                              GetFileAttributesW(settings.c_str()) != INVALID_FILE_ATTRIBUTES &&
                              ask(L"Remove your own settings of Quib Calculator too?\n\n" + settings, MB_DEFBUTTON2);
    // Asked for nothing, a running setup is not waited for: nothing is removed.
    if (quiet && !installer::processesRunning(destination, installer::SetupName).empty()) return 2;
    if (!quiet && !installer::setupClosed(nullptr, destination)) return 2;
    installer::closeCalculators(destination);

    std::vector<std::string> notRemoved = removeInstallation(destination);
    if (withSettings) {
        for (auto& each : removeUserSettings()) notRemoved.push_back(std::move(each));
    }
    if (quiet) return notRemoved.empty() ? 0 : 1;
    std::wstring report = L"Quib Calculator has been removed.";
    if (!notRemoved.empty()) {
        report = L"Quib Calculator has been removed, except for:\n";
        for (const auto& each : notRemoved) report += L"\n" + ui::widen(each);
    }
    ui::messageBox(nullptr, report, Caption, MB_OK | (notRemoved.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
    return notRemoved.empty() ? 0 : 1;
}

// The copy and its folder go at the next start of Windows, the earliest they can.
void removeOwnCopyLater() {
    const std::wstring copy = ownPath();
    MoveFileExW(copy.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(folderOf(copy).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace

}  // namespace quib::uninstaller

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace quib;
    using namespace quib::uninstaller;
    // DLLs loaded from here on, and those they load, come from the system folder only.
    ui::restrictDllSearch();
    ui::setApplicationTitle(L"Quib Calculator Uninstaller");
    const Arguments arguments = readArguments();
    int result = 1;
    if (!arguments.remove) {
        ui::runGuarded([&] {
            handOverToCopy(arguments.quiet);
            result = 0;
        });
        return result;
    }
    waitForOriginal(arguments);
    ui::runGuarded([&] {
        const std::string destination = ui::narrow(arguments.destination);
        if (!installer::isFullFolderPath(destination)) throw AppError(ErrorKind::InOut, destination, io::PathNotFound);
        result = uninstall(destination, arguments.quiet);
    });
    removeOwnCopyLater();
    return result;
}
