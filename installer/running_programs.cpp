#include "installer/running_programs.h"

#include <tlhelp32.h>

#include "common/errors.h"
#include "installer/core/installation.h"
#include "installer/win_files.h"
#include "ui/app_exec.h"
#include "ui/dispatch.h"
#include "ui/text.h"

namespace quib::installer {

namespace {

// A calculator saves its position and ends within moments of its Exit; one that has not
// ended by then is stuck.
constexpr DWORD CalculatorExitMillis = 10000;

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HANDLE handle_;
};

// Where the system finally has the file or folder at path; empty when it cannot be opened.
std::wstring finalPathOf(const std::wstring& path) {
    const Handle object(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!object) return {};
    try {
        return finalPath(object.get(), ui::narrow(path));
    } catch (const AppError&) {
        return {};
    }
}

std::wstring imagePathOf(HANDLE process) {
    wchar_t image[MAX_PATH * 4] = L"";
    DWORD size = static_cast<DWORD>(std::size(image));
    if (!QueryFullProcessImageNameW(process, 0, image, &size)) return {};
    const std::wstring final = finalPathOf(image);
    return final.empty() ? image : final;
}

bool samePathText(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

struct WindowsOf {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK collectMainWindow(HWND window, LPARAM context) {
    auto& wanted = *reinterpret_cast<WindowsOf*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t className[16] = L"";
    if (processId == wanted.processId && GetClassNameW(window, className, static_cast<int>(std::size(className))) &&
        lstrcmpW(className, L"TForm1") == 0)
        wanted.windows.push_back(window);
    return TRUE;
}

// A primary token like the process's, for a program started with its rights; null when the
// system does not give one.
HANDLE primaryTokenOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_DUPLICATE | TOKEN_QUERY, &token)) return nullptr;
    HANDLE primary = nullptr;
    constexpr DWORD access =
        TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY | TOKEN_ADJUST_DEFAULT | TOKEN_ADJUST_SESSIONID;
    if (!DuplicateTokenEx(token, access, nullptr, SecurityImpersonation, TokenPrimary, &primary)) primary = nullptr;
    CloseHandle(token);
    return primary;
}

}  // namespace

std::vector<DWORD> processesRunning(const std::string& folder, const std::string& programName) {
    const std::wstring finalFolder = finalPathOf(ui::widen(folder));
    if (finalFolder.empty()) return {};
    const std::wstring program = finalFolder + L"\\" + ui::widen(programName);
    std::vector<DWORD> found;
    const Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId()) continue;
        const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        if (process && samePathText(imagePathOf(process.get()), program)) found.push_back(entry.th32ProcessID);
    }
    return found;
}

ClosedCalculator::~ClosedCalculator() {
    if (token_) CloseHandle(token_);
}

void ClosedCalculator::startAgain(const std::string& folder) const {
    if (!closed_) return;
    const std::wstring program = ui::widen(folder + "\\" + CalculatorName);
    std::wstring commandLine = ui::quotedPath(program);
    const std::wstring directory = ui::widen(folder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // The calculator runs again as it ran before, as the user: started with its token where
    // the system lets this process do that itself (which takes the right to assign a primary
    // token), or else through the system's secondary log-on (which takes the right to
    // impersonate, as administrators have).
    bool ran = token_ && (CreateProcessAsUserW(token_, program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                               nullptr, directory.c_str(), &startup, &started) ||
                          CreateProcessWithTokenW(token_, 0, program.c_str(), commandLine.data(), 0, nullptr,
                                                  directory.c_str(), &startup, &started));
    if (!ran)
        ran = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             directory.c_str(), &startup, &started);
    if (!ran) throw AppError(ErrorKind::ProcessStart, ui::narrow(program), static_cast<int>(GetLastError()));
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

ClosedCalculator closeCalculators(const std::string& folder) {
    ClosedCalculator closed;
    for (const DWORD processId : processesRunning(folder, CalculatorName)) {
        const Handle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
        if (!process) continue;
        if (!closed.closed_) closed.token_ = primaryTokenOf(process.get());
        closed.closed_ = true;
        // As the tray menu's Exit: the window's WM_CLOSE saves the position and ends the program.
        WindowsOf main{processId, {}};
        EnumWindows(collectMainWindow, reinterpret_cast<LPARAM>(&main));
        for (const HWND window : main.windows) PostMessageW(window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process.get(), CalculatorExitMillis) != WAIT_OBJECT_0)
            throw AppError(ErrorKind::ProcessStart, folder + "\\" + CalculatorName + " did not close", ERROR_TIMEOUT);
    }
    return closed;
}

bool setupClosed(HWND owner, const std::string& folder) {
    while (!processesRunning(folder, SetupName).empty()) {
        if (ui::messageBox(owner, L"Close Quib Calculator Setup to go on.", L"Warning",
                           MB_RETRYCANCEL | MB_ICONWARNING) == IDCANCEL)
            return false;
    }
    return true;
}

std::optional<ClosedCalculator> closeRunningPrograms(HWND owner, const std::string& folder) {
    if (!setupClosed(owner, folder)) return std::nullopt;
    return closeCalculators(folder);
}

}  // namespace quib::installer
