/*
 * Checks TCapture against a screen with known contents: KnownWindow puts up a green rectangle at a
 * fixed place, the form is purple, and the tests look for these colours in the captured bitmap or
 * in the control's client area. KnownWindow is shown before the form, and the control's fields are
 * set before Create and CaptureScreen. The tests need a screen large enough for the fixed
 * coordinates, with no foreign window over them.
 */
#include "ui/capture.h"

#include <gtest/gtest.h>

#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::Pixels;
using test::pumpMessagesFor;
using test::TestForm;

const COLORREF knownGreen = RGB(0, 200, 0);
const COLORREF formPurple = RGB(128, 0, 128);
// In screen coordinates, 200 by 150 pixels. The same rectangle serves to read the bitmap, because
// the copy starts at the screen's top left corner.
const RECT knownPlace{600, 300, 800, 450};

// A window of another colour on the screen, shown without being activated.
class KnownWindow {
public:
    KnownWindow() : brush_(CreateSolidBrush(knownGreen)) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // DefWindowProcW erases the background with this brush, so the window turns green without
        // any painting code.
        windowClass.hbrBackground = brush_;
        windowClass.lpszClassName = L"QuibKnownWindow";
        RegisterClassExW(&windowClass);
        hwnd =
            CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"QuibKnownWindow", L"known", WS_POPUP, knownPlace.left,
                            knownPlace.top, knownPlace.right - knownPlace.left, knownPlace.bottom - knownPlace.top,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(hwnd, SW_SHOWNA);
        UpdateWindow(hwnd);
        // UpdateWindow paints at once, but the desktop may show the result a little later, and the
        // tests copy what the screen shows.
        pumpMessagesFor(200);
    }
    KnownWindow(const KnownWindow&) = delete;
    KnownWindow& operator=(const KnownWindow&) = delete;
    ~KnownWindow() {
        // The window goes first, because a class can't be unregistered while a window of it
        // exists.
        DestroyWindow(hwnd);
        UnregisterClassW(L"QuibKnownWindow", GetModuleHandleW(nullptr));
        DeleteObject(brush_);
    }

    HWND hwnd;

private:
    HBRUSH brush_;
};

Pixels bitmapPixels(HBITMAP bitmap, const RECT& area) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    Pixels pixels(memory, area.left, area.top, area.right - area.left, area.bottom - area.top);
    // A bitmap can be selected into only one memory DC at a time, so it is released here for its
    // owner to use again.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

TEST(CaptureTest, CopiesTheWholeScreenAsItShows) {
    KnownWindow known;
    TestForm& form = test::testForm(formPurple, 40, 40, 320, 256);
    TCapture capture;
    capture.Width = 320;
    capture.Height = 256;
    capture.Create(form.hwnd);
    capture.CaptureScreen();

    ASSERT_NE(capture.bitmap(), nullptr);
    EXPECT_EQ(capture.bitmapSize().cx, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(capture.bitmapSize().cy, GetSystemMetrics(SM_CYSCREEN));
    BITMAP info{};
    GetObjectW(capture.bitmap(), sizeof info, &info);
    EXPECT_EQ(info.bmWidth, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(info.bmHeight, GetSystemMetrics(SM_CYSCREEN));

    const Pixels knownArea = bitmapPixels(capture.bitmap(), knownPlace);
    EXPECT_EQ(knownArea.count(knownGreen), knownArea.width() * knownArea.height());
    const Pixels formArea = bitmapPixels(capture.bitmap(), {60, 60, 100, 100});
    EXPECT_EQ(formArea.count(formPurple), 40 * 40) << "the form was not hidden";
}

TEST(CaptureTest, HideMyselfCopiesWhatLiesBeneathTheWindowAndShowsItAgain) {
    KnownWindow known;
    // The form covers the known window.
    TestForm& form = test::testForm(formPurple, 550, 250, 320, 256);
    TCapture capture;
    capture.Width = 320;
    capture.Height = 256;
    capture.HideMyself = true;
    capture.Create(form.hwnd);
    capture.CaptureScreen();

    const Pixels knownArea = bitmapPixels(capture.bitmap(), knownPlace);
    EXPECT_EQ(knownArea.count(knownGreen), knownArea.width() * knownArea.height());
    EXPECT_EQ(knownArea.count(formPurple), 0);
    EXPECT_TRUE(IsWindowVisible(form.hwnd));
    // Hiding an active window hands the activation to another one, so being visible again is not
    // enough: the form must also return to the foreground.
    EXPECT_EQ(GetForegroundWindow(), form.hwnd);
}

TEST(CaptureTest, ShowsTheCopyStretchedOverItself) {
    KnownWindow known;
    TestForm& form = test::testForm(formPurple, 0, 0, 400, 300);
    TCapture capture;
    // At a quarter of the screen's size, screen point (x, y) appears at (x / 4, y / 4) in the
    // control.
    capture.Width = GetSystemMetrics(SM_CXSCREEN) / 4;
    capture.Height = GetSystemMetrics(SM_CYSCREEN) / 4;
    capture.Create(form.hwnd);
    const Pixels before = test::clientPixels(capture.hwnd);
    EXPECT_EQ(before.count(RGB(0, 0, 0)), before.width() * before.height()) << "black until captured";

    capture.CaptureScreen();
    const Pixels shown = test::clientPixels(capture.hwnd);
    // The known window shrinks to x 150 to 200 and y 75 to 112. Two pixels less on each side leave
    // out edges where stretching may round or mix colours, so x runs from 152 to 197 and y from 77
    // to 109.
    const RECT quarter{knownPlace.left / 4 + 2, knownPlace.top / 4 + 2, knownPlace.right / 4 - 2,
                       knownPlace.bottom / 4 - 2};
    for (int y = quarter.top; y < quarter.bottom; ++y) {
        for (int x = quarter.left; x < quarter.right; ++x) ASSERT_EQ(shown.at(x, y), knownGreen) << x << "," << y;
    }
    EXPECT_EQ(shown.at(390 / 4, 10 / 4), formPurple) << "the form beside the control, as captured";
}

}  // namespace
}  // namespace quib::ui
