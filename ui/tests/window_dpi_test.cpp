// A window told that its scale has changed (WM_DPICHANGED, as the system sends it when a
// window moves to a monitor of another scale): the window takes the suggested place, and
// every control in it, nested ones too, its designed place and font at the new scale.
#include <gtest/gtest.h>

#include "ui/align_edit.h"
#include "ui/bi_gradient_button.h"
#include "ui/dispatch.h"
#include "ui/panel3d.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

RECT placeIn(HWND parent, HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

int fontHeightOf(HWND window) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (!handle || !GetObjectW(handle, sizeof font, &font)) return 0;
    return -font.lfHeight;
}

void changeScale(HWND window, int dpi, RECT suggested) {
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

TEST(WindowDpiTest, TakesTheSuggestedPlaceAndScalesEveryControl) {
    test::TestWindow form(200, 150);
    TPanel3D panel;
    panel.Caption = L"Colors";
    panel.Left = 8;
    panel.Top = 56;
    panel.Width = 150;
    panel.Height = 80;
    panel.Create(form.hwnd);
    TBI_GradientButton button;
    button.Caption = L"7";
    button.Left = 26;
    button.Top = 17;
    button.FontBold = true;
    button.Create(panel.hwnd);
    TAlignEdit display;
    display.Text = L"0";
    display.Create(form.hwnd);
    ASSERT_EQ(form.dpi(), 96);

    const struct {
        int dpi;
        RECT suggested, panel, button, display;
        int fontHeight;
    } cases[] = {
        {144, {30, 40, 330, 265}, {12, 84, 237, 204}, {39, 26, 77, 63}, {0, 0, 158, 32}, 17},
        {192, {10, 20, 410, 320}, {16, 112, 316, 272}, {52, 34, 102, 84}, {0, 0, 210, 42}, 22},
        {96, {0, 0, 200, 150}, {8, 56, 158, 136}, {26, 17, 51, 42}, {0, 0, 105, 21}, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        changeScale(form.hwnd, c.dpi, c.suggested);
        RECT shown;
        GetWindowRect(form.hwnd, &shown);
        EXPECT_TRUE(EqualRect(&shown, &c.suggested));
        const RECT panelPlace = placeIn(form.hwnd, panel.hwnd);
        const RECT buttonPlace = placeIn(panel.hwnd, button.hwnd);
        const RECT displayPlace = placeIn(form.hwnd, display.hwnd);
        EXPECT_TRUE(EqualRect(&panelPlace, &c.panel));
        EXPECT_TRUE(EqualRect(&buttonPlace, &c.button));
        EXPECT_TRUE(EqualRect(&displayPlace, &c.display));
        for (const Window* control : {static_cast<const Window*>(&panel), static_cast<const Window*>(&button),
                                      static_cast<const Window*>(&display)}) {
            EXPECT_EQ(control->dpi(), c.dpi);
            EXPECT_EQ(fontHeightOf(control->hwnd), c.fontHeight);
        }
    }
}

bool timerProcedureCalled = false;

void CALLBACK timerProcedure(HWND, UINT, UINT_PTR, DWORD) { timerProcedureCalled = true; }

// Only the system tells a window its scale, and the programs use no timer procedures: the
// same messages posted by another program, with a pointer of its choosing, are dropped by
// the programs' message loop, and by any loop that runs inside a SystemModalLoop (here a
// loop that takes and dispatches every message, as the system's modal loops do). A timer
// of the programs' own kind still arrives.
TEST(WindowDpiTest, PostedScaleChangesAndTimerProceduresAreIgnored) {
    test::TestWindow form(200, 150);
    RECT before;
    GetWindowRect(form.hwnd, &before);
    const auto procedure = reinterpret_cast<LPARAM>(timerProcedure);
    const auto postForged = [&] {
        ASSERT_TRUE(PostMessageW(form.hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), 0x12345678));
        ASSERT_TRUE(PostMessageW(form.hwnd, WM_TIMER, 7, procedure));
        ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_TIMER, 7, procedure));
    };

    postForged();
    PostQuitMessage(3);
    EXPECT_EQ(runMessageLoop(form.hwnd, nullptr), 3);

    postForged();
    ASSERT_TRUE(SetTimer(form.hwnd, 9, 1, nullptr));
    bool timerArrived = false;
    {
        const SystemModalLoop modal;
        EXPECT_TRUE(test::pumpUntil([&] {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                timerArrived = timerArrived || (msg.message == WM_TIMER && msg.wParam == 9 && msg.lParam == 0);
                DispatchMessageW(&msg);
            }
            return timerArrived;
        }));
    }
    KillTimer(form.hwnd, 9);
    EXPECT_FALSE(timerProcedureCalled);
    EXPECT_EQ(form.dpi(), 96);
    RECT after;
    GetWindowRect(form.hwnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

}  // namespace
}  // namespace quib::ui
