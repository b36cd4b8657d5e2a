/*
 * Runs the error guard, the message loop and the modifier state against real windows and real
 * messages. The loop tests post their input first and let a quit message end runMessageLoop;
 * subclass procedures and previews write to one shared log, so its order shows who saw a message
 * first. Where an error box is expected, an ErrorBoxWatcher is built before the code that throws,
 * because the modal box holds this thread until the watcher's thread answers it.
 */
#include "ui/dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/errors.h"
#include "ui/align_edit.h"
#include "ui/tests/dispatch_test_box.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::ErrorBoxWatcher;
using test::TestWindow;

TEST(RunGuarded, ShowsTheErrorBoxAndReturns) {
    setApplicationTitle(L"QuibCalculator");
    // The handlers throw two of the program's own error types, a standard exception and a plain
    // int. The standard exception's text gains a full stop on its way into the box: "out of paper"
    // becomes "out of paper."
    struct Case {
        std::function<void()> handler;
        std::wstring text;
    };
    // clang-format off
    const Case cases[] = {
        {[] { throw AppError(ErrorKind::FileOpen, "C:\\quib\\images\\3.bmp"); },
         L"Cannot open file \"C:\\quib\\images\\3.bmp\"."},
        {[] { throw ConversionFailure("1,2,3"); }, L"'1,2,3' is not a valid floating point value."},
        {[] { throw std::runtime_error("out of paper"); }, L"out of paper."},
        {[] { throw 42; }, L"Unknown error."},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The watcher must be polling before runGuarded brings up the box; otherwise nothing would
        // press OK and the test would hang.
        ErrorBoxWatcher watcher;
        // The throw leaves the lambda before this can become true, while runGuarded itself still
        // returns to the test.
        bool ranToEnd = false;
        runGuarded([&] {
            c.handler();
            ranToEnd = true;
        });
        const test::SeenBox& box = watcher.result();
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, L"QuibCalculator");
        EXPECT_TRUE(box.stopIcon);
        EXPECT_FALSE(ranToEnd);
    }
}

// Notes whether an error is being reported when the window gets WM_APP.
LRESULT CALLBACK noteReporting(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR seen) {
    // The subclass's reference data is the address of the test's vector, so the vector must
    // outlive the subclass.
    if (message == WM_APP) reinterpret_cast<std::vector<bool>*>(seen)->push_back(isReportingError());
    return callNextSubclass(window, message, wParam, lParam);
}

TEST(RunGuarded, ReportsWhileTheBoxIsUpOverTheActiveWindow) {
    TestWindow form;
    SetForegroundWindow(form.hwnd);
    std::vector<bool> reporting;
    addSubclass(form.hwnd, noteReporting, 1, reinterpret_cast<DWORD_PTR>(&reporting));
    // The box's modal loop dispatches this message while the box waits for its answer.
    PostMessageW(form.hwnd, WM_APP, 0, 0);
    ErrorBoxWatcher watcher;
    runGuarded([] { throw std::runtime_error("busy"); });
    ASSERT_TRUE(watcher.result().seen);
    EXPECT_EQ(watcher.result().owner, form.hwnd);
    // One entry shows that the message was dispatched once, and true shows that this happened
    // while the error was being reported. The flag must be down again once runGuarded has
    // returned.
    EXPECT_EQ(reporting, std::vector<bool>{true});
    EXPECT_FALSE(isReportingError());
    // The vector is destroyed before the form, so the subclass that writes to it has to go first.
    removeSubclass(form.hwnd, noteReporting, 1);
}

// Records the key-downs a window receives.
LRESULT CALLBACK recordKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR log) {
    if (message == WM_KEYDOWN)
        reinterpret_cast<std::vector<std::string>*>(log)->push_back("control " + std::to_string(wParam));
    return callNextSubclass(window, message, wParam, lParam);
}

TEST(MessageLoop, KeyPreviewSeesKeysOfTheFormAndItsChildrenFirst) {
    TestWindow form;
    TestWindow other;
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, form.hwnd, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    std::vector<std::string> log;
    addSubclass(child, recordKeys, 1, reinterpret_cast<DWORD_PTR>(&log));
    addSubclass(form.hwnd, recordKeys, 1, reinterpret_cast<DWORD_PTR>(&log));
    addSubclass(other.hwnd, recordKeys, 1, reinterpret_cast<DWORD_PTR>(&log));

    PostMessageW(child, WM_KEYDOWN, VK_INSERT, 0);
    PostMessageW(form.hwnd, WM_KEYDOWN, VK_F2, 0);
    PostMessageW(other.hwnd, WM_KEYDOWN, VK_F3, 0);
    // The quit message is retrieved only after the posted messages, so the three keys are handled
    // before the loop ends with 7.
    PostQuitMessage(7);
    const int exitCode = runMessageLoop(form.hwnd, [&](WORD key) { log.push_back("preview " + std::to_string(key)); });

    EXPECT_EQ(exitCode, 7);
    // Insert is 45, F2 is 113 and F3 is 114. For the child and the form the preview comes before
    // the control's own entry; F3 went to the other window and therefore has no preview entry.
    const std::vector<std::string> expected = {"preview 45", "control 45", "preview 113", "control 113", "control 114"};
    EXPECT_EQ(log, expected);
    removeSubclass(child, recordKeys, 1);
    removeSubclass(form.hwnd, recordKeys, 1);
    removeSubclass(other.hwnd, recordKeys, 1);
}

