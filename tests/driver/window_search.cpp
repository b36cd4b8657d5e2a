#include "tests/driver/window_search.h"

#include <algorithm>

#include "tests/driver/text.h"
#include "tests/driver/window_state.h"

namespace quib::test {

namespace {

// Collects handles only: nothing may throw inside a system callback.
BOOL CALLBACK collect(HWND window, LPARAM list) {
    try {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

}  // namespace

bool WindowMatch::matches(HWND window) const {
    if (visibleOnly && !IsWindowVisible(window)) return false;
    if (!className.empty() && windowClass(window) != className) return false;
    return text.empty() || systemWindowText(window) == text;
}

std::string WindowMatch::describe() const {
    std::string description = visibleOnly ? "a visible window" : "a window";
    if (!className.empty()) description += " of class \"" + narrow(className) + "\"";
    if (!text.empty()) description += " with the text \"" + narrow(text) + "\"";
    return description;
}

std::vector<HWND> topLevelWindows(const Process& process) {
    std::vector<HWND> all;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&all));
    const std::vector<DWORD> ids = process.ids();
    std::vector<HWND> own;
    for (HWND window : all) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (std::find(ids.begin(), ids.end(), owner) != ids.end()) own.push_back(window);
    }
    return own;
}

HWND findTopLevel(const Process& process, const WindowMatch& match) {
    for (HWND window : topLevelWindows(process))
        if (match.matches(window)) return window;
    return nullptr;
}

HWND waitForTopLevel(const Process& process, const WindowMatch& match, Millis timeout) {
    try {
        return waitFor([&] { return findTopLevel(process, match); },
                       match.describe() + " of process " + std::to_string(process.id()), timeout);
    } catch (const DriverError& error) {
        // What the program and those it started showed instead.
        std::string shown;
        for (HWND window : topLevelWindows(process))
            if (IsWindowVisible(window)) shown += (shown.empty() ? "" : ", ") + describeWindow(window);
        const std::string ended =
            process.running() ? "" : "; the program has ended with exit code " + std::to_string(process.exitCode());
        throw DriverError(std::string(error.what()) + ended + "; processes: " + std::to_string(process.ids().size()) +
                          ", visible windows: " + (shown.empty() ? "none" : shown));
    }
}

HWND findChild(HWND parent, const WindowMatch& match) {
    std::vector<HWND> children;
    EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children)
        if (match.matches(child)) return child;
    return nullptr;
}

HWND waitForChild(HWND parent, const WindowMatch& match, Millis timeout) {
    return waitFor([&] { return findChild(parent, match); }, match.describe() + " inside " + describeWindow(parent),
                   timeout);
}

void waitUntilGone(HWND window, Millis timeout) {
    const std::string description = describeWindow(window);
    waitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); }, description + " to go", timeout);
}

}  // namespace quib::test
