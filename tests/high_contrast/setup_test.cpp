// setup's window in high contrast, made here as the program makes it: labels, panels, the
// fields and the buttons in the system's colours, measured on the screen; the swatches still
// show the user's colours, and the Test buttons the scheme's.
#include <gtest/gtest.h>

#include "setup/setup_window.h"
#include "tests/driver/driver.h"
#include "tests/high_contrast/contrast.h"

namespace quib::test {
namespace {

TEST(HighContrastSetup, EveryCaptionStandsOutAndTheSwatchesShowTheUsersColours) {
    ProgramFolder folder;
    const CurrentDirectory inFolder(folder.path());
    setup::TForm1 form;
    form.Create();
    paintAll();

    for (const ui::TLabel3D* label : {&form.Label3D1, &form.Label3D2, &form.Label3D3, &form.Label3D4, &form.Label3D5,
                                      &form.Label3D6, &form.Label3D7})
        expectReadable(label->hwnd, 0, narrow(label->Caption));
    // A panel's title, inside the gap of its frame.
    for (const HWND panel : {form.Panel3D1.hwnd, form.Panel3D2.hwnd}) {
        const RECT client = clientRect(panel);
        const RECT title{client.left + 10, client.top + 1, client.left + 40, client.top + 12};
        EXPECT_GE(shownIn(title).ratio, 4.5) << describeWindow(panel);
    }
    for (const ui::TBI_GradientButton* test :
         {&form.BI_GradientButton1, &form.BI_GradientButton2, &form.BI_GradientButton3, &form.BI_GradientButton4}) {
        expectReadable(test->hwnd, 2, "Test");
        EXPECT_EQ(shownIn(clientRect(test->hwnd)).background, GetSysColor(COLOR_BTNFACE));
    }
    // The shipped file's colours: white and grey faces, yellow, blue and red ones.
    const struct {
        const ui::TBI_Button& swatch;
        COLORREF colour;
    } swatches[] = {{form.BI_Button1, RGB(255, 255, 255)},
                    {form.BI_Button2, RGB(128, 128, 128)},
                    {form.BI_Button4, RGB(255, 255, 0)},
                    {form.BI_Button7, RGB(0, 0, 255)},
                    {form.BI_Button10, RGB(255, 0, 0)}};
    for (const auto& s : swatches) EXPECT_EQ(shownIn(clientRect(s.swatch.hwnd)).background, s.colour);
    for (const HWND system : {form.Button3D1.hwnd, form.Button3D2.hwnd, form.AlignEdit1.hwnd, form.ComboBox981.hwnd})
        expectReadable(system, 3, describeWindow(system));
    PostMessageW(form.hwnd, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace quib::test
