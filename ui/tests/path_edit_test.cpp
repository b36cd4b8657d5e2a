/*
 * Checks that the path edit is a standard edit control that keeps its text and reports changes.
 * The second test puts it on a panel inside the form, so that one change has two listeners: the
 * edit's own onChange and the form, which the panel must notify.
 */
#include "ui/path_edit.h"

#include <gtest/gtest.h>

#include "ui/gradient_fill.h"
#include "ui/gradient_panel.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::pumpMessagesFor;
using test::TestForm;

std::wstring windowText(HWND window) {
    wchar_t text[MAX_PATH] = {};
    GetWindowTextW(window, text, MAX_PATH);
    return text;
}

TEST(PathEditTest, IsAnEditWhoseTextRoundTrips) {
    TestForm& form = test::testForm(RGB(0, 0, 0));
    TPathEdit edit;
    edit.Text = L"C:\\Program Files\\Quib\\QuibCalc";
    edit.Create(form.hwnd);
    wchar_t className[16] = {};
    GetClassNameW(edit.hwnd, className, 16);
    EXPECT_STREQ(className, L"Edit");
    EXPECT_TRUE(GetWindowLongW(edit.hwnd, GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(edit.text(), L"C:\\Program Files\\Quib\\QuibCalc");

    for (const wchar_t* path : {L"D:\\Data\\Quib\\QuibCalc", L"C:\\M\u00fcller\\\u03a9 Programme", L""}) {
        edit.setText(path);
        EXPECT_EQ(edit.text(), path);
        EXPECT_EQ(windowText(edit.hwnd), path);
    }
}

TEST(PathEditTest, ReportsEveryChangeAndTheFormStillHearsOfIt) {
    TestForm& form = test::testForm(RGB(0, 0, 0));
    TGradientPanel panel;
    panel.Width = 420;
    panel.Height = 113;
    panel.Create(form.hwnd);
    TPathEdit edit;
    edit.Left = 8;
    edit.Top = 56;
    int changes = 0;
    edit.onChange = [&] { ++changes; };
    edit.Create(panel.hwnd);

    edit.setText(L"C:\\Quib");
    // This also shows that Create reported no change of its own.
    EXPECT_EQ(changes, 1);

    SetFocus(edit.hwnd);
    // The text has 7 characters, so this puts the caret behind the last one and the typed X is
    // appended.
    SendMessageW(edit.hwnd, EM_SETSEL, 7, 7);
    INPUT typed[2] = {};
    for (INPUT& input : typed) {
        input.type = INPUT_KEYBOARD;
        // With KEYEVENTF_UNICODE the character comes from wScan, whatever the keyboard layout.
        input.ki.wScan = L'X';
        input.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    typed[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, typed, sizeof(INPUT));
    // SendInput only queues the keys; the edit takes them while messages are pumped.
    pumpMessagesFor(50);
    EXPECT_EQ(edit.text(), L"C:\\QuibX");
    EXPECT_EQ(changes, 2);

    int formHeard = 0;
    // One EN_CHANGE is due for setText and one for the typed X, each carrying the edit's handle.
    for (const TestForm::Received& r : form.received) {
        formHeard +=
            r.message == WM_COMMAND && HIWORD(r.wParam) == EN_CHANGE && r.lParam == reinterpret_cast<LPARAM>(edit.hwnd);
    }
    EXPECT_EQ(formHeard, 2);
}

}  // namespace
}  // namespace quib::ui
