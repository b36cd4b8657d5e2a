// The DLL search on a Windows 7 without update KB2533623, as this program makes its own
// process look: kernel32 has no SetDefaultDllDirectories, and LoadLibraryExW refuses the
// LOAD_LIBRARY_SEARCH_* flags with ERROR_INVALID_PARAMETER. The program's import slots of
// those calls are pointed at stand-ins before anything looks the function up (a program of
// its own, so that no other test sees them).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/system_library.h"

using GetProcAddressFunction = FARPROC(WINAPI*)(HMODULE, LPCSTR);
using LoadLibraryExWFunction = HMODULE(WINAPI*)(LPCWSTR, HANDLE, DWORD);
using SetDllDirectoryWFunction = BOOL(WINAPI*)(LPCWSTR);

// The import address table's slots of this program.
extern "C" GetProcAddressFunction importedGetProcAddress __asm__("__imp__GetProcAddress@8");
extern "C" LoadLibraryExWFunction importedLoadLibraryExW __asm__("__imp__LoadLibraryExW@12");
extern "C" SetDllDirectoryWFunction importedSetDllDirectoryW __asm__("__imp__SetDllDirectoryW@4");

namespace quib::ui {
namespace {

constexpr DWORD searchFlags = 0xFF00;  // LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR ... LOAD_LIBRARY_SEARCH_DEFAULT_DIRS

GetProcAddressFunction realGetProcAddress;
LoadLibraryExWFunction realLoadLibraryExW;
SetDllDirectoryWFunction realSetDllDirectoryW;

struct Load {
    std::wstring name;
    DWORD flags;
};
std::vector<Load> loads;
std::vector<std::wstring> dllDirectories;

FARPROC WINAPI windows7GetProcAddress(HMODULE module, LPCSTR name) {
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 &&
        (lstrcmpA(name, "SetDefaultDllDirectories") == 0 || lstrcmpA(name, "AddDllDirectory") == 0))
        return nullptr;
    return realGetProcAddress(module, name);
}

HMODULE WINAPI windows7LoadLibraryExW(LPCWSTR name, HANDLE file, DWORD flags) {
    loads.push_back({name, flags});
    if (flags & searchFlags) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return realLoadLibraryExW(name, file, flags);
}

BOOL WINAPI recordingSetDllDirectoryW(LPCWSTR folder) {
    dllDirectories.emplace_back(folder ? folder : L"(null)");
    return realSetDllDirectoryW(folder);
}

template <class Function>
void replaceImport(Function& slot, Function standIn, Function& real) {
    DWORD protection = 0;
    VirtualProtect(static_cast<void*>(&slot), sizeof slot, PAGE_READWRITE, &protection);
    real = slot;
    slot = standIn;
    VirtualProtect(static_cast<void*>(&slot), sizeof slot, protection, &protection);
}

std::wstring lower(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::wstring systemFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return lower(folder);
}

std::wstring folderOf(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    const std::wstring file = lower(path);
    return file.substr(0, file.find_last_of(L'\\'));
}

// The stand-ins for the tests, the system's calls again before the program ends.
class Windows7Environment : public ::testing::Environment {
public:
    void SetUp() override {
        replaceImport(importedGetProcAddress, &windows7GetProcAddress, realGetProcAddress);
        replaceImport(importedLoadLibraryExW, &windows7LoadLibraryExW, realLoadLibraryExW);
        replaceImport(importedSetDllDirectoryW, &recordingSetDllDirectoryW, realSetDllDirectoryW);
    }
    void TearDown() override {
        GetProcAddressFunction getProcAddress = nullptr;
        LoadLibraryExWFunction loadLibraryExW = nullptr;
        SetDllDirectoryWFunction setDllDirectoryW = nullptr;
        replaceImport(importedGetProcAddress, realGetProcAddress, getProcAddress);
        replaceImport(importedLoadLibraryExW, realLoadLibraryExW, loadLibraryExW);
        replaceImport(importedSetDllDirectoryW, realSetDllDirectoryW, setDllDirectoryW);
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Windows7Environment);

TEST(SystemLibraryOnWindows7, TheSearchLosesTheCurrentFolder) {
    restrictDllSearch();
    EXPECT_EQ(dllDirectories, std::vector<std::wstring>{L""});
}

// Loaded by full path from the system folder, with its own imports looked for there, and
// never with a flag this system refuses.
TEST(SystemLibraryOnWindows7, LoadsByFullPathFromTheSystemFolder) {
    for (const wchar_t* name : {L"gdiplus.dll", L"msimg32.dll"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        loads.clear();
        const HMODULE library = loadSystemLibrary(name);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(folderOf(library), systemFolder());
        ASSERT_EQ(loads.size(), 1U);
        EXPECT_EQ(lower(loads[0].name), systemFolder() + L"\\" + name);
        EXPECT_EQ(loads[0].flags, static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH));
        FreeLibrary(library);
    }
}

TEST(SystemLibraryOnWindows7, AMissingLibraryIsNull) { EXPECT_EQ(loadSystemLibrary(L"no-such-library.dll"), nullptr); }

}  // namespace
}  // namespace quib::ui
