/*
 * Finds a process that is not among the given ids and whose image path begins with a fixed prefix
 * below the Windows folder, then follows it to its end. The constructor fills process_, id_ and
 * image_ together, and the later calls rely on them: waitForBox picks out windows by id_, while
 * waitForEnd and the destructor work through the handle. Both searches poll with waitFor, because
 * the process and its boxes appear some time after the test starts them.
 */
#include "tests/installer/uninstaller_copy.h"

#include <tlhelp32.h>

#include <algorithm>
#include <optional>

namespace quib::test {

std::vector<DWORD> processIds() {
    std::vector<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        ids.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

UninstallerCopy::UninstallerCopy(const std::vector<DWORD>& before) {
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring prefix = std::wstring(windows) + L"\\Temp\\QuibUninstall-";
    waitFor(
        [&] {
            const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
            PROCESSENTRY32W entry{};
            entry.dwSize = sizeof entry;
            for (BOOL more = Process32FirstW(snapshot, &entry); more && !process_;
                 more = Process32NextW(snapshot, &entry)) {
                // A copy left from an earlier run has the same path prefix, so only its id tells
                // it from the new one.
                if (std::find(before.begin(), before.end(), entry.th32ProcessID) != before.end()) continue;
                const HANDLE process =
                    OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
                if (!process) continue;
                wchar_t image[MAX_PATH] = L"";
                DWORD size = MAX_PATH;
                if (QueryFullProcessImageNameW(process, 0, image, &size) &&
                    _wcsnicmp(image, prefix.c_str(), prefix.size()) == 0) {
                    // The handle stays open for the life of the object, so Windows cannot give id_
                    // to another process while waitForBox compares window owners with it.
                    process_ = process;
                    id_ = entry.th32ProcessID;
                    image_ = image;
                } else {
                    CloseHandle(process);
                }
            }
            CloseHandle(snapshot);
            return process_ != nullptr;
        },
        "the uninstaller's copy", Millis(30000));
}

UninstallerCopy::~UninstallerCopy() {
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 1);
    CloseHandle(process_);
}

MessageBoxInfo UninstallerCopy::waitForBox() const {
    return *waitFor(
        [&]() -> std::optional<MessageBoxInfo> {
            // Goes through the top-level windows from the top of the Z order down, so the
            // uppermost matching box is the one returned.
            for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                // A box without this control does not match yet and is looked for again in the
                // next round, so the text is read only from a control that exists.
                const HWND text = GetDlgItem(window, 0xFFFF);
                if (owner == id_ && IsWindowVisible(window) && windowClass(window) == L"#32770" && text)
                    return MessageBoxInfo{window, systemWindowText(window), windowText(text)};
            }
            return std::nullopt;
        },
        "a message box of the uninstaller", Millis(30000));
}

DWORD UninstallerCopy::waitForEnd() const {
    if (WaitForSingleObject(process_, 30000) != WAIT_OBJECT_0) throw DriverError("the uninstaller did not end");
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

}  // namespace quib::test
