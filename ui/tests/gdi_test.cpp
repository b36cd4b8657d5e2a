/*
 * Checks colour conversion and the count of live GDI objects. The ownership tests compare
 * liveGdiObjects() with a value taken beforehand, so they measure a difference and objects held
 * elsewhere do not disturb them. One measures across a scope of plain owners, the other across a
 * thousand rounds of reloading pictures and painting a form with four controls.
 */
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include "ui/align_edit.h"
#include "ui/bi_button.h"
#include "ui/bi_gradient_button.h"
#include "ui/bi_image_button.h"
#include "ui/tests/bitmap_test_files.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::TestWindow;

TEST(Gdi, ColorRefResolvesPlainAndSystemColours) {
    // A plain colour keeps red in its lowest byte, so 0x00123456 becomes red 0x56, green 0x34,
    // blue 0x12.
    const std::pair<TColor, COLORREF> cases[] = {
        {clBlack, RGB(0, 0, 0)},
        {clWhite, RGB(255, 255, 255)},
        {clRed, RGB(255, 0, 0)},
        {clBlue, RGB(0, 0, 255)},
        {clYellow, RGB(255, 255, 0)},
        {0x00123456, RGB(0x56, 0x34, 0x12)},
        {clBtnFace, GetSysColor(COLOR_BTNFACE)},
        {clBtnHighlight, GetSysColor(COLOR_BTNHIGHLIGHT)},
        {clBtnShadow, GetSysColor(COLOR_BTNSHADOW)},
        {clWindowText, GetSysColor(COLOR_WINDOWTEXT)},
    };
    for (const auto& [colour, expected] : cases) EXPECT_EQ(colorRef(colour), expected) << colour;
    // As the settings file writes them: negative numbers.
    EXPECT_EQ(clBtnFace, -2147483633);
    // As 32 bits this is 0x80000008: the high bit set, and COLOR_WINDOWTEXT, 8, below it.
    EXPECT_EQ(clWindowText, -2147483640);
}

TEST(Gdi, OwnersCountWhatTheyHold) {
    const int before = liveGdiObjects();
    {
        Brush brush = makeSolidBrush(clRed);
        Font font = makeFont(L"MS Sans Serif", 11, true);
        WindowDC screen(nullptr);
        MemoryDC memory(screen.get());
        EXPECT_EQ(liveGdiObjects(), before + 4);
        // Moving neither creates nor deletes a brush, so the count must stay at four above the
        // start.
        Brush moved = std::move(brush);
        EXPECT_EQ(liveGdiObjects(), before + 4);
        EXPECT_EQ(GetObjectType(moved.get()), static_cast<DWORD>(OBJ_BRUSH));

        LOGFONTW described{};
        ASSERT_TRUE(GetObjectW(font.get(), sizeof described, &described));
        // A negative lfHeight asks for a character height instead of a cell height.
        EXPECT_EQ(described.lfHeight, -11);
        EXPECT_EQ(described.lfWeight, FW_BOLD);
        EXPECT_STREQ(described.lfFaceName, L"MS Sans Serif");
    }
    EXPECT_EQ(liveGdiObjects(), before);
}

TEST(Gdi, RepaintsLeaveNoObjectsBehind) {
    test::TempFolder folder;
    const std::wstring flag = folder.file(L"0.bmp");
    test::writeSolidBmp(flag, RGB(0, 0, 255), 41, 22);
    TestWindow form;
    TBI_GradientButton button;
    button.Caption = L"+/-";
    button.Hint = L"Clear|Clear";
    button.Create(form.hwnd);
    TBI_ImageButton image;
    image.Top = 30;
    image.Transparent = true;
    image.Create(form.hwnd);
    TBI_Button swatch;
    swatch.Top = 60;
    swatch.Create(form.hwnd);
    TAlignEdit display;
    display.Top = 90;
    display.Color = clBlack;
    display.Create(form.hwnd);
    image.loadPicture(flag);
    image.loadHotPicture(flag);
    test::pumpMessages();

    // Taken after the first load and paint, so what the controls create once and keep is already
    // counted.
    const int before = liveGdiObjects();
    for (int i = 0; i < 1000; ++i) {
        // What the calculator does at every repaint: reload the pictures, then paint.
        image.loadPicture(flag);
        image.loadHotPicture(flag);
        // RDW_UPDATENOW paints before the call returns; without it the thousand invalidations
        // could merge into one paint.
        RedrawWindow(form.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    EXPECT_EQ(liveGdiObjects(), before);
    // The middle of the 41 by 22 picture.
    EXPECT_EQ(test::Snapshot(image.hwnd).at(20, 11), RGB(0, 0, 255));
}

}  // namespace
}  // namespace quib::ui
