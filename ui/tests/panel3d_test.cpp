/*
 * Checks the panel from both sides: what it draws, and what it passes on as the parent of other
 * controls. The fixture creates a new panel on a white form for each test, with a red title on a
 * yellow face so that pixels can be told apart by colour. The message tests send to a child button
 * or to the panel itself and then look in the form's record of received messages.
 */
#include "ui/panel3d.h"

#include <gtest/gtest.h>

#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::Pixels;
using test::TestForm;

class Panel3DTest : public ::testing::Test {
protected:
    TestForm& form = test::testForm(RGB(255, 255, 255));
    TPanel3D panel;

    void SetUp() override {
        panel.Caption = L"Colors";
        panel.Left = 8;
        panel.Top = 56;
        panel.Width = 300;
        panel.Height = 137;
        panel.FontColor = clRed;
        panel.Color = clYellow;
        panel.Create(form.hwnd);
    }
};

TEST_F(Panel3DTest, ShowsItsTitleInAGroupFrame) {
    wchar_t text[32] = {};
    GetWindowTextW(panel.hwnd, text, 32);
    EXPECT_STREQ(text, L"Colors");

    const Pixels pixels = test::clientPixels(panel.hwnd);
    const RECT title = pixels.boundsOf(colorRef(clRed));
    EXPECT_LT(title.left, title.right) << "the title is drawn";
    EXPECT_LT(title.bottom, 16);
    EXPECT_GE(title.left, 8);
    // The panel is 300 by 137, so row 70 and column 150 meet its edges near their middles, away
    // from the title. Row 135 is the last but one.
    EXPECT_NE(pixels.at(0, 70), colorRef(clYellow)) << "left edge of the frame";
    EXPECT_NE(pixels.at(150, 135), colorRef(clYellow)) << "bottom edge of the frame";
    EXPECT_EQ(pixels.at(150, 70), colorRef(clYellow)) << "the face inside";
}

TEST_F(Panel3DTest, PassesAChildsClickToTheForm) {
    HWND button = CreateWindowExW(0, L"BUTTON", L"Test", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 280, 36, 29, 17,
                                  panel.hwnd, reinterpret_cast<HMENU>(21), GetModuleHandleW(nullptr), nullptr);
    // Messages recorded while the controls were being created must not count as the click.
    form.received.clear();
    SendMessageW(button, BM_CLICK, 0, 0);
    bool clicked = false;
    for (const TestForm::Received& r : form.received) {
        clicked |= r.message == WM_COMMAND && r.wParam == MAKEWPARAM(21, BN_CLICKED) &&
                   r.lParam == reinterpret_cast<LPARAM>(button);
    }
    EXPECT_TRUE(clicked);
}

TEST_F(Panel3DTest, ForwardsNotificationsAndReturnsTheFormsAnswer) {
    NMHDR header{};
    DRAWITEMSTRUCT drawItem{};
    MEASUREITEMSTRUCT measureItem{};
    // The handle values are arbitrary numbers, since the test asks only that they arrive
    // unchanged.
    const TestForm::Received messages[] = {
        {WM_COMMAND, MAKEWPARAM(5, EN_CHANGE), 0x1234},
        {WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)},
        {WM_DRAWITEM, 5, reinterpret_cast<LPARAM>(&drawItem)},
        {WM_MEASUREITEM, 5, reinterpret_cast<LPARAM>(&measureItem)},
        {WM_CTLCOLOREDIT, 0x5678, 0x9ABC},
        {WM_CTLCOLORSTATIC, 0x5678, 0x9ABC},
        {WM_CTLCOLORLISTBOX, 0x5678, 0x9ABC},
    };
    // A nonzero answer tells the form's reply from the zero that an unhandled message commonly
    // returns.
    form.reply = 77;
    for (const TestForm::Received& sent : messages) {
        form.received.clear();
        EXPECT_EQ(SendMessageW(panel.hwnd, sent.message, sent.wParam, sent.lParam), 77) << sent.message;
        // The panel must neither drop nor repeat a message. The size is asserted because the next
        // lines index the first entry.
        ASSERT_EQ(form.received.size(), 1u) << sent.message;
        EXPECT_EQ(form.received[0].message, sent.message);
        EXPECT_EQ(form.received[0].wParam, sent.wParam);
        EXPECT_EQ(form.received[0].lParam, sent.lParam);
    }
}

}  // namespace
}  // namespace quib::ui
