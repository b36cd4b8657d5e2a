// A small window program for the driver's self-test. It writes every input it
// receives as one line into its log box, so a test can read back exactly what
// arrived: keys with the modifiers held at that moment, characters, mouse
// buttons on its pad, tray clicks and popup menu choices.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr int kQuitButtonId = 1;
constexpr int kLogId = 2;
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT kTrayIconId = 1;
constexpr int kExitCode = 3;
constexpr COLORREF kPadColour = RGB(10, 200, 30);

const wchar_t* const kTitle = L"Driver Probe";

struct MenuItem {
    UINT id;
    const wchar_t* text;  // nullptr: a separator
};
const MenuItem kMenu[] = {{101, L"First"}, {0, nullptr}, {102, L"Second"}, {103, L"Third"}};

HWND g_main;
HWND g_log;

void log(const std::wstring& line) {
    const LRESULT end = SendMessageW(g_log, WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(g_log, EM_SETSEL, end, end);
    const std::wstring text = line + L"\r\n";
    SendMessageW(g_log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

bool isModifier(WPARAM vk) {
    // clang-format off
    switch (vk) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU:
    case VK_LSHIFT: case VK_RSHIFT: case VK_LCONTROL: case VK_RCONTROL: case VK_LMENU: case VK_RMENU:
        return true;
    default:
        return false;
    }
    // clang-format on
}

void logKey(const MSG& msg) {
    if (isModifier(msg.wParam)) return;
    std::wstring line = L"key " + std::to_wstring(msg.wParam);
    if (GetKeyState(VK_SHIFT) < 0) line += L" shift";
    if (GetKeyState(VK_CONTROL) < 0) line += L" ctrl";
    if (GetKeyState(VK_MENU) < 0) line += L" alt";
    if (msg.lParam & (1 << 24)) line += L" extended";
    log(line);
}

// Control characters appear as their code, so that each event stays on one line.
void logCharacter(wchar_t character) {
    if (character < L' ')
        log(L"char #" + std::to_wstring(character));
    else
        log(std::wstring(L"char ") + character);
}

void showMessageBoxes(WPARAM vk) {
    if (vk == VK_F5) {
        const int answer = MessageBoxW(g_main, L"Something went wrong.", kTitle, MB_OK | MB_ICONSTOP);
        log(L"box " + std::to_wstring(answer));
    } else if (vk == VK_F6) {
        const int answer = MessageBoxW(g_main, L"Go on?", L"Question", MB_OKCANCEL | MB_ICONWARNING);
        log(L"box " + std::to_wstring(answer));
    }
}

// The processor time this process has used so far, in 100-ns units.
ULONGLONG processorTime() {
    FILETIME created{}, ended{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto ticks = [](const FILETIME& t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
    return ticks(kernel) + ticks(user);
}

// Keeps the processor busy until this process has used 300 ms more of it, so a test can
// see the CPU time grow by that much however busy the machine is; ten seconds at most.
void spin() {
    const ULONGLONG start = processorTime();
    const DWORD startTick = GetTickCount();
    volatile unsigned counter = 0;
    while (processorTime() - start < 300 * 10'000ULL && GetTickCount() - startTick < 10'000) ++counter;
    log(L"busy");
}

void readProbeFile() {
    const HANDLE file = CreateFileW(L"probe.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        log(L"read failed");
        return;
    }
    char buffer[256];
    DWORD count = 0;
    ReadFile(file, buffer, sizeof buffer, &count, nullptr);
    CloseHandle(file);
    log(L"read " + std::to_wstring(count));
}

void startChild() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        log(L"child failed");
        return;
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    log(L"child " + std::to_wstring(info.dwProcessId));
}

void handleKey(const MSG& msg) {
    logKey(msg);
    // clang-format off
    switch (msg.wParam) {
    case VK_F4: log(GetKeyState(VK_NUMLOCK) & 1 ? L"numlock on" : L"numlock off"); break;
    case VK_F5: case VK_F6: showMessageBoxes(msg.wParam); break;
    case VK_F7: spin(); break;
    case VK_F8: readProbeFile(); break;
    case VK_F9: startChild(); break;
    }
    // clang-format on
}

void openTrayMenu() {
    HMENU menu = CreatePopupMenu();
    for (const MenuItem& item : kMenu) {
        if (item.text)
            AppendMenuW(menu, MF_STRING, item.id, item.text);
        else
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    POINT at;
    GetCursorPos(&at);
    SetForegroundWindow(g_main);
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, g_main, nullptr);
    DestroyMenu(menu);
    std::wstring line = L"menu none";
    for (const MenuItem& item : kMenu)
        if (item.text && item.id == chosen) line = std::wstring(L"menu ") + item.text;
    log(line);
}

void handleTray(LPARAM event) {
    // clang-format off
    switch (event) {
    case WM_LBUTTONDOWN: log(L"tray left down"); break;
    case WM_LBUTTONDBLCLK: log(L"tray left dblclk"); break;
    case WM_RBUTTONDOWN: log(L"tray right down"); break;
    case WM_RBUTTONUP: openTrayMenu(); break;
    }
    // clang-format on
}

void addTrayIcon(HWND window, DWORD action) {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uID = kTrayIconId;
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = kTrayMessage;
    icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    lstrcpynW(icon.szTip, kTitle, ARRAYSIZE(icon.szTip));
    Shell_NotifyIconW(action, &icon);
}

std::wstring padEvent(const wchar_t* button, const wchar_t* what, LPARAM position) {
    return std::wstring(L"pad ") + button + L" " + what + L" " + std::to_wstring(LOWORD(position)) + L"," +
           std::to_wstring(HIWORD(position));
}

LRESULT CALLBACK padProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (message) {
    case WM_LBUTTONDOWN: log(padEvent(L"left", L"down", lParam)); return 0;
    case WM_LBUTTONUP: log(padEvent(L"left", L"up", lParam)); return 0;
    case WM_LBUTTONDBLCLK: log(padEvent(L"left", L"dblclk", lParam)); return 0;
    case WM_RBUTTONDOWN: log(padEvent(L"right", L"down", lParam)); return 0;
    case WM_MBUTTONDOWN: log(padEvent(L"middle", L"down", lParam)); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HBRUSH brush = CreateSolidBrush(kPadColour);
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    }
    // clang-format on
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (message) {
    case WM_CREATE: {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        CreateWindowExW(0, L"BUTTON", L"Quit", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 25, window,
                        reinterpret_cast<HMENU>(kQuitButtonId), instance, nullptr);
        g_log = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                10, 45, 370, 150, window, reinterpret_cast<HMENU>(kLogId), instance, nullptr);
        CreateWindowExW(0, L"QuibProbePad", L"Pad", WS_CHILD | WS_VISIBLE, 10, 200, 100, 50, window, nullptr,
                        instance, nullptr);
        addTrayIcon(window, NIM_ADD);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kQuitButtonId && HIWORD(wParam) == BN_CLICKED) DestroyWindow(window);
        return 0;
    case kTrayMessage:
        handleTray(lParam);
        return 0;
    case WM_DESTROY:
        addTrayIcon(window, NIM_DELETE);
        PostQuitMessage(kExitCode);
        return 0;
    }
    // clang-format on
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerClass(const wchar_t* name, WNDPROC proc, UINT style, HBRUSH background) {
    WNDCLASSW windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    registerClass(L"QuibProbePad", padProc, CS_DBLCLKS, nullptr);
    registerClass(L"QuibDriverProbe", mainProc, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    g_main = CreateWindowExW(0, L"QuibDriverProbe", kTitle, WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    wchar_t directory[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, directory);
    log(std::wstring(L"cwd ") + directory);
    ShowWindow(g_main, show);
    UpdateWindow(g_main);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) handleKey(msg);
        if (msg.message == WM_CHAR) logCharacter(static_cast<wchar_t>(msg.wParam));
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
