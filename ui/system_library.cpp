#include "ui/system_library.h"

#include <string>

namespace quib::ui {

namespace {

// SetDefaultDllDirectories and the LOAD_LIBRARY_SEARCH_* flags came with Windows 8, and to
// Windows 7 with update KB2533623; without it LoadLibraryExW refuses those flags
// (ERROR_INVALID_PARAMETER).
using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

SetDefaultDllDirectoriesFunction setDefaultDllDirectories() {
    static const auto function = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    return function;
}

std::wstring systemFolder() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

}  // namespace

void restrictDllSearch() {
    if (const auto setDefault = setDefaultDllDirectories()) {
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
        return;
    }
    // Without the update: at least the current folder leaves the search order, and every
    // DLL of ours is loaded by its full path in the system folder.
    SetDllDirectoryW(L"");
}

HMODULE loadSystemLibrary(const wchar_t* name) {
    if (setDefaultDllDirectories()) return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Its own imports are then looked for beside it, in the system folder, before anywhere else.
    const std::wstring folder = systemFolder();
    if (folder.empty()) return nullptr;
    return LoadLibraryExW((folder + L"\\" + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace quib::ui
