/*
 * Tests TBI_GradientButton by its window text, mouse callbacks, repaint counts and pixels. Fields
 * are set before Create, and later changes go through the setters, which must repaint at once but
 * only for a new value. Mouse input comes in two ways: messages aimed straight at the button, and
 * real cursor moves and clicks, whose effect arrives later and has to be awaited with pumpUntil.
 */
#include "ui/bi_gradient_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::closeTo;
using test::PaintCounter;
using test::Snapshot;
using test::TestWindow;

TEST(GradientButton, IsAChildWindowNamedByItsCaption) {
    TestWindow form;
    TBI_GradientButton button;
    button.Caption = L"x\u00B2";
    button.Create(form.hwnd);
    // The search is by window text with no class given, so it finds the button only if its caption
    // is also its window text.
    EXPECT_EQ(FindWindowExW(form.hwnd, nullptr, nullptr, L"x\u00B2"), button.hwnd);
    button.setCaption(L"AC");
    EXPECT_EQ(FindWindowExW(form.hwnd, nullptr, nullptr, L"AC"), button.hwnd);
    EXPECT_FALSE(GetWindowLongW(button.hwnd, GWL_STYLE) & WS_TABSTOP);
}

TEST(GradientButton, EveryMouseButtonPressActsOnce) {
    struct Case {
        UINT message;
        MouseButton button;
    };
    const Case cases[] = {{WM_LBUTTONDOWN, MouseButton::Left},
                          {WM_RBUTTONDOWN, MouseButton::Right},
                          {WM_MBUTTONDOWN, MouseButton::Middle}};
    for (const Case& c : cases) {
        TestWindow form;
        TBI_GradientButton button;
        std::vector<MouseButton> presses;
        button.onMouseDown = [&](MouseButton pressed) { presses.push_back(pressed); };
        button.Create(form.hwnd);
        // No release follows, so the press itself has to trigger the callback. Comparing the whole
        // list also catches a second call or a wrong button.
        PostMessageW(button.hwnd, c.message, 0, MAKELPARAM(5, 5));
        test::pumpMessages();
        EXPECT_EQ(presses, std::vector<MouseButton>{c.button});
    }
}

TEST(GradientButton, ARealDoubleClickPressesTwiceAndClicksTwice) {
    TestWindow form;
    TBI_GradientButton button;
    int presses = 0;
    int clicks = 0;
    button.onMouseDown = [&](MouseButton) { ++presses; };
    button.onClick = [&] { ++clicks; };
    button.Create(form.hwnd);
    SetForegroundWindow(form.hwnd);
    test::clickAt(test::centreOf(button.hwnd), 2);
    // Each click ends with a release, after its press, so once two clicks are counted both presses
    // have been handled.
    test::pumpUntil([&] { return clicks == 2; });
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(clicks, 2);
    EXPECT_NE(GetFocus(), button.hwnd);
}

