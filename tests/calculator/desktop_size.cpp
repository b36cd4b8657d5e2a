// desktop_size WIDTH HEIGHT RESULT: run inside a Wine virtual desktop, changes that desktop's
// size and writes the size the screen metrics then report and the work area to the file
// RESULT ("W H LEFT TOP RIGHT BOTTOM"), in one step, so that a test waiting for the file
// reads all of it.
#include <windows.h>

#include <cstdlib>
#include <stdlib.h>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (__argc != 4) return 2;
    wchar_t** argv = __wargv;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = static_cast<DWORD>(std::wcstol(argv[1], nullptr, 10));
    mode.dmPelsHeight = static_cast<DWORD>(std::wcstol(argv[2], nullptr, 10));
    if (ChangeDisplaySettingsW(&mode, 0) != DISP_CHANGE_SUCCESSFUL) return 1;
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return 1;
    const std::string size = std::to_string(GetSystemMetrics(SM_CXVIRTUALSCREEN)) + " " +
                             std::to_string(GetSystemMetrics(SM_CYVIRTUALSCREEN)) + " " + std::to_string(work.left) +
                             " " + std::to_string(work.top) + " " + std::to_string(work.right) + " " +
                             std::to_string(work.bottom);
    const std::wstring result = argv[3];
    const std::wstring partial = result + L".partial";
    const HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, size.data(), static_cast<DWORD>(size.size()), &written, nullptr);
    CloseHandle(file);
    return wrote && MoveFileExW(partial.c_str(), result.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
