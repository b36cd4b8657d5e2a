#include "ui/subclass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quib::ui {
namespace {

std::vector<std::string> journal;

std::string messageName(UINT message) {
    // clang-format off
    switch (message) {
    case WM_APP: return "app";
    case WM_NCDESTROY: return "ncdestroy";
    default: return "";
    }
    // clang-format on
}

// The window's own procedure: answers 42 to WM_APP.
LRESULT CALLBACK ownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::string name = messageName(message); !name.empty()) journal.push_back("own " + name);
    if (message == WM_APP) return 42;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ownProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuibSubclassTest";
    RegisterClassW(&windowClass);  // fails harmlessly once registered
    return CreateWindowExW(0, L"QuibSubclassTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Notes its data (a name) for each message of interest and passes the message on.
LRESULT CALLBACK noting(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR name) {
    if (const std::string what = messageName(message); !what.empty())
        journal.push_back(reinterpret_cast<const char*>(name) + (" " + what));
    return callNextSubclass(window, message, wParam, lParam);
}

TEST(Subclass, NewestHookFirstThenTheWindowsOwnProcedure) {
    journal.clear();
    const HWND window = makeWindow();
    const auto own = GetWindowLongPtrW(window, GWLP_WNDPROC);
    ASSERT_TRUE(addSubclass(window, noting, 1, reinterpret_cast<DWORD_PTR>("a")));
    ASSERT_TRUE(addSubclass(window, noting, 2, reinterpret_cast<DWORD_PTR>("b")));
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 42);
    EXPECT_EQ(journal, (std::vector<std::string>{"b app", "a app", "own app"}));

    // The same procedure and id again: new data, no second hook.
    journal.clear();
    ASSERT_TRUE(addSubclass(window, noting, 1, reinterpret_cast<DWORD_PTR>("a2")));
    ASSERT_TRUE(removeSubclass(window, noting, 2));
    EXPECT_FALSE(removeSubclass(window, noting, 2));
    SendMessageW(window, WM_APP, 0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a2 app", "own app"}));

    // The last hook gone, the window has its own procedure back.
    ASSERT_TRUE(removeSubclass(window, noting, 1));
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), own);
    DestroyWindow(window);
}

// On WM_APP: removes hook 1 and adds hook 3 before passing the message on.
LRESULT CALLBACK rearranging(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_APP) {
        journal.push_back("rearranging app");
        removeSubclass(window, noting, 1);
        addSubclass(window, noting, 3, reinterpret_cast<DWORD_PTR>("c"));
    }
    return callNextSubclass(window, message, wParam, lParam);
}

// On WM_APP: destroys the window it is handling the message for.
LRESULT CALLBACK destroying(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_APP) {
        journal.push_back("destroying app");
        DestroyWindow(window);
    }
    return callNextSubclass(window, message, wParam, lParam);
}

TEST(Subclass, HooksChangedWhileAMessageIsHandledCountFromTheNextMessage) {
    journal.clear();
    const HWND window = makeWindow();
    addSubclass(window, noting, 1, reinterpret_cast<DWORD_PTR>("a"));
    addSubclass(window, rearranging, 2, 0);
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 42);
    // The removed hook is skipped at once; the added one waits for the next message.
    EXPECT_EQ(journal, (std::vector<std::string>{"rearranging app", "own app"}));
    journal.clear();
    removeSubclass(window, rearranging, 2);
    SendMessageW(window, WM_APP, 0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"c app", "own app"}));
    DestroyWindow(window);
}

TEST(Subclass, EveryHookSeesTheWindowGoEvenInTheMiddleOfAMessage) {
    journal.clear();
    const HWND window = makeWindow();
    addSubclass(window, noting, 1, reinterpret_cast<DWORD_PTR>("a"));
    addSubclass(window, destroying, 2, 0);
    SendMessageW(window, WM_APP, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    // The older hooks saw the window go; for them the message in progress ends with it.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroying app", "a ncdestroy", "own ncdestroy"}));
    EXPECT_FALSE(removeSubclass(window, noting, 1));
}

}  // namespace
}  // namespace quib::ui