TEST(GradientButton, ClickNeedsTheReleaseOverTheButton) {
    TestWindow form;
    TBI_GradientButton button;
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.Create(form.hwnd);
    SendMessageW(button.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The default button is 25 pixels wide, as the bevel test shows, so x = 40 lies outside. The
    // later release at 6,6 counts although it is not the exact point of the press.
    SendMessageW(button.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(40, 5));  // released beside it
    EXPECT_EQ(clicks, 0);
    SendMessageW(button.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
    EXPECT_EQ(clicks, 1);
}

TEST(GradientButton, SettersRepaintOnlyWhatChanged) {
    TestWindow form;
    TBI_GradientButton button;
    button.Caption = L"7";
    button.LightColor = clWhite;
    button.ShadowColor = clGray;
    button.FontColor = clBlack;
    button.Create(form.hwnd);
    // Clears the paints left from creation, so the counter starts with nothing pending.
    test::pumpMessages();
    PaintCounter paints(button.hwnd);

    // Each call repeats the value the button already has.
    button.setLightColor(clWhite);
    button.setShadowColor(clGray);
    button.setFontColor(clBlack);
    button.setCaption(L"7");
    EXPECT_FALSE(test::needsRepaint(button.hwnd));
    EXPECT_EQ(paints.count, 0);

    const std::function<void()> changes[] = {[&] { button.setLightColor(clYellow); },
                                             [&] { button.setShadowColor(clBlack); },
                                             [&] { button.setFontColor(clRed); }, [&] { button.setCaption(L"8"); }};
    int expected = 0;
    for (const auto& change : changes) {
        // No messages are pumped between the change and the check, so a setter that only
        // invalidated would leave the count behind.
        change();
        EXPECT_EQ(paints.count, ++expected);  // at once, not at the next message
        EXPECT_FALSE(test::needsRepaint(button.hwnd));
    }
}

TEST(GradientButton, FaceRunsFromLightToShadow) {
    for (bool vertical : {false, true}) {
        TestWindow form;
        TBI_GradientButton button;
        button.Width = 40;
        button.Height = 40;
        // Without a bevel the outermost pixels belong to the gradient and can be compared with its
        // end colours.
        button.BevelWidth = 0;
        button.LightColor = clRed;
        button.ShadowColor = clBlue;
        button.Vertical = vertical;
        button.Create(form.hwnd);
        const Snapshot face(button.hwnd);
        const POINT start = vertical ? POINT{20, 0} : POINT{0, 20};
        const POINT end = vertical ? POINT{20, 39} : POINT{39, 20};
        // Over 40 pixels, a channel going from 255 to 0 changes by about 6.5 per pixel, so a
        // tolerance of 8 allows for roughly one step.
        EXPECT_TRUE(closeTo(face.at(start.x, start.y), RGB(255, 0, 0), 8)) << vertical;
        EXPECT_TRUE(closeTo(face.at(end.x, end.y), RGB(0, 0, 255), 8)) << vertical;
        // Along the other direction the colour stays the same.
        const POINT across = vertical ? POINT{0, 0} : POINT{0, 39};
        EXPECT_EQ(face.at(across.x, across.y), face.at(start.x, start.y)) << vertical;
    }
}

TEST(GradientButton, BevelAndCaption) {
    TestWindow form;
    TBI_GradientButton button;
    button.Caption = L"8";
    button.FontBold = true;
    // An all-black face leaves the caption as the only source of lime pixels.
    button.LightColor = clBlack;
    button.ShadowColor = clBlack;
    button.FontColor = clLime;
    button.Create(form.hwnd);
    const Snapshot face(button.hwnd);
    // The light edge is at the top left and the dark one at the bottom right, here the last pixel
    // of a 25 by 25 button.
    EXPECT_EQ(face.at(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(face.at(24, 24), GetSysColor(COLOR_BTNSHADOW));
    // The caption sits in the middle, in its colour.
    EXPECT_GT(face.count(RGB(0, 255, 0), 8, 6, 17, 19), 5);
    // The top five rows, 0 to 4, and below them the bottom five, 20 to 24, must be free of caption
    // pixels, which rules out text that is off centre vertically.
    EXPECT_EQ(face.count(RGB(0, 255, 0), 0, 0, 25, 5), 0);
    EXPECT_EQ(face.count(RGB(0, 255, 0), 0, 20, 25, 25), 0);
}

TEST(GradientButton, FlatButtonShowsItsBevelOnlyUnderTheMouse) {
    TestWindow form;
    TBI_GradientButton button;
    button.Flat = true;
    button.LightColor = clBlack;
    button.ShadowColor = clBlack;
    button.Create(form.hwnd);
    EXPECT_EQ(Snapshot(button.hwnd).at(0, 0), RGB(0, 0, 0));
    // Moves the real cursor, so the button learns of it only through messages handled while
    // pumpUntil waits.
    SetCursorPos(test::centreOf(button.hwnd).x, test::centreOf(button.hwnd).y);
    EXPECT_TRUE(test::pumpUntil([&] { return Snapshot(button.hwnd).at(0, 0) == GetSysColor(COLOR_BTNHIGHLIGHT); }));
    // A point away from the button; the bevel has to vanish again, leaving the black face at the
    // corner.
    SetCursorPos(600, 600);
    EXPECT_TRUE(test::pumpUntil([&] { return Snapshot(button.hwnd).at(0, 0) == RGB(0, 0, 0); }));
}

}  // namespace
}  // namespace quib::ui
