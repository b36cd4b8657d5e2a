/*
 * Drives a TGradBtn on a real form with posted mouse messages and injected keystrokes, then checks
 * its click count, the focus, its window text and its painted pixels. The fixture builds a form,
 * an edit field and the button, and the tests move the focus between the last two. Input takes
 * effect when messages are pumped, so a test sends, pumps and then compares.
 */
#include "ui/grad_btn.h"

#include <gtest/gtest.h>

#include "ui/dispatch.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::Pixels;
using test::pumpMessagesFor;
using test::TestForm;

// Queues key-down and key-up in one SendInput call, so no other input can come between them. The
// keys go to whichever window has the focus when they are taken from the queue, not to a window
// named here.
void sendKey(WORD key) {
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Timer callback that ends a message loop by posting WM_QUIT, so that a test waiting for a click
// cannot hang.
void CALLBACK endLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

void pressKey(WORD key) {
    sendKey(key);
    pumpMessagesFor(50);
}

class GradBtnTest : public ::testing::Test {
protected:
    TestForm& form = test::testForm(RGB(0, 0, 0));
    // Uses form.hwnd, so it must stay declared after form. It also exists before SetUp creates the
    // button, which makes the button the next tab stop after it.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 8, 56, 200, 21, form.hwnd, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    TGradBtn button;
    int clicks = 0;

    void SetUp() override {
        button.Caption = L"OK";
        button.Left = 11;
        button.Top = 81;
        button.onClick = [this] { ++clicks; };
        button.Create(form.hwnd);
        pumpMessagesFor(20);
    }
};

TEST_F(GradBtnTest, IsATabStopWindowNamedByItsCaption) {
    wchar_t text[16] = {};
    GetWindowTextW(button.hwnd, text, 16);
    EXPECT_STREQ(text, L"OK");
    EXPECT_TRUE(GetWindowLongW(button.hwnd, GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(GetNextDlgTabItem(form.hwnd, edit, FALSE), button.hwnd);
    button.setCaption(L"Cancel");
    GetWindowTextW(button.hwnd, text, 16);
    EXPECT_STREQ(text, L"Cancel");
}

TEST_F(GradBtnTest, AClickPressesItAndGivesItTheFocus) {
    struct Case {
        LPARAM releaseAt;
        int clicks;
    };
    // Every case presses at 30,12. Releasing there clicks once; releasing at 200,12, to the right
    // of the button, or at 30,40, below it, clicks nothing but leaves the focus on the button.
    const Case cases[] = {{MAKELPARAM(30, 12), 1}, {MAKELPARAM(200, 12), 0}, {MAKELPARAM(30, 40), 0}};
    for (const Case& c : cases) {
        SetFocus(edit);
        clicks = 0;
        PostMessageW(button.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 12));
        PostMessageW(button.hwnd, WM_LBUTTONUP, 0, c.releaseAt);
        pumpMessagesFor(30);
        EXPECT_EQ(clicks, c.clicks) << LOWORD(c.releaseAt) << "," << HIWORD(c.releaseAt);
        EXPECT_EQ(GetFocus(), button.hwnd);
    }
}

TEST_F(GradBtnTest, SpaceOrEnterPressItOnlyWhileItHasTheFocus) {
    struct Case {
        WORD key;
        bool focused;
        int clicks;
    };
    const Case cases[] = {{VK_SPACE, true, 1}, {VK_RETURN, true, 1}, {VK_SPACE, false, 0}, {VK_RETURN, false, 0}};
    for (const Case& c : cases) {
        SetFocus(c.focused ? button.hwnd : edit);
        clicks = 0;
        pressKey(c.key);
        EXPECT_EQ(clicks, c.clicks) << c.key << (c.focused ? " focused" : " not focused");
    }
}

TEST_F(GradBtnTest, InTheFormsDialogLoopTabReachesItAndEnterPressesIt) {
    SetFocus(edit);
    button.onClick = [this] {
        ++clicks;
        PostQuitMessage(0);
    };
    // Both keys are queued before the loop starts. The loop must act on Tab first, or Enter would
    // go to the edit field.
    sendKey(VK_TAB);
    sendKey(VK_RETURN);
    const UINT_PTR timeout = SetTimer(nullptr, 0, 2000, endLoop);
    runMessageLoop(form.hwnd, nullptr, {form.hwnd});
    KillTimer(nullptr, timeout);
    EXPECT_EQ(GetFocus(), button.hwnd);
    EXPECT_EQ(clicks, 1);
    // A dialog loop that keeps Enter for itself sends the form a WM_COMMAND, with lParam 0 where
    // no default button exists. None may appear here.
    for (const TestForm::Received& r : form.received) {
        EXPECT_FALSE(r.message == WM_COMMAND && r.lParam == 0) << "Enter reached the form as command " << r.wParam;
    }
}

TEST_F(GradBtnTest, FaceRunsFromHighlightToShadowAndShowsTheFocus) {
    button.HighlightColor = clWhite;
    button.ShadowColor = clBlue;
    SetFocus(edit);
    InvalidateRect(button.hwnd, nullptr, FALSE);
    const Pixels unfocused = test::clientPixels(button.hwnd);
    // White has red 255 and pure blue has red 0, so red must fall from over 200 to under 60 down
    // the face while blue stays high.
    const COLORREF top = unfocused.at(5, 1), bottom = unfocused.at(5, 23);
    EXPECT_GT(GetRValue(top), 200);
    EXPECT_LT(GetRValue(bottom), 60);
    EXPECT_GT(GetBValue(bottom), 200);
    EXPECT_EQ(unfocused.at(0, 12), RGB(0, 0, 0)) << "frame";

    SetFocus(button.hwnd);
    Window::keyboardUsedIn(form.hwnd);  // the focus shows once the keyboard is in use
    const Pixels focused = test::clientPixels(button.hwnd);
    int changed = 0;
    // Compares 69 columns, 3 to 71. A dotted line alters about every second one, roughly 34, so
    // more than 20 leaves some room.
    for (int x = 3; x < 72; ++x) changed += focused.at(x, 3) != unfocused.at(x, 3);
    EXPECT_GT(changed, 20) << "a dotted focus rectangle along the top";
}

}  // namespace
}  // namespace quib::ui
