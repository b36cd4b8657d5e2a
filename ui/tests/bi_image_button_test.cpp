/*
 * Checks TBI_ImageButton through its real window: a test sets the button's fields, calls Create on
 * a TestWindow, loads .bmp files written to a TempFolder and compares single pixels of a Snapshot
 * with the colours it put into the file. Fields such as size and colours are set before Create and
 * pictures are loaded after it. The hot-picture test moves the real cursor, so its effects come
 * through the message queue and are waited for with pumpUntil.
 */
#include "ui/bi_image_button.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "ui/tests/bitmap_test_files.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::Snapshot;
using test::TempFolder;
using test::TestWindow;

constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF lime = RGB(0, 255, 0);

// A flag: blue all round, red in the middle.
void writeFlag(const std::wstring& path) {
    // The red square covers x and y from 2 to 5, which leaves a blue border two pixels wide on
    // each side.
    test::writeBmp(path, 8, 8, [](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 6 ? red : blue; });
}

TEST(ImageButton, StretchesThePictureAndSeesThroughTheTransparentColour) {
    TempFolder folder;
    writeFlag(folder.file(L"5.bmp"));
    for (bool transparent : {false, true}) {
        TestWindow form;
        TBI_ImageButton button;
        button.Width = 40;
        button.Height = 20;
        // Both colours are lime so that one known colour shows where the blue pixels are left out.
        button.LightColor = clLime;
        button.ShadowColor = clLime;
        button.TransparentColor = clBlue;
        button.Transparent = transparent;
        button.Create(form.hwnd);
        button.loadPicture(folder.file(L"5.bmp"));
        const Snapshot face(button.hwnd);
        EXPECT_EQ(face.at(20, 10), red);
        // 40 by 20 is 5 times the file's width and 2.5 times its height, so this point comes from
        // file pixel (12 / 5, 6 / 2.5), which is (2, 2), the first corner of the red square.
        EXPECT_EQ(face.at(12, 6), red);  // the middle, stretched to the button
        EXPECT_EQ(face.at(1, 1), transparent ? lime : blue);
        EXPECT_EQ(face.at(38, 18), transparent ? lime : blue);
    }
}

// At 96 dots per inch the picture is stretched pixel by pixel, as designed; at another
// scale it is smoothed to the button's size, so that its edges blend instead of stepping.
TEST(ImageButton, AtAnotherScaleThePictureIsSmoothed) {
    TempFolder folder;
    // The file holds just two colours, so a third one on the button can only come from smoothing.
    test::writeBmp(folder.file(L"stripes.bmp"), 8, 8, [](int x, int) { return x % 2 ? red : blue; });
    TestWindow form;
    TBI_ImageButton button;
    button.Width = 40;
    button.Height = 20;
    button.Create(form.hwnd);
    button.loadPicture(folder.file(L"stripes.bmp"));
    const auto blends = [&] {
        const Snapshot face(button.hwnd);
        int blended = 0;
        for (int x = 0; x < face.width; ++x)
            blended += face.at(x, face.height / 2) != red && face.at(x, face.height / 2) != blue;
        return blended;
    };
    EXPECT_EQ(blends(), 0);
    RECT place{0, 0, 480, 360};
    // Both words of wParam carry the new scale and lParam points to the suggested window
    // rectangle. 144 / 96 is 1.5, so the button's width of 40 becomes 60.
    SendMessageW(form.hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&place));
    EXPECT_EQ(Snapshot(button.hwnd).width, 60);
    EXPECT_GT(blends(), 10);
}

TEST(ImageButton, AFailedLoadKeepsThePicture) {
    TempFolder folder;
    writeFlag(folder.file(L"0.bmp"));
    test::writeFile(folder.file(L"bad.bmp"), "not a bitmap");
    TestWindow form;
    TBI_ImageButton button;
    button.Create(form.hwnd);
    button.loadPicture(folder.file(L"0.bmp"));
    EXPECT_THROW(button.loadPicture(folder.file(L"missing.bmp")), AppError);
    EXPECT_THROW(button.loadPicture(folder.file(L"bad.bmp")), AppError);
    EXPECT_EQ(Snapshot(button.hwnd).at(20, 11), red);
}

TEST(ImageButton, ReloadingTheSameFileSchedulesNoRepaint) {
    TempFolder folder;
    const std::wstring path = folder.file(L"2.bmp");
    writeFlag(path);
    TestWindow form;
    TBI_ImageButton button;
    button.Create(form.hwnd);
    button.loadPicture(path);
    button.loadHotPicture(path);
    test::pumpMessages();
    // Marks the button as fully painted, so that a repaint found below can only stem from the
    // second pair of loads.
    ValidateRect(button.hwnd, nullptr);

    button.loadPicture(path);
    button.loadHotPicture(path);
    EXPECT_FALSE(test::needsRepaint(button.hwnd));

    // Path and size stay the same, so a check by name or dimensions alone would miss this change.
    test::writeSolidBmp(path, lime, 8, 8);  // the same file with other pixels
    button.loadPicture(path);
    EXPECT_TRUE(test::needsRepaint(button.hwnd));
    EXPECT_EQ(Snapshot(button.hwnd).at(20, 11), lime);
}

TEST(ImageButton, ShowsTheHotPictureWhileTheMouseIsOverIt) {
    TempFolder folder;
    test::writeSolidBmp(folder.file(L"normal.bmp"), red);
    test::writeSolidBmp(folder.file(L"hot.bmp"), lime);
    TestWindow form;
    TBI_ImageButton button;
    button.Create(form.hwnd);
    button.loadPicture(folder.file(L"normal.bmp"));
    button.loadHotPicture(folder.file(L"hot.bmp"));
    // The pointer may be anywhere when the test starts, so it is parked first.
    SetCursorPos(600, 600);
    test::pumpMessages();
    EXPECT_EQ(Snapshot(button.hwnd).at(20, 11), red);
    const POINT centre = test::centreOf(button.hwnd);
    SetCursorPos(centre.x, centre.y);
    EXPECT_TRUE(test::pumpUntil([&] { return Snapshot(button.hwnd).at(20, 11) == lime; }));
    SetCursorPos(600, 600);
    EXPECT_TRUE(test::pumpUntil([&] { return Snapshot(button.hwnd).at(20, 11) == red; }));
}

TEST(ImageButton, ClicksWhenTheLeftButtonIsReleasedOverIt) {
    TestWindow form;
    TBI_ImageButton button;
    button.Name = L"BI_ImageButton2";
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.Create(form.hwnd);
    // The Name has to become the window's text, since that is what FindWindowExW compares.
    EXPECT_EQ(FindWindowExW(form.hwnd, nullptr, nullptr, L"BI_ImageButton2"), button.hwnd);
    SetForegroundWindow(form.hwnd);
    test::clickAt(test::centreOf(button.hwnd));
    EXPECT_TRUE(test::pumpUntil([&] { return clicks == 1; }));
    SendMessageW(button.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button.hwnd, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageW(button.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The x of -3 travels as the low word 0xFFFD and is negative only when read as a signed 16-bit
    // value. It lies outside the button, so this release, like the right click before it, must not
    // raise the count.
    SendMessageW(button.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(-3, 5));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace quib::ui
