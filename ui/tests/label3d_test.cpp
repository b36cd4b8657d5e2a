/*
 * Creates labels on real windows, reads back their pixels and sizes, and checks caption text,
 * shadow offset, transparency, wrapping and minimum width. Caption and shadow are pure red and
 * pure blue, so the tests find them by exact colour. Label fields are set before Create, and
 * pixels are read afterwards. The width tests instead measure the caption in the font the window
 * reports and compare it with the client area.
 */
#include "ui/label3d.h"

#include <gtest/gtest.h>

#include "ui/gradient_fill.h"
#include "ui/gradient_panel.h"
#include "ui/label.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::Pixels;
using test::TestForm;

// Differs from the red, blue, yellow and lime used below, so a pixel of this colour means that the
// form itself shows through.
const COLORREF formGreen = RGB(0, 128, 0);

// Holds up to 255 characters and the terminator; GetWindowTextW cuts longer text short.
std::wstring windowText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Fills in the fields without creating the window, so a test can still change font, depth or
// transparency before it calls Create.
void setUpLabel(TLabel3D& label, const std::wstring& caption, int left, int top, int width, int height) {
    label.Caption = caption;
    label.Left = left;
    label.Top = top;
    label.Width = width;
    label.Height = height;
    label.FontName = L"Times New Roman";
    label.FontHeight = 35;
    label.FontBold = true;
    label.FontColor = clRed;
    label.ShadowColor = clBlue;
}

TEST(Label3DTest, IsAWindowWhoseTextIsItsCaption) {
    TestForm& form = test::testForm(formGreen);
    TLabel3D label;
    setUpLabel(label, L"QuibCalculator V1.0", 8, 8, 280, 37);
    label.Create(form.hwnd);
    EXPECT_EQ(windowText(label.hwnd), L"QuibCalculator V1.0");
    label.setCaption(L"Setup");
    EXPECT_EQ(windowText(label.hwnd), L"Setup");
    EXPECT_EQ(label.Caption, L"Setup");
}

TEST(Label3DTest, DrawsTheShadowMovedByItsDepthInTheShadowColour) {
    TestForm& form = test::testForm(formGreen);
    for (int depth : {2, 3, 5}) {
        TLabel3D label;
        setUpLabel(label, L"QH", 8, 8, 120, 50);
        label.ShadowDepth = depth;
        label.Transparent = true;
        label.Create(form.hwnd);
        const Pixels pixels = test::clientPixels(label.hwnd);
        const RECT text = pixels.boundsOf(colorRef(clRed));
        const RECT shadow = pixels.boundsOf(colorRef(clBlue));
        // Both colours must be present before their edges can be compared. With depth 3, for
        // example, red ending at column 50 needs blue ending at column 53.
        ASSERT_LT(text.left, text.right) << depth;
        ASSERT_LT(shadow.left, shadow.right) << depth;
        // The caption covers the shadow's top-left, so its far edges tell the offset.
        EXPECT_EQ(shadow.right, text.right + depth);
        EXPECT_EQ(shadow.bottom, text.bottom + depth);
        EXPECT_GT(shadow.left, text.left);
        EXPECT_GT(shadow.top, text.top);
    }
}

TEST(Label3DTest, ShowsWhatLiesBehindItWhenTransparent) {
    TestForm& form = test::testForm(formGreen, 40, 40, 400, 300);
    TGradientFill fill;  // on the form's background
    fill.Left = 200;
    fill.Top = 200;
    fill.Width = 100;
    fill.Height = 50;
    fill.BeginColor = clYellow;
    fill.EndColor = clYellow;
    fill.Create(form.hwnd);
    TGradientPanel sibling;  // a window beneath the label
    sibling.Left = 300;
    sibling.Width = 100;
    sibling.Height = 100;
    sibling.BeginColor = clLime;
    sibling.EndColor = clLime;
    sibling.Create(form.hwnd);
    // With two colour steps over 100 rows, rows 0 to 49 are red and 50 to 99 black. A label on the
    // panel therefore shows whether it picks up the right part of its parent and not just one
    // colour.
    TGradientPanel panel;  // red upper half, black lower half
    panel.Width = 150;
    panel.Height = 100;
    panel.BeginColor = clRed;
    panel.EndColor = clBlack;
    panel.ColorSteps = 2;
    panel.Create(form.hwnd);

    // The corner is the label's position plus 59,34. For the label at 190,180 that is 249,214,
    // inside the yellow fill that starts at 200,200. At 10,60 on the panel it is row 94, in the
    // black half, and at 10,5 it is row 39, in the red half.
    struct Case {
        HWND parent;
        int left, top;
        bool transparent;
        COLORREF corner;  // the label's bottom-right pixel, clear of the caption
    };
    // clang-format off
    const Case cases[] = {
        {form.hwnd, 160, 120, true, formGreen},
        {form.hwnd, 160, 120, false, GetSysColor(COLOR_BTNFACE)},
        {form.hwnd, 190, 180, true, colorRef(clYellow)},
        {form.hwnd, 290, 20, true, colorRef(clLime)},
        {panel.hwnd, 10, 5, true, colorRef(clRed)},
        {panel.hwnd, 10, 60, true, colorRef(clBlack)},
    };
    // clang-format on
    for (const Case& c : cases) {
        TLabel3D label;
        setUpLabel(label, L"Ab", c.left, c.top, 60, 35);
        // A small font keeps the caption away from the bottom-right corner of the 60 by 35 label,
        // where the background is sampled.
        label.FontHeight = 11;
        label.Transparent = c.transparent;
        label.Create(c.parent);
        // The sibling was created before the label and so lies above it. Moving it to the bottom
        // puts it behind the label, as the lime case needs.
        SetWindowPos(sibling.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const Pixels pixels = test::clientPixels(label.hwnd);
        EXPECT_EQ(pixels.at(59, 34), c.corner) << c.left << "," << c.top;
        EXPECT_GT(pixels.count(colorRef(clRed)) + pixels.count(colorRef(clBlue)), 0) << "the caption is drawn";
    }
}

TEST(Label3DTest, KeepsItsCaptionOverAStandardControlBeneathIt) {
    TestForm& form = test::testForm(formGreen);
    TLabel3D label;
    setUpLabel(label, L"Destination Directory:", 8, 36, 220, 24);
    label.FontHeight = 19;
    label.ShadowDepth = 2;
    label.Transparent = true;
    label.Create(form.hwnd);
    // Created later, so beneath the label; it overlaps the label's last rows.
    CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"C:\\Program Files", WS_CHILD | WS_VISIBLE, 8, 56, 300, 21, form.hwnd,
                    nullptr, GetModuleHandleW(nullptr), nullptr);
    // The label covers rows 36 to 59 of the form and the edit field starts at 56, so four rows
    // overlap. Pumping lets the edit field paint first; the label is then invalidated and has to
    // draw over it.
    test::pumpMessagesFor(20);
    InvalidateRect(label.hwnd, nullptr, FALSE);
    const Pixels pixels = test::clientPixels(label.hwnd);
    EXPECT_GT(pixels.count(colorRef(clRed)), 100);
    // The last column of the top row is beyond the caption and above the edit field, so the form's
    // green must still show there.
    EXPECT_EQ(pixels.at(219, 0), formGreen);
}

