#pragma once
// Finding windows: top-level windows of a program (and of the programs it
// started), and child windows by class and text.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/driver/process.h"
#include "tests/driver/wait.h"

namespace quib::test {

// What a window must match; an empty field matches any window. The text is
// the window text the system keeps (titles, captions), read without asking the
// window, so that a program that is busy or blocked does not stall the search.
struct WindowMatch {
    explicit WindowMatch(std::wstring className, std::wstring text = {}, bool visibleOnly = false)
        : className(std::move(className)), text(std::move(text)), visibleOnly(visibleOnly) {}

    std::wstring className;
    std::wstring text;
    bool visibleOnly;

    bool matches(HWND window) const;
    std::string describe() const;
};

std::vector<HWND> topLevelWindows(const Process& process);
// The first matching top-level window, or nullptr.
HWND findTopLevel(const Process& process, const WindowMatch& match);
HWND waitForTopLevel(const Process& process, const WindowMatch& match, Millis timeout = kDefaultWait);

// A matching window among all descendants of `parent`, or nullptr.
HWND findChild(HWND parent, const WindowMatch& match);
HWND waitForChild(HWND parent, const WindowMatch& match, Millis timeout = kDefaultWait);

// Waits until `window` is destroyed or hidden.
void waitUntilGone(HWND window, Millis timeout = kDefaultWait);

}  // namespace quib::test
