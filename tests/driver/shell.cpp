#include "tests/driver/shell.h"

#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

namespace quib::test {

namespace {

BOOL CALLBACK endFolderWindow(HWND window, LPARAM ended) {
    wchar_t className[64] = L"";
    GetClassNameW(window, className, 64);
    if (lstrcmpW(className, L"ExplorerWClass") != 0 && lstrcmpW(className, L"CabinetWClass") != 0) return TRUE;
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    if (const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 10000);
        CloseHandle(process);
        ++*reinterpret_cast<int*>(ended);
    }
    return TRUE;
}

}  // namespace

std::wstring shellFolder(int folder) {
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

int endFolderWindows(int expected) {
    int ended = 0;
    EnumWindows(endFolderWindow, reinterpret_cast<LPARAM>(&ended));
    for (int tries = 0; tries < 100 && ended < expected; ++tries) {
        Sleep(100);
        EnumWindows(endFolderWindow, reinterpret_cast<LPARAM>(&ended));
    }
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, L"winemenubuilder.exe") != 0) continue;
        if (const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 10000);
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
    return ended;
}

}  // namespace quib::test
