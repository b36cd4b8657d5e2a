#include "ui/dispatch.h"

#include <atomic>
#include <exception>
#include <string>
#include <utility>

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
        const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        if (keyDown && keyPreview && belongsTo(msg.hwnd, form)) {
            const WORD key = LOWORD(msg.wParam);
            runGuarded([&] { keyPreview(key); });
        }
        if (msg.message == WM_CHAR && charPreview && belongsTo(msg.hwnd, form)) {
            const auto character = static_cast<wchar_t>(msg.wParam);
            runGuarded([&] { charPreview(character); });
        }
        if (isDialogMessageFor(dialogWindows, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace quib::ui