TEST(Label3DTest, WrapsLongCaptionsOnlyWithWordWrap) {
    TestForm& form = test::testForm(formGreen);
    for (bool wrap : {false, true}) {
        TLabel3D label;
        setUpLabel(label, L"Quib Quib Quib Quib", 8, 8, 120, 120);
        label.FontHeight = 20;
        label.ShadowDepth = 2;
        label.WordWrap = wrap;
        label.Create(form.hwnd);
        // Measures the red caption alone, so the shadow's two extra rows do not count. One line of
        // this 20-high font stays under 30 rows, while wrapped lines stack up past 40.
        const RECT text = test::clientPixels(label.hwnd).boundsOf(colorRef(clRed));
        if (wrap) {
            EXPECT_GT(text.bottom - text.top, 40) << "several lines";
        } else {
            EXPECT_LT(text.bottom - text.top, 30) << "one line";
        }
    }
}

// The caption's width in the font the label is drawn with, that font's stand-in included.
int captionWidth(HWND label) {
    const std::wstring caption = windowText(label);
    HDC screen = GetDC(nullptr);
    // Asks the label for its font, which still belongs to the label, so it is deselected and not
    // deleted. The result leaves out the shadow, which callers add where there is one.
    const HGDIOBJ previous = SelectObject(screen, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(screen, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return extent.cx;
}

int clientWidth(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client.right;
}

// Designed too narrow for its caption, in a font at hand, in one that stands in for another,
// and at a larger scale: the label is as wide as its caption, and no wider than designed
// where that is wide enough.
TEST(Label3DTest, IsAtLeastAsWideAsItsCaptionInTheFontItIsDrawnWith) {
    for (const wchar_t* face : {L"MS Sans Serif", L"Times New Roman", L"Quib No Such Face"}) {
        // A new window for each face, because the loop below leaves the form at 144 and the next
        // face must start at 96 again.
        test::TestWindow form(480, 200);
        TLabel3D narrow, wide;
        setUpLabel(narrow, L"QuibCalculator V1.0", 8, 8, 100, 37);
        setUpLabel(wide, L"Quib", 8, 60, 300, 37);
        for (TLabel3D* label : {&narrow, &wide}) {
            label->FontName = face;
            label->ShadowDepth = 3;
            label->Create(form.hwnd);
        }
        for (const int dpi : {96, 144}) {
            if (dpi != 96) {
                // The suggested place is the form's 480 by 200 at one and a half times the size,
                // as fits a change from 96 to 144.
                RECT place{0, 0, 720, 300};
                SendMessageW(form.hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
            }
            // The shadow's depth scales too: MulDiv rounds 4.5 up, so at 144 the label needs the
            // caption's width plus 5. The designed widths of 100 and 300 become 150 and 450.
            EXPECT_GE(clientWidth(narrow.hwnd), captionWidth(narrow.hwnd) + MulDiv(3, dpi, 96)) << face << " " << dpi;
            EXPECT_GT(captionWidth(narrow.hwnd), MulDiv(100, dpi, 96)) << "the case the test is for";
            EXPECT_EQ(clientWidth(wide.hwnd), MulDiv(300, dpi, 96)) << face << " " << dpi;
        }
    }
}

TEST(LabelTest, AShownLabelIsAtLeastAsWideAsItsCaption) {
    for (const wchar_t* face : {L"Times New Roman", L"Quib No Such Face"}) {
        TestForm& form = test::testForm(formGreen);
        TLabel label;
        label.Caption = L"Dateien werden kopiert";
        label.Left = 8;
        label.Top = 8;
        label.Width = 150;
        label.Height = 25;
        label.FontName = face;
        label.FontHeight = 23;
        label.FontBold = true;
        label.Create(form.hwnd);
        // Makes sure the caption really is wider than the designed 150; otherwise the next check
        // would pass without the label having grown.
        EXPECT_GT(captionWidth(label.hwnd), 150) << "the case the test is for";
        EXPECT_GE(clientWidth(label.hwnd), captionWidth(label.hwnd)) << face;
    }
}

}  // namespace
}  // namespace quib::ui