LRESULT CALLBACK recordCharacters(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR log) {
    // The number logged here is a character code, not a key code: '+' is 43 and '-' is 45.
    if (message == WM_CHAR)
        reinterpret_cast<std::vector<std::string>*>(log)->push_back("control " + std::to_string(wParam));
    return callNextSubclass(window, message, wParam, lParam);
}

TEST(MessageLoop, CharPreviewSeesCharactersOfTheFormAndItsChildrenFirst) {
    TestWindow form;
    TestWindow other;
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, form.hwnd, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    std::vector<std::string> log;
    addSubclass(child, recordCharacters, 1, reinterpret_cast<DWORD_PTR>(&log));
    addSubclass(other.hwnd, recordCharacters, 1, reinterpret_cast<DWORD_PTR>(&log));

    PostMessageW(child, WM_CHAR, L'+', 0);
    PostMessageW(other.hwnd, WM_CHAR, L'-', 0);
    PostMessageW(form.hwnd, WM_KEYDOWN, VK_F2, 0);
    PostQuitMessage(0);
    runMessageLoop(
        form.hwnd, [&](WORD key) { log.push_back("key " + std::to_string(key)); }, {},
        [&](wchar_t character) { log.push_back("preview " + std::to_string(character)); });

    // The '-' belongs to the other window and skips the preview. F2 produces no character, so it
    // reaches the key preview alone, and the form has no recording subclass here that would add a
    // control entry.
    const std::vector<std::string> expected = {"preview 43", "control 43", "control 45", "key 113"};
    EXPECT_EQ(log, expected);
    removeSubclass(child, recordCharacters, 1);
    removeSubclass(other.hwnd, recordCharacters, 1);
}

// Ends the message loop once the window has its key-down.
LRESULT CALLBACK quitOnKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_KEYDOWN) PostQuitMessage(0);
    return callNextSubclass(window, message, wParam, lParam);
}

TEST(MessageLoop, AFailingKeyPreviewIsReportedAndTheKeyGoesOn) {
    setApplicationTitle(L"QuibCalculator");
    TestWindow form;
    std::vector<std::string> log;
    addSubclass(form.hwnd, recordKeys, 1, reinterpret_cast<DWORD_PTR>(&log));
    // The quit can't be posted before the loop as in the other tests: the error box runs its own
    // message loop inside the preview, and a waiting quit message would close it. This subclass
    // posts it when the key reaches the form, after the box has been answered.
    addSubclass(form.hwnd, quitOnKey, 2, 0);
    PostMessageW(form.hwnd, WM_KEYDOWN, VK_F3, 0);
    ErrorBoxWatcher watcher;
    runMessageLoop(form.hwnd, [](WORD) { throw ConversionFailure("ERROR"); });
    EXPECT_EQ(watcher.result().text, L"'ERROR' is not a valid floating point value.");
    EXPECT_EQ(log, std::vector<std::string>{"control 114"});
    removeSubclass(form.hwnd, recordKeys, 1);
    removeSubclass(form.hwnd, quitOnKey, 2);
}

TEST(MessageLoop, TabMovesTheFocusOnlyInDialogWindows) {
    for (bool dialog : {false, true}) {
        TestWindow form;
        // Dialog navigation steps into the children of a window that has this style.
        SetWindowLongPtrW(form.hwnd, GWL_EXSTYLE, GetWindowLongPtrW(form.hwnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
        HWND button = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 60, 20, form.hwnd,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
        TAlignEdit edit;
        edit.Top = 30;
        edit.Text = L"1955830";
        edit.Create(form.hwnd);
        SetForegroundWindow(form.hwnd);
        SetFocus(button);
        PostMessageW(button, WM_KEYDOWN, VK_TAB, 0);
        PostQuitMessage(0);
        // The last argument lists the windows that get dialog handling. With an empty list the
        // button receives Tab as an ordinary key and keeps the focus.
        runMessageLoop(nullptr, nullptr, dialog ? std::vector<HWND>{form.hwnd} : std::vector<HWND>{});
        EXPECT_EQ(GetFocus(), dialog ? edit.hwnd : button);
        if (dialog) {
            // No automatic selection of the text when the box takes the focus.
            DWORD start = 0, end = 0;
            SendMessageW(edit.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, end);
        }
    }
}

// SendInput changes the keyboard state of the whole desktop, so a key pressed here stays down
// until a second call with up set to true.
void sendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

TEST(Modifiers, ExactlyShiftMeansShiftWithoutControlOrAlt) {
    TestWindow form;
    SetForegroundWindow(form.hwnd);
    SetFocus(form.hwnd);
    struct Case {
        std::vector<WORD> held;
        bool exactlyShift;
    };
    const Case cases[] = {{{}, false}, {{VK_SHIFT}, true}, {{VK_SHIFT, VK_CONTROL}, false}, {{VK_CONTROL}, false}};
    for (const Case& c : cases) {
        for (WORD key : c.held) sendKey(key, false);
        // GetKeyState follows the input messages this thread has taken from its queue, not the
        // keyboard itself. The test therefore pumps until each held key has its high bit set,
        // which makes the returned value negative.
        ASSERT_TRUE(test::pumpUntil([&] {
            for (WORD key : c.held)
                if (GetKeyState(key) >= 0) return false;
            return true;
        }));
        const Modifiers held = currentModifiers();
        EXPECT_EQ(held.exactlyShift(), c.exactlyShift);
        EXPECT_FALSE(held.alt);
        for (WORD key : c.held) sendKey(key, true);
        // Waits until the releases have arrived too, so that a held key doesn't count in the next
        // case.
        test::pumpUntil([] { return !currentModifiers().shift && !currentModifiers().control; });
    }
}

}  // namespace
}  // namespace quib::ui
