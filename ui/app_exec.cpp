#include "ui/app_exec.h"

#include <string>
#include <vector>

#include "common/errors.h"
#include "ui/dispatch.h"
#include "ui/text.h"

namespace quib::ui {

namespace {

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { CloseHandle(handle_); }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// The system's text for an error code, without its line break and full stop: the
// error box adds its own full stop.
std::string systemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = buffer ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    if (!text.empty() && text.back() == L'.') text.pop_back();
    return narrow(text);
}

// The windows through which COM brings a screen reader's calls into this thread's
// apartment: message-only windows of its own class.
std::vector<HWND> comWindowsOfThisThread() {
    std::vector<HWND> found;
    for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, L"OleMainThreadWndClass", nullptr));) {
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) found.push_back(window);
    }
    return found;
}

// Waits for the process while answering what is asked of the thread's windows: sent
// messages (a reader's WM_GETOBJECT among them), paints, and the calls that COM brings in for
// a reader. Input, posted commands and timers stay in the queue until the wait is over, so
// nothing the user does meanwhile runs before the program has ended. Forged messages posted
// to COM's windows are dropped, as every other loop of the thread drops them.
void waitAnswering(HANDLE process) {
    for (;;) {
        const DWORD woke =
            MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_SENDMESSAGE | QS_PAINT | QS_POSTMESSAGE);
        if (woke != WAIT_OBJECT_0 + 1) return;
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);  // runs the sent ones
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) DispatchMessageW(&msg);
        for (const HWND com : comWindowsOfThisThread()) {
            while (PeekMessageW(&msg, com, 0, 0, PM_REMOVE)) {
                if (!isForgedMessage(msg)) DispatchMessageW(&msg);
            }
        }
    }
}

}  // namespace

DWORD TAppExec::execute() const {
    std::wstring commandLine = CommandLine;  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr,
                        Directory.empty() ? nullptr : Directory.c_str(), &startup, &process)) {
        const DWORD code = GetLastError();
        throw AppError(ErrorKind::ProcessStart, systemMessage(code), static_cast<int>(code));
    }
    const OwnedHandle processHandle(process.hProcess);
    const OwnedHandle threadHandle(process.hThread);
    waitAnswering(process.hProcess);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    return exitCode;
}

std::wstring quotedPath(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace quib::ui
