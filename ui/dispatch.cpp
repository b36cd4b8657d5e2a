#include "ui/dispatch.h"

#include <windowsx.h>

#include <atomic>
#include <exception>
#include <set>
#include <string>

#include "common/errors.h"
#include "ui/text.h"

namespace quib::ui {

namespace {

std::wstring& title() {
    static std::wstring applicationTitle;
    return applicationTitle;
}

std::atomic<int> openErrorBoxes{0};

void showErrorBox(const std::string& text) {
    const std::wstring message = widen(text);
    ++openErrorBoxes;
    // A button pressed just now may still hold the mouse; the box needs it.
    ReleaseCapture();
    MessageBoxW(GetActiveWindow(), message.c_str(), title().c_str(), MB_OK | MB_ICONERROR);
    --openErrorBoxes;
}

bool belongsTo(HWND window, HWND top) { return top && (window == top || IsChild(top, window)); }

bool isDialogMessageFor(const std::vector<HWND>& dialogWindows, MSG& msg) {
    for (HWND dialog : dialogWindows) {
        if (belongsTo(msg.hwnd, dialog) && IsDialogMessageW(dialog, &msg)) return true;
    }
    return false;
}

}  // namespace

void setApplicationTitle(std::wstring applicationTitle) { title() = std::move(applicationTitle); }

const std::wstring& applicationTitle() { return title(); }

void runGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        showErrorBox(errorBoxText(error));
    } catch (...) {
        showErrorBox("Unknown error.");
    }
}

bool isReportingError() { return openErrorBoxes > 0; }

Modifiers currentModifiers() {
    Modifiers held;
    held.shift = GetKeyState(VK_SHIFT) < 0;
    held.control = GetKeyState(VK_CONTROL) < 0;
    held.alt = GetKeyState(VK_MENU) < 0;
    return held;
}

int runMessageLoop(HWND form, const KeyPreview& keyPreview, const std::vector<HWND>& dialogWindows) {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        if (keyDown && keyPreview && belongsTo(msg.hwnd, form)) {
            const WORD key = LOWORD(msg.wParam);
            runGuarded([&] { keyPreview(key); });
        }
        if (isDialogMessageFor(dialogWindows, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void registerControlClass(const wchar_t* className, WNDPROC windowProc) {
    // Once per class and program: a repeated registration fails, but it costs a trip to
    // the window system for every control, at a program's start too.
    static std::set<std::wstring> registered;
    if (!registered.insert(className).second) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // No CS_DBLCLKS: the second press of a double click arrives as a plain button-down.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

HWND createControlWindow(const wchar_t* className, const std::wstring& text, DWORD style, int left, int top,
                         int width, int height, HWND parent, void* control) {
    return CreateWindowExW(0, className, text.c_str(), style, left, top, width, height, parent, nullptr,
                           GetModuleHandleW(nullptr), control);
}

void ClickTracker::press(HWND window) {
    pressed_ = true;
    SetCapture(window);
}

bool ClickTracker::release(HWND window, LPARAM position) {
    if (!pressed_) return false;
    pressed_ = false;
    if (GetCapture() == window) ReleaseCapture();
    RECT client;
    GetClientRect(window, &client);
    const POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    return PtInRect(&client, point) != FALSE;
}

bool HoverTracker::enter(HWND window) {
    if (hot_) return false;
    hot_ = true;
    TRACKMOUSEEVENT request{};
    request.cbSize = sizeof request;
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = window;
    TrackMouseEvent(&request);
    return true;
}

bool HoverTracker::leave() {
    const bool wasHot = hot_;
    hot_ = false;
    return wasHot;
}

}  // namespace quib::ui
