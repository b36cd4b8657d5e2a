/*
 * Drives TAlignEdit through a live parent window: the tests fill in the public fields and
 * callbacks, call Create, then work on the edit with window messages and read back its style,
 * text, cursor or pixels. Sent messages are finished when the call returns, so results can be
 * checked at once; the Enter test posts its keys and has to pump the queue before it counts.
 */
#include "ui/align_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::Snapshot;
using test::TestWindow;

TEST(AlignEdit, IsARealReadOnlyRightAlignedEdit) {
    TestWindow form;
    TAlignEdit display;
    display.Text = L"0";
    display.Align = Alignment::Right;
    display.ReadOnly = true;
    display.Create(form.hwnd);
    wchar_t className[16] = {};
    GetClassNameW(display.hwnd, className, 16);
    EXPECT_EQ(_wcsicmp(className, L"Edit"), 0);
    const LONG style = GetWindowLongW(display.hwnd, GWL_STYLE);
    EXPECT_TRUE(style & ES_READONLY);
    // ES_LEFT is zero, so the alignment is compared under the whole mask; testing the ES_RIGHT bit
    // alone would miss a stray ES_CENTER.
    EXPECT_EQ(style & (ES_LEFT | ES_CENTER | ES_RIGHT), ES_RIGHT);
    SendMessageW(display.hwnd, WM_CHAR, L'5', 0);
    EXPECT_EQ(display.text(), L"0");
}

TEST(AlignEdit, ChangeFollowsEveryChangeTypedOrSet) {
    TestWindow form;
    TAlignEdit rate;
    rate.Text = L"40";
    std::vector<std::wstring> seen;
    // Set before Create, so seen would also catch a report of the initial 40.
    rate.onChange = [&] { seen.push_back(rate.text()); };
    rate.Create(form.hwnd);
    rate.setText(L"40");  // unchanged
    rate.setText(std::string("1955"));
    // Puts the caret behind the four digits: 8 then gives 19558 and the backspace 1955 again,
    // which makes three entries with the one from setText.
    SendMessageW(rate.hwnd, EM_SETSEL, 4, 4);
    SendMessageW(rate.hwnd, WM_CHAR, L'8', 0);
    SendMessageW(rate.hwnd, WM_CHAR, VK_BACK, 0);
    const std::vector<std::wstring> expected = {L"1955", L"19558", L"1955"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(rate.textUtf8(), "1955");
}

TEST(AlignEdit, ColoursWhetherFocusedOrNot) {
    TestWindow form;
    TAlignEdit display;
    display.Text = L"0";
    display.Align = Alignment::Right;
    display.ReadOnly = true;
    display.Color = clBlack;
    display.FontColor = clLime;
    display.FontBold = true;
    display.Create(form.hwnd);
    SetForegroundWindow(form.hwnd);
    for (bool focused : {false, true}) {
        SetFocus(focused ? display.hwnd : form.hwnd);
        const Snapshot box(display.hwnd);
        const int half = box.width / 2;
        EXPECT_EQ(box.at(2, 2), RGB(0, 0, 0)) << focused;
        // "0" stands at the right edge, in lime.
        EXPECT_GT(box.count(RGB(0, 255, 0), half, 0, box.width, box.height), 5) << focused;
        EXPECT_EQ(box.count(RGB(0, 255, 0), 0, 0, half, box.height), 0) << focused;
    }
}

TEST(AlignEdit, ArrowCursorReplacesTheTextCursor) {
    for (bool arrow : {false, true}) {
        TestWindow form;
        TAlignEdit edit;
        edit.ArrowCursor = arrow;
        edit.Create(form.hwnd);
        // With no cursor to begin with, a WM_SETCURSOR that does nothing fails the check.
        SetCursor(nullptr);
        SendMessageW(edit.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(edit.hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, arrow ? IDC_ARROW : IDC_IBEAM));
    }
}

TEST(AlignEdit, EnterGoesToItsOwner) {
    TestWindow form;
    TAlignEdit rate;
    rate.Text = L"13";
    int enters = 0;
    rate.onEnter = [&] { ++enters; };
    rate.Create(form.hwnd);
    // An Enter key press arrives as a key-down and a character; the pair must count as one Enter
    // and leave the text alone.
    PostMessageW(rate.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(rate.hwnd, WM_CHAR, L'\r', 0);
    test::pumpMessages();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(rate.text(), L"13");
}

}  // namespace
}  // namespace quib::ui
