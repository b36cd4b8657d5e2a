/*
 * Answers a modal message box that blocks the test's own thread. The constructor starts a thread
 * that polls the top-level windows every 10 ms, fills a SeenBox from the first match and presses
 * OK, after which the thread ends; one watcher thus serves one box. The test builds the watcher,
 * runs the code that shows the box and then calls result().
 */
#pragma once
// Test helper: watches from a second thread for the process's message box, reads its
// text and caption and answers it with OK.
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace quib::ui::test {

struct SeenBox {
    bool seen = false;
    std::wstring text;
    std::wstring caption;
    bool stopIcon = false;
    HWND owner = nullptr;
};

class ErrorBoxWatcher {
public:
    ErrorBoxWatcher() : thread_([this] { watch(); }) {}
    ErrorBoxWatcher(const ErrorBoxWatcher&) = delete;
    ErrorBoxWatcher& operator=(const ErrorBoxWatcher&) = delete;
    // Destroying a joinable std::thread ends the program, so a test that never calls result()
    // waits here.
    ~ErrorBoxWatcher() {
        if (thread_.joinable()) thread_.join();
    }

    // Waits for the watch to end: a box was answered or none came within five seconds.
    const SeenBox& result() {
        // The join also makes box_ readable without a lock, since its only writer has ended.
        if (thread_.joinable()) thread_.join();
        return box_;
    }

private:
    static BOOL CALLBACK matchBox(HWND window, LPARAM found) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        // "#32770" is the window class of dialogs, message boxes included. TRUE lets EnumWindows
        // go on, and FALSE below stops it at the first match.
        if (process != GetCurrentProcessId() || !IsWindowVisible(window) || std::wstring(className) != L"#32770")
            return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }

    static HWND findBox() {
        HWND found = nullptr;
        EnumWindows(matchBox, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    static std::wstring textOf(HWND window) {
        wchar_t text[512] = {};
        GetWindowTextW(window, text, 512);
        return text;
    }

    // The icon the box shows in its static icon control.
    static HICON iconOf(HWND box) {
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[16] = {};
            GetClassNameW(child, className, 16);
            const bool iconControl = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
            if (_wcsicmp(className, L"Static") == 0 && iconControl)
                return reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        }
        return nullptr;
    }

    void watch() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            if (HWND box = findBox()) {
                box_.seen = true;
                box_.caption = textOf(box);
                box_.text = textOf(GetDlgItem(box, 0xFFFF));
                // LoadIconW returns a shared handle for a system icon, so comparing handles is
                // enough.
                box_.stopIcon = iconOf(box) == LoadIconW(nullptr, IDI_HAND);
                box_.owner = GetWindow(box, GW_OWNER);
                // OK comes last because it destroys the box and the controls read above.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Members are built in the order of declaration, so box_ exists before the thread that writes
    // to it starts.
    SeenBox box_;
    std::thread thread_;
};

}  // namespace quib::ui::test
