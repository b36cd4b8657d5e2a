/*
 * Checks that TBI_Button paints its face in the set colour, at once and only when the colour
 * changes, and that a real mouse click reaches onClick while the focus stays on the form.
 */
#include "ui/bi_button.h"

#include <gtest/gtest.h>

#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::PaintCounter;
using test::Snapshot;
using test::TestWindow;

TEST(FlatButton, FaceShowsItsColourAndRepaintsOnlyOnChange) {
    TestWindow form;
    TBI_Button swatch;
    swatch.Caption = L"1st Color";
    swatch.Create(form.hwnd);
    EXPECT_EQ(FindWindowExW(form.hwnd, nullptr, nullptr, L"1st Color"), swatch.hwnd);
    EXPECT_EQ(Snapshot(swatch.hwnd).at(2, 2), GetSysColor(COLOR_BTNFACE));
    // Finishes pending paints so that they are not counted below.
    test::pumpMessages();
    PaintCounter paints(swatch.hwnd);

    swatch.setColor(clBtnFace);
    EXPECT_EQ(paints.count, 0);
    EXPECT_FALSE(test::needsRepaint(swatch.hwnd));
    // The colour value holds blue, green and red from high to low byte, so 0x56 is the red part.
    swatch.setColor(0x123456);
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(Snapshot(swatch.hwnd).at(2, 2), RGB(0x56, 0x34, 0x12));
}

TEST(FlatButton, ClicksWithoutTakingTheFocus) {
    TestWindow form;
    TBI_Button swatch;
    int clicks = 0;
    swatch.onClick = [&] { ++clicks; };
    swatch.Create(form.hwnd);
    SetForegroundWindow(form.hwnd);
    SetFocus(form.hwnd);
    test::clickAt(test::centreOf(swatch.hwnd));
    EXPECT_TRUE(test::pumpUntil([&] { return clicks == 1; }));
    EXPECT_EQ(GetFocus(), form.hwnd);
}

}  // namespace
}  // namespace quib::ui
