/*
 * Tests the two halves of single-instance handling: noticing that a name is already held, and
 * bringing another process's window forward. The first half uses several guards within one process
 * and relies on the end of their scope to release the name. The second starts a real process,
 * finds its window by process and title, and minimises it or takes the foreground from it before
 * each call that should activate it.
 */
#include "ui/just_one32.h"

#include <gtest/gtest.h>

#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

TEST(JustOne32, AGuardSeesAnInstanceHoldingTheName) {
    const std::wstring name = L"Quibcalculator-test-" + std::to_wstring(GetCurrentProcessId());
    {
        TJustOne32 first;
        first.Name = name;
        first.Create();
        EXPECT_FALSE(first.anotherInstanceRunning());
        TJustOne32 second;
        second.Name = name;
        second.Create();
        EXPECT_TRUE(second.anotherInstanceRunning());
        // An ordinary mutex of this name already exists, so the guards hold a mutex under the name
        // unchanged. This handle must be closed as well, or the name would outlive the block.
        HANDLE plain = CreateMutexW(nullptr, FALSE, name.c_str());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
        CloseHandle(plain);
    }
    TJustOne32 afterwards;
    afterwards.Name = name;
    afterwards.Create();
    EXPECT_FALSE(afterwards.anotherInstanceRunning());
}

struct WindowSearch {
    DWORD process;
    const std::wstring* title;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    // TRUE goes on to the next window, so the search stops only where both the process and the
    // title match.
    if (owner != search->process || *search->title != text) return TRUE;
    search->found = window;
    return FALSE;
}

// The top-level window of a process with the title.
HWND windowOf(DWORD process, const std::wstring& title) {
    WindowSearch search{process, &title, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(JustOne32, ActivateOtherBringsTheOtherProcesssWindowForward) {
    const std::wstring title = L"Untitled - Notepad";
    // A window of our own with the same title is not the other instance.
    test::TestWindow own(100, 100, title.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION other{};
    // CreateProcessW may write to its command line, so it gets a buffer that can be changed, not a
    // literal.
    std::wstring commandLine = L"notepad.exe";
    ASSERT_TRUE(
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &other));
    WaitForInputIdle(other.hProcess, 10000);
    HWND window = nullptr;
    test::pumpUntil([&] { return (window = windowOf(other.dwProcessId, title)) != nullptr; }, 10000);
    ASSERT_TRUE(window);

    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(test::pumpUntil([&] { return IsIconic(window) != FALSE; }));
    EXPECT_TRUE(TJustOne32::activateOther(title));
    EXPECT_TRUE(test::pumpUntil([&] { return !IsIconic(window); }));

    // Our own window takes the foreground first, so that the next activation has something to
    // change.
    SetForegroundWindow(own.hwnd);
    EXPECT_TRUE(TJustOne32::activateOther(title));
    EXPECT_TRUE(test::pumpUntil([&] { return GetForegroundWindow() == window; }));

    EXPECT_FALSE(TJustOne32::activateOther(L"Quib no such window"));
    TerminateProcess(other.hProcess, 0);
    WaitForSingleObject(other.hProcess, 10000);
    CloseHandle(other.hThread);
    CloseHandle(other.hProcess);
}

}  // namespace
}  // namespace quib::ui
