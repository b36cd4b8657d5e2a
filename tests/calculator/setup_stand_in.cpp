// Stands in for setup.exe: writes its command line and current directory into
// "setup-started.txt" (UTF-8), then keeps running until "setup-release.txt" appears, so a
// test can see what the calculator does while it waits.
#include <windows.h>

#include <string>

namespace {

// Written under another name first, so a reader never sees the file half written.
void writeFile(const wchar_t* name, const std::wstring& text) {
    const std::wstring partial = std::wstring(name) + L".part";
    const HANDLE file =
        CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    std::string utf8(static_cast<size_t>(text.size()) * 3, '\0');
    utf8.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                        utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
    DWORD written = 0;
    WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    CloseHandle(file);
    MoveFileW(partial.c_str(), name);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t directory[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, directory);
    writeFile(L"setup-started.txt", std::wstring(GetCommandLineW()) + L"\n" + directory);
    // Bounded, so a failed test leaves nothing running for long.
    for (int waited = 0; waited < 30000; waited += 20) {
        if (GetFileAttributesW(L"setup-release.txt") != INVALID_FILE_ATTRIBUTES) return 0;
        Sleep(20);
    }
    return 1;
}
