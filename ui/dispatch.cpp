#include "ui/dispatch.h"

#include <atomic>
#include <exception>
#include <string>
#include <utility>

#include "common/errors.h"
#include "ui/text.h"
#include "ui/window.h"

namespace quib::ui {

namespace {

std::wstring& title() {
    static std::wstring applicationTitle;
    return applicationTitle;
}

std::atomic<int> openErrorBoxes{0};

void showErrorBox(const std::string& text) {
    ++openErrorBoxes;
    // A button pressed just now may still hold the mouse; the box needs it.
    ReleaseCapture();
    messageBox(GetActiveWindow(), widen(text), title(), MB_OK | MB_ICONERROR);
    --openErrorBoxes;
}

thread_local int systemModalLoops = 0;
thread_local HHOOK forgedMessageHook = nullptr;

LRESULT CALLBACK emptyForgedMessages(int code, WPARAM removal, LPARAM message) {
    if (code == HC_ACTION) {
        auto& taken = *reinterpret_cast<MSG*>(message);
        if (isForgedMessage(taken)) {
            taken.message = WM_NULL;
            taken.lParam = 0;
        }
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

bool belongsTo(HWND window, HWND top) { return top && (window == top || IsChild(top, window)); }

// The keys that move the focus between controls, after which a window shows where it is.
bool isNavigationKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    switch (msg.wParam) {
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return true;
    }
    return false;
}

bool isDialogMessageFor(const std::vector<HWND>& dialogWindows, MSG& msg) {
    // By index: a window that a message makes joins the list at once.
    for (std::size_t i = 0; i < dialogWindows.size(); ++i) {
        const HWND dialog = dialogWindows[i];
        if (belongsTo(msg.hwnd, dialog) && IsDialogMessageW(dialog, &msg)) return true;
    }
    return false;
}

}  // namespace

void setApplicationTitle(std::wstring applicationTitle) { title() = std::move(applicationTitle); }

const std::wstring& applicationTitle() { return title(); }

void reportError(const std::exception& error) noexcept { showErrorBox(errorBoxText(error)); }

void reportCurrentException() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        reportError(error);
    } catch (...) {
        showErrorBox("Unknown error.");
    }
}

bool isReportingError() { return openErrorBoxes > 0; }

bool isForgedMessage(const MSG& msg) {
    return msg.message == WM_DPICHANGED || (msg.message == WM_TIMER && msg.lParam != 0);
}

SystemModalLoop::SystemModalLoop() {
    if (systemModalLoops++ == 0)
        forgedMessageHook = SetWindowsHookExW(WH_GETMESSAGE, emptyForgedMessages, nullptr, GetCurrentThreadId());
}

SystemModalLoop::~SystemModalLoop() {
    if (--systemModalLoops == 0 && forgedMessageHook) {
        UnhookWindowsHookEx(forgedMessageHook);
        forgedMessageHook = nullptr;
    }
}

int messageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
    const SystemModalLoop modal;
    return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
}

Modifiers currentModifiers() {
    Modifiers held;
    held.shift = GetKeyState(VK_SHIFT) < 0;
    held.control = GetKeyState(VK_CONTROL) < 0;
    held.alt = GetKeyState(VK_MENU) < 0;
    return held;
}

int runMessageLoop(HWND form, const KeyPreview& keyPreview, const std::vector<HWND>& dialogWindows,
                   const CharPreview& charPreview, const std::function<void()>& firstIdle) {
    std::function<void()> idle = firstIdle;
    MSG msg{};
    for (;;) {
        if (idle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Windows takes a look at an empty queue for a wait for input (WaitForInputIdle
            // tells it), Wine only a wait: this one lasts no time.
            MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            runGuarded(std::exchange(idle, nullptr));
            continue;
        }
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) break;
        if (isForgedMessage(msg)) continue;
        const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        if (keyDown && keyPreview && belongsTo(msg.hwnd, form)) {
            const WORD key = LOWORD(msg.wParam);
            runGuarded([&] { keyPreview(key); });
        }
        if (msg.message == WM_CHAR && charPreview && belongsTo(msg.hwnd, form)) {
            const auto character = static_cast<wchar_t>(msg.wParam);
            runGuarded([&] { charPreview(character); });
        }
        if (isNavigationKey(msg)) Window::keyboardUsedIn(msg.hwnd);
        if (isDialogMessageFor(dialogWindows, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace quib::ui
