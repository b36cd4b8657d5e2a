/*
 * Checks the colours of a vertical gradient, painted by a fill on the form and by a panel that
 * holds other controls. The fill tests read pixels back from the form, where the first and last
 * rows must match the begin and end colours exactly and the steps decide how many colours lie
 * between. The panel test also follows messages from child controls up to the form, which records
 * what it receives and answers with a reply the test sets.
 */
#include "ui/gradient_fill.h"
#include "ui/gradient_panel.h"

#include <gtest/gtest.h>

#include <set>

#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::Pixels;
using test::TestForm;

TEST(GradientFillTest, RunsFromTheBeginColourAtTheTopToTheEndColourAtTheBottomInSteps) {
    struct Case {
        TColor begin, end;
        int steps;
        int distinctRows;
    };
    // The colours number the smaller of steps and rows. Blue to black has 256 levels, enough to
    // give each of 146 rows its own.
    const Case cases[] = {
        {clBlue, clBlack, 255, 146},  // more steps than rows: every row its own colour
        {clBlue, clBlack, 2, 2},
        {clBtnFace, clRed, 5, 5},
    };
    TestForm& form = test::testForm(RGB(255, 255, 255), 40, 40, 500, 200);
    for (const Case& c : cases) {
        TGradientFill fill;
        fill.Width = 434;
        fill.Height = 146;
        fill.BeginColor = c.begin;
        fill.EndColor = c.end;
        fill.ColorSteps = c.steps;
        fill.Create(form.hwnd);
        const Pixels pixels = test::areaPixels(form.hwnd, {0, 0, 434, 146});
        EXPECT_EQ(pixels.at(0, 0), colorRef(c.begin)) << c.steps;
        EXPECT_EQ(pixels.at(433, 0), colorRef(c.begin)) << c.steps;
        EXPECT_EQ(pixels.at(200, 145), colorRef(c.end)) << c.steps;
        // The set keeps each colour once, so its size is the number of different colours down
        // column 100. Comparing the two edges of each row shows that the colour does not change
        // across it.
        std::set<COLORREF> rows;
        for (int y = 0; y < 146; ++y) {
            rows.insert(pixels.at(100, y));
            EXPECT_EQ(pixels.at(0, y), pixels.at(433, y)) << "row " << y;
        }
        EXPECT_EQ(static_cast<int>(rows.size()), c.distinctRows) << c.steps;
    }
}

TEST(GradientFillTest, TwoStepsSplitItsAreaInHalvesAndLeaveTheRestOfTheWindow) {
    TestForm& form = test::testForm(RGB(255, 255, 255));
    TGradientFill fill;
    fill.Width = 50;
    fill.Height = 146;
    fill.BeginColor = clYellow;
    fill.EndColor = clBlue;
    fill.ColorSteps = 2;
    fill.Left = 20;
    fill.Top = 30;
    fill.Create(form.hwnd);
    // Pixels count from the fill's own corner here. Two steps over 146 rows take 73 each, so row
    // 72 is the last yellow one and row 73 the first blue.
    const Pixels pixels = test::areaPixels(form.hwnd, {20, 30, 70, 176});
    EXPECT_EQ(pixels.at(10, 72), colorRef(clYellow));
    EXPECT_EQ(pixels.at(10, 73), colorRef(clBlue));
    // Counted from the form's corner, the fill covers x 20 to 69 and y 30 to 175; each probe lies
    // one pixel outside a different side.
    const Pixels around = test::areaPixels(form.hwnd, {0, 0, 100, 200});
    EXPECT_EQ(around.at(19, 100), RGB(255, 255, 255));
    EXPECT_EQ(around.at(70, 100), RGB(255, 255, 255));
    EXPECT_EQ(around.at(50, 29), RGB(255, 255, 255));
    EXPECT_EQ(around.at(50, 176), RGB(255, 255, 255));
}

TEST(GradientPanelTest, ShowsItsFaceAndPassesItsChildrensNotificationsToTheForm) {
    TestForm& form = test::testForm(RGB(255, 255, 255));
    TGradientPanel panel;
    panel.Left = 10;
    panel.Top = 10;
    panel.Width = 300;
    panel.Height = 113;
    panel.BeginColor = clRed;
    panel.EndColor = clBlack;
    panel.Create(form.hwnd);
    // The panel is the parent, so the control's notifications go there first and reach the form
    // only if the panel passes them on. The menu argument holds a child's identifier, here 7.
    HWND button = CreateWindowExW(0, L"BUTTON", L"Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100, 40, 75, 25,
                                  panel.hwnd, reinterpret_cast<HMENU>(7), GetModuleHandleW(nullptr), nullptr);
    HWND edit = CreateWindowExW(0, L"EDIT", L"text", WS_CHILD | WS_VISIBLE, 100, 80, 100, 21, panel.hwnd,
                                reinterpret_cast<HMENU>(8), GetModuleHandleW(nullptr), nullptr);
    test::pumpMessagesFor(50);

    const Pixels face = test::clientPixels(panel.hwnd);
    EXPECT_EQ(face.at(5, 0), colorRef(clRed));
    EXPECT_EQ(face.at(5, 112), colorRef(clBlack));
    // An edit asks its parent for its colours whenever it paints.
    EXPECT_TRUE(form.hasReceived(WM_CTLCOLOREDIT)) << "the edit's colour question reached the form";

    // Drops what creation and painting have sent, so that only the click's command is counted.
    form.received.clear();
    SendMessageW(button, BM_CLICK, 0, 0);
    std::vector<TestForm::Received> commands;
    for (const TestForm::Received& r : form.received) {
        if (r.message == WM_COMMAND) commands.push_back(r);
    }
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(7, BN_CLICKED));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button));

    // The form's answer must come back through the panel as the result of SendMessageW, and the
    // header must arrive as the same pointer, not as a copy.
    form.reply = 1234;
    NMHDR header{edit, 8, 0};
    EXPECT_EQ(SendMessageW(panel.hwnd, WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&header)), 1234);
    EXPECT_EQ(form.received.back().message, static_cast<UINT>(WM_NOTIFY));
    EXPECT_EQ(form.received.back().lParam, reinterpret_cast<LPARAM>(&header));
}

}  // namespace
}  // namespace quib::ui
